/*
 * Fills the media page's list with one icon item per media function, in table order, so that a
 * list row is the function's index; OK hands that row with the selected key's index to
 * AssignMediaFunction and repaints the key.
 */
#include "editors/dialogs/mul_key_tab_media.h"

#include <QListWidget>

#include "editors/core/media_functions.h"
#include "editors/dialogs/editor_look.h"
#include "editors/dialogs/grid_rows.h"
#include "keymap/key_map_store.h"
#include "platform/ui/dialog_builder.h"
#include "resources/catalogue.h"
#include "resources/icons.h"
#include "resources/ids/assignment_page_ids.h"

using namespace lumora;

namespace {

constexpr QSize kMediaImageSize(28, 28);

}  // namespace

CMulKeyTab_1::CMulKeyTab_1(AssignmentHost& host, QWidget& tabControl)
    : AssignmentPage(host, assignment_page_ids::kMediaTemplate, tabControl),
      m_list(FindControlAs<QListWidget>(*this, assignment_page_ids::kMediaList)) {
    OnInitDialog();
}

void CMulKeyTab_1::OnInitDialog() {
    // Large icons in rows from the top, one function chosen at a time.
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(kMediaImageSize);
    // ReselectAssignment marks the list row equal to a key's stored media row, so the items must
    // stay in kMediaFunctions order with none skipped.
    for (int row = 0; row < kMediaFunctionCount; ++row) {
        const MediaFunction& function = kMediaFunctions[row];
        m_list->addItem(
            new QListWidgetItem(ResourceIcon(function.icon), LoadString(function.message)));
    }
    UseWhiteOnBlack(*m_list);
}

void CMulKeyTab_1::OnOK() {
    const int row = FocusRow(*m_list);
    const int key = SelectedKeyIndex();
    // With no item chosen or no key selected nothing is assigned, yet the window still closes.
    if (row != -1 && key != -1) {
        AssignMediaFunction(key, row);
        host().RepaintSelectedKey();
    }
    host().PostCloseRequest();
}
