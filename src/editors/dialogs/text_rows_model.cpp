/*
 * Holds one text per row of a single-column table. data() serves the display, edit and accessible
 * roles from text(), and setData() writes through setText(), which checks the row and signals the
 * one changed cell.
 */
#include "editors/dialogs/text_rows_model.h"

#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {

TextRowsModel::TextRowsModel(QStringList texts, bool editable, QObject* parent)
    : QAbstractTableModel(parent), m_texts(std::move(texts)), m_editable(editable) {}

QString TextRowsModel::text(int row) const {
    return row >= 0 && row < m_texts.size() ? m_texts[row] : QString();
}

bool TextRowsModel::setText(int row, const QString& text) {
    if (row < 0 || row >= m_texts.size()) {
        return false;
    }
    m_texts[row] = text;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell);
    return true;
}

int TextRowsModel::rowCount(const QModelIndex& parent) const {
    // Only the root has rows: a valid parent is a cell, and cells have no children, so the table
    // stays flat.
    return parent.isValid() ? 0 : static_cast<int>(m_texts.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::AccessibleTextRole) {
        return AccessibleText(index.row());
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    return text(index.row());
}

// A row is read by its text; an empty one, which would be read as nothing, by its
// number.
QString TextRowsModel::AccessibleText(int row) const {
    const QString shown = text(row);
    // The number read out is one-based, so an empty row 0 is named with 1.
    return shown.isEmpty() ? FormatMessage(LoadString(kMessageEmptyRowName), {row + 1}) : shown;
}

bool TextRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A read-only model, or any role but EditRole, returns false before setText is reached, so
    // nothing changes.
    return m_editable && role == Qt::EditRole && setText(index.row(), value.toString());
}

Qt::ItemFlags TextRowsModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Editing is granted to every cell or to none, by the flag given at construction.
    return m_editable ? flags | Qt::ItemIsEditable : flags;
}

}  // namespace lumora
