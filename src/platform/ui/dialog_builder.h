#pragma once

#include <QRect>

class QFont;
class QString;
class QWidget;

namespace lumora {

struct DialogTemplate;

// The font of every dialog template ("MS Shell Dlg" 8): the platform's default sans
// font at 8 points.
QFont DialogFont();

// Converts a rectangle in dialog units to pixels with the base units of font: 4 units
// across are the average character width, 8 units down the character height; then
// multiplies by scale.
QRect DialogUnitsToPixels(const QRect& du, const QFont& font, double scale = 1.0);

// The factor by which BuildDialog shrank widget's window (or page) to fit the free area
// of its screen; 1 at full size. Painters scale what they draw in pixels by it.
double DialogScale(const QWidget& widget);

// Fills dialog (a QDialog, or a plain widget for a child page) from dialogTemplate:
// caption, dialog font, fixed client size and one child widget per control, in template
// order (which is also the tab order). A window that would not fit the available area
// of its screen (frame included) shrinks as a whole, its font with it; a page takes
// the scale of the window it is built in. Each control carries its id as objectName
// "ctl<id>" and as the dynamic property "controlId". No push button is a default
// button, so Return presses none. False without a template, so that
// the result of a lookup that found none can be passed straight in.
bool BuildDialog(QWidget& dialog, const DialogTemplate* dialogTemplate);

// Gives a control built from a template the text it shows: a group box's title,
// for which the controls inside the box make room, or any other control's text.
void SetControlText(QWidget& control, const QString& text);

// The control with this id inside dialog, its own controls first; null when none.
QWidget* FindControl(const QWidget& dialog, int id);

template <class T>
T* FindControlAs(const QWidget& dialog, int id) {
    return dynamic_cast<T*>(FindControl(dialog, id));
}

}  // namespace lumora
