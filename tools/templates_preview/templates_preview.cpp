// lumora-templates-preview <folder>: writes dialog_<id>.png for every dialog template.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/screenshot.h"
#include "resources/dialog_templates.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumora-templates-preview <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder itself, with any missing parents; this fails only if it cannot be
    // created.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (const lumora::DialogTemplate& dialogTemplate : lumora::AllDialogTemplates()) {
        // Each template gets a fresh widget, so nothing built for one dialog carries into the
        // next.
        QWidget dialog;
        const QString path =
            folder.filePath(QStringLiteral("dialog_%1.png").arg(dialogTemplate.id));
        // If building fails, the grab is skipped, and the template counts as one failure.
        if (!lumora::BuildDialog(dialog, &dialogTemplate) ||
            !lumora::GrabWidgetToPng(dialog, path)) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(path));
            ++failures;
        }
    }
    // Every template is attempted; the exit code is 1 if any of them failed.
    return failures == 0 ? 0 : 1;
}
