#include "device/timer_slack.h"

namespace lumora {

void TightenTimerSlack() {}

}  // namespace lumora
