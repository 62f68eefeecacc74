#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "keymap/key_map_types.h"
#include "resources/ids/message_ids.h"

namespace lumora {

// One of the media functions the keyboard plays. Its row in the table is the
// list item, the image index and the row stored in the key's record.
struct MediaFunction {
    int message;                   // catalogue number of the name shown
    std::string_view englishName;  // the same name, language-independent (command line)
    int icon;                      // icon resource, 32 x 32
    std::uint8_t code;             // the one payload byte; the keyboard's own numbering
};

inline constexpr int kMediaFunctionCount = kMediaRowCount;

inline constexpr std::array<MediaFunction, kMediaFunctionCount> kMediaFunctions = {{
    {kMessageMediaBack, "Back", 189, 0x08},
    {kMessageMediaWwwHome, "WWWHome", 190, 0x04},
    {kMessageMediaCalculator, "Calculator", 191, 0x02},
    {kMessageMediaEmail, "Email", 192, 0x05},
    {kMessageMediaForward, "Forward", 193, 0x09},
    {kMessageMediaMyComputer, "My Computer", 194, 0x01},
    {kMessageMediaMedia, "Media", 195, 0x03},
    {kMessageMediaMute, "Mute", 197, 0x12},  // there is no icon 196
    {kMessageMediaNextTrack, "Next Track", 198, 0x0D},
    {kMessageMediaPlay, "Play", 199, 0x0F},
    {kMessageMediaPreviousTrack, "Previous Track", 200, 0x0C},
    {kMessageMediaSearch, "Search", 201, 0x07},
    {kMessageMediaSleep, "Sleep", 202, 0x16},
    {kMessageMediaStop, "Stop", 203, 0x0E},
    {kMessageMediaVolumeDown, "Volume Down", 204, 0x11},
    {kMessageMediaVolumeUp, "Volume Up", 205, 0x10},
}};

// Assigns the media function of a row to a key: record {AssignMedia, row, 0},
// payload its code, length 1. False, with nothing changed, for a row outside
// 0 to 15 or a key index outside 0 to 111.
bool AssignMediaFunction(int keyIndex, int row);

// The row of the function with this English name (exact); -1 for none.
int MediaRowOfName(std::string_view englishName);

// The English name of the function whose payload byte is code; empty for none.
// Inline, for readers of images that need none of the assignment code.
inline std::string_view MediaNameOfCode(std::uint8_t code) {
    const auto found = std::ranges::find(kMediaFunctions, code, &MediaFunction::code);
    return found != kMediaFunctions.end() ? found->englishName : std::string_view();
}

}  // namespace lumora
