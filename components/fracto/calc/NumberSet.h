#pragma once
// The number-set window's work without its widgets: reading number files and typed lists, the
// thirteen aggregates by number mode, the scrolled view of a long result, the formula over each
// number and the list of powers of a number.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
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
        TooFewNumbers, // the file holds lines that are no number (see offending): nothing kept
        OtherForm,     // neither ".txt" nor ".num": nothing read
        Unreadable,    // the file could not be read: nothing read
    } kind = Read;
    std::size_t count = 0;
    // The first lines that are no number: line number (from 1) and text.
    std::vector<std::pair<std::size_t, std::string>> offending;
};

// How many offending lines a refusal names.
inline constexpr std::size_t kNamedOffending = 5;

// A number text as the calculator writes it: an optional "-", digits with at most one "." (either
// side may be empty, not both), and an optional exponent ("1e300", "-1.6E-19"). No NaN or Inf.
bool IsSetNumber(const std::string& text);

// The lines of a refusal: "line: text" for each offending line, one a line.
std::string OffendingLines(const SetRead& read);

// The file's bytes split at every CR LF pair (a bare LF also ends a line).
std::vector<std::string> SplitPieces(const std::string& bytes);

// The first tab's read: ".txt" takes every line as a number, ".num" skips its first line and
// takes the second blank-separated field of each line, keyed by the first. Empty lines are
// skipped; any other line that is no number (IsSetNumber) refuses the whole file, and so does, in
// the ordinary mode, a number beyond the range of a double. Exponent forms are kept written out
// in digits. Yield runs after each number of a ".txt" file.
SetRead ReadNumberSet(const std::filesystem::path& file, commonkit::StringList& set,
                      const std::function<void()>& yield = {}, bool ordinary = false);
// The second tab's read: as the first, but a ".num" line gives everything after its first word,
// trimmed, with no key.
SetRead ReadFormulaNumbers(const std::filesystem::path& file, commonkit::StringList& numbers,
                           const std::function<void()>& yield = {}, bool ordinary = false);

// The typed list: every line of one or more characters, blanks around it dropped and a decimal
// comma read as the point, taken as a number as the lines of a ".txt" file are; a line that is
// no number refuses the whole list (the set is left empty).
SetRead TakeTypedList(const std::string& text, commonkit::StringList& set, bool ordinary = false);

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

// The formula (in X) over each number: the results of this calculation, one per number. A
// formula that cannot be read as written gives no results and the evaluator's message (empty
// otherwise).
std::string FormulaOverNumbers(numcore::EquationCalc& evaluator, const std::string& formula,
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
