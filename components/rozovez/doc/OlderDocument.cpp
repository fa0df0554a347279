/*
 * Converts a line-oriented graph document of one of two kinds into a new field collection.
 * ConvertOlderDocument loads the file as lines, checks the two header lines itself and then hands
 * the same Lines cursor to a Reader, which takes the remaining lines strictly in order. The first
 * line that fails a check throws Failure, which ends the conversion with a message id and no
 * squares. A picture that cannot be loaded does not stop the reading; its path goes into the list
 * of missing pictures.
 */
#include "components/rozovez/doc/OlderDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "commonkit/lang/UserMessages.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/TextCodec.h"

namespace rozovez {

namespace {

// Thrown from any depth of Reader and caught in ConvertOlderDocument, so the nested reads need not
// pass an error back; messageId goes unchanged into the result.
struct Failure {
    std::string messageId;
};

class Lines {
public:
    explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // None means the lines have run out; an empty line comes back as an empty string, so the two
    // stay apart.
    std::optional<std::string> Next() {
        if (at_ >= lines_.size()) return std::nullopt;
        return lines_[at_++];
    }

private:
    std::vector<std::string> lines_;
    std::size_t at_ = 0;
};

// Reads one kind; throws Failure at the first line that fails its check.
class Reader {
public:
    // lines, readPicture and missing are held by reference and must outlive the reader. The cursor
    // must already stand behind the two header lines.
    Reader(Lines& lines, bool threeD, std::filesystem::path folder, const PictureReader& readPicture,
           std::vector<std::string>& missing)
        : lines_(lines), threeD_(threeD), folder_(std::move(folder)), readPicture_(readPicture), missing_(missing) {}

