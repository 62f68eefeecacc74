#pragma once

#include <span>

namespace lumora {

// What a control of a dialog template is; the dialog builder maps each kind to a widget.
enum class ControlKind {
    PushButton,
    Static,
    GroupBox,
    Edit,
    ComboBox,
    Slider,
    TabControl,
    ListView,
    Grid,
    ProgressBar,
};

// Style bits of a control, combined with |.
enum ControlStyle : unsigned {
    StyleNone = 0,
    StyleDisabled = 1,
    StyleHidden = 2,
    StyleOwnerDraw = 4,
    StyleCenter = 8,
    StyleAutoHScroll = 64,
    StyleVertical = 512,  // sliders: vertical instead of horizontal
    StyleVScroll = 1024,  // combo and list boxes: vertical scroll bar
};

// One control; position and size in dialog units, text in UTF-8 (null for none).
struct ControlTemplate {
    int id;
    ControlKind kind;
    int x, y, cx, cy;
    unsigned style;
    const char* text;
};

// One dialog; size of the client area in dialog units, controls in tab order.
// Every dialog uses the font "MS Shell Dlg" at 8 points.
struct DialogTemplate {
    int id;
    const char* caption;  // null when the template has none
    int cx, cy;
    std::span<const ControlTemplate> controls;
};

}  // namespace lumora
