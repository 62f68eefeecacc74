#include "editors/core/native_scan_code.h"

#include "editors/core/editor_key_table.h"

namespace lumora {
namespace {

// The scan code is bits 16–23 of a key message's lParam and the extended
// flag bit 24; the native scan code holds them as bits 0–7 and bit 8. Windows
// already reports Num Lock as extended and Pause as plain 0x45, as the scan
// values have them.
constexpr std::uint32_t kScanCodeBits = 0xFF;
constexpr std::uint32_t kExtendedBit = 0x100;

}  // namespace

std::optional<std::uint16_t> ScanValueOfNativeScanCode(std::uint32_t nativeScanCode) {
    const auto scanCode = static_cast<std::uint16_t>(nativeScanCode & kScanCodeBits);
    if (scanCode == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(scanCode |
                                      ((nativeScanCode & kExtendedBit) ? kExtendedKey : 0));
}

}  // namespace lumora
