/*
 * Turns a scene name and an optional language into a PNG file name inside folder. It grabs the
 * widget there and prints the path on success, or the failure on stderr.
 */
#include "scene_file.h"

#include <QDir>

#include <cstdio>

#include "platform/ui/screenshot.h"

namespace lumora {

bool SaveScene(QWidget& widget, const QDir& folder, const char* scene, const char* language) {
    // For example, scene "picture-kinds" with language "fr" gives "picture-kinds-fr.png".
    const QString name = language == nullptr ? QStringLiteral("%1.png").arg(scene)
                                             : QStringLiteral("%1-%2.png").arg(scene, language);
    const QString path = folder.filePath(name);
    if (!GrabWidgetToPng(widget, path)) {
        std::fprintf(stderr, "%s cannot be written.\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace lumora
