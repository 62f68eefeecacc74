#include "device/timer_slack.h"

#include <sys/prctl.h>

namespace lumora {

void TightenTimerSlack() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

}  // namespace lumora
