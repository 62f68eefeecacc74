#pragma once

#include "editors/core/custom_text_table.h"
#include "editors/dialogs/assignment_page.h"

class QLabel;
class QTableView;

namespace lumora {
class TextRowsModel;
}

// The custom text page of the assignment window (template 147): the 50 text
// rows of app.ini, editable in place. OK checks the chosen row's text, turns
// it into key strokes and gives them to the selected key; a line under the
// grid tells beforehand whether it fits. The rows edited are saved whenever
// the window closes; the others keep what app.ini holds by then.
class CMulKeyTab_3 : public lumora::AssignmentPage {
    Q_OBJECT

public:
    CMulKeyTab_3(lumora::AssignmentHost& host, QWidget& tabControl);

    // The host marks the key's row in it when it opens.
    QTableView& grid() const { return *m_grid; }

protected:
    void OnOK() override;
    // The host closes the page as it closes itself, however that comes.
    void closeEvent(QCloseEvent* event) override;

private:
    void OnInitDialog();
    void OnClose();
    void PlaceLengthLine();
    void ShowLength(const QString& text);
    void ShowFocusRowLength();
    void CommitOpenEdit();

    QTableView* m_grid;
    lumora::TextRowsModel* m_rows = nullptr;
    lumora::CustomTexts m_shown;  // the rows as the page opened with them
    QLabel* m_lengthLine;
};
