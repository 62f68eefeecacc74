#pragma once

#include <array>
#include <cstdint>

namespace lumora {

// One entry of the sleep time list: the message that names it and the milliseconds
// sent to the keyboard and matched against a read-back.
struct SleepChoice {
    int message;
    std::uint32_t milliseconds;
};

// The eleven choices in list order, "30 sec" (408) to "Never" (418). Two values are
// not round on purpose: 30 001 and 71 999 999 are what the keyboard is sent and reports.
inline constexpr std::array<SleepChoice, 11> kSleepChoices{{
    {408, 30'001},
    {409, 60'000},
    {410, 120'000},
    {411, 300'000},
    {412, 600'000},
    {413, 1'800'000},
    {414, 3'600'000},
    {415, 18'000'000},
    {416, 36'000'000},
    {417, 71'999'999},
    {418, 108'000'000},
}};

// The range lumoractl accepts without --force: shorter times would put a
// keyboard to sleep at once.
inline constexpr std::uint32_t kShortestSleepTime = kSleepChoices.front().milliseconds;
inline constexpr std::uint32_t kLongestSleepTime = kSleepChoices.back().milliseconds;

// The index of "Never", selected at every opening.
inline constexpr int kSleepNeverIndex = 10;

}  // namespace lumora
