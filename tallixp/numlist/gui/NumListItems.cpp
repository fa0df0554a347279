#include "tallixp/numlist/gui/NumListItems.h"

#include <algorithm>

#include "tallixp/numlist/gui/NumListPictures.h"

namespace tallixp {

NumListItems::NumListItems(const NumListTree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {}

void NumListItems::Reload(bool fresh) {
    beginResetModel();
    rows_.clear();
    // The batches shown stay, by key: the rows the user scrolled to are there again.
    std::unordered_map<std::string, int> kept;
    kept.swap(shownByKey_);
    if (!fresh)
        for (auto& [key, rows] : kept)
            if (tree_.Exists(key)) shownByKey_.emplace(key, rows);
    endResetModel();
}

const std::vector<std::string>& NumListItems::KeysOf(const NumListNode* folder) const {
    return folder ? folder->children : tree_.TopLevel();
}

const NumListNode* NumListItems::NodeAt(const QModelIndex& index) const {
    if (!index.isValid()) return nullptr;
    const auto* folder = static_cast<const NumListNode*>(index.internalPointer());
    const std::vector<std::string>& keys = KeysOf(folder);
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= keys.size()) return nullptr;
    const NumListNode* node = tree_.Node(keys[row]);
    if (node && !node->children.empty()) rows_[node] = index.row();
    return node;
}

const NumListNode* NumListItems::FolderOf(const QModelIndex& parent) const { return NodeAt(parent); }

int NumListItems::Shown(const NumListNode* folder) const {
    const auto total = static_cast<int>(KeysOf(folder).size());
    // The top level is the root alone.
    if (!folder) return total;
    const auto it = shownByKey_.find(folder->key);
    return std::min(total, it == shownByKey_.end() ? kBatch : it->second);
}

int NumListItems::RowOf(const NumListNode* node) const {
    const NumListNode* folder = node->parent.empty() ? nullptr : tree_.Node(node->parent);
    const std::vector<std::string>& keys = KeysOf(folder);
    if (const auto it = rows_.find(node); it != rows_.end()) {
        const auto row = static_cast<std::size_t>(it->second);
        if (row < keys.size() && keys[row] == node->key) return it->second;
    }
    const auto at = std::find(keys.begin(), keys.end(), node->key);
    if (at == keys.end()) return -1;
    const auto row = static_cast<int>(at - keys.begin());
    rows_[node] = row;
    return row;
}

QModelIndex NumListItems::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (parent.isValid() && parent.column() != 0) return {};
    const NumListNode* folder = FolderOf(parent);
    if (parent.isValid() && !folder) return {};
    if (row >= Shown(folder)) return {};
    return createIndex(row, 0, const_cast<NumListNode*>(folder));
}

QModelIndex NumListItems::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const auto* folder = static_cast<const NumListNode*>(child.internalPointer());
    if (!folder) return {};
    const int row = RowOf(folder);
    if (row < 0) return {};
    const NumListNode* above = folder->parent.empty() ? nullptr : tree_.Node(folder->parent);
    return createIndex(row, 0, const_cast<NumListNode*>(above));
}

int NumListItems::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    const NumListNode* folder = FolderOf(parent);
    if (parent.isValid() && !folder) return 0;
    return Shown(folder);
}

int NumListItems::columnCount(const QModelIndex&) const { return 1; }

bool NumListItems::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return !tree_.TopLevel().empty();
    const NumListNode* node = NodeAt(parent);
    return node && !node->children.empty();
}

QVariant NumListItems::data(const QModelIndex& index, int role) const {
    const NumListNode* node = NodeAt(index);
    if (!node) return {};
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(node->text);
        case Qt::DecorationRole: {
            auto it = pictures_.find(node->image);
            if (it == pictures_.end()) it = pictures_.emplace(node->image, NumListTreePicture(node->image)).first;
            return it->second;
        }
        case kKeyRole:
            return QString::fromStdString(node->key);
        default:
            return {};
    }
}

bool NumListItems::canFetchMore(const QModelIndex& parent) const {
    const NumListNode* folder = FolderOf(parent);
    return folder && Shown(folder) < static_cast<int>(folder->children.size());
}

void NumListItems::fetchMore(const QModelIndex& parent) {
    const NumListNode* folder = FolderOf(parent);
    if (folder) Extend(folder, parent, Shown(folder) + kBatch);
}

void NumListItems::Extend(const NumListNode* folder, const QModelIndex& parent, int rows) {
    const int before = Shown(folder);
    const int after = std::min(rows, static_cast<int>(folder->children.size()));
    if (after <= before) return;
    beginInsertRows(parent, before, after - 1);
    shownByKey_[folder->key] = after;
    endInsertRows();
}

QModelIndex NumListItems::IndexOf(const std::string& key) {
    const NumListNode* node = tree_.Node(key);
    if (!node) return {};
    const NumListNode* folder = node->parent.empty() ? nullptr : tree_.Node(node->parent);
    const int row = RowOf(node);
    if (row < 0) return {};
    if (folder) {
        const QModelIndex parent = IndexOf(folder->key);
        if (!parent.isValid()) return {};
        if (row >= Shown(folder)) Extend(folder, parent, (row / kBatch + 1) * kBatch);
    }
    return createIndex(row, 0, const_cast<NumListNode*>(folder));
}

void NumListItems::PictureChanged(const QModelIndex& index) { emit dataChanged(index, index, {Qt::DecorationRole}); }

}  // namespace tallixp
