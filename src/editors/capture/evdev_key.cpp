#include "editors/capture/evdev_key.h"

#include <QKeyEvent>

namespace lumora {
namespace {

constexpr quint32 kXKeycodeOffset = 8;

}  // namespace

int EvdevKeyCode(const QKeyEvent& event) {
    const quint32 native = event.nativeScanCode();
    return native > kXKeycodeOffset ? static_cast<int>(native - kXKeycodeOffset) : -1;
}

}  // namespace lumora