    std::shared_ptr<SquareCollections> Read() {
        const std::string version = Line();
        // The line without its last character must be "Version=", so a version is one character
        // long. "Version=2" passes here and fails below with gdoc_err3, while "Version=12" leaves
        // "Version=1" and fails with gdoc_err4.
        if (version.empty() || version.substr(0, version.size() - 1) != "Version=") Fail();
        if (platform::Val(version.substr(version.size() - 1)) != 1) throw Failure{"gdoc_err3"};
        const std::string countText = Value("SquareCount=");
        if (!numcore::NumCore::IsNumber(countText)) Fail();
        const std::int32_t n = Whole(countText);
        if (n < 0) Fail();  // the fields that follow would be lost
        auto squares = std::make_shared<SquareCollections>();
        // A count of 0 gives an empty collection, not a failure.
        for (std::int32_t f = 0; f < n; ++f) squares->Add(Field());
        return squares;
    }

private:
    // twoDOnly chooses the message and nothing else; in a 3D document it has no effect.
    [[noreturn]] void Fail(bool twoDOnly = false) {
        // A damaged graph list of a 2D document has its own message.
        if (twoDOnly && !threeD_) throw Failure{"gdoc_damaged"};
        throw Failure{"gdoc_err4"};
    }
    std::string Line() {
        // Running out of lines fails here without the flag, so a document cut short reports
        // gdoc_err4 even inside a 2D graph list.
        auto line = lines_.Next();
        if (!line) Fail();
        return *line;
    }
    void Section(const char* whole, bool twoDOnly = false) {
        // The whole line must match, so a trailing blank or another letter case fails the
        // document.
        if (Line() != whole) Fail(twoDOnly);
    }
    // The value of a line "key=value": everything after the first "=".
    std::string Value(const char* key, bool twoDOnly = false) {
        const std::string line = Line();
        const auto eq = line.find('=');
        // A given key carries its "=", because the comparison takes the line up to and including
        // it. A null key accepts whatever stands before the "=", as for the colour lines of a
        // field and of a 2D graph.
        if (eq == std::string::npos || (key && line.substr(0, eq + 1) != key)) Fail(twoDOnly);
        return line.substr(eq + 1);
    }
    std::int32_t Whole(const std::string& text) {
        const double v = platform::RoundHalfEven(platform::Val(text));
        // The range is tested on the double, before the cast, because converting an infinite, NaN
        // or too large double to an integer is undefined behaviour.
        if (!std::isfinite(v) || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            Fail();
        return static_cast<std::int32_t>(v);
    }

    // The calls follow the order of the lines in the document, since each one moves the cursor;
    // exchanging two of them makes good documents fail.
    std::shared_ptr<SquareSettings> Field() {
        auto field = std::make_shared<SquareSettings>();
        const std::string head = Line();
        if (head.rfind("/Square ", 0) != 0) Fail();
        // "/Square " is 8 characters long; the rest of the line, blanks included, is the name.
        field->NameOf(head.substr(8));
        field->BackColor(Whole(Value(nullptr)));
        Section("/Begin");
        field->Begin()->X(Value("X="));
        field->Begin()->Y(Value("Y="));
        if (threeD_) field->Begin()->Z(Value("Z="));
        Section("\\Begin");
        Section("/Ends");
        field->Ends()->X(Value("X="));
        field->Ends()->Y(Value("Y="));
        if (threeD_) field->Ends()->Z(Value("Z="));
        Section("\\Ends");
        field->Picture(Picture(Value("Picture=")));
        const std::int32_t m = Whole(Value("Count="));
        // A negative count would skip the loop below and look like an empty list.
        if (m < 0) Fail(true);
        Section("/GraphList", true);
        for (std::int32_t j = 1; j <= m; ++j) field->Add(Graph(j));
        field->TypeOfSquare(threeD_ ? 1 : 0);
        Section("\\GraphList");
        Section("\\Square");
        return field;
    }

    std::shared_ptr<rozovez::Picture> Picture(const std::string& name) {
        // Joining with an empty name only adds the closing separator, and the picture name is then
        // appended as text; the path operator would let an absolute name replace the folder.
        const std::string path = folder_.empty() ? name : (folder_ / "").string() + name;
        std::shared_ptr<rozovez::Picture> picture;
        std::error_code ec;
        // With the error_code form a path that cannot be examined counts as no file instead of
        // throwing. An empty picture name leads to the folder itself, or to nothing, and so ends
        // in the missing list too.
        if (std::filesystem::is_regular_file(path, ec) && readPicture_) picture = readPicture_(path);
        if (picture) return picture;
        missing_.push_back(path);
        return std::make_shared<rozovez::Picture>();
    }

    std::shared_ptr<GraphSettings> Graph(std::int32_t j) {
        const std::string head = Line();
        if (head.rfind("/Graph ", 0) != 0) Fail();
        const std::string number = head.substr(7);
        // Graphs must be numbered from 1 without a gap: a list that starts with "/Graph 2" fails,
        // since j is 1.
        if (!numcore::NumCore::IsNumber(number) || platform::Val(number) != j) Fail(true);
        auto graph = std::make_shared<GraphSettings>();
        const std::string ordinate = Value("Ordinate=", true);
        // The document stores the ordinate as an index into these lists: "1" is "x=" in a 2D
        // document but "y=" in a 3D one.
        const char* const codes2D[] = {"y=", "x="};
        const char* const codes3D[] = {"z=", "y=", "x="};
        const std::size_t codes = threeD_ ? 3 : 2;
        // Indexes compare as text, so "01", or "2" in a 2D document, matches nothing and the graph
        // keeps the ordinate it was created with.
        for (std::size_t c = 0; c < codes; ++c)
            if (ordinate == std::to_string(c)) graph->Ordinate(threeD_ ? codes3D[c] : codes2D[c]);
        graph->TextFormula(Value("TextFormula="));
        if (threeD_) {
            // Begin and end of one axis stand next to each other in the document, hence the
            // alternation between BeginCoord and EndCoord.
            graph->BeginCoord()->X(Value("BeginX="));
            graph->EndCoord()->X(Value("EndsX="));
            graph->BeginCoord()->Y(Value("BeginY="));
            graph->EndCoord()->Y(Value("EndsY="));
            graph->Trace()->X(Value("IStepX="));
            graph->Trace()->Y(Value("IStepY="));
            graph->Tilt(static_cast<float>(platform::Val(Value("Tilt="))));
            graph->Rotate(static_cast<float>(platform::Val(Value("Rotate="))));
            graph->RotateY(static_cast<float>(platform::Val(Value("RotateY="))));
            graph->ForeColor(Whole(Value("ForeColor=")));
        } else {
            graph->BeginCoord()->X(Value("Begin="));
            graph->EndCoord()->X(Value("Ends="));
            graph->Trace()->X(Value("IStep="));
            graph->ForeColor(Whole(Value(nullptr)));
        }
        Section("\\Graph");
        return graph;
    }

    Lines& lines_;
    bool threeD_;
    std::filesystem::path folder_;
    const PictureReader& readPicture_;
    std::vector<std::string>& missing_;
};

}  // namespace

ConvertResult ConvertOlderDocument(const std::filesystem::path& path, const PictureReader& readPicture) {
    ConvertResult result;
    // RULED: an older document is read only up to 64 MiB, far above any of its settings files; a
    // pipe, a device or a larger file is named with the reason, not taken for another format.
    constexpr std::size_t kOlderDocumentLimit = std::size_t{64} << 20;
    platform::FileRefusal why = platform::FileRefusal::None;
    auto read = platform::ReadNamedTextLines(path, kOlderDocumentLimit, &why);
    if (why == platform::FileRefusal::NotRegular || why == platform::FileRefusal::TooLarge) {
        result.messageId = "errxml";
        result.detail = commonkit::FileRefusedText(path.string(), why, kOlderDocumentLimit);
        result.headerError = true;
        return result;
    }
    // NUL bytes belong to no settings text: the file is named, not read as a damaged document.
    if (read && std::any_of(read->begin(), read->end(), [](const std::string& l) { return l.find('\0') != std::string::npos; })) {
        result.messageId = "errxml";
        result.detail = commonkit::NulBytesRefusedText(path.string());
        result.headerError = true;
        return result;
    }
    // A read that gave no lines for a reason not handled above goes on as an empty document and
    // ends at the first header check with gdoc_err1.
    Lines lines(read ? std::move(*read) : std::vector<std::string>());
    // Next gives none at the end of the lines, and none equals no text, so a file that is too
    // short fails like one with a wrong header.
    if (lines.Next() != std::optional<std::string>("Tallix Script Settings")) {
        result.messageId = "gdoc_err1";
        result.headerError = true;
        return result;
    }
    const auto kind = lines.Next();
    if (kind != std::optional<std::string>("Savers Graph") && kind != std::optional<std::string>("Savers 3D Chart")) {
        result.messageId = "gdoc_err2";
        result.headerError = true;
        return result;
    }
    try {
        // The missing pictures are written straight into the result while reading, so the list may
        // hold paths even when a later line fails and squares stays none.
        Reader reader(lines, *kind == "Savers 3D Chart", path.parent_path(), readPicture, result.missingPictures);
        result.squares = reader.Read();
    } catch (const Failure& f) {
        result.messageId = f.messageId;
    }
    return result;
}

}  // namespace rozovez
