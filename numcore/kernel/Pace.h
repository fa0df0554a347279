#pragma once
// Pacing of long kernel work. Long products, divisions and conversions call Pace() between
// their passes; an engine running an operation installs a PaceScope whose hook lets events run
// and may throw Abandoned to give the work up when the user cancels. Without a scope Pace()
// does nothing.
//
// The interval runs from the last pause on this thread, whichever scope (or PauseDue caller)
// took it: work that passes from one scope to the next, or from a scope to steps that pause on
// their own, never waits a whole interval afresh.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace numcore::kernel {

// Thrown by a hook to abandon the running kernel work; the engine turns it into a cancel.
struct Abandoned {};

class PaceScope {
public:
    // hook runs at most once per intervalMs of work (the platform clock, read at each Tick:
    // short operations that never Tick never read it), on this thread.
    explicit PaceScope(std::function<void()> hook, std::uint32_t intervalMs = 25);
    ~PaceScope();
    PaceScope(const PaceScope&) = delete;
    PaceScope& operator=(const PaceScope&) = delete;

    void Tick();

private:
    std::function<void()> hook_;
    std::uint32_t interval_;
    PaceScope* outer_;
};

// Reads the clock: whether intervalMs have passed since the last pause on this thread. A caller
// that pauses on true calls PauseTaken when its pause is over.
bool PauseDue(std::uint32_t intervalMs);
// The interval starts again now.
void PauseTaken();

namespace detail {
extern thread_local PaceScope* tPace;
}

inline void Pace() {
    if (detail::tPace != nullptr) detail::tPace->Tick();
}

// Pace() at every 4096th value of a running count (never at the first ones): the clock is read
// only that often, and short work never reads it.
inline constexpr std::size_t kPaceEveryCount = 4096;
inline void PaceEvery(std::size_t count) {
    if ((count & (kPaceEveryCount - 1)) == kPaceEveryCount - 1) Pace();
}

// The length of a slice of a long linear pass (over text or limbs) between two pace points.
inline constexpr std::size_t kPaceSlice = std::size_t{1} << 20;

// The slice of a pass that does much for each item (divisions, carries).
inline constexpr std::size_t kPaceSliceHeavy = std::size_t{1} << 16;

// f(at, n) over [0, count) in slices of at most `slice`, with a pace point between two; f gives
// false to end early. Short work is one call, without a look at the clock.
template <class F>
void PacedSlices(std::size_t count, F&& f, std::size_t slice = kPaceSlice) {
    for (std::size_t at = 0; at < count;) {
        const std::size_t n = std::min(slice, count - at);
        if (!f(at, n)) return;
        at += n;
        if (at < count) Pace();
    }
}

// The first hit of find(part) over s from `from` on, slice by slice with a pace point between
// two; find gives a position within its part or npos.
template <class Find>
std::size_t PacedFind(std::string_view s, std::size_t from, const Find& find) {
    std::size_t found = std::string_view::npos;
    if (from >= s.size()) return found;
    PacedSlices(s.size() - from, [&](std::size_t at, std::size_t n) {
        const std::size_t p = find(s.substr(from + at, n));
        if (p == std::string_view::npos) return true;
        found = from + at + p;
        return false;
    });
    return found;
}

// The elements of a slice of a pass that writes memory not written before (a long resize, the
// first pass over a new buffer): about 256 KiB of them. The first touch of a page costs more
// than the work on it (5 ms a MiB, and several times that on a loaded machine); a slice of large
// elements is no longer than one of small ones.
template <class T>
constexpr std::size_t FreshSlice() {
    return std::max<std::size_t>(1, (std::size_t{1} << 18) / sizeof(T));
}

// std::fill_n in slices, with a pace point between two; the slices are those of fresh memory,
// which a long fill mostly writes.
template <class T>
void PacedFill(T* first, std::size_t count, const T& value) {
    PacedSlices(count, [&](std::size_t at, std::size_t n) {
        std::fill_n(first + at, n, value);
        return true;
    }, FreshSlice<T>());
}

// n copies of c appended to s, in the slices of fresh memory, with a pace point between two.
template <class Text>
void PacedAppend(Text& s, std::size_t n, typename Text::value_type c) {
    PacedSlices(n, [&](std::size_t, std::size_t k) {
        s.append(k, c);
        return true;
    }, FreshSlice<typename Text::value_type>());
}

// count elements from first appended to v, in the slices of fresh memory with a pace point after
// each; a short range is one insert, without a look at the clock.
template <class Vector>
void PacedAppendRange(Vector& v, const typename Vector::value_type* first, std::size_t count) {
    constexpr std::size_t kSlice = FreshSlice<typename Vector::value_type>();
    if (count <= kSlice) {
        v.insert(v.end(), first, first + count);
        return;
    }
    v.reserve(v.size() + count);
    for (std::size_t at = 0; at < count; at += kSlice) {
        const std::size_t n = std::min(kSlice, count - at);
        v.insert(v.end(), first + at, first + at + n);
        Pace();
    }
}

// v resized to count (new elements value-initialised, or copies of value); a long resize goes in
// slices with a pace point after each: one allocation first, then the elements made a slice at
// a time.
template <class Vector, class... Value>
void PacedResize(Vector& v, std::size_t count, const Value&... value) {
    constexpr std::size_t kSlice = FreshSlice<typename Vector::value_type>();
    if (v.size() + kSlice >= count) {
        v.resize(count, value...);  // short work: no look at the clock
        return;
    }
    v.reserve(count);
    while (v.size() < count) {
        v.resize(count - v.size() > kSlice ? v.size() + kSlice : count, value...);
        Pace();
    }
}

// v cut to its first count elements; a long cut goes in slices from the end with a pace point
// after each but the last: the elements of a long vector of texts are millions of frees. A short
// cut is one erase, without a look at the clock.
template <class Vector>
void PacedShrink(Vector& v, std::size_t count = 0) {
    constexpr std::size_t kSlice = FreshSlice<typename Vector::value_type>();
    while (v.size() > count) {
        const std::size_t n = std::min(kSlice, v.size() - count);
        v.erase(v.end() - static_cast<std::ptrdiff_t>(n), v.end());
        if (v.size() > count) Pace();
    }
}

}  // namespace numcore::kernel
