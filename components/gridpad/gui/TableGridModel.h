#pragma once
// The current table of the table model as the grids show it: one row per record in row-id
// order, one column per field, the field names as headers. An edit in place is written at once
// as a bound update of that record; a failed write is told by the table model and the grid
// shows the table as it is stored.
#include <QAbstractTableModel>

namespace gridpad {

class XDataBase;

class TableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableGridModel(XDataBase& db, QObject* parent = nullptr) : QAbstractTableModel(parent), db_(db) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The record set was opened anew: every view reads it again.
    void Reload();

private:
    XDataBase& db_;
};

}  // namespace gridpad
