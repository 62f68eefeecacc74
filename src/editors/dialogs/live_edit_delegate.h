#pragma once

#include <QStyledItemDelegate>

namespace lumora {

// Opens a cell's text for editing in place as the grid's own delegate does,
// tells each change of the text as it is typed, before the cell has it, and
// ends the edit on Tab or Shift+Tab, keeping the row: Enter does nothing in
// the editors' windows, and the next Tab then leaves the grid. Escape ends the
// edit without keeping the text, as the grid's own delegate does.
class LiveEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    void textEdited(const QString& text);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

}  // namespace lumora
