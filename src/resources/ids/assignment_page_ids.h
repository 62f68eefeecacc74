#pragma once

// The three pages of the assignment window. They share their OK and CANCEL buttons,
// and the shortcut and custom text pages their grid.
namespace lumora::assignment_page_ids {

inline constexpr int kMediaTemplate = 145;
inline constexpr int kShortcutTemplate = 146;
inline constexpr int kCustomTextTemplate = 147;

inline constexpr int kMediaList = 1101;  // the media page
inline constexpr int kGrid = 1102;       // the shortcut and custom text pages
inline constexpr int kOkButton = 1103;
inline constexpr int kCancelButton = 1104;
inline constexpr int kModifyButton = 1107;  // the shortcut page

}  // namespace lumora::assignment_page_ids
