#pragma once

#include <cstddef>
#include <functional>

#include "cli/targets.h"

namespace lumora {

// Runs run(i, keyboardSource) for each of count keyboards, each on a thread of
// its own, at most jobs at once (0: all at once), begun in the order listed.
// keyboardSource is source with the keyboard's trace lines kept apart. As soon
// as a keyboard and every one listed before it are done, its trace lines are
// written to source's trace and finished(i) is called (one call at a time), so
// that what is printed comes whole and in the listed order whichever keyboard
// finishes first. Returns when every keyboard is done.
void ForEachTarget(const KeyboardSource& source, std::size_t count, std::size_t jobs,
                   const std::function<void(std::size_t, const KeyboardSource&)>& run,
                   const std::function<void(std::size_t)>& finished);

}  // namespace lumora
