#include "resources/dialog_templates.h"

#include <algorithm>
#include <array>

namespace lumora {
namespace {

using K = ControlKind;

// An owner-drawn push button; almost every button of the program is one.
constexpr ControlTemplate OwnerButton(int id, int x, int y, int cx, int cy, const char* text,
                                      unsigned style = StyleNone) {
    return {id, K::PushButton, x, y, cx, cy, style | StyleOwnerDraw, text};
}

// A key of the keyboard picture: an owner-drawn button 24 units high without text.
constexpr ControlTemplate Key(int id, int x, int y, int cx, unsigned style = StyleNone) {
    return OwnerButton(id, x, y, cx, 24, nullptr, style);
}

// Main panel.
constexpr ControlTemplate kMainPanel[] = {
    OwnerButton(1006, 54, 7, 118, 106, nullptr, StyleDisabled),
    OwnerButton(1009, 74, 119, 74, 18, "Reset", StyleDisabled),
    OwnerButton(1010, 74, 191, 74, 18, "Exit"),
    {1014, K::Slider, 222, 7, 18, 135, StyleVertical, nullptr},
    {1015, K::Static, 178, 146, 103, 15, StyleCenter, "1,000"},
    OwnerButton(1011, 74, 167, 74, 18, "Advance"),
    {1016, K::Static, 179, 175, 103, 23, StyleCenter, "clicks before locking"},
    OwnerButton(1012, 74, 143, 74, 18, "Sleep Time", StyleDisabled),
};

// Firmware / Layout: the status line on top, the firmware and layout groups below it,
// the hidden rename group and Version at the bottom.
constexpr ControlTemplate kFirmware[] = {
    {1017, K::Static, 7, 7, 347, 58, StyleNone, nullptr},
    {1052, K::GroupBox, 7, 70, 200, 66, StyleNone, "Firmware"},
    {1053, K::GroupBox, 14, 82, 118, 48, StyleNone, "Upload File"},
    {1013, K::PushButton, 21, 100, 50, 16, StyleNone, "File"},
    {1018, K::PushButton, 75, 100, 50, 16, StyleDisabled, "Update"},
    {1054, K::GroupBox, 138, 82, 62, 48, StyleNone, "Auto"},
    {1020, K::PushButton, 144, 100, 50, 16, StyleNone, "Update"},
    {1055, K::GroupBox, 213, 70, 141, 66, StyleNone, "Layout"},
    {1028, K::ComboBox, 220, 84, 127, 100, StyleVScroll, nullptr},
    {1034, K::PushButton, 220, 110, 60, 16, StyleNone, "Config"},
    {1037, K::PushButton, 287, 110, 60, 16, StyleNone, "OK"},
    {1056, K::GroupBox, 7, 140, 200, 30, StyleHidden, "Rename"},
    {1041, K::Edit, 14, 152, 130, 13, StyleHidden | StyleAutoHScroll, nullptr},
    {1036, K::PushButton, 150, 151, 50, 14, StyleHidden, "OK"},
    {1035, K::PushButton, 287, 151, 60, 16, StyleNone, "Version"},
};

// Keyboard picture: one button per key index, id 1425 + key index, row by row.
constexpr ControlTemplate kLayout[] = {
    Key(1425, 18, 18, 27),
    Key(1426, 47, 18, 27),
    Key(1427, 76, 18, 27),
    Key(1428, 105, 18, 27),
    Key(1429, 134, 18, 27),
    Key(1430, 163, 18, 27),
    Key(1431, 192, 18, 27),
    Key(1432, 221, 18, 27),
    Key(1433, 250, 18, 27),
    Key(1434, 279, 18, 27),
    Key(1435, 308, 18, 27),
    Key(1436, 337, 18, 27),
    Key(1437, 367, 18, 27),
    Key(1500, 397, 18, 27, StyleDisabled),
    Key(1501, 427, 18, 27, StyleDisabled),
    Key(1502, 458, 18, 27, StyleDisabled),
    Key(1503, 496, 18, 34, StyleDisabled),
    Key(1504, 536, 18, 34, StyleDisabled),
    Key(1505, 575, 18, 34, StyleDisabled),
    Key(1506, 613, 18, 64, StyleDisabled),

    Key(1438, 18, 48, 27),
    Key(1439, 49, 48, 27),
    Key(1440, 81, 48, 27),
    Key(1441, 113, 48, 27),
    Key(1442, 146, 48, 27),
    Key(1443, 177, 48, 27),
    Key(1444, 209, 48, 27),
    Key(1445, 241, 48, 27),
    Key(1446, 273, 48, 27),
    Key(1447, 306, 48, 27),
    Key(1448, 338, 48, 27),
    Key(1449, 369, 48, 27),
    Key(1450, 401, 48, 27),
    Key(1451, 434, 48, 51),
    Key(1507, 496, 48, 27),
    Key(1508, 527, 48, 27),
    Key(1509, 558, 48, 27),
    Key(1510, 589, 48, 27),
    Key(1511, 620, 48, 27),
    Key(1512, 650, 48, 27),

    Key(1452, 18, 79, 43),
    Key(1453, 67, 79, 27),
    Key(1454, 99, 79, 27),
    Key(1455, 132, 79, 27),
    Key(1456, 165, 79, 27),
    Key(1457, 199, 79, 27),
    Key(1458, 231, 79, 27),
    Key(1459, 264, 79, 27),
    Key(1460, 296, 79, 27),
    Key(1461, 327, 79, 27),
    Key(1462, 359, 79, 27),
    Key(1463, 392, 79, 27),
    Key(1464, 425, 79, 27),
    Key(1465, 458, 79, 27),
    Key(1513, 496, 79, 27),
    Key(1514, 527, 79, 27),
    Key(1515, 558, 79, 27),
    Key(1516, 589, 79, 27),
    Key(1517, 620, 79, 27),
    Key(1518, 650, 79, 27),

    Key(1466, 18, 109, 57),
    Key(1467, 79, 109, 27),
    Key(1468, 110, 109, 27),
    Key(1469, 141, 109, 27),
    Key(1470, 174, 109, 27),
    Key(1471, 205, 109, 27),
    Key(1472, 239, 109, 27),
    Key(1473, 271, 109, 27),
    Key(1474, 303, 109, 27),
    Key(1475, 335, 109, 27),
    Key(1476, 367, 109, 27),
    Key(1477, 399, 109, 27),
    Key(1478, 432, 109, 53),
    Key(1519, 496, 109, 27),
    Key(1520, 527, 109, 27),
    Key(1521, 558, 109, 27),
    Key(1522, 589, 109, 27),
    Key(1523, 620, 109, 27),
    Key(1524, 650, 109, 27),

    Key(1479, 18, 140, 35),
    Key(1480, 56, 140, 27),
    Key(1481, 87, 140, 27),
    Key(1482, 120, 140, 27),
    Key(1483, 151, 140, 27),
    Key(1484, 184, 140, 27),
    Key(1485, 217, 140, 27),
    Key(1486, 250, 140, 27),
    Key(1487, 284, 140, 27),
    Key(1488, 319, 140, 27),
    Key(1489, 353, 140, 27),
    Key(1490, 388, 140, 27),
    Key(1491, 421, 140, 64),
    Key(1525, 496, 140, 27),
    Key(1526, 527, 140, 27),
    Key(1527, 558, 140, 27),
    Key(1528, 589, 140, 27),
    Key(1529, 620, 140, 27),
    Key(1530, 650, 140, 27),

    Key(1492, 18, 172, 35),
    Key(1493, 58, 172, 36),
    Key(1494, 99, 172, 35),
    Key(1495, 139, 172, 169),
    Key(1496, 313, 172, 37),
    Key(1497, 357, 172, 37, StyleDisabled),
    Key(1498, 400, 172, 39),
    Key(1499, 445, 172, 39),
    Key(1531, 496, 172, 27),
    Key(1532, 527, 172, 27),
    Key(1533, 558, 172, 27),
    Key(1534, 589, 172, 57),
    Key(1535, 650, 172, 27),

    Key(1536, 659, 180, 27, StyleHidden),
};

// Assignment tab host.
constexpr ControlTemplate kTabHost[] = {
    {1106, K::TabControl, 7, 7, 221, 216, StyleNone, nullptr},
};

// The three assignment pages share their OK and CANCEL buttons; the template captions
// are Chinese and are replaced from the catalogue when a page opens.
constexpr ControlTemplate kPageOk = OwnerButton(1103, 140, 180, 52, 17, "确定");
constexpr ControlTemplate kPageCancel = OwnerButton(1104, 29, 180, 52, 17, "取消");

constexpr ControlTemplate kMediaPage[] = {
    {1101, K::ListView, 7, 7, 205, 169, StyleNone, nullptr},
    kPageOk,
    kPageCancel,
};

constexpr ControlTemplate kShortcutPage[] = {
    {1102, K::Grid, 7, 7, 205, 169, StyleNone, nullptr},
    kPageOk,
    kPageCancel,
    OwnerButton(1107, 85, 180, 52, 17, "修改"),
};

constexpr ControlTemplate kCustomTextPage[] = {
    {1102, K::Grid, 7, 7, 205, 169, StyleNone, nullptr},
    kPageOk,
    kPageCancel,
};

// Sleep time; the combo box height is that of its drop-down list.
constexpr ControlTemplate kSleepTime[] = {
    {1042, K::ComboBox, 26, 30, 73, 70, StyleVScroll, nullptr},
    {1043, K::PushButton, 26, 58, 73, 16, StyleNone, "Set"},
    {1044, K::PushButton, 26, 86, 73, 16, StyleNone, "Read"},
};

// Shortcut editor: six key slots and OK.
constexpr ControlTemplate kShortcutEditor[] = {
    OwnerButton(1060, 7, 7, 31, 27, nullptr),   OwnerButton(1061, 48, 7, 31, 27, nullptr),
    OwnerButton(1062, 89, 7, 31, 27, nullptr),  OwnerButton(1063, 129, 7, 31, 27, nullptr),
    OwnerButton(1064, 169, 7, 31, 27, nullptr), OwnerButton(1065, 209, 7, 31, 27, nullptr),
    OwnerButton(1, 99, 47, 52, 17, "OK"),
};

constexpr std::array kTemplates = {
    DialogTemplate{102, nullptr, 301, 215, kMainPanel},
    DialogTemplate{135, "Firmware / Layout", 361, 176, kFirmware},
    DialogTemplate{143, "Layout", 701, 216, kLayout},
    DialogTemplate{144, nullptr, 235, 230, kTabHost},
    DialogTemplate{145, nullptr, 219, 204, kMediaPage},
    DialogTemplate{146, nullptr, 219, 204, kShortcutPage},
    DialogTemplate{147, nullptr, 219, 204, kCustomTextPage},
    DialogTemplate{148, "Sleep Time", 127, 135, kSleepTime},
    DialogTemplate{149, nullptr, 247, 71, kShortcutEditor},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
    const auto found = std::ranges::find(kTemplates, id, &DialogTemplate::id);
    return found == kTemplates.end() ? nullptr : &*found;
}

std::span<const DialogTemplate> AllDialogTemplates() {
    return kTemplates;
}

}  // namespace lumora
