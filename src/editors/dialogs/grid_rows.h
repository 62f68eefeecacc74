#pragma once

#include <QStringList>

class QAbstractItemView;
class QTableView;

namespace lumora {

class TextRowsModel;

// The one-column grids of the shortcut and custom text pages, and the rows
// that a user chooses in them and in the media list.

// Fills grid with one row per text: white on black, one column as wide as the
// grid less room for its scroll bar, single rows chosen by click or keys,
// editable in place or not, and the focus mark around it while it has the
// keyboard focus. The model belongs to the grid.
TextRowsModel& SetUpTextGrid(QTableView& grid, QStringList texts, bool editable);

// The row the user last chose by click or keys, or typed into and confirmed
// (a grid's focus cell, a list's selection mark); -1 when none. A row only
// marked by MarkRow is not chosen.
int FocusRow(const QAbstractItemView& view);

// Chooses the view's current row, as a click on it would; nothing when it has
// none.
void ChooseCurrentRow(QAbstractItemView& view);

// Shows row selected and scrolled into view, after clearing any selection and
// the focus cell, without choosing it.
void MarkRow(QTableView& grid, int row);

}  // namespace lumora
