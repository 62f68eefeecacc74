#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace lumora {

// The rows of a one-column grid: a text per row, editable in place or not, each
// named for assistive technology, an empty one too.
class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    TextRowsModel(QStringList texts, bool editable, QObject* parent = nullptr);

    // Empty outside the rows.
    QString text(int row) const;
    // False, with nothing changed, outside the rows.
    bool setText(int row, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString AccessibleText(int row) const;

    QStringList m_texts;
    bool m_editable;
};

}  // namespace lumora
