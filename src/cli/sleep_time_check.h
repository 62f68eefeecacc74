#pragma once

#include <cstdint>
#include <string>

namespace lumora {

// The dialog offers sleep times from 30001 to 108000000 ms; a shorter one
// would put the keyboard to sleep at once. Every way a sleep time reaches a
// keyboard from lumoractl (sleep set, a profile) keeps to that range unless
// forced. False with one sentence in error.
bool CheckSleepTime(std::uint32_t milliseconds, bool force, std::string& error);

}  // namespace lumora
