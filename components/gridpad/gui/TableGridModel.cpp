/*
 * Serves the grids straight from the record set open in db_ and keeps no copy of it. Whoever opens
 * that set anew must therefore call Reload, or the views go on with old counts. An edit runs from
 * setData through AddValue into the table.
 */
#include "components/gridpad/gui/TableGridModel.h"

#include "components/gridpad/model/XDataBase.h"

namespace gridpad {

int TableGridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so no cell has children; a closed record set shows as an empty grid.
    if (parent.isValid() || !db_.res().IsOpen()) return 0;
    return static_cast<int>(db_.res().RecordCount());
}

int TableGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !db_.res().IsOpen()) return 0;
    return static_cast<int>(db_.res().FieldCount());
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    try {
        const auto& v = db_.res().At(index.row(), static_cast<std::size_t>(index.column()));
        // A null value is shown as an empty text, so the two look alike in the grid.
        return v ? QString::fromStdString(*v) : QString();
    } catch (const db::DbError&) {
        return {};
    }
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    try {
        return QString::fromStdString(db_.res().FieldName(static_cast<std::size_t>(section)));
    } catch (const db::DbError&) {
        return {};
    }
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Only the edit view lets its editor open; the view grid takes no edit triggers.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    std::string field;
    try {
        field = db_.res().FieldName(static_cast<std::size_t>(index.column()));
    } catch (const db::DbError&) {
        return false;
    }
    // Model rows start at 0 and AddValue's records at 1: an edit in the top row goes to record 1.
    const bool written = db_.AddValue(field, index.row() + 1, value.toString().toStdString());
    // A refused write reopened the record set: the grid shows what the table holds.
    if (written) emit dataChanged(index, index);
    else Reload();
    return written;
}

void TableGridModel::Reload() {
    // Nothing stands between the two calls because the data has already changed; the pair makes
    // the views drop their indexes and read again.
    beginResetModel();
    endResetModel();
}

}  // namespace gridpad
