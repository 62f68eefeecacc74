#include "editors/capture/key_scan_value.h"

#include <QKeyEvent>

#include "editors/core/native_scan_code.h"

namespace lumora {

std::optional<std::uint16_t> ScanValueOfKey(const QKeyEvent& event) {
    return ScanValueOfNativeScanCode(event.nativeScanCode());
}

}  // namespace lumora
