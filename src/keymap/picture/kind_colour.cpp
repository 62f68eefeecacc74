/*
 * Turns a key's assignment kind into a fully opaque colour with one switch; any kind outside the
 * three named cases gets black.
 */
#include "keymap/picture/kind_colour.h"

#include "keymap/key_map_types.h"

namespace lumora {

QColor KindColour(std::uint32_t kind) {
    switch (kind) {
        case AssignMedia:
            return QColor::fromRgba(0xFFFF0000);
        case AssignShortcut:
            return QColor::fromRgba(0xFF00FF00);
        case AssignCustomText:
            return QColor::fromRgba(0xFF00FFFF);
        default:
            return QColor::fromRgba(0xFF000000);
    }
}

}  // namespace lumora
