#pragma once

#include <QString>

#include <cstdint>
#include <span>

#include "editors/dialogs/assignment_page.h"
#include "editors/dialogs/key_pre_translation.h"

class QTableView;

namespace lumora {
class TextRowsModel;
}

// The shortcut page of the assignment window (template 146): the 50 shortcut
// rows of app.ini in a grid. A key combination pressed while a row is chosen
// replaces that row at once; MODIFY composes the row from up to six keys in
// the shortcut editor; OK gives the row's code sequence to the selected key.
class CMulKeyTab_2 : public lumora::AssignmentPage, public lumora::KeyPreTranslator {
    Q_OBJECT

public:
    CMulKeyTab_2(lumora::AssignmentHost& host, QWidget& tabControl);

    // The host marks the key's row in it when it opens.
    QTableView& grid() const { return *m_grid; }

    // The key capture.
    bool PreTranslateKey(QKeyEvent& event, const lumora::HeldModifiers& held) override;

protected:
    void OnOK() override;

private:
    void OnInitDialog();
    void OnModify();
    // The row the user chose in the grid; -1 for none.
    int FocusRow() const;
    // Replaces a row's text and code sequence, shows it and saves it to
    // app.ini. Nothing for a row outside 0 to 49.
    void SetRow(int row, const QString& text, std::span<const std::uint8_t> sequence);

    QTableView* m_grid;
    lumora::TextRowsModel* m_rows = nullptr;
};
