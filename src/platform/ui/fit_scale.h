#pragma once

class QSize;

namespace lumora {

// The factor by which something of size wanted must shrink, keeping its proportions,
// to lie within available: 1 when it fits already (nothing ever grows), and 1 when
// either size is empty, as nothing is known to fit into.
double FitScale(const QSize& wanted, const QSize& available);

}  // namespace lumora
