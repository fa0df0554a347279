/*
 * Turns the document into its text form and back. Writing builds the whole text in memory before
 * handing it to the file layer; reading takes the file's lines through one forward cursor, which
 * the header checks and the equation reader share. Each step consumes the next line and nothing
 * steps back, so the order of the calls is the file format itself, and a field added on one side
 * must be added at the same place on the other.
 */
#include "components/solver/model/EquationFile.h"

#include <cmath>
#include <optional>

#include "components/solver/app/ReadTo.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

namespace solver {

namespace {

constexpr const char* kCrLf = "\r\n";

class Lines {
public:
    explicit Lines(const std::vector<std::string>& lines) : lines_(lines) {}
    std::optional<std::string> Next() {
        if (next_ >= lines_.size()) return std::nullopt;
        return lines_[next_++];
    }

private:
    // Held by reference, so the vector must outlive the cursor.
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

// The rest of a line whose text up to and including its first "=" is `head`.
std::optional<std::string> Keyed(const std::optional<std::string>& line, std::string_view head) {
    if (!line) return std::nullopt;
    std::size_t at = 1;
    if (ReadTo(*line, at, '=', false) != head) return std::nullopt;
    // ReadTo counts positions from 1, hence the - 1. For "Count=3" at is 7 after the head, and
    // substr(6) gives "3"; for a bare "Count=" 7 is past the size 6, and the value is empty text.
    // Only the first "=" ends the head, so a value may hold more of them.
    return at <= line->size() ? line->substr(at - 1) : std::string();
}

// One equation from "/Equation <i>" to "\Equation"; none at the first line out of place.
std::shared_ptr<XResultSettings> ReadEquation(Lines& in) {
    const auto opening = in.Next();
    std::size_t at = 1;
    // Only the head is compared; the number after it is not checked against the equation's
    // position.
    if (!opening || ReadTo(*opening, at, ' ', false) != "/Equation ") return nullptr;
    auto equation = std::make_shared<XResultSettings>();
    const auto formula = Keyed(in.Next(), "Formula=");
    if (!formula) return nullptr;
    const auto begin = Keyed(in.Next(), "Begin=");
    if (!begin) return nullptr;
    const auto ends = Keyed(in.Next(), "Ends=");
    if (!ends) return nullptr;
    const auto search = Keyed(in.Next(), "Search=");
    if (!search) return nullptr;
    const auto point = Keyed(in.Next(), "Point=");
    if (!point) return nullptr;
    equation->TextFormula(*formula);
    equation->Begin(*begin);
    equation->Ends(*ends);
    equation->StepSearch(*search);
    equation->IStep(*point);
    // Past the last line Next gives an empty optional, which equals no text, so a file cut short
    // fails here just as a wrong line does.
    if (in.Next() != std::optional<std::string>("/ResultList")) return nullptr;
    // The roots carry no count: every line up to the closing marker is one, even an empty line,
    // and running out of lines first drops the equation.
    for (;;) {
        auto line = in.Next();
        if (!line) return nullptr;
        if (*line == "\\ResultList") break;
        equation->Add(std::make_shared<ResultList>(std::move(*line)));
    }
    if (in.Next() != std::optional<std::string>("\\Equation")) return nullptr;
    return equation;
}

}  // namespace

std::string EquationFileText(const XResCollections& document) {
    std::string out;
    auto line = [&](const std::string& text) { out += text + kCrLf; };
    line("Tallix Script Settings");
    line("XResult Settings");
    line("Version=1");
    line("Count=" + std::to_string(document.Count()));
    for (std::size_t i = 1; i <= document.Count(); ++i) {
        const XResultSettings& e = *document.Item(i);
        line("/Equation " + std::to_string(i));
        line("Formula=" + e.TextFormula());
        line("Begin=" + e.Begin());
        line("Ends=" + e.Ends());
        line("Search=" + e.StepSearch());
        line("Point=" + e.IStep());
        line("/ResultList");
        for (std::size_t r = 1; r <= e.Count(); ++r) line(e.ResultList(r)->Item());
        line("\\ResultList");
        line("\\Equation");
    }
    return out;
}

EquationFileFailure ReadEquationLines(const std::vector<std::string>& lines, XResCollections& document,
                                      const std::function<void(const XResultSettings&)>& added) {
    Lines in(lines);
    if (in.Next() != std::optional<std::string>("Tallix Script Settings")) return EquationFileFailure::NotSettingsFile;
    if (in.Next() != std::optional<std::string>("XResult Settings")) return EquationFileFailure::NotEquations;
    if (in.Next() != std::optional<std::string>("Version=1")) return EquationFileFailure::WrongVersion;
    const auto count = Keyed(in.Next(), "Count=");
    if (!count) return EquationFileFailure::Damaged;
    // A negative or fractional count would read the equations that follow as none.
    const double n = platform::Val(*count);
    // Written as !(n >= 0) so that a NaN is refused too.
    if (!(n >= 0) || n != std::floor(n)) return EquationFileFailure::Damaged;
    // The count is not trusted for reserving space: with Count=3 and two equations, both are
    // added, then the third read finds no opening line and returns Damaged.
    for (double i = 1; i <= n; ++i) {
        auto equation = ReadEquation(in);
        if (!equation) return EquationFileFailure::Damaged;
        document.Add(equation);
        // An empty std::function would throw if called. The document already holds the equation
        // when the callback runs.
        if (added) added(*equation);
    }
    return EquationFileFailure::None;
}

EquationFileFailure ReadEquationFile(const std::filesystem::path& file, XResCollections& document,
                                     const std::function<void(const XResultSettings&)>& added) {
    const auto lines = platform::ReadNamedTextLines(file, kEquationFileLimit);
    if (!lines) return EquationFileFailure::Unreadable;
    return ReadEquationLines(*lines, document, added);
}

bool WriteEquationFile(const std::filesystem::path& file, const XResCollections& document, std::string* error) {
    return platform::WriteFileAtomic(file, EquationFileText(document), error);
}

}  // namespace solver
