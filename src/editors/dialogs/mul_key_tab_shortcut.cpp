#include "editors/dialogs/mul_key_tab_shortcut.h"

#include <QTableView>

#include "editors/capture/combination_capture.h"
#include "editors/core/shortcut_settings.h"
#include "editors/core/shortcut_table.h"
#include "editors/dialogs/grid_rows.h"
#include "editors/dialogs/shortcut_modify.h"
#include "editors/dialogs/text_rows_model.h"
#include "keymap/key_map_store.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/message_box.h"
#include "resources/catalogue.h"
#include "resources/ids/assignment_page_ids.h"
#include "resources/ids/message_ids.h"

using namespace lumora;

namespace {

QStringList RowTexts() {
    QStringList texts;
    for (const ShortcutRow& row : g_shortcutRows) {
        texts << QString::fromStdString(row.text);
    }
    return texts;
}

}  // namespace

CMulKeyTab_2::CMulKeyTab_2(AssignmentHost& host, QWidget& tabControl)
    : AssignmentPage(host, assignment_page_ids::kShortcutTemplate, tabControl),
      m_grid(FindControlAs<QTableView>(*this, assignment_page_ids::kGrid)) {
    SetUpButton(assignment_page_ids::kModifyButton, kMessageModify, [this] { OnModify(); });
    OnInitDialog();
}

void CMulKeyTab_2::OnInitDialog() {
    // The rows in memory stand for what app.ini lacks.
    LoadShortcutRows();
    m_rows = &SetUpTextGrid(*m_grid, RowTexts(), false);
}

int CMulKeyTab_2::FocusRow() const {
    return lumora::FocusRow(*m_grid);
}

void CMulKeyTab_2::SetRow(int row, const QString& text, std::span<const std::uint8_t> sequence) {
    // A file that cannot be written keeps the row in memory; nothing to tell.
    SetShortcutRow(row, text.toStdString(), sequence);
    if (IsShortcutRow(row)) {
        m_rows->setText(row, QString::fromStdString(g_shortcutRows[row].text));
    }
}

bool CMulKeyTab_2::PreTranslateKey(QKeyEvent& event, const HeldModifiers& held) {
    // A combination pressed while no row is chosen has nowhere to go.
    const int row = FocusRow();
    if (row == -1) {
        return false;
    }
    const auto combination = CombinationOfKeyPress(event, held);
    if (!combination) {
        // Not part of a combination: the grid and the page see the key.
        return false;
    }
    SetRow(row, QString::fromStdString(combination->text), combination->sequence);
    // The key is taken: a keypad key with Num Lock off is also an arrow, Home
    // or Page key, which would move the grid off the row just filled.
    return true;
}

void CMulKeyTab_2::OnOK() {
    const int row = FocusRow();
    const int key = SelectedKeyIndex();
    if (row != -1 && key != -1) {
        AssignShortcutRow(key, row);
        host().RepaintSelectedKey();
    }
    host().PostCloseRequest();
}

void CMulKeyTab_2::OnModify() {
    // The editor is modal: the row chosen now is still the chosen one when it
    // closes.
    const int row = FocusRow();
    if (row == -1) {
        ShowMessageBox(this, LoadString(kMessageNoRowSelected));
        return;
    }
    CShortcutModify editor(host().layoutIndex(), *window());
    editor.setWindowTitle(LoadString(kMessageShortcutEditorTitle));
    if (editor.exec() == QDialog::Accepted) {
        const ShortcutComposition& keys = editor.composition();
        SetRow(row, QString::fromStdString(keys.RowText()), keys.Sequence());
    }
}
