#pragma once

class QDir;
class QWidget;

namespace lumora {

// Writes widget to folder as "<scene>-<language>.png", or "<scene>.png" for a scene
// without translated text (no language), and prints the path; false (with a message)
// when the file cannot be written.
bool SaveScene(QWidget& widget, const QDir& folder, const char* scene,
               const char* language = nullptr);

}  // namespace lumora
