#include "resources/dialog_templates.h"

#include <algorithm>
#include <array>

#include "resources/ids/assignment_page_ids.h"
#include "resources/ids/assignment_window_ids.h"
#include "resources/ids/firmware_dialog_ids.h"
#include "resources/ids/keyboard_picture_ids.h"
#include "resources/ids/main_panel_ids.h"
#include "resources/ids/shortcut_editor_ids.h"
#include "resources/ids/sleep_time_ids.h"

namespace lumora {
namespace {

using K = ControlKind;

// An owner-drawn push button; almost every button of the program is one.
constexpr ControlTemplate OwnerButton(int id, int x, int y, int cx, int cy, const char* text,
                                      unsigned style = StyleNone) {
    return {id, K::PushButton, x, y, cx, cy, style | StyleOwnerDraw, text};
}

// The button of a key of the keyboard picture, by key index: an owner-drawn button
// 24 units high without text.
constexpr ControlTemplate Key(int keyIndex, int x, int y, int cx, unsigned style = StyleNone) {
    return OwnerButton(keyboard_picture_ids::KeyButton(keyIndex), x, y, cx, 24, nullptr, style);
}

// Main panel, in reading order, which the builder makes the Tab order: the left
// column (gauge and buttons) top to bottom, then the right column (the slider and
// its texts).
constexpr ControlTemplate kMainPanel[] = {
    OwnerButton(main_panel_ids::kGauge, 54, 7, 118, 106, nullptr, StyleDisabled),
    OwnerButton(main_panel_ids::kResetButton, 74, 119, 74, 18, "Reset", StyleDisabled),
    OwnerButton(main_panel_ids::kSleepTimeButton, 74, 143, 74, 18, "Sleep Time", StyleDisabled),
    OwnerButton(main_panel_ids::kAdvanceButton, 74, 167, 74, 18, "Advance"),
    OwnerButton(main_panel_ids::kExitButton, 74, 191, 74, 18, "Exit"),
    {main_panel_ids::kLimitSlider, K::Slider, 222, 7, 18, 135, StyleVertical, nullptr},
    {main_panel_ids::kLimitLabel, K::Static, 178, 146, 103, 15, StyleCenter, "1,000"},
    {main_panel_ids::kLimitCaption, K::Static, 179, 175, 103, 23, StyleCenter,
     "clicks before locking"},
};

// Firmware / Layout: the status line on top, under it the progress bar and the warning
// that show while a transfer runs, the firmware and layout groups below them, the
// hidden rename group and Version at the bottom.
constexpr ControlTemplate kFirmware[] = {
    {firmware_dialog_ids::kStatusLine, K::Static, 7, 7, 347, 58, StyleNone, nullptr},
    {firmware_dialog_ids::kProgressBar, K::ProgressBar, 7, 68, 347, 10, StyleHidden, nullptr},
    {firmware_dialog_ids::kUnplugWarning, K::Static, 7, 81, 347, 10, StyleHidden, nullptr},
    {firmware_dialog_ids::kFirmwareGroup, K::GroupBox, 7, 94, 200, 66, StyleNone, "Firmware"},
    {firmware_dialog_ids::kUploadFileGroup, K::GroupBox, 14, 106, 118, 48, StyleNone,
     "Upload File"},
    {firmware_dialog_ids::kFileButton, K::PushButton, 21, 124, 50, 16, StyleNone, "File"},
    {firmware_dialog_ids::kUpdateButton, K::PushButton, 75, 124, 50, 16, StyleDisabled, "Update"},
    {firmware_dialog_ids::kAutoGroup, K::GroupBox, 138, 106, 62, 48, StyleNone, "Auto"},
    {firmware_dialog_ids::kAutoUpdateButton, K::PushButton, 144, 124, 50, 16, StyleNone, "Update"},
    {firmware_dialog_ids::kLayoutGroup, K::GroupBox, 213, 94, 141, 66, StyleNone, "Layout"},
    {firmware_dialog_ids::kLayoutList, K::ComboBox, 220, 108, 127, 100, StyleVScroll, nullptr},
    {firmware_dialog_ids::kConfigButton, K::PushButton, 220, 134, 60, 16, StyleNone, "Config"},
    {firmware_dialog_ids::kLayoutOkButton, K::PushButton, 287, 134, 60, 16, StyleNone, "OK"},
    {firmware_dialog_ids::kRenameGroup, K::GroupBox, 7, 164, 200, 30, StyleHidden, "Rename"},
    {firmware_dialog_ids::kNameEdit, K::Edit, 14, 176, 130, 13, StyleHidden | StyleAutoHScroll,
     nullptr},
    {firmware_dialog_ids::kRenameOkButton, K::PushButton, 150, 175, 50, 14, StyleHidden, "OK"},
    {firmware_dialog_ids::kVersionButton, K::PushButton, 287, 175, 60, 16, StyleNone, "Version"},
};

// Keyboard picture: one button per key index, row by row; the room under the last
// row holds the key to the legend colours, which the picture paints.
constexpr ControlTemplate kLayout[] = {
    Key(0, 18, 18, 27),
    Key(1, 47, 18, 27),
    Key(2, 76, 18, 27),
    Key(3, 105, 18, 27),
    Key(4, 134, 18, 27),
    Key(5, 163, 18, 27),
    Key(6, 192, 18, 27),
    Key(7, 221, 18, 27),
    Key(8, 250, 18, 27),
    Key(9, 279, 18, 27),
    Key(10, 308, 18, 27),
    Key(11, 337, 18, 27),
    Key(12, 367, 18, 27),
    Key(75, 397, 18, 27, StyleDisabled),
    Key(76, 427, 18, 27, StyleDisabled),
    Key(77, 458, 18, 27, StyleDisabled),
    Key(78, 496, 18, 34, StyleDisabled),
    Key(79, 536, 18, 34, StyleDisabled),
    Key(80, 575, 18, 34, StyleDisabled),
    Key(81, 613, 18, 64, StyleDisabled),

    Key(13, 18, 48, 27),
    Key(14, 49, 48, 27),
    Key(15, 81, 48, 27),
    Key(16, 113, 48, 27),
    Key(17, 146, 48, 27),
    Key(18, 177, 48, 27),
    Key(19, 209, 48, 27),
    Key(20, 241, 48, 27),
    Key(21, 273, 48, 27),
    Key(22, 306, 48, 27),
    Key(23, 338, 48, 27),
    Key(24, 369, 48, 27),
    Key(25, 401, 48, 27),
    Key(26, 434, 48, 51),
    Key(82, 496, 48, 27),
    Key(83, 527, 48, 27),
    Key(84, 558, 48, 27),
    Key(85, 589, 48, 27),
    Key(86, 620, 48, 27),
    Key(87, 650, 48, 27),

    Key(27, 18, 79, 43),
    Key(28, 67, 79, 27),
    Key(29, 99, 79, 27),
    Key(30, 132, 79, 27),
    Key(31, 165, 79, 27),
    Key(32, 199, 79, 27),
    Key(33, 231, 79, 27),
    Key(34, 264, 79, 27),
    Key(35, 296, 79, 27),
    Key(36, 327, 79, 27),
    Key(37, 359, 79, 27),
    Key(38, 392, 79, 27),
    Key(39, 425, 79, 27),
    Key(40, 458, 79, 27),
    Key(88, 496, 79, 27),
    Key(89, 527, 79, 27),
    Key(90, 558, 79, 27),
    Key(91, 589, 79, 27),
    Key(92, 620, 79, 27),
    Key(93, 650, 79, 27),

    Key(41, 18, 109, 57),
    Key(42, 79, 109, 27),
    Key(43, 110, 109, 27),
    Key(44, 141, 109, 27),
    Key(45, 174, 109, 27),
    Key(46, 205, 109, 27),
    Key(47, 239, 109, 27),
    Key(48, 271, 109, 27),
    Key(49, 303, 109, 27),
    Key(50, 335, 109, 27),
    Key(51, 367, 109, 27),
    Key(52, 399, 109, 27),
    Key(53, 432, 109, 53),
    Key(94, 496, 109, 27),
    Key(95, 527, 109, 27),
    Key(96, 558, 109, 27),
    Key(97, 589, 109, 27),
    Key(98, 620, 109, 27),
    Key(99, 650, 109, 27),

    Key(54, 18, 140, 35),
    Key(55, 56, 140, 27),
    Key(56, 87, 140, 27),
    Key(57, 120, 140, 27),
    Key(58, 151, 140, 27),
    Key(59, 184, 140, 27),
    Key(60, 217, 140, 27),
    Key(61, 250, 140, 27),
    Key(62, 284, 140, 27),
    Key(63, 319, 140, 27),
    Key(64, 353, 140, 27),
    Key(65, 388, 140, 27),
    Key(66, 421, 140, 64),
    Key(100, 496, 140, 27),
    Key(101, 527, 140, 27),
    Key(102, 558, 140, 27),
    Key(103, 589, 140, 27),
    Key(104, 620, 140, 27),
    Key(105, 650, 140, 27),

    Key(67, 18, 172, 35),
    Key(68, 58, 172, 36),
    Key(69, 99, 172, 35),
    Key(70, 139, 172, 169),
    Key(71, 313, 172, 37),
    Key(72, 357, 172, 37, StyleDisabled),
    Key(73, 400, 172, 39),
    Key(74, 445, 172, 39),
    Key(106, 496, 172, 27),
    Key(107, 527, 172, 27),
    Key(108, 558, 172, 27),
    Key(109, 589, 172, 57),
    Key(110, 650, 172, 27),

    Key(111, 659, 180, 27, StyleHidden),
};

// Assignment tab host.
constexpr ControlTemplate kTabHost[] = {
    {assignment_window_ids::kTabControl, K::TabControl, 7, 7, 221, 216, StyleNone, nullptr},
};

// The three assignment pages share their OK and CANCEL buttons; the template captions
// are Chinese and are replaced from the catalogue when a page opens. Each page lists
// its buttons left to right, CANCEL first, so that Tab reaches them in that order.
constexpr ControlTemplate kPageOk =
    OwnerButton(assignment_page_ids::kOkButton, 140, 180, 52, 17, "确定");
constexpr ControlTemplate kPageCancel =
    OwnerButton(assignment_page_ids::kCancelButton, 29, 180, 52, 17, "取消");

constexpr ControlTemplate kMediaPage[] = {
    {assignment_page_ids::kMediaList, K::ListView, 7, 7, 205, 169, StyleNone, nullptr},
    kPageCancel,
    kPageOk,
};

constexpr ControlTemplate kShortcutPage[] = {
    {assignment_page_ids::kGrid, K::Grid, 7, 7, 205, 169, StyleNone, nullptr},
    kPageCancel,
    OwnerButton(assignment_page_ids::kModifyButton, 85, 180, 52, 17, "修改"),
    kPageOk,
};

constexpr ControlTemplate kCustomTextPage[] = {
    {assignment_page_ids::kGrid, K::Grid, 7, 7, 205, 169, StyleNone, nullptr},
    kPageCancel,
    kPageOk,
};

// Sleep time; the combo box height is that of its drop-down list.
constexpr ControlTemplate kSleepTime[] = {
    {sleep_time_ids::kChoiceList, K::ComboBox, 26, 30, 73, 70, StyleVScroll, nullptr},
    {sleep_time_ids::kSetButton, K::PushButton, 26, 58, 73, 16, StyleNone, "Set"},
    {sleep_time_ids::kReadButton, K::PushButton, 26, 86, 73, 16, StyleNone, "Read"},
};

// Shortcut editor: six key slots and OK.
constexpr ControlTemplate kShortcutEditor[] = {
    OwnerButton(shortcut_editor_ids::SlotButton(0), 7, 7, 31, 27, nullptr),
    OwnerButton(shortcut_editor_ids::SlotButton(1), 48, 7, 31, 27, nullptr),
    OwnerButton(shortcut_editor_ids::SlotButton(2), 89, 7, 31, 27, nullptr),
    OwnerButton(shortcut_editor_ids::SlotButton(3), 129, 7, 31, 27, nullptr),
    OwnerButton(shortcut_editor_ids::SlotButton(4), 169, 7, 31, 27, nullptr),
    OwnerButton(shortcut_editor_ids::SlotButton(5), 209, 7, 31, 27, nullptr),
    OwnerButton(shortcut_editor_ids::kOkButton, 99, 47, 52, 17, "OK"),
    {shortcut_editor_ids::kSteeringLine, K::Static, 7, 70, 233, 26, StyleCenter, nullptr},
};

constexpr std::array kTemplates = {
    DialogTemplate{main_panel_ids::kTemplate, nullptr, 301, 215, kMainPanel},
    DialogTemplate{firmware_dialog_ids::kTemplate, "Firmware / Layout", 361, 200, kFirmware},
    DialogTemplate{keyboard_picture_ids::kTemplate, "Layout", 701, 244, kLayout},
    DialogTemplate{assignment_window_ids::kTemplate, nullptr, 235, 230, kTabHost},
    DialogTemplate{assignment_page_ids::kMediaTemplate, nullptr, 219, 204, kMediaPage},
    DialogTemplate{assignment_page_ids::kShortcutTemplate, nullptr, 219, 204, kShortcutPage},
    DialogTemplate{assignment_page_ids::kCustomTextTemplate, nullptr, 219, 204, kCustomTextPage},
    DialogTemplate{sleep_time_ids::kTemplate, "Sleep Time", 127, 135, kSleepTime},
    DialogTemplate{shortcut_editor_ids::kTemplate, nullptr, 247, 100, kShortcutEditor},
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
