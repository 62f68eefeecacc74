#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lumora {

// One of the media functions the keyboard plays. Its row in the table is the
// list item, the image index and the row stored in the key's record.
struct MediaFunction {
    int message;                   // catalogue number of the name shown
    std::string_view englishName;  // the same name, language-independent (command line)
    int icon;                      // icon resource, 32 x 32
    std::uint8_t code;             // the one payload byte; the keyboard's own numbering
};

inline constexpr int kMediaFunctionCount = 16;

inline constexpr std::array<MediaFunction, kMediaFunctionCount> kMediaFunctions = {{
    {334, "Back", 189, 0x08},
    {335, "WWWHome", 190, 0x04},
    {336, "Calculator", 191, 0x02},
    {337, "Email", 192, 0x05},
    {338, "Forward", 193, 0x09},
    {339, "My Computer", 194, 0x01},
    {340, "Media", 195, 0x03},
    {341, "Mute", 197, 0x12},  // there is no icon 196
    {342, "Next Track", 198, 0x0D},
    {343, "Play", 199, 0x0F},
    {344, "Previous Track", 200, 0x0C},
    {345, "Search", 201, 0x07},
    {346, "Sleep", 202, 0x16},
    {347, "Stop", 203, 0x0E},
    {348, "Volume Down", 204, 0x11},
    {349, "Volume Up", 205, 0x10},
}};

// Assigns the media function of a row to a key: record {AssignMedia, row, 0},
// payload its code, length 1. False, with nothing changed, for a row outside
// 0 to 15 or a key index outside 0 to 111.
bool AssignMediaFunction(int keyIndex, int row);

// The row of the function with this English name (exact); -1 for none.
int MediaRowOfName(std::string_view englishName);

}  // namespace lumora
