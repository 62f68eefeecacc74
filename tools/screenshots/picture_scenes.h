#pragma once

class QDir;

namespace lumora {

// Pictures of the keyboard picture, which shows no translated text: each of the
// twelve layouts, keys carrying each kind of assignment, and a selected key.
bool WritePictureScenes(const QDir& folder);

}  // namespace lumora
