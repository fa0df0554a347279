// Undo and redo: the state after the first actions of the history, replayed from a cleared state
// through the panel's buttons.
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
