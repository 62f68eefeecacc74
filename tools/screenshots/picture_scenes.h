#pragma once

class QDir;

namespace lumora {

// Pictures of the keyboard picture in the current language (its colour key is
// translated): each of the twelve layouts, keys carrying each kind of assignment, a
// selected key, and the focus mark on a key.
bool WritePictureScenes(const QDir& folder, const char* language);

}  // namespace lumora
