#pragma once

class QWidget;

namespace lumora {

// Gives the controls of dialog, built from the template templateId, their
// captions and their names for screen readers in the user's language
// (control_captions.h).
void ShowControlTexts(QWidget& dialog, int templateId);

}  // namespace lumora
