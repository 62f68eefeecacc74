#pragma once

namespace lumora {

// The lock limit slider runs from position 1 (top) to 1000 (bottom) and starts at the
// bottom.
constexpr int kLimitSliderMin = 1;
constexpr int kLimitSliderMax = 1000;

// The lock limit at slider position p: 1,000,000 at the top, 1,000 at the bottom,
// computed in single precision.
constexpr float LockLimitAt(int position) {
    return static_cast<float>(kLimitSliderMax + 1 - position) * 1000.0f;
}

}  // namespace lumora
