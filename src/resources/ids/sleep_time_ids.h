#pragma once

// The sleep time dialog: its template and controls.
namespace lumora::sleep_time_ids {

inline constexpr int kTemplate = 148;

inline constexpr int kChoiceList = 1042;
inline constexpr int kSetButton = 1043;
inline constexpr int kReadButton = 1044;

}  // namespace lumora::sleep_time_ids
