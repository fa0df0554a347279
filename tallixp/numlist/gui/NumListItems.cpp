/*
 * Serves a tree of keyed nodes to a Qt view without building an item for each row. An index
 * carries in its internal pointer the folder that holds the row, not the row's own node, and null
 * for the top level; the row number then picks the key among that folder's children. The view sees
 * only as many rows as Shown allows, and fetchMore and IndexOf raise that number through Extend.
 * After the tree changes Reload has to run, because indexes and rows_ hold raw node pointers.
 */
#include "tallixp/numlist/gui/NumListItems.h"

#include <algorithm>

#include "tallixp/numlist/gui/NumListPictures.h"

namespace tallixp {

NumListItems::NumListItems(const NumListTree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {}

void NumListItems::Reload(bool fresh) {
    beginResetModel();
    // Rows are remembered by node address, and after a change an address may belong to no node or
    // to another one.
    rows_.clear();
    // The batches shown stay, by key: the rows the user scrolled to are there again.
    std::unordered_map<std::string, int> kept;
    kept.swap(shownByKey_);
    // Folders gone from the tree lose their count. With fresh the map stays empty, so Shown falls
    // back to one batch for each folder.
    if (!fresh)
        for (auto& [key, rows] : kept)
            if (tree_.Exists(key)) shownByKey_.emplace(key, rows);
    endResetModel();
}

const NumListChildren& NumListItems::KeysOf(const NumListNode* folder) const {
    return folder ? folder->children : tree_.TopLevel();
}

std::optional<std::string_view> NumListItems::EntryAt(const QModelIndex& index) const {
    if (!index.isValid()) return std::nullopt;
    const auto* folder = static_cast<const NumListNode*>(index.internalPointer());
    const auto row = static_cast<std::size_t>(index.row());
    // Rows of the entries folder have no node of their own, so this answers just where NodeAt
    // gives null, and the two never both answer for one index.
    if (!folder || folder != tree_.EntriesFolder() || row >= folder->children.size()) return std::nullopt;
    return folder->children[row];
}

const NumListNode* NumListItems::NodeAt(const QModelIndex& index) const {
    if (!index.isValid()) return nullptr;
    const auto* folder = static_cast<const NumListNode*>(index.internalPointer());
    // The entries' rows are read from the entries.
    if (folder && folder == tree_.EntriesFolder()) return nullptr;
    const NumListChildren& keys = KeysOf(folder);
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= keys.size()) return nullptr;
    const NumListNode* node = tree_.Node(keys[row]);
    // Only rows with children are remembered, since parent() looks up folders; leaves would swell
    // the map in a long list.
    if (node && !node->children.empty()) rows_[node] = index.row();
    return node;
}

const NumListNode* NumListItems::FolderOf(const QModelIndex& parent) const { return NodeAt(parent); }

int NumListItems::Shown(const NumListNode* folder) const {
    const auto total = static_cast<int>(KeysOf(folder).size());
    // The top level is the root alone.
    if (!folder) return total;
    const auto it = shownByKey_.find(folder->key);
    // A folder of 2500 rows without a count shows 1000. A count of 2000 kept from before a
    // deletion that left 1500 children shows 1500.
    return std::min(total, it == shownByKey_.end() ? kBatch : it->second);
}

int NumListItems::RowOf(const NumListNode* node) const {
    const NumListNode* folder = node->parent.empty() ? nullptr : tree_.Node(node->parent);
    const NumListChildren& keys = KeysOf(folder);
    // The remembered row is only a hint: it counts if the node's key still stands there, otherwise
    // the folder is searched.
    if (const auto it = rows_.find(node); it != rows_.end()) {
        const auto row = static_cast<std::size_t>(it->second);
        if (row < keys.size() && keys[row] == node->key) return it->second;
    }
    const std::size_t at = keys.IndexOf(node->key);
    if (at == keys.size()) return -1;
    const auto row = static_cast<int>(at);
    rows_[node] = row;
    return row;
}

QModelIndex NumListItems::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (parent.isValid() && parent.column() != 0) return {};
    const NumListNode* folder = FolderOf(parent);
    if (parent.isValid() && !folder) return {};
    if (row >= Shown(folder)) return {};
    // The cast only satisfies createIndex; the pointer is read back as const everywhere.
    return createIndex(row, 0, const_cast<NumListNode*>(folder));
}

QModelIndex NumListItems::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const auto* folder = static_cast<const NumListNode*>(child.internalPointer());
    if (!folder) return {};
    const int row = RowOf(folder);
    if (row < 0) return {};
    // The parent's index must carry the folder that holds the parent, so this goes one level
    // further up. For a number in a top-level folder it is null.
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
    std::string_view key, text;
    int image = 0;
    if (const NumListNode* node = NodeAt(index)) {
        key = node->key;
        text = node->text;
        image = node->image;
    } else if (const std::optional<std::string_view> entry = EntryAt(index)) {
        // An entry is shown by its key.
        key = text = *entry;
        image = tree_.EntryImage();
    } else {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        case Qt::DecorationRole: {
            // The icon is kept for each image number, as the view asks for it at every repaint.
            auto it = pictures_.find(image);
            if (it == pictures_.end()) it = pictures_.emplace(image, NumListTreePicture(image)).first;
            return it->second;
        }
        case kKeyRole:
            return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        default:
            return {};
    }
}

bool NumListItems::canFetchMore(const QModelIndex& parent) const {
    const NumListNode* folder = FolderOf(parent);
    // The top level has no folder node and is shown whole, so it never has more to fetch.
    return folder && Shown(folder) < static_cast<int>(folder->children.size());
}

void NumListItems::fetchMore(const QModelIndex& parent) {
    const NumListNode* folder = FolderOf(parent);
    if (folder) Extend(folder, parent, Shown(folder) + kBatch);
}

void NumListItems::Extend(const NumListNode* folder, const QModelIndex& parent, int rows) {
    const int before = Shown(folder);
    const int after = std::min(rows, static_cast<int>(folder->children.size()));
    // beginInsertRows needs at least one new row, so a request that adds none ends here.
    if (after <= before) return;
    beginInsertRows(parent, before, after - 1);
    // The count changes between the begin and end calls, as Qt expects. With 2500 children, 1000
    // shown and 2000 asked for, rows 1000 to 1999 are inserted.
    shownByKey_[folder->key] = after;
    endInsertRows();
}

QModelIndex NumListItems::IndexOf(const std::string& key) {
    const NumListNode* node = tree_.Node(key);
    const NumListNode* folder = nullptr;
    int row = -1;
    if (node) {
        folder = node->parent.empty() ? nullptr : tree_.Node(node->parent);
        row = RowOf(node);
    } else if ((folder = tree_.EntriesFolder())) {
        // An entry: its row is its place in the entries.
        const std::size_t at = folder->children.IndexOf(key);
        if (at < folder->children.size()) row = static_cast<int>(at);
    }
    if (row < 0) return {};
    if (folder) {
        // The folders above are resolved first, each extended as needed, so that the parent index
        // is valid when rows are inserted under it.
        const QModelIndex parent = IndexOf(folder->key);
        if (!parent.isValid()) return {};
        // Rounds up to whole batches: row 2345 asks for 3000 rows, which Extend cuts to the number
        // of children.
        if (row >= Shown(folder)) Extend(folder, parent, (row / kBatch + 1) * kBatch);
    }
    return createIndex(row, 0, const_cast<NumListNode*>(folder));
}

void NumListItems::PictureChanged(const QModelIndex& index) { emit dataChanged(index, index, {Qt::DecorationRole}); }

}  // namespace tallixp
