#pragma once

#include <QString>

namespace lumora {

// Where the File button's open dialog starts and which files it offers.
struct ImageFileDialogStart {
    // The folder of the image chosen last, while it exists; else the program folder.
    QString folder;
    // Firmware images first, so that the dialog shows them; every file second.
    QString filters;
};

// Reads the folder chosen last from app.ini (section "firmware", key "imageFolder").
ImageFileDialogStart ImageFileDialogStartNow();

// Keeps the folder of a chosen file in app.ini for the next File; false when
// app.ini could not be written.
bool RememberImageFolder(const QString& chosenFile);

}  // namespace lumora
