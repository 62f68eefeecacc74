/*
 * Gives the printed legend of each key in each layout. The USA legends form a full table in
 * key-index order. Every other layout has a short list of (key index, legend) changes over that
 * table, and kLabelChanges picks the list by layout index. KeyLabel searches the layout's list and
 * falls back to the USA legend, so any key missing from a list shows its USA legend. Lines within
 * a legend are separated by '\n'.
 */
#include "keymap/key_labels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "keymap/key_table.h"
#include "keymap/layout_names.h"

namespace lumora {
namespace {

// One key whose legend differs from the USA table in some layout. A byte index covers every key
// index up to kKeyCount - 1.
struct LabelChange {
    std::uint8_t keyIndex;
    std::string_view label;
};

// The legends of "USA", in key-index order; every other layout changes a few.
constexpr std::array<std::string_view, kKeyCount> kUsaLabels = {
    // clang-format off
    "Esc", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "~\n`", "!\n1", "@\n2", "#\n3", "$\n4", "%\n5", "^\n6", "&\n7", "*\n8", "(\n9", ")\n0",
    "_\n-", "+\n=", "Backspace",
    "Tab", "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "{\n[", "}\n]", "|\n\\",
    "Caps", "A", "S", "D", "F", "G", "H", "J", "K", "L", ":\n;", "\"\n'", "Enter",
    "Shift", "", "Z", "X", "C", "V", "B", "N", "M", "<\n,", ">\n.", "?\n/", "Shift",
    "Ctrl", "Win", "Alt", "Space", "Alt", "Fn", "", "Ctrl", "", "", "",
    "USB", "2.4G", "BT", "Touch Pad", "Prt Sc\nSys Rq", "Num\nLock", "/", "*", "-", "+",
    "Insert", "Home", "Pause\nBreak", "7", "8", "9", "Delete", "End", "Scroll\nLock", "4", "5",
    "6",
    "Page\nUp", "↑", "Page\nDown", "1", "2", "3", "←", "↓", "→", "0", ".", "△",
    // clang-format on
};

// The list at layout index 0. Key 13 shows "°" over ";" instead of the USA "~" over "`". Keys 33
// and 56 swap the USA "Y" and "Z". Key 55, empty in the USA table and so drawing nothing there,
// gets a legend here.
constexpr LabelChange kCzechLabels[] = {
    // clang-format off
    {13, "°\n;"}, {14, "1\n+ ~"}, {15, "2\ně"}, {16, "3\nš"}, {17, "4\nč"}, {18, "5\nř"},
    {19, "6\nž"}, {20, "7\ný"}, {21, "8\ná"}, {22, "9\ní"}, {23, "0\né"}, {24, "%\n="},
    {25, "ˇ\n´"}, {30, "E €"}, {33, "Z"}, {38, "/\nú ÷"}, {39, "(\n) ×"}, {40, "'\n¨ ¤"},
    {43, "S đ"}, {44, "D Đ"}, {45, "F ["}, {46, "G ]"}, {49, "K ł"}, {50, "L Ł"}, {51, "\"\nů $"},
    {52, "!\n§ ß"}, {55, "|\n\\"}, {56, "Y"}, {57, "X #"}, {58, "C &"}, {59, "V @"}, {60, "B {"},
    {61, "N }"}, {63, "?\n, <"}, {64, ":\n. >"}, {65, "_\n- *"},
    // clang-format on
};
// The list at layout index 1. It changes only character keys from 13 to 65, so every named key
// such as "Caps" keeps its USA legend.
constexpr LabelChange kDanishLabels[] = {
    // clang-format off
    {13, "§\n½"}, {15, "\"\n2 @"}, {16, "#\n3 £"}, {17, "¤\n4 $"}, {19, "&\n6"}, {20, "/\n7 {"},
    {21, "(\n8 ["}, {22, ")\n9 ]"}, {23, "=\n0 }"}, {24, "?\n+"}, {25, "`\n´ |"}, {30, "E €"},
    {38, "Å"}, {39, "^\n¨ ~"}, {40, "*\n'"}, {51, "Æ"}, {52, "Ø"}, {55, ">\n< |"}, {62, "M µ"},
    {63, ";\n,"}, {64, ":\n."}, {65, "_\n-"},
    // clang-format on
};
// Besides character keys, this list renames named keys, for example key 0 to "Échap" and key 53 to
// "Entrée". Key 13's legend "\n²" has an empty first line, so only its second line shows text.
constexpr LabelChange kFranceLabels[] = {
    // clang-format off
    {0, "Échap"}, {13, "\n²"}, {14, "1\n&"}, {15, "2\né ~"}, {16, "3\n\" #"}, {17, "4\n' {"},
    {18, "5\n( ["}, {19, "6\n- |"}, {20, "7\nè `"}, {21, "8\n_ \\"}, {22, "9\nç ^"},
    {23, "0\nà @"}, {24, "°\n) ]"}, {25, "+\n= }"}, {28, "A"}, {29, "Z"}, {30, "E\n  €"},
    {38, "¨\n^"}, {39, "£\n$ ¤"}, {40, "µ\n*"}, {42, "Q"}, {51, "M"}, {52, "%\nù"},
    {53, "Entrée"}, {55, ">\n<"}, {56, "W"}, {62, "?\n,"}, {63, ".\n;"}, {64, "/\n:"},
    {65, "§\n!"}, {71, "Alt Gr"}, {82, "Impr\nécran\nSyst"}, {83, "Verr\nNum"}, {88, "Inser"},
    {89, "↖"}, {90, "Pause\nAttn"}, {94, "Suppr"}, {95, "Fin"}, {96, "Arrêt\ndéfil"},
    {100, "Pg\npréc"}, {102, "Pg\nsuiv"},
    // clang-format on
};
// This list and the next share every change up to key 82, plus keys 100 and 102. They differ
// between 83 and 96: here key 83 is "Rollen" and key 84 "Num\nLock", while the next list leaves 83
// and 84 at their USA legends and puts "Rollen" on key 96.
constexpr LabelChange kGermanyV1Labels[] = {
    // clang-format off
    {13, "°\n^"}, {15, "\"\n2 ²"}, {16, "§\n3 ³"}, {19, "&\n6"}, {20, "/\n7 {"}, {21, "(\n8 ["},
    {22, ")\n9 ]"}, {23, "=\n0 }"}, {24, "?\nß \\"}, {25, "`\n´"}, {28, "Q\n  @"}, {30, "E\n  €"},
    {33, "Z"}, {38, "Ü"}, {39, "*\n+ ~"}, {40, "'\n#"}, {51, "Ö"}, {52, "Ä"}, {55, ">\n< |"},
    {56, "Y"}, {62, "M\n  µ"}, {63, ";\n,"}, {64, ":\n."}, {65, "_\n-"}, {67, "Strg"},
    {71, "Alt Gr"}, {74, "Strg"}, {82, "Druck"}, {83, "Rollen"}, {84, "Num\nLock"}, {88, "Pause"},
    {89, "Einfg"}, {90, "/"}, {94, "Entf"}, {95, "Pos1"}, {96, "Ende"}, {100, "Bild↑"},
    {102, "Bild↓"},
    // clang-format on
};
// The same first changes as the previous list. From key 88 on, it places "Einfg", "Pos1", "Pause",
// "Entf", "Ende" and "Rollen" on other keys.
constexpr LabelChange kGermanyV2Labels[] = {
    // clang-format off
    {13, "°\n^"}, {15, "\"\n2 ²"}, {16, "§\n3 ³"}, {19, "&\n6"}, {20, "/\n7 {"}, {21, "(\n8 ["},
    {22, ")\n9 ]"}, {23, "=\n0 }"}, {24, "?\nß \\"}, {25, "`\n´"}, {28, "Q\n  @"}, {30, "E\n  €"},
    {33, "Z"}, {38, "Ü"}, {39, "*\n+ ~"}, {40, "'\n#"}, {51, "Ö"}, {52, "Ä"}, {55, ">\n< |"},
    {56, "Y"}, {62, "M\n  µ"}, {63, ";\n,"}, {64, ":\n."}, {65, "_\n-"}, {67, "Strg"},
    {71, "Alt Gr"}, {74, "Strg"}, {82, "Druck"}, {88, "Einfg"}, {89, "Pos1"}, {90, "Pause"},
    {94, "Entf"}, {95, "Ende"}, {96, "Rollen"}, {100, "Bild↑"}, {102, "Bild↓"},
    // clang-format on
};
// Every change here lies between keys 13 and 65, and most letter keys get a second line under
// their Latin letter.
constexpr LabelChange kHebrewLabels[] = {
    // clang-format off
    {13, "~\n;"}, {17, "$\n4 ₪"}, {22, ")\n9\u200E"}, {23, "(\n0"}, {24, "_\n- ־"}, {28, "Q\n/"},
    {29, "W\n'"}, {30, "E\n ק €"}, {31, "R\nר"}, {32, "T\nא"}, {33, "Y\nט"}, {34, "U\nװ ו"},
    {35, "I\nן"}, {36, "O\nם"}, {37, "P\nפ"}, {42, "A\nש"}, {43, "S\nד"}, {44, "D\nג"},
    {45, "F\nכ"}, {46, "G\nע"}, {47, "H\nײ י"}, {48, "J\nױ ח"}, {49, "K\nל"}, {50, "L\nך"},
    {51, ":\nף"}, {52, "\"\n,"}, {56, "Z\nז"}, {57, "X\nס"}, {58, "C\nב"}, {59, "V\nה"},
    {60, "B\nנ"}, {61, "N\nמ"}, {62, "M\nצ"}, {63, ">\nת"}, {64, "<\nץ"}, {65, "?\n."},
    // clang-format on
};
// Key 24's legend "ö \\" has one line, so it draws as a single row rather than two.
constexpr LabelChange kIcelandLabels[] = {
    // clang-format off
    {13, "¨\n°"}, {15, "\"\n2"}, {18, "%\n5 €"}, {19, "&\n6"}, {20, "/\n7 {"}, {21, "(\n8 ["},
    {22, ")\n9 ]"}, {23, "=\n0 }"}, {24, "ö \\"}, {25, "_\n-"}, {28, "Q @"}, {30, "E €"},
    {38, "Ð"}, {39, "?\n' ~"}, {40, "*\n+ '"}, {51, "Æ\næ"}, {52, "'\n´ ^"}, {55, ">\n< |"},
    {62, "M µ"}, {63, ";\n,"}, {64, ":\n."}, {65, "Þ"}, {71, "Alt Gr"},
    // clang-format on
};
// Along with the character keys, this list renames key 71, the right "Alt" in the USA table, to
// "Alt Gr".
constexpr LabelChange kNorwayLabels[] = {
    // clang-format off
    {13, "§\n|"}, {15, "\"\n2 @"}, {16, "#\n3 £"}, {17, "¤\n4 $"}, {19, "&\n6"}, {20, "/\n7 {"},
    {21, "(\n8 ["}, {22, ")\n9 ]"}, {23, "=\n0 }"}, {24, "?\n+"}, {25, "`\n\\ ´"}, {30, "E €"},
    {38, "Å"}, {39, "^\n¨ ~"}, {40, "*\n'"}, {51, "ø"}, {52, "Æ"}, {55, ">\n<"}, {63, ";\n,"},
    {64, ":\n."}, {65, "_\n-"}, {71, "Alt Gr"},
    // clang-format on
};
// Key 41, "Caps" in the USA table, becomes "Bloq Mayús".
constexpr LabelChange kSpanishLabels[] = {
    // clang-format off
    {13, "ª\nº \\"}, {14, "!\n1 |"}, {15, "\"\n2 @"}, {16, "·\n3 #"}, {17, "$\n4 ~"},
    {18, "%\n5 €"}, {19, "&\n6 ¬"}, {20, "/\n7"}, {21, "(\n8"}, {22, ")\n9"}, {23, "=\n0"},
    {24, "?\n'"}, {25, "¿\n¡"}, {30, "E €"}, {38, "^\n` ["}, {39, "*\n+ ]"}, {40, "Ç\n}"},
    {41, "Bloq Mayús"}, {51, "Ñ"}, {52, "¨\n´ {"}, {55, ">\n<"}, {63, ";\n,"}, {64, ":\n."},
    {65, "_\n-"},
    // clang-format on
};
// Keys 13 to 65 only, like the lists at indexes 1 and 7.
constexpr LabelChange kSwedishLabels[] = {
    // clang-format off
    {13, "½\n§"}, {15, "\"\n2 @"}, {16, "#\n3 £"}, {17, "¤\n4 $"}, {19, "&\n6"}, {20, "/\n7 {"},
    {21, "(\n8 ["}, {22, ")\n9 ]"}, {23, "=\n0 }"}, {24, "?\n+ \\"}, {25, "`\n´"}, {30, "E €"},
    {38, "Å"}, {39, "^\n¨ ~"}, {40, "*\n'"}, {51, "Ö"}, {52, "Ä"}, {55, ">\n< |"}, {63, ";\n,"},
    {64, ":\n."}, {65, "_\n-"},
    // clang-format on
};
// Eight changes, the shortest of the lists apart from the empty USA one.
constexpr LabelChange kUkLabels[] = {
    // clang-format off
    {13, "¬\n` ¦"}, {15, "\"\n2"}, {16, "£\n3"}, {17, "$\n4 €"}, {40, "~\n#"}, {52, "@\n'"},
    {55, "|\n\\"}, {71, "Alt Gr"},
    // clang-format on
};

// Indexed by layout index; "USA" changes nothing.
constexpr std::array<std::span<const LabelChange>, kLayoutCount> kLabelChanges = {
    kCzechLabels,     kDanishLabels,  kFranceLabels,  kGermanyV1Labels,
    kGermanyV2Labels, kHebrewLabels,  kIcelandLabels, kNorwayLabels,
    kSpanishLabels,   kSwedishLabels, kUkLabels,      std::span<const LabelChange>(),
};

}  // namespace

// Both range checks come first, because the array lookups below need valid indexes. For example,
// France with key 0 returns "Échap", while France with key 1 has no change and falls through to
// "F1".
std::string_view KeyLabel(int layoutIndex, int keyIndex) {
    if (LayoutName(layoutIndex).empty() || KeyRowByIndex(keyIndex) == nullptr) {
        return {};
    }
    for (const LabelChange& change : kLabelChanges[layoutIndex]) {
        if (change.keyIndex == keyIndex) {
            return change.label;
        }
    }
    // Reached for the USA layout, whose list is empty, and for any key that a layout's list does
    // not change.
    return kUsaLabels[keyIndex];
}

std::string UsaKeyLegend(int keyIndex) {
    // An out-of-range key gives an empty legend. For a valid key, "Page\nUp" becomes "Page Up".
    std::string legend(KeyLabel(LayoutIndexOf("USA"), keyIndex));
    std::ranges::replace(legend, '\n', ' ');
    return legend;
}

}  // namespace lumora
