#include "editors/dialogs/mul_key_tab_text.h"

#include <QLabel>
#include <QTableView>

#include "editors/core/custom_text_assignment.h"
#include "editors/core/custom_text_table.h"
#include "editors/dialogs/editor_look.h"
#include "editors/dialogs/encoded_length_line.h"
#include "editors/dialogs/grid_rows.h"
#include "editors/dialogs/live_edit_delegate.h"
#include "editors/dialogs/text_rows_model.h"
#include "keymap/key_map_store.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/message_box.h"
#include "resources/catalogue.h"
#include "resources/ids/assignment_page_ids.h"

using namespace lumora;

namespace {

QStringList RowTexts() {
    QStringList texts;
    for (const std::string& text : g_customTexts) {
        texts << QString::fromStdString(text);
    }
    return texts;
}

}  // namespace

CMulKeyTab_3::CMulKeyTab_3(AssignmentHost& host, QWidget& tabControl)
    : AssignmentPage(host, assignment_page_ids::kCustomTextTemplate, tabControl),
      m_grid(FindControlAs<QTableView>(*this, assignment_page_ids::kGrid)),
      m_lengthLine(new QLabel(this)) {
    OnInitDialog();
}

void CMulKeyTab_3::OnInitDialog() {
    // The rows in memory stand for what app.ini lacks.
    LoadCustomTexts();
    m_shown = g_customTexts;
    m_rows = &SetUpTextGrid(*m_grid, RowTexts(), true);
    PlaceLengthLine();
    auto* delegate = new LiveEditDelegate(m_grid);
    m_grid->setItemDelegate(delegate);
    connect(delegate, &LiveEditDelegate::textEdited, this, &CMulKeyTab_3::ShowLength);
    // A row typed into is chosen once its text is confirmed (by Tab, or by the
    // focus leaving the edit), even one the grid made current of its own
    // accord on taking the focus.
    connect(delegate, &QAbstractItemDelegate::commitData, this,
            [this] { ChooseCurrentRow(*m_grid); });
    connect(m_rows, &QAbstractItemModel::dataChanged, this, &CMulKeyTab_3::ShowFocusRowLength);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMulKeyTab_3::ShowFocusRowLength);
}

// The line takes the foot of the grid's place, above the buttons.
void CMulKeyTab_3::PlaceLengthLine() {
    const QRect place = m_grid->geometry();
    const int lineHeight = m_lengthLine->fontMetrics().height() + 2;
    m_grid->setGeometry(place.adjusted(0, 0, 0, -lineHeight));
    m_lengthLine->setGeometry(place.left(), place.bottom() + 1 - lineHeight, place.width(),
                              lineHeight);
    m_lengthLine->setObjectName(QStringLiteral("encodedLengthLine"));
    m_lengthLine->setTextFormat(Qt::RichText);
    m_lengthLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UseWhiteText(*m_lengthLine);
}

void CMulKeyTab_3::ShowLength(const QString& text) {
    m_lengthLine->setText(EncodedLengthLine(text, SelectedKeyIndex()));
}

void CMulKeyTab_3::ShowFocusRowLength() {
    const int row = FocusRow(*m_grid);
    if (row == -1) {
        m_lengthLine->clear();
        return;
    }
    ShowLength(m_rows->text(row));
}

void CMulKeyTab_3::OnOK() {
    const int row = FocusRow(*m_grid);
    const int key = SelectedKeyIndex();
    if (row == -1 || key == -1) {
        host().PostCloseRequest();
        return;
    }
    const CustomTextResult result = AssignCustomTextRow(key, row, m_rows->text(row).toStdString());
    if (result.message != 0) {
        // Refused: the key keeps what it had and the window stays open.
        ShowMessageBox(this, FormatMessage(LoadString(result.message), {result.position}));
        return;
    }
    host().RepaintSelectedKey();
    host().PostCloseRequest();
}

void CMulKeyTab_3::closeEvent(QCloseEvent* event) {
    OnClose();
    AssignmentPage::closeEvent(event);
}

void CMulKeyTab_3::OnClose() {
    CommitOpenEdit();
    CustomTexts edited;
    for (int row = 0; row < kCustomTextRowCount; ++row) {
        edited[row] = m_rows->text(row).toStdString();
    }
    // A file that cannot be written keeps the rows in memory; nothing to tell.
    SaveEditedCustomTexts(m_shown, edited);
}

// A text still open for editing in a cell counts too: the grid learns it
// only when its editor loses the focus, which neither the close box nor a
// window without the focus brings about.
void CMulKeyTab_3::CommitOpenEdit() {
    for (QWidget* editor : m_grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The grid ignores a widget that edits none of its cells.
        QMetaObject::invokeMethod(m_grid, "commitData", Q_ARG(QWidget*, editor));
    }
}
