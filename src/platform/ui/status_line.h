#pragma once

class QWidget;

namespace lumora {

// Lets screen readers read line (a label whose text reports how a task goes) as a
// status bar, named by the text it shows, so that they tell its changes unasked.
void MakeStatusLine(QWidget& line);

// Tells screen readers that the text of a status line changed.
void AnnounceStatusChange(QWidget& line);

}  // namespace lumora
