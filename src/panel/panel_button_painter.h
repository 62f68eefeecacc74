#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRect;

namespace lumora {

// The colour of a panel button: grey while pressed or disabled, red for Reset (1009),
// cyan for the others.
QColor PanelButtonColour(int controlId, bool pressedOrDisabled);

// A rounded rectangle of colour over rect with the text centred on it in white.
void PaintPanelButton(QPainter& painter, const QRect& rect, const QColor& colour,
                      const QString& text);

}  // namespace lumora
