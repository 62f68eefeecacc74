#include "firmware/dialog/image_file_dialog.h"

#include <QDir>
#include <QFileInfo>

#include "platform/program_folder.h"
#include "platform/settings_file.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {
namespace {

constexpr char kSection[] = "firmware";
constexpr char kKey[] = "imageFolder";

// The name patterns stay untranslated: they are what the file names begin with.
QString Filters() {
    return LoadString(kMessageFirmwareImagesFilter) +
           QStringLiteral(" (segment1*.bin segment2*.bin);;") + LoadString(kMessageAllFilesFilter) +
           QStringLiteral(" (*)");
}

}  // namespace

ImageFileDialogStart ImageFileDialogStartNow() {
    const QString remembered =
        QString::fromStdString(SettingsFile::App().GetString(kSection, kKey, ""));
    const bool usable = !remembered.isEmpty() && QFileInfo(remembered).isDir();
    const QString folder = usable ? remembered : QString::fromStdString(ProgramFolder().string());
    return {folder, Filters()};
}

bool RememberImageFolder(const QString& chosenFile) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(chosenFile).absolutePath());
    return SettingsFile::App().WriteString(kSection, kKey, folder.toStdString());
}

}  // namespace lumora
