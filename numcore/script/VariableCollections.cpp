/*
 * Keeps the variables of a script as parallel vectors indexed by declaration position, while the
 * values sit in one vector per type. storageIndexes_ links the two: it holds a 1-based slot in the
 * storage of the variable's kind, and 0 means there is none. Reads and writes look up the position
 * by name, then switch on the kind to reach the slot. Bounds, unrounded texts and loop limits are
 * side vectors that may be shorter than the name list, so a position past their end reads as not
 * set. The plain setter clears what earlier computations left, so the richer setters call it first
 * and add their records afterwards.
 */
#include "numcore/script/VariableCollections.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "commonkit/strings/StringTools.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/script/NumericValueOf.h"
#include "platform/Conversions.h"

namespace numcore {

namespace {

// As the largest size_t, this fails every "i < vector.size()" test, so getters of the on-demand
// vectors need no separate check for an absent name.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// The text read as a number rounded to a 32-bit whole number; nothing when it does not fit.
std::optional<std::int32_t> IntegerOf(std::string_view text) {
    // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const double r = platform::RoundHalfEven(NumericValueOf(text));
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too;
    // casting it or an out-of-range double to int32 would be undefined.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<double> NumericOf(std::string_view text) {
    const double v = NumericValueOf(text);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::string NumericText(double v, bound::DoubleDigits digits) {
    static const commonkit::StringTools tools;
    std::string text;
    if (digits == bound::DoubleDigits::Unrounded) {
        // The shortest text that reads back as v.
        char buffer[64];
        // The shortest form of a double takes at most 24 characters, so the buffer cannot overflow
        // and the error code is not looked at.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        text.assign(buffer, end);
        for (char& c : text)
            if (c == 'e') c = 'E';
    } else {
        text = platform::FormatGeneral(v);
    }
    tools.ToPoint(text);
    return tools.ToExtNum(text);
}

// Number text in one form: no "+", no leading zeros, no trailing fraction zeros, no "-0".
std::string PlainNumberText(std::string_view text) {
    // Lets two spellings be compared as text: "+007.50" loses the sign, then the last zero, then
    // two leading zeros, and gives "7.5".
    std::string t(text);
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    bool minus = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        minus = t.front() == '-';
        t.erase(0, 1);
    }
    // Only a text with a point loses trailing zeros; without this test "100" would shrink to "1".
    if (t.find('.') != std::string::npos) {
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
    }
    while (t.size() > 1 && t.front() == '0' && t[1] != '.') t.erase(0, 1);
    // The sign is put back only after the zero test, so "-0.00", cut down to "0", gives "0".
    if (t.empty() || t == "0") return "0";
    return minus ? "-" + t : t;
}

template <class T>
void EraseAt(std::vector<T>& v, std::size_t i) {
    // An index past the end is ignored because the on-demand vectors may not reach the position
    // being removed.
    if (i < v.size()) v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

VariableCollections::Kind VariableCollections::KindOf(std::string_view t) {
    if (t == "integer") return Kind::Integer;
    if (t == "numeric") return Kind::Numeric;
    if (t == "string") return Kind::String;
    if (t == "extnumber") return Kind::ExtNumber;
    if (t == "stringlist") return Kind::StringList;
    if (t == "object") return Kind::Object;
    return Kind::None;
}

// Strips a single "$", so "$$a" is looked up as "$a".
std::string_view VariableCollections::Bare(std::string_view name) {
    if (!name.empty() && name.front() == '$') name.remove_prefix(1);
    return name;
}

// Scans from the front, so a later declaration of the same name takes a position and a slot but is
// not reached by name while the first exists.
std::size_t VariableCollections::Find(std::string_view name) const {
    for (std::size_t i = 0; i < varNames_.size(); ++i)
        if (varNames_[i] == name) return i;
    return npos;
}

std::int32_t VariableCollections::GetStorageIndex(std::string_view VarName) const {
    const std::size_t i = Find(Bare(VarName));
    return i == npos ? -1 : storageIndexes_[i];
}

void VariableCollections::Add(std::string VarName, std::string_view Value, std::string_view VariableType) {
    std::string type = Lower(VariableType);
    const Kind kind = KindOf(type);
    std::size_t slot = 0;
    // The value is pushed before the size is read, which makes the slot 1-based: the second
    // integer gets slot 2. Slot 0 is left for types without storage.
    switch (kind) {
        case Kind::Integer:
            integerValues_.push_back(IntegerOf(Value).value_or(0));
            slot = integerValues_.size();
            break;
        case Kind::Numeric:
            numericValues_.push_back(NumericOf(Value).value_or(0.0));
            slot = numericValues_.size();
            break;
        case Kind::String:
            stringValues_.emplace_back(Value);
            slot = stringValues_.size();
            break;
        case Kind::ExtNumber:
            extNumberValues_.emplace_back(Value);
            slot = extNumberValues_.size();
            break;
        case Kind::StringList:
            listValues_.push_back(std::make_shared<commonkit::StringList>());
            slot = listValues_.size();
            break;
        case Kind::Object:
            objectValues_.emplace_back();
            slot = objectValues_.size();
            break;
        case Kind::None:
            break;
    }
    // These four vectors must grow together, whatever the kind, since one position indexes them
    // all.
    varNames_.push_back(std::move(VarName));
    varTypes_.push_back(std::move(type));
    kinds_.push_back(kind);
    storageIndexes_.push_back(static_cast<std::int32_t>(slot));
}

std::string VariableCollections::Value(std::string_view VarName) const {
    const std::size_t i = Find(Bare(VarName));
    if (i == npos) return {};
    const std::size_t s = static_cast<std::size_t>(storageIndexes_[i]);
    // Must come before the switch: slot 0 would make s - 1 wrap around.
    if (s == 0) return {};
    switch (kinds_[i]) {
        case Kind::Integer: return std::to_string(integerValues_[s - 1]);
        case Kind::Numeric: return NumericText(numericValues_[s - 1], valueDigits_);
        case Kind::String: return stringValues_[s - 1];
        case Kind::ExtNumber: return extNumberValues_[s - 1];
        default: return {};
    }
}

void VariableCollections::Value(std::string_view VarName, std::string_view NewValue) {
    const std::size_t i = Find(VarName);
    if (i == npos) return;
    const std::size_t s = static_cast<std::size_t>(storageIndexes_[i]);
    if (s == 0) return;
    switch (kinds_[i]) {
        case Kind::Integer:
            if (auto v = IntegerOf(NewValue)) integerValues_[s - 1] = *v;
            break;
        case Kind::Numeric:
            if (auto v = NumericOf(NewValue)) numericValues_[s - 1] = *v;
            break;
        case Kind::String: stringValues_[s - 1] = std::string(NewValue); break;
        case Kind::ExtNumber: extNumberValues_[s - 1] = std::string(NewValue); break;
        default: break;
    }
    // A new value makes the records of the old one stale. Without this, Operand would go on giving
    // the unrounded text of an earlier computation.
    if (i < bounds_.size()) bounds_[i] = {};
    if (i < unrounded_.size()) unrounded_[i].clear();
    if (i < ordinary_.size()) ordinary_[i].reset();
}

void VariableCollections::Computed(std::string_view VarName, std::string_view Unrounded, const bound::Bound& u,
                                   const std::optional<bound::Ordinary>& value) {
    const std::size_t i = Find(VarName);
    if (i == npos) return;
    if (kinds_[i] == Kind::Numeric) {
        Value(VarName, Unrounded, u);
    } else {
        // Types other than numeric receive the text already rounded to the shown digits; a numeric
        // gets every digit, as its double is what later lines compute with.
        std::string shown(Unrounded);
        normaltext::RoundShown(shown);
        Value(VarName, shown, u);
        // Must follow the call to Value, which clears this entry. It is kept only where rounding
        // changed the text; otherwise Operand falls back to the stored text, which is the same.
        if (kinds_[i] == Kind::ExtNumber && shown != Unrounded) {
            if (unrounded_.size() <= i) unrounded_.resize(i + 1);
            unrounded_[i] = std::string(Unrounded);
        }
    }
    if (!value || !std::isfinite(value->error) || (kinds_[i] != Kind::Numeric && kinds_[i] != Kind::ExtNumber)) return;
    // The value as the lines after read it (Operand), and how far that lies from the value meant:
    // the line's bound and what the variable's type moved (a numeric's double), a hair up.
    const std::string operand = Operand(VarName);
    const long double read = normaltext::ReadWide(operand, platform::Val(operand));
    // Narrowing the long double difference to double may round it down by about one part in 2^53;
    // the factor of 1 + 2^-50 more than makes up for that, so the bound is not understated.
    const double moved = static_cast<double>(std::fabs(read - value->value)) * (1 + 0x1p-50);
    if (ordinary_.size() <= i) ordinary_.resize(i + 1);
    ordinary_[i] = bound::Ordinary{read, value->error + moved};
}

std::optional<bound::Ordinary> VariableCollections::OrdinaryOf(std::string_view VarName) const {
    const std::size_t i = Find(Bare(VarName));
    if (i == npos || i >= ordinary_.size()) return std::nullopt;
    return ordinary_[i];
}

std::string VariableCollections::Operand(std::string_view VarName) const {
    const std::size_t i = Find(Bare(VarName));
    if (i == npos) return {};
    // The unrounded text comes first because an extnumber's own storage holds only the rounded
    // one.
    if (i < unrounded_.size() && !unrounded_[i].empty()) return unrounded_[i];
    // Asks for the unrounded digits whatever valueDigits_ says: a numeric holding 0.1 + 0.2 gives
    // 0.30000000000000004 here even when Value shows 0.3.
    if (kinds_[i] == Kind::Numeric && storageIndexes_[i] > 0)
        return NumericText(numericValues_[static_cast<std::size_t>(storageIndexes_[i]) - 1], bound::DoubleDigits::Unrounded);
    return Value(VarName);
}

void VariableCollections::Value(std::string_view VarName, std::string_view NewValue, const bound::Bound& u) {
    // Has to run first, as it resets the bound that the end of this method stores.
    Value(VarName, NewValue);
    const std::size_t i = Find(VarName);
    if (i == npos || storageIndexes_[i] == 0) return;
    bound::Bound kept = u;
    switch (kinds_[i]) {
        case Kind::Numeric: {
            // What the double and its text moved, measured in long doubles: each text reads
            // within half a unit of a long double's last bit.
            // RULED: each rounding is added to the bound, so a numeric that a loop rounds on each
            // pass shows fewer than a double's 15 digits where its roundings may add up past them.
            const std::string held = Value(VarName);
            const std::string given = PlainNumberText(NewValue);
            // Compared in plain form, so "1.50" held as "1.5" counts as unmoved and adds nothing
            // to the bound.
            if (PlainNumberText(held) != given) {
                const long double a = std::strtold(given.c_str(), nullptr);
                const long double b = std::strtold(held.c_str(), nullptr);
                const long double moved = std::fabs(a - b) + (std::fabs(a) + std::fabs(b)) * 0x1p-62L;
                // The bound is a power of ten, with 0.001 added to its exponent as a margin. With
                // 15 digits shown, 0.1234567890123456789 is held as 0.123456789012346, moved by
                // about 3.2e-16, which adds an exponent of about -15.49. If the difference is no
                // positive finite number, the size of the given number itself is used instead.
                kept = moved > 0 && std::isfinite(static_cast<double>(moved))
                           ? bound::Sum(kept, bound::Bound::Below(std::log10(static_cast<double>(moved)) + 0.001))
                           : bound::Sum(kept, bound::Bound::Below(bound::Log10Of(given) + 0.001));
            }
            break;
        }
        case Kind::Integer: {
            // The whole number is the value meant unless a half lies within reach of the text.
            if (u.exact) break;
            const double v = NumericValueOf(NewValue);
            // Distance of the fraction from one half: 2.3 gives 0.2, and so does -2.3, because
            // floor rounds down to -3.
            const double fromHalf = std::fabs(v - std::floor(v) - 0.5);
            // With u.log10 at -3, 2.3 is far enough from a half (log10 of 0.2 is about -0.7) and
            // the integer is exact; 2.4999 is only 0.0001 away (-4), so a bound of one unit is
            // added. An exact half gives minus infinity and gets the bound as well. Near 1e15
            // doubles are 0.125 apart, too coarse to judge the fraction.
            kept = std::log10(fromHalf) > u.log10 + 0.01 && std::fabs(v) < 1e15 ? bound::Bound{}
                                                                                : bound::Sum(u, bound::Bound::Below(0));
            break;
        }
        case Kind::String:
        case Kind::ExtNumber: break;
        default: return;
    }
    // Nothing needs storing for an exact value: the plain setter has already reset the entry, and
    // a missing one reads as exact.
    if (kept.exact) return;
    if (bounds_.size() <= i) bounds_.resize(i + 1);
    bounds_[i] = kept;
}

bound::Bound VariableCollections::ValueBound(std::string_view VarName) const {
    const std::size_t i = Find(Bare(VarName));
    return i < bounds_.size() ? bounds_[i] : bound::Bound{};
}

std::string VariableCollections::VarType(std::string_view VarName) const {
    const std::size_t i = Find(Bare(VarName));
    return i == npos ? std::string() : varTypes_[i];
}

std::shared_ptr<commonkit::StringList> VariableCollections::List(std::string_view VarName) const {
    const std::size_t i = Find(Bare(VarName));
    if (i == npos || kinds_[i] != Kind::StringList) return nullptr;
    // No test for slot 0 is needed, since Add gives each stringlist a slot of at least 1.
    return listValues_[static_cast<std::size_t>(storageIndexes_[i]) - 1];
}

void VariableCollections::List(std::string_view VarName, std::shared_ptr<commonkit::StringList> Value) {
    const std::size_t i = Find(Bare(VarName));
    if (i == npos || kinds_[i] != Kind::StringList) return;
    // The variable shares the caller's list from here on and lets go of its former one; a null
    // pointer is stored as it is.
    listValues_[static_cast<std::size_t>(storageIndexes_[i]) - 1] = std::move(Value);
}

std::string VariableCollections::BeginValue(std::string_view VarName) const {
    const std::size_t i = Find(VarName);
    return i < beginValues_.size() ? beginValues_[i] : std::string();
}

void VariableCollections::BeginValue(std::string_view VarName, std::string Value) {
    const std::size_t i = Find(VarName);
    if (i == npos) return;
    // Growing fills the positions in between with empty text, which reads as no bound set.
    if (beginValues_.size() <= i) beginValues_.resize(i + 1);
    beginValues_[i] = std::move(Value);
}

std::string VariableCollections::EndsValue(std::string_view VarName) const {
    const std::size_t i = Find(VarName);
    return i < endsValues_.size() ? endsValues_[i] : std::string();
}

void VariableCollections::EndsValue(std::string_view VarName, std::string Value) {
    const std::size_t i = Find(VarName);
    if (i == npos) return;
    if (endsValues_.size() <= i) endsValues_.resize(i + 1);
    endsValues_[i] = std::move(Value);
}

void VariableCollections::ClearBeginEndsValues(std::string_view VarName) {
    const std::size_t i = Find(VarName);
    if (i == npos) return;
    // Empties the texts rather than erasing the elements, which would shift the limits of the
    // later variables.
    if (i < beginValues_.size()) beginValues_[i].clear();
    if (i < endsValues_.size()) endsValues_[i].clear();
}

void VariableCollections::Remove(std::string_view VarName, std::string_view VariableType) {
    const std::int32_t index = GetStorageIndex(VarName);
    // Leaves absent names (-1) and variables without storage (0) alone, so the slot computed below
    // is valid.
    if (index <= 0) return;
    const std::size_t i = Find(Bare(VarName));
    if (Lower(VariableType) != varTypes_[i]) return;
    const Kind kind = kinds_[i];
    const std::size_t slot = static_cast<std::size_t>(index) - 1;
    switch (kind) {
        case Kind::Integer: EraseAt(integerValues_, slot); break;
        case Kind::Numeric: EraseAt(numericValues_, slot); break;
        case Kind::String: EraseAt(stringValues_, slot); break;
        case Kind::ExtNumber: EraseAt(extNumberValues_, slot); break;
        case Kind::StringList: EraseAt(listValues_, slot); break;
        case Kind::Object: EraseAt(objectValues_, slot); break;
        case Kind::None: return;
    }
    // Each vector indexed by position must lose the same element; one left out would hand its
    // later entries to the wrong variables. A new vector of that sort needs its line here too.
    EraseAt(varNames_, i);
    EraseAt(varTypes_, i);
    EraseAt(kinds_, i);
    EraseAt(storageIndexes_, i);
    EraseAt(beginValues_, i);
    EraseAt(endsValues_, i);
    EraseAt(bounds_, i);
    EraseAt(unrounded_, i);
    EraseAt(ordinary_, i);
    // Erasing the value moved the later slots of this kind down by one. Slots rise with position,
    // so just the variables from i on, where the next one now stands, need adjusting: with
    // integers a, b and c in slots 1, 2 and 3, removing a leaves b at 1 and c at 2.
    for (std::size_t k = i; k < kinds_.size(); ++k)
        if (kinds_[k] == kind) --storageIndexes_[k];
}

std::shared_ptr<VariableCollections> VariableCollections::Declared() const {
    auto fresh = std::make_shared<VariableCollections>();
    // Goes through Add in declaration order, so positions match this store, and each stringlist
    // gets a list of its own instead of sharing this one's.
    for (std::size_t i = 0; i < varNames_.size(); ++i) fresh->Add(varNames_[i], "", varTypes_[i]);
    fresh->valueDigits_ = valueDigits_;
    return fresh;
}

bool VariableCollections::ConvertValue(std::string_view VarName, std::string_view, std::string* RetValue) const {
    // A null RetValue is skipped, and the result is true even for an absent name, whose text is
    // empty.
    if (RetValue) *RetValue = Value(VarName);
    return true;
}

}  // namespace numcore
