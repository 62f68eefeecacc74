/*
 * Wraps the grid's default cell editor: a line editor reports every text change through
 * textEdited, and Tab or Shift+Tab commit and close it.
 */
#include "editors/dialogs/live_edit_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace lumora {

QWidget* LiveEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        connect(line, &QLineEdit::textChanged, this, &LiveEditDelegate::textEdited);
    }
    return editor;
}

bool LiveEditDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* widget = qobject_cast<QWidget*>(editor);
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && widget != nullptr) {
            // commitData comes first, so the model has the text before the editor goes; NoHint
            // keeps the current cell rather than moving on.
            emit commitData(widget);
            emit closeEditor(widget, NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace lumora
