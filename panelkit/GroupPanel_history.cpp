// The action history: recording the actions and the notes beside them (their replay, undo and
// redo are in GroupPanel_replay.cpp).
#include "panelkit/GroupPanel.h"

namespace tallixp {

bool GroupPanel::IsFunctionNameEntry(const std::string& entry) {
    return !entry.empty() && entry.find_first_of(".(") == std::string::npos;
}

std::shared_ptr<commonkit::StringList> GroupPanel::HistoryItem() {
    if (!history_) history_ = std::make_shared<commonkit::StringList>();
    return history_;
}

void GroupPanel::HistoryItem(std::shared_ptr<commonkit::StringList> v) {
    history_ = std::move(v);
    undoneTailOf_ = nullptr;
    historyNotes_.clear();
}

void GroupPanel::NoteHistoryEntry(const std::string& entry) {
    // The entry has just been added: the notes keep one place per entry before it.
    const std::size_t count = HistoryItem()->Count();
    historyNotes_.resize(count > 0 ? count - 1 : 0);
    historyNotes_.push_back({entry, DisplayNote(), nullptr});
}

std::shared_ptr<const std::string> GroupPanel::DisplayNote() {
    // A result standing on the display is noted as the text it was shown from, not once more.
    std::shared_ptr<const std::string> note;
    if (ResultStands()) note = globals_.ShownResult;
    else if (auto last = notedDisplay_.lock(); last && notedAt_ == globals_.DisplayText.Changes()) note = std::move(last);
    else note = std::make_shared<const std::string>(globals_.DisplayText);
    notedDisplay_ = note;
    notedAt_ = globals_.DisplayText.Changes();
    return note;
}

void GroupPanel::NoteHistoryResult(std::shared_ptr<const std::string> result) {
    if (updating_ || historyNotes_.empty() || historyNotes_.size() != HistoryItem()->Count()) return;
    historyNotes_.back().result = std::move(result);
}

std::int32_t GroupPanel::ActionCount() {
    const auto h = HistoryItem();
    std::int32_t n = 0;
    for (std::size_t i = 1; i <= h->Count(); ++i)
        if (!IsFunctionNameEntry(h->Item(static_cast<long long>(i)))) ++n;
    return n;
}

void GroupPanel::RecordAction(const std::string& actionText) {
    const auto h = HistoryItem();
    if (undoneTailOf_ == h.get()) {
        // A new action after an undo replaces what was undone, so that redo cannot bring back
        // a state this action has left behind. The name entries that follow the current action
        // belong to it and stay.
        std::size_t keep = 0;
        std::int32_t actions = 0;
        const std::size_t count = h->Count();
        while (keep < count && actions < currentHistoryIndex_) {
            ++keep;
            if (!IsFunctionNameEntry(h->Item(static_cast<long long>(keep)))) ++actions;
        }
        while (keep < count && IsFunctionNameEntry(h->Item(static_cast<long long>(keep + 1)))) ++keep;
        for (std::size_t i = h->Count(); i > keep; --i) h->Remove(static_cast<long long>(i));
    }
    undoneTailOf_ = nullptr;
    h->Add(actionText);
    NoteHistoryEntry(actionText);
    ++currentHistoryIndex_;
    globals_.HistoryChanged = true;
}

void GroupPanel::RecordFunctionName(const std::string& name) {
    if (updating_) return;
    HistoryItem()->Add(name);
    NoteHistoryEntry(name);
}

void GroupPanel::ClearHistory() {
    HistoryItem()->Clear();
    currentHistoryIndex_ = 0;
    undoneTailOf_ = nullptr;
    historyNotes_.clear();
}

}  // namespace tallixp
