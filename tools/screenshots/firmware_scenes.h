#pragma once

class QDir;

namespace lumora {

// Pictures of the firmware/layout dialog in the current language: idle, busy
// (searching), the versions shown, an update in progress and a finished update.
bool WriteFirmwareScenes(const QDir& folder, const char* language);

}  // namespace lumora
