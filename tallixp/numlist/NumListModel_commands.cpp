// The toolbar commands, the node clicks and the resolution of a node's key to its element.
#include "commonkit/numlists/NumberListFormat.h"
#include "numcore/script/ScriptText.h"
#include "platform/MessageSink.h"
#include "panelkit/program/ShellHelpers.h"
#include "tallixp/numlist/NumListModel.h"

namespace tallixp {

namespace numberlist = commonkit::numberlist;

namespace {

constexpr int kWarning = static_cast<int>(platform::MessageIcon::Warning);

// Cuts the key at its last backslash: "numbers::_main\a\x" gives "numbers::_main\a". A key without
// a backslash, such as the root's, gives an empty text.
std::string ParentKey(const std::string& key) {
    const std::size_t at = key.rfind('\\');
    return at == std::string::npos ? std::string() : key.substr(0, at);
}

}  // namespace

// A key the tree does not know clears the selection instead of keeping the old one. The entries of
// a text list count as known, since Exists looks among them too.
void NumListModel::Select(const std::string& key) { selected_ = tree_.Exists(key) ? key : std::string(); }

// Walks the key's parts down the document, matching each against the children's id:
// "numbers::_main\a\x" starts at the root element, finds a, then x below it. Among children with
// the same id the first wins. When a part matches nothing the result is null and parent receives
// the last element found; for the root itself parent becomes null. The early returns for a missing
// document or a foreign first part leave parent untouched.
std::shared_ptr<commonkit::XMLTagData> NumListModel::Resolve(const std::string& key,
                                                             std::shared_ptr<commonkit::XMLTagData>* parent) const {
    if (!document_) return nullptr;
    const std::vector<std::string> parts = numcore::scripttext::SplitAt(key, '\\');
    if (parts.front() != kRootKey) return nullptr;
    auto current = numberlist::RootElement(*document_);
    std::shared_ptr<commonkit::XMLTagData> up;
    for (std::size_t p = 1; current && p < parts.size(); ++p) {
        const auto& children = current->Container();
        std::shared_ptr<commonkit::XMLTagData> found;
        // Positions in a container count from 1, and an element without a container is taken as
        // having no children.
        for (std::size_t k = 1; children && k <= children->Count() && !found; ++k) {
            const auto child = children->Item(static_cast<long long>(k));
            if (child && numberlist::Attribute(*child, "id") == parts[p]) found = child;
        }
        up = current;
        current = found;
    }
    if (parent) *parent = up;
    return current;
}

// Gives the folder a new item goes into: the selected folder or root itself, or, for a selected
// number, the folder that holds it. An empty Target means there is no such place, and the callers
// then add nothing.
NumListModel::Target NumListModel::TargetFolder() const {
    const auto element = Resolve(selected_);
    if (!element) return {};
    if (selected_ == kRootKey || element->TagName() == numberlist::kFolderTag) return {element, selected_};
    if (element->TagName() == numberlist::kNumberTag) {
        std::shared_ptr<commonkit::XMLTagData> parent;
        Resolve(selected_, &parent);
        return {parent, ParentKey(selected_)};
    }
    return {};
}

// The caller passes the key the name would get: the bare name in a text list, the full path in an
// XML list. So one name may stand in two folders of an XML list, but not twice in the same folder.
bool NumListModel::NameUsable(const std::string& name, const std::string& key) const {
    // Tree keys are joined by backslashes, and a text list's key ends at its first blank.
    if (name.find('\\') != std::string::npos || (!xmlMode_ && name.find(' ') != std::string::npos)) {
        Show("flBadName", kWarning, name);
        return false;
    }
    if (tree_.Exists(key) || key == kRootKey) {
        Show("flNameExists", kWarning, name);
        return false;
    }
    return true;
}

// The commands call this after Trap, so a return inside their lambda leaves only the lambda and
// still leads here. silentSave_ is up just for the save made on this path.
void NumListModel::ClosingStep() {
    if (isNumList_ && *shared_.MemListUpdate) {
        silentSave_ = true;
        ExecSave();
        silentSave_ = false;
    }
    changed_ = true;
}

void NumListModel::AddNumber(const std::string& Name) {
    if (!Loaded()) return;
    Trap("AddNumber", [&] {
        if (Name.empty()) return;
        // TargetFolder needs a selection to find a place, so the root stands in when there is
        // none.
        if (selected_.empty()) selected_ = kRootKey;
        if (!xmlMode_) {
            if (!NameUsable(Name, Name)) return;
            // The root shows the entries: the new one is its last number.
            entries_.Add(Name, Display());
            return;
        }
        const Target target = TargetFolder();
        if (!target.element) return;
        const std::string key = target.key + "\\" + Name;
        if (!NameUsable(Name, key)) return;
        // The element and the node get the same parent and name, because Resolve later finds the
        // element by the node's key.
        numberlist::AppendChild(*target.element, numberlist::kNumberTag, numberlist::NewNumber(Name, Display()));
        tree_.Add(target.key, key, Name, kNumberImage);
    });
    ClosingStep();
}

bool NumListModel::CanDelete() const { return Loaded() && selected_ != kRootKey; }

// Returns false, without the closing step, for an unconfirmed question, a list that is not loaded,
// or the root. With nothing selected it removes nothing, yet runs the closing step and returns
// true.
bool NumListModel::DeleteNumber(bool Confirmed) {
    if (!Confirmed || !Loaded()) return false;
    if (selected_ == kRootKey) {
        // The root holds the whole list; removing it would only hide what is still written.
        Show("flDelRoot", kWarning);
        return false;
    }
    if (!selected_.empty()) {
        if (xmlMode_) {
            std::shared_ptr<commonkit::XMLTagData> parent;
            const auto element = Resolve(selected_, &parent);
            if (element && parent && parent->Container()) {
                const auto& children = parent->Container();
                // Compares the element itself and not its id, so a sibling with the same id is not
                // taken for it.
                for (std::size_t k = 1; k <= children->Count(); ++k)
                    if (children->Item(static_cast<long long>(k)) == element) {
                        children->RemoveTag(static_cast<long long>(k));
                        break;
                    }
            }
            // Takes everything below the node along, to match the element that left the document
            // with its content.
            tree_.Remove(selected_);
        } else if (const std::size_t row = entries_.Find(selected_); row != NumListEntries::npos) {
            // The tree reads the entries where they are, so removing the row is enough for the
            // number to leave the tree.
            entries_.Remove(row);
        }
        selected_.clear();
    }
    ClosingStep();
    return true;
}

// In an XML list the folder joins the place TargetFolder finds, as in AddNumber. A text list is
// first converted: its entries become nodes, a document is built from them, and the new folder
// goes last under the root in both, whatever was selected.
void NumListModel::AddFolder(const std::string& Name) {
    if (!Loaded()) return;
    Trap("AddFolder", [&] {
        if (Name.empty()) return;
        if (xmlMode_) {
            if (selected_.empty()) selected_ = kRootKey;
            const Target target = TargetFolder();
            if (!target.element) return;
            const std::string key = target.key + "\\" + Name;
            if (!NameUsable(Name, key)) return;
            numberlist::AppendChild(*target.element, numberlist::kFolderTag, numberlist::NewFolder(Name));
            tree_.Add(target.key, key, Name, kClosedFolderImage);
            return;
        }
        // The first folder turns a text list into an XML list under the name ending in "xml".
        const std::string root = kRootKey;
        // NameUsable would still apply the text list's ban on blanks here, as xmlMode_ is not yet
        // set, though the folder will stand in an XML list. Entries are keyed by their bare names
        // at this point, so the name itself is looked up below.
        if (Name.find('\\') != std::string::npos) {
            Show("flBadName", kWarning, Name);
            return;
        }
        if (tree_.Exists(Name)) {
            Show("flNameExists", kWarning, Name);
            return;
        }
        // The entries become number nodes under the root, keyed below it.
        tree_.HideEntries();
        // The root must stop showing the entries before this loop, since Add refuses a parent that
        // shows them. An entry "a" becomes the node "numbers::_main\a".
        for (std::size_t row = 0; row < entries_.Count(); ++row) {
            const std::string key(entries_.Key(row));
            tree_.Add(root, root + "\\" + key, key, kNumberImage);
        }
        // The selection held an entry's bare key; with the same prefix it still names the same
        // number.
        if (!selected_.empty() && selected_ != root) selected_ = root + "\\" + selected_;
        tree_.Add(root, root + "\\" + Name, Name, kClosedFolderImage);
        document_ = std::make_shared<commonkit::XMLData>();
        // The root's id is taken from the file name as it stands before its ending is replaced
        // below.
        numberlist::BuildDocument(*document_, numberlist::RootId(fileName_), entries_.ToStringList());
        numberlist::AppendChild(*numberlist::RootElement(*document_), numberlist::kFolderTag,
                                numberlist::NewFolder(Name));
        xmlMode_ = true;
        // Replaces the last three characters: "list.txt" becomes "list.xml". The size check keeps
        // the subtraction from wrapping on a shorter name, which becomes plain "xml".
        fileName_ = fileName_.substr(0, fileName_.size() >= 3 ? fileName_.size() - 3 : 0) + "xml";
        if (FileNameChanged) FileNameChanged();
    });
    ClosingStep();
}

void NumListModel::RenameItem(const std::string& Name) {
    if (!Loaded()) return;
    Trap("RenameItem", [&] {
        if (Name.empty() || selected_.empty() || selected_ == kRootKey) return;
        if (xmlMode_) {
            const NumListNode* node = tree_.Node(selected_);
            // An unchanged name stops here; otherwise NameUsable would find the item's own key and
            // report the name as taken.
            if (!node || node->text == Name) return;
            // Resolve goes by the ids in the document, so the element is fetched before its id
            // changes.
            const auto element = Resolve(selected_);
            if (!element) return;
            const std::string key = ParentKey(selected_) + "\\" + Name;
            if (!NameUsable(Name, key)) return;
            numberlist::SetAttribute(*element, "id", Name);
            // The keys below follow: with a renamed to b, "numbers::_main\a\x" becomes
            // "numbers::_main\b\x", the path Resolve now finds through the new id.
            tree_.Rekey(selected_, key, Name);
            selected_ = key;
            return;
        }
        const std::size_t row = entries_.Find(selected_);
        if (row == NumListEntries::npos || entries_.Key(row) == Name) return;
        if (!NameUsable(Name, Name)) return;
        entries_.Rekey(row, Name);
        // An entry's key is its name, so the old selection would no longer find a row.
        selected_ = Name;
    });
    ClosingStep();
}

void NumListModel::EditValue(const std::string& Answer) {
    if (!Loaded()) return;
    Trap("EditValue", [&] {
        // An empty answer is a cancelled prompt, so a value cannot be emptied here, although
        // NumberValue accepts an empty text.
        if (Answer.empty() || selected_.empty()) return;
        if (!NumberValue(Answer)) {
            Show("flNoNumber", kWarning, QuotedInput(Answer));
            return;
        }
        if (xmlMode_) {
            const auto element = Resolve(selected_);
            // An element without a text attribute is left as it is; the command does not give it
            // one.
            if (element && numberlist::HasAttribute(*element, "text")) numberlist::SetAttribute(*element, "text", Answer);
        } else if (const std::size_t row = entries_.Find(selected_); row != NumListEntries::npos) {
            entries_.SetValue(row, Answer);
        }
    });
    ClosingStep();
}

void NumListModel::StoreDisplayValue() {
    if (!Loaded()) return;
    Trap("StoreDisplayValue", [&] {
        if (!selected_.empty()) {
            if (xmlMode_) {
                const auto element = Resolve(selected_);
                if (element && numberlist::HasAttribute(*element, "text"))
                    numberlist::SetAttribute(*element, "text", Display());
            } else if (const std::size_t row = entries_.Find(selected_); row != NumListEntries::npos) {
                entries_.SetValue(row, Display());
            }
        }
        // The value follows the display even when nothing is selected. The size caption stays as
        // the last click set it.
        value_ = Display();
    });
    ClosingStep();
}

// An unknown key leaves selection, value and caption alone. In an XML list a click on a folder
// keeps the value from before, while in a text list a name without an entry empties it.
void NumListModel::NodeClick(const std::string& key) {
    if (!tree_.Exists(key)) return;
    selected_ = key;
    if (xmlMode_) {
        const auto element = Resolve(key);
        if (element && element->TagName() == numberlist::kNumberTag) value_ = numberlist::Attribute(*element, "text");
    } else {
        // The value of the entry named by the node's text: an entry's text is its key.
        const NumListNode* node = tree_.Node(key);
        // An entry shown by the root has no node of its own, so the clicked key serves as its
        // name.
        const std::size_t row = entries_.Find(node ? std::string_view(node->text) : std::string_view(key));
        value_ = row == NumListEntries::npos ? std::string() : std::string(entries_.Value(row));
    }
    sizeCaption_ = std::to_string(CharCount(value_));
}

// Entries of a text list have no node and are passed over. Only the closed folder picture is
// swapped, so a number keeps its own.
void NumListModel::Expand(const std::string& key) {
    NumListNode* node = tree_.Node(key);
    if (!node) return;
    node->expanded = true;
    if (node->image == kClosedFolderImage) node->image = kOpenFolderImage;
}

// Swaps back only the open folder picture, the reverse of Expand.
void NumListModel::Collapse(const std::string& key) {
    NumListNode* node = tree_.Node(key);
    if (!node) return;
    node->expanded = false;
    if (node->image == kOpenFolderImage) node->image = kClosedFolderImage;
}

}  // namespace tallixp
