/*
 * Links the text on the display to the more precise value behind it, and makes the shared engines
 * on first use. A result goes through Justified, which writes it with its right digits and notes
 * the bound under the text shown; the next key step finds operand and bound again by that text.
 * Base-256 mode keeps the values behind in BehindValues, ordinary mode in UnroundedValues. Lookups
 * run from the end of a list, so the latest entry wins, and the references they give into a list
 * hold only until that list changes.
 */
#include "panelkit/PanelGlobals.h"

#include <algorithm>

#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/NumCore.h"
#include "numcore/script/ScriptCollections.h"
#include "panelkit/program/Global.h"

namespace tallixp {

PanelGlobals::PanelGlobals()
    : defaultOptions_(std::make_unique<UserSettings>()),
      emptyList_(std::make_unique<commonkit::StringList>()) {}
// Defined here because the header only forward-declares types held by unique_ptr, and deleting
// them needs the full types.
PanelGlobals::~PanelGlobals() = default;

PanelHost& PanelGlobals::HostOrDefault() { return Host ? *Host : defaultHost_; }

void PanelGlobals::TellPanelFault(const std::filesystem::path& file, const platform::Message& message) {
    std::error_code timeEc, sizeEc;
    const auto time = std::filesystem::last_write_time(file, timeEc);
    const auto size = std::filesystem::file_size(file, sizeEc);
    // Path, time and size make up the key, so a file saved again counts as new and its refusal is
    // told once more. A time or size that cannot be read leaves its part empty.
    const std::string state = file.string() + '\n' + (timeEc ? "" : std::to_string(time.time_since_epoch().count())) +
                              '\n' + (sizeEc ? "" : std::to_string(size));
    if (toldPanelFaults_.insert(state).second) HostOrDefault().ShowMessage(message);
}

void PanelGlobals::ForgetPanelFault(const std::filesystem::path& file) {
    // The line break closes the path: forgetting "Panels/a" leaves the notes of "Panels/ab" alone.
    const std::string prefix = file.string() + '\n';
    std::erase_if(toldPanelFaults_, [&](const std::string& state) { return state.rfind(prefix, 0) == 0; });
}

numcore::NumCore& PanelGlobals::Engine() {
    // Settings is handed over at this moment, so it has to be set before the first call.
    if (!ProgramEngine) ProgramEngine = std::make_shared<numcore::NumCore>(Settings);
    return *ProgramEngine;
}

numcore::NumCoreBin& PanelGlobals::MemoryBinEngine() {
    if (!memoryBin_) memoryBin_ = std::make_unique<numcore::NumCoreBin>();
    return *memoryBin_;
}

const UserSettings& PanelGlobals::Options() const {
    return Program ? static_cast<const UserSettings&>(*Program) : *defaultOptions_;
}

const commonkit::StringList& PanelGlobals::ScriptFileList() const {
    return Program ? Program->ScriptFileList : *emptyList_;
}

const commonkit::StringList& PanelGlobals::ScriptNameList() const {
    return Program ? Program->ScriptNameList : *emptyList_;
}

numcore::ScriptCollections& PanelGlobals::Scripts() {
    if (!ScriptEngine) ScriptEngine = std::make_shared<numcore::ScriptCollections>();
    return *ScriptEngine;
}

}  // namespace tallixp

