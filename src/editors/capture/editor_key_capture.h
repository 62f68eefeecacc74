#pragma once

#include "editors/core/combination_keys.h"

class QKeyEvent;

namespace lumora {

// The key index the shortcut editor takes for a key let go on the PC
// keyboard, found by its scan value (editor_key_table.h); -1 for message 402:
// a key the table lacks, or one released while an Alt key is still held.
// held: as tracked after this release. X11 repeats a held key as release and
// press pairs; such auto-repeated releases are not the user letting go, and
// callers pass only the others.
int EditorKeyOfRelease(const QKeyEvent& release, const HeldModifiers& held);

}  // namespace lumora
