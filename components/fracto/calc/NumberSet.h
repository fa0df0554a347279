#pragma once
// The number-set window's work without its widgets: reading number files and typed lists, the
// thirteen aggregates by number mode, the scrolled view of a long result, the formula over each
// number and the list of powers of a number.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "numcore/engine/NumCore.h"

namespace commonkit {
class TallixErrorsControl;
}
namespace numcore {
class EquationCalc;
}

namespace fracto {

struct SetRead {
    enum Kind {
        Read,          // the numbers are in the set
        TooFewNumbers, // a ".txt" file with more than one piece that is no number
        OtherForm,     // neither ".txt" nor ".num": nothing read
        Unreadable,    // the file could not be read: nothing read
    } kind = Read;
    std::size_t count = 0;
};

// The file's bytes split at every CR LF pair (a bare LF also ends a line).
std::vector<std::string> SplitPieces(const std::string& bytes);

// The first tab's read: ".txt" keeps every piece that is a number, ".num" skips its first line
// and takes the second blank-separated field of each line, keyed by the first. Yield runs after
// each number of a ".txt" file.
SetRead ReadNumberSet(const std::filesystem::path& file, commonkit::StringList& set,
                      const std::function<void()>& yield = {});
// The second tab's read: as the first, but a ".num" line gives everything after its first word,
// trimmed, with no key.
SetRead ReadFormulaNumbers(const std::filesystem::path& file, commonkit::StringList& numbers,
                           const std::function<void()>& yield = {});

// The typed list: every line of one or more characters, as typed.
void TakeTypedList(const std::string& text, commonkit::StringList& set);

inline constexpr int kAggregates = 13;

struct Aggregate {
    enum Kind {
        Done,      // text is the result
        Failed,    // the engine failed or was stopped (it has told the user); no result
        Overflow,  // beyond the ordinary mode's range
    } kind = Done;
    std::string text;
};

// Aggregate index (0 to 12) of the set, in the engine's current NumberType; ordinary-mode
// results come out as plain number text with a "." point.
Aggregate CalcOperation(numcore::NumCore& engine, int index, const commonkit::StringList& set,
                        commonkit::TallixErrorsControl* errors = nullptr);

// The part of a result the one-line box shows: kResultWidth characters from the scroll
// position; scrollMax is 0 when the whole result fits.
inline constexpr std::size_t kResultWidth = 94;
struct ResultView {
    std::string shown;
    int scrollMax = 0;
    int scroll = 0;
};
ResultView ViewResult(const std::string& result, int scroll);

// Progress of step i of n on the 0..1000 scale of the progress bars, kept within it.
int Progress(double i, double n);

// The formula (in X) over each number: the results of this calculation, one per number.
void FormulaOverNumbers(numcore::EquationCalc& evaluator, const std::string& formula,
                        const commonkit::StringList& numbers, commonkit::StringList& results,
                        const std::function<void(int progress)>& progress = {});

// The powers 0 to n of base, one per line ending in CR LF; n is the highest power's text up to
// its "." (none below 0). Empty when the engine failed or was stopped.
struct Powers {
    bool done = true;
    std::string text;
};
Powers PowerList(numcore::NumCore& engine, const std::string& base, const std::string& highest,
                 const std::function<void(int progress)>& progress = {});

}  // namespace fracto
