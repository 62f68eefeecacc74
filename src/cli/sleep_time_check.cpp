#include "cli/sleep_time_check.h"

#include "device/sleep_choices.h"

namespace lumora {

bool CheckSleepTime(std::uint32_t milliseconds, bool force, std::string& error) {
    if (force || (milliseconds >= kShortestSleepTime && milliseconds <= kLongestSleepTime)) {
        return true;
    }
    error = "The sleep time must be " + std::to_string(kShortestSleepTime) + " to " +
            std::to_string(kLongestSleepTime) +
            " ms; a shorter one would put the keyboard to sleep at once (--force sends it all "
            "the same).";
    return false;
}

}  // namespace lumora
