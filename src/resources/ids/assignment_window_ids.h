#pragma once

// The assignment window that hosts the three assignment pages.
namespace lumora::assignment_window_ids {

inline constexpr int kTemplate = 144;

inline constexpr int kTabControl = 1106;

}  // namespace lumora::assignment_window_ids
