#pragma once

#include <span>

namespace lumora {

// A control of a dialog template and the catalogue message it shows in the
// user's language in place of its template text.
struct ControlCaption {
    int control;
    int message;
};

// The captions a dialog gives its controls when it opens, by template id;
// empty for a dialog that keeps its template texts or sets them otherwise.
std::span<const ControlCaption> ControlCaptions(int templateId);

// The names a screen reader gives a dialog's controls whose shown text, if any, does
// not tell what they are or do (a list named by its value, two buttons both called
// Update), by template id; the controls not listed are named by their own text.
std::span<const ControlCaption> AccessibleNames(int templateId);

}  // namespace lumora
