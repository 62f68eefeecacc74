#pragma once

#include <array>
#include <cstdint>

#include "resources/ids/message_ids.h"

namespace lumora {

// One entry of the sleep time list: the message that names it and the milliseconds
// sent to the keyboard and matched against a read-back.
struct SleepChoice {
    int message;
    std::uint32_t milliseconds;
};

// The eleven choices in list order, "30 sec" to "Never". Two values are
// not round on purpose: 30 001 and 71 999 999 are what the keyboard is sent and reports.
inline constexpr std::array<SleepChoice, 11> kSleepChoices{{
    {kMessageSleep30Seconds, 30'001},
    {kMessageSleep1Minute, 60'000},
    {kMessageSleep2Minutes, 120'000},
    {kMessageSleep5Minutes, 300'000},
    {kMessageSleep10Minutes, 600'000},
    {kMessageSleep30Minutes, 1'800'000},
    {kMessageSleep1Hour, 3'600'000},
    {kMessageSleep5Hours, 18'000'000},
    {kMessageSleep10Hours, 36'000'000},
    {kMessageSleep20Hours, 71'999'999},
    {kMessageSleepNever, 108'000'000},
}};

// The range lumoractl accepts without --force: shorter times would put a
// keyboard to sleep at once.
inline constexpr std::uint32_t kShortestSleepTime = kSleepChoices.front().milliseconds;
inline constexpr std::uint32_t kLongestSleepTime = kSleepChoices.back().milliseconds;

// The index of "Never", selected at every opening.
inline constexpr int kSleepNeverIndex = 10;

}  // namespace lumora
