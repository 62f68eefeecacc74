#include "scene_file.h"

#include <QDir>

#include <cstdio>

#include "platform/ui/screenshot.h"

namespace lumora {

bool SaveScene(QWidget& widget, const QDir& folder, const char* scene, const char* language) {
    const QString path = folder.filePath(QStringLiteral("%1-%2.png").arg(scene, language));
    if (!GrabWidgetToPng(widget, path)) {
        std::fprintf(stderr, "%s cannot be written.\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace lumora
