/*
 * Computes the shrink factor as the least of 1 and the two ratios of available to wanted: wanted
 * 800×600 in 400×600 gives min(1, 0.5, 1) = 0.5.
 */
#include "platform/ui/fit_scale.h"

#include <QSize>

#include <algorithm>

namespace lumora {

double FitScale(const QSize& wanted, const QSize& available) {
    if (wanted.isEmpty() || available.isEmpty()) {
        return 1.0;
    }
    const double across = static_cast<double>(available.width()) / wanted.width();
    const double down = static_cast<double>(available.height()) / wanted.height();
    return std::min({1.0, across, down});
}

}  // namespace lumora
