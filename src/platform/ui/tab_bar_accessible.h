#pragma once

namespace lumora {

// Makes every tab bar made from now on show assistive technology its tabs, each named
// by its caption, the current one selected, and focused only while the tab bar has the
// keyboard focus: the platform's own reports the current tab focused wherever the focus
// is. Installing it more than once changes nothing.
void UseTabBarAccessibility();

}  // namespace lumora
