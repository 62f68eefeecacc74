#pragma once

namespace lumora {

// Lets the calling thread's timed waits end as close to their time as the
// system allows. Linux otherwise adds its default timer slack (50 us) to each;
// Windows has no such per-thread setting, so there it does nothing.
void TightenTimerSlack();

}  // namespace lumora