namespace tallixp {

numcore::bound::Bound PanelGlobals::BoundOf(const std::string& text) const {
    for (auto it = ExactBounds.rbegin(); it != ExactBounds.rend(); ++it)
        if (it->first == text) return it->second;
    // A text without an entry gets the default bound, which counts as exact.
    return {};
}


namespace {

// The values kept by text: the latest last, a text noted again replaces its entry.
constexpr std::size_t kKeptUnrounded = 64;

template <class T>
void KeepLatest(std::vector<std::pair<std::string, T>>& kept, const std::string& key, T value) {
    // Erasing first moves a repeated text to the end, and in a full list of 64 it frees its own
    // place, so no other entry is dropped. The key must not refer to a string inside `kept`, since
    // erasing shifts the entries.
    std::erase_if(kept, [&](const auto& k) { return k.first == key; });
    if (kept.size() >= kKeptUnrounded) kept.erase(kept.begin());
    kept.emplace_back(key, std::move(value));
}

// The pointer leads into the list and is void after the next KeepLatest on it, which is why the
// callers below copy the note before they change it.
template <class T>
const T* LatestOf(const std::vector<std::pair<std::string, T>>& kept, const std::string& key) {
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

}  // namespace

void PanelGlobals::NoteUnroundedStep(const std::string& unrounded, double error, std::string formula) {
    UnroundedNote note;
    // Starting from the earlier note keeps a constant's name while error and formula are replaced.
    // An exact step without formula is stored only over an earlier note, where it clears the old
    // error; otherwise it would say nothing.
    if (const UnroundedNote* before = LatestOf(UnroundedNotes, unrounded)) note = *before;
    else if (error == 0 && formula.empty()) return;
    note.error = error;
    note.formula = std::move(formula);
    KeepLatest(UnroundedNotes, unrounded, std::move(note));
}

void PanelGlobals::NoteUnroundedName(const std::string& unrounded, const std::string& name) {
    UnroundedNote note;
    // The counterpart of NoteUnroundedStep: error and formula stay, only the name changes.
    if (const UnroundedNote* before = LatestOf(UnroundedNotes, unrounded)) note = *before;
    note.name = name;
    KeepLatest(UnroundedNotes, unrounded, std::move(note));
}

const PanelGlobals::UnroundedNote* PanelGlobals::UnroundedNoteOf(const std::string& unrounded) const {
    return LatestOf(UnroundedNotes, unrounded);
}

void PanelGlobals::NoteUnrounded(const std::string& shown, std::string unrounded) {
    if (shown == unrounded) return;
    KeepLatest(UnroundedValues, shown, std::move(unrounded));
}

// What comes back is a list entry or the argument itself, so a caller must not keep the reference
// beyond the argument's life. In exact decimal mode the text stands for itself.
const std::string& PanelGlobals::UnroundedOf(const std::string& text) const {
    if (TypeNum == numcore::Extrem256) {
        for (auto it = BehindValues.rbegin(); it != BehindValues.rend(); ++it)
            if (it->shown == text) return it->unrounded;
        return text;
    }
    if (TypeNum != numcore::Normal) return text;
    for (auto it = UnroundedValues.rbegin(); it != UnroundedValues.rend(); ++it)
        if (it->first == text) return it->second;
    return text;
}

// The reverse search of UnroundedOf through the same lists; when several shown texts share one
// unrounded value, the latest is given.
const std::string& PanelGlobals::ShownOf(const std::string& unrounded) const {
    if (TypeNum == numcore::Extrem256) {
        for (auto it = BehindValues.rbegin(); it != BehindValues.rend(); ++it)
            if (it->unrounded == unrounded) return it->shown;
        return unrounded;
    }
    if (TypeNum != numcore::Normal) return unrounded;
    for (auto it = UnroundedValues.rbegin(); it != UnroundedValues.rend(); ++it)
        if (it->second == unrounded) return it->first;
    return unrounded;
}

bool PanelGlobals::DisplayHoldsShownResult() const {
    if (!ShownResult) return false;
    // An expired hold locks to null, which cannot equal ShownResult, known to be set here. Both
    // the change count and the object must match before the comparison of the texts is spared.
    if (heldAt_ == DisplayText.Changes() && heldResult_.lock() == ShownResult) return true;
    if (*ShownResult != DisplayText.str()) return false;
    NoteDisplayHoldsShownResult();
    return true;
}

// Does not compare anything itself: the caller must know that the two texts are equal. A wrong
// call would be believed until the display or the result changes.
void PanelGlobals::NoteDisplayHoldsShownResult() const {
    heldResult_ = ShownResult;
    heldAt_ = DisplayText.Changes();
}

const std::string& PanelGlobals::DisplayOperand() const {
    // A typed 0.333333333333333 stays those fifteen digits, even when a result shown with the same
    // text has a longer value noted.
    return DisplayTyped ? DisplayText : UnroundedOf(DisplayText);
}

numcore::bound::Bound PanelGlobals::DisplayBound() const {
    if (DisplayHoldsShownResult()) return BoundOf(DisplayText);
    if (!ConstantEntered.empty() && ConstantEntered == DisplayText) return numcore::bound::OfConstant(DisplayText);
    if (SignedDisplay && SignedDisplay->first == DisplayText) return SignedDisplay->second;
    // A cell's text shown (MR): the widest bound of the cells written so.
    numcore::bound::Bound widest;
    for (std::size_t k = 0; k < MemoryCells.size(); ++k) {
        if (MemoryCells[k] != DisplayText) continue;
        const numcore::bound::Bound b = CellBound(k);
        // The first inexact cell replaces the exact start value, later ones only when wider: of
        // two cells with the same text and log10 of -10 and -5, the one with -5 counts, as the
        // text does not tell which cell was recalled.
        if (!b.exact && (widest.exact || widest.log10 < b.log10)) widest = b;
    }
    return widest;
}

numcore::bound::Bound PanelGlobals::OperandBoundOf(const std::string& text) const {
    // Asked first, because the operand is the result as computed and needs that result's bound,
    // not the one noted for its rounded text.
    if (TypeNum == numcore::Extrem256)
        for (auto it = BehindValues.rbegin(); it != BehindValues.rend(); ++it)
            if (it->shown == text) return it->bound;
    if (SignedDisplay && SignedDisplay->first == text) return SignedDisplay->second;
    return BoundOf(text);
}

numcore::bound::Bound PanelGlobals::DisplayOperandBound() const {
    if (DisplayHoldsShownResult() || (SignedDisplay && SignedDisplay->first == DisplayText.str()))
        return OperandBoundOf(DisplayText);
    return DisplayBound();
}

void PanelGlobals::ChangeDisplaySign() {
    // Bounds and texts are all read before DisplayText changes, since each lookup goes by the text
    // now on the display.
    const numcore::bound::Bound shown = DisplayBound(), behind = DisplayOperandBound();
    const std::string before = DisplayText, unrounded = DisplayOperand();
    DisplayText = numcore::NumCore::ASign(DisplayText);
    // The unrounded double or the base-256 result behind a standing value turns its sign with it.
    if (!DisplayTyped && unrounded != before) {
        if (TypeNum == numcore::Extrem256) {
            std::erase_if(BehindValues, [&](const BehindValue& v) { return v.shown == DisplayText; });
            BehindValues.push_back({DisplayText, numcore::NumCore::ASign(unrounded), behind});
        } else {
            // Reached in ordinary mode only: in exact decimal mode UnroundedOf gives the text
            // back, so `unrounded` equals `before`.
            NoteUnrounded(DisplayText, numcore::NumCore::ASign(unrounded));
        }
    }
    // The bound of an earlier turn must not outlive it; an exact value leaves the field empty.
    SignedDisplay.reset();
    if (!shown.exact) SignedDisplay.emplace(DisplayText, shown);
}

std::string PanelGlobals::Justified(std::string r, const numcore::bound::Bound& u,
                                    numcore::bound::Bound* keptOut) {
    if (keptOut) *keptOut = u;
    // A text shown anew is the value now, unless noted below.
    if (TypeNum == numcore::Extrem256 && !BehindValues.empty())
        std::erase_if(BehindValues, [&](const BehindValue& v) { return v.shown == r; });
    // Exact results and texts that are no number, such as an error text, pass unchanged and get no
    // entry in ExactBounds.
    if (u.exact || !numcore::NumCore::IsNumber(r)) return r;
    std::string t = numcore::bound::Shown(r, u);
    const numcore::bound::Bound kept = numcore::bound::OfShown(r, u, t);
    if (keptOut) *keptOut = kept;
    // RULED: in the base-256 mode a result shown rounded to its bound goes on as it was
    // computed, with that bound: the rounding of each shown step of a chain (7 / 3 * 34 = = =)
    // would cost digits the operations themselves keep. A result shown whole is that whole
    // number, and a long one goes on as shown (its copy is no stretch worth a pause).
    if (TypeNum == numcore::Extrem256 && t != r) {
        constexpr std::size_t kLongest = std::size_t{1} << 16, kKept = 64;
        std::erase_if(BehindValues, [&](const BehindValue& v) { return v.shown == t; });
        // Without an entry UnroundedOf gives t itself, so a whole number, or a result of more than
        // 65536 characters, goes on as shown.
        if (!numcore::bound::IsWholeText(t) && r.size() <= kLongest) {
            if (BehindValues.size() >= kKept) BehindValues.erase(BehindValues.begin());
            // r is emptied by the move, so `kept` had to be worked out before and nothing below
            // may read r.
            BehindValues.push_back({t, std::move(r), u});
        }
    }
    for (auto& [text, bound] : ExactBounds)
        if (text == t) {
            // Overwritten in place: unlike in KeepLatest, a repeated text keeps its position and
            // so its turn to be dropped.
            bound = kept;
            return t;
        }
    // The texts a user can still reach: the display, the cells, the operands of a chain.
    constexpr std::size_t kKept = 512;
    // A new text arriving at 512 entries pushes out the one that was added first.
    if (ExactBounds.size() >= kKept) ExactBounds.erase(ExactBounds.begin());
    ExactBounds.emplace_back(t, kept);
    return t;
}

}  // namespace tallixp
