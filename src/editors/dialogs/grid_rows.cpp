#include "editors/dialogs/grid_rows.h"

#include <QHeaderView>
#include <QTableView>

#include "editors/dialogs/editor_look.h"
#include "editors/dialogs/text_rows_model.h"
#include "platform/ui/focus_ring.h"

namespace lumora {
namespace {

// Left free beside the column for the grid's vertical scroll bar.
constexpr int kScrollBarRoom = 24;
// Above and below a row's line of text: rows as compact as a list's.
constexpr int kRowPadding = 6;

}  // namespace

TextRowsModel& SetUpTextGrid(QTableView& grid, QStringList texts, bool editable) {
    auto* model = new TextRowsModel(std::move(texts), editable, &grid);
    grid.setModel(model);
    UseWhiteOnBlack(grid);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab goes on to the buttons, as in the rest of the window; the arrow
    // keys move between rows.
    grid.setTabKeyNavigation(false);
    grid.setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    grid.setColumnWidth(0, grid.width() - kScrollBarRoom);
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + kRowPadding);
    // The current row's colour alone does not tell that the keys go to the grid.
    AddFocusRing(grid);
    return *model;
}

int FocusRow(const QAbstractItemView& view) {
    const QModelIndex current = view.currentIndex();
    // Taking the focus gives a view a current item of its own accord; only a
    // click or a key also selects it.
    return current.isValid() && view.selectionModel()->isSelected(current) ? current.row() : -1;
}

void ChooseCurrentRow(QAbstractItemView& view) {
    const QModelIndex current = view.currentIndex();
    if (current.isValid()) {
        view.selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    }
}

void MarkRow(QTableView& grid, int row) {
    QItemSelectionModel& selection = *grid.selectionModel();
    selection.clear();
    const QModelIndex cell = grid.model()->index(row, 0);
    selection.select(cell, QItemSelectionModel::Select);
    grid.scrollTo(cell);
    grid.viewport()->update();
}

}  // namespace lumora
