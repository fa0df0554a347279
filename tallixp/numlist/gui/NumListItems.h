#pragma once
// The rows the number list's tree view shows, read from the list's tree as the view asks for
// them: no item is made for a number, and a folder's rows are handed to the view a batch at a
// time as it scrolls, so a list of a million numbers shows its first rows at once.
#include <QAbstractItemModel>
#include <QIcon>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tallixp/numlist/NumListTree.h"

namespace tallixp {

class NumListItems : public QAbstractItemModel {
    Q_OBJECT
public:
    // The role that holds a row's key.
    static constexpr int kKeyRole = Qt::UserRole + 1;
    // Rows handed to the view at a time.
    static constexpr int kBatch = 1000;

    NumListItems(const NumListTree& tree, QObject* parent = nullptr);

    // The tree changed: every row is read again; the folders show as many rows as before, or
    // (fresh, a list loaded) their first batches.
    void Reload(bool fresh = false);
    // The node of a row; none for the invisible root and for an entry shown by its folder.
    const NumListNode* NodeAt(const QModelIndex& index) const;
    // The row of a node, its folder's rows extended to reach it; invalid when it is not in the tree.
    QModelIndex IndexOf(const std::string& key);
    // A node's picture changed.
    void PictureChanged(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // The children of a folder (none: the top level).
    const NumListChildren& KeysOf(const NumListNode* folder) const;
    // The key of an entry's row; none for a node's row.
    std::optional<std::string_view> EntryAt(const QModelIndex& index) const;
    const NumListNode* FolderOf(const QModelIndex& parent) const;
    int Shown(const NumListNode* folder) const;
    int RowOf(const NumListNode* node) const;
    void Extend(const NumListNode* folder, const QModelIndex& parent, int rows);

    const NumListTree& tree_;
    // The rows of each folder, by key, handed to the view so far (a folder not here has its
    // first batch).
    std::unordered_map<std::string, int> shownByKey_;
    // The rows of folders met, so that a row's parent is found without a search.
    mutable std::unordered_map<const NumListNode*, int> rows_;
    mutable std::unordered_map<int, QIcon> pictures_;
};

}  // namespace tallixp
