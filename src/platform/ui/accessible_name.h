#pragma once

class QString;
class QWidget;

namespace lumora {

// Gives control the name a screen reader says for it. A combo box is named, rather
// than by the choice it shows, by name, and so is the list it drops down.
void SetAccessibleName(QWidget& control, const QString& name);

}  // namespace lumora
