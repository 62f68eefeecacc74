#pragma once

// The main panel: its template and controls.
namespace lumora::main_panel_ids {

inline constexpr int kTemplate = 102;

inline constexpr int kGauge = 1006;  // the owner-drawn touch counter
inline constexpr int kResetButton = 1009;
inline constexpr int kExitButton = 1010;
inline constexpr int kAdvanceButton = 1011;
inline constexpr int kSleepTimeButton = 1012;
inline constexpr int kLimitSlider = 1014;
inline constexpr int kLimitLabel = 1015;
inline constexpr int kLimitCaption = 1016;

}  // namespace lumora::main_panel_ids
