#pragma once

#include <QString>

class QWidget;

namespace lumora {

// Renders widget, shown off screen when it is not visible yet, into a PNG file.
bool GrabWidgetToPng(QWidget& widget, const QString& path);

}  // namespace lumora
