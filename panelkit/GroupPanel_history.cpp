// The action history: recording, undo and redo by replaying the recorded actions.
#include <algorithm>
#include <vector>

#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

// Entries whose effects lie outside the display and the pending calculation; replaying them
// would add to a memory cell again or open a window again.
bool SkippedOnReplay(const std::string& entry) {
    const std::string prefix = entry.substr(0, entry.find('.'));
    return prefix == "Mem" || prefix == "Mems" || prefix == "App";
}

bool EndsEntryOnReplay(const std::string& entry) {
    const std::string prefix = entry.substr(0, entry.find('.'));
    if (prefix != "Mem" && prefix != "Mems") return false;
    std::string verb = entry.substr(entry.rfind('.') + 1);
    for (char& c : verb)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return verb == "ADDNUM" || verb == "MINNUM";
}

class UpdatingScope {
public:
    explicit UpdatingScope(GroupPanel& panel) : panel_(panel) { panel_.Updating(true); }
    ~UpdatingScope() { panel_.Updating(false); }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    GroupPanel& panel_;
};

}  // namespace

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
    historyNotes_.push_back({entry, globals_.DisplayText, std::nullopt});
}

void GroupPanel::NoteHistoryResult(const std::string& result) {
    if (updating_ || historyNotes_.empty() || historyNotes_.size() != HistoryItem()->Count()) return;
    historyNotes_.back().result = result;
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

void GroupPanel::ResetForReplay() {
    globals_.DisplayText.clear();
    globals_.PointEntered = false;
    globals_.NewNumberPending = false;
    ForgetRepeat();
    ClearCalculate();
    functionName_.clear();
    fixed_ = {};
    includeArgs_.clear();
    includeFunction_.clear();
    currentButtonType_ = 0;
    currentClassName_.clear();
    pointIs_ = false;
}

std::shared_ptr<ButtonItem> GroupPanel::ButtonForReplay(const std::string& entry) {
    // The panel's own button when one carries the action, so that script and library buttons
    // replay as what they are; a plain built-in button otherwise (keys, loaded histories).
    for (const auto& b : buttons_)
        if (b && b->ActionName() == entry) return b;
    if (!replayButton_) {
        replayButton_ = std::make_shared<ButtonItem>();
        replayButton_->ErrorsControl(errors_);
    }
    replayButton_->Panel(this);
    return replayButton_;
}

void GroupPanel::RestoreHistory(std::int32_t index) {
    const auto h = HistoryItem();
    if (h->Count() == 0) return;
    Trace("GroupPanel::RestoreHistory(" + std::to_string(index) + ")");

    std::vector<std::string> actions;
    for (std::size_t i = 1; i <= h->Count(); ++i) {
        std::string entry = h->Item(static_cast<long long>(i));
        if (!IsFunctionNameEntry(entry)) actions.push_back(std::move(entry));
    }
    const auto n = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(actions.size())));
    const commonkit::StringList saved = *h;
    {
        UpdatingScope updating(*this);
        ResetForReplay();
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string& entry = actions[static_cast<std::size_t>(i)];
            if (SkippedOnReplay(entry)) {
                // The cell is not added to again, but the number typed before it still ended.
                if (EndsEntryOnReplay(entry)) EndEntry();
                continue;
            }
            // A hexadecimal result went to the clipboard with a message; neither is repeated.
            if (entry == "Text.ResultRight" && currentButtonType_ == 0 && functionName_ == "ToHex")
                continue;
            const auto button = ButtonForReplay(entry);
            std::int32_t at = 0;
            for (std::size_t k = 0; k < buttons_.size(); ++k)
                if (buttons_[k] == button) at = static_cast<std::int32_t>(k);
            button->ExecuteCommand(button->Action(at, entry));
        }
    }
    // The replay records nothing; the copy puts back anything a replayed entry touched.
    if (history_ != h) history_ = h;
    *h = saved;
    currentHistoryIndex_ = n;
    undoneTailOf_ = n < static_cast<std::int32_t>(actions.size()) ? h.get() : nullptr;
    globals_.HistoryChanged = true;
}

void GroupPanel::StepHistory(std::int32_t by) {
    // RULED: undo and redo step to the next state that shows another number, so that each step
    // is one the user sees: a function press that changed nothing on the display is passed over
    // with its number (123 + 4 =, undo three times shows 4, 123, 12; redo then 123, 4, 127).
    const std::string shown = globals_.DisplayText;
    const std::int32_t last = ActionCount();
    for (std::int32_t to = currentHistoryIndex_ + by; to >= 1 && to <= last; to += by) {
        RestoreHistory(to);
        if (globals_.DisplayText != shown) return;
    }
}

void GroupPanel::Undo() { StepHistory(-1); }

void GroupPanel::Redo() { StepHistory(1); }

}  // namespace tallixp
