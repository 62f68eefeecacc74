#pragma once

class QDir;

namespace lumora {

// Pictures of the assignment window in the current language, opened on each
// page for a key that carries that page's kind of assignment, and of the
// shortcut editor with three keys taken.
bool WriteEditorScenes(const QDir& folder, const char* language);

}  // namespace lumora
