#include "platform/ui/screenshot.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

namespace lumora {

bool GrabWidgetToPng(QWidget& widget, const QString& path) {
    const bool wasVisible = widget.isVisible();
    if (!wasVisible) {
        // Polished, laid out and painted like a shown window, but never mapped.
        widget.setAttribute(Qt::WA_DontShowOnScreen, true);
        widget.show();
    }
    QCoreApplication::sendPostedEvents();
    const bool saved = widget.grab().save(path, "PNG");
    if (!wasVisible) {
        widget.hide();
        widget.setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    return saved;
}

}  // namespace lumora
