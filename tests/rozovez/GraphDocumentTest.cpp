#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "components/rozovez/doc/GraphDocument.h"
#include "support/SpecialFiles.h"
#include "support/UnreadableTexts.h"

using namespace rozovez;

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Fixture(const char* name) { return ReadBytes(std::filesystem::path(TALLIX_TEST_FIXTURES) / name); }

std::shared_ptr<GraphSettings> Graph(const char* ordinate, const char* formula) {
    auto g = std::make_shared<GraphSettings>();
    g->Ordinate(ordinate);
    g->TextFormula(formula);
    return g;
}

SquareCollections TwoFields() {
    SquareCollections squares;
    auto f = std::make_shared<SquareSettings>();
    f->NameOf("F");
    f->BackColor(16777215);
    f->Begin()->X("-10");
    f->Begin()->Y("-10");
    f->Ends()->X("10");
    f->Ends()->Y("10");
    auto g = Graph("y=", "x^2");
    g->BeginCoord()->X("-10");
    g->EndCoord()->X("10");
    g->Trace()->X("0.1");
    g->ForeColor(255);
    f->Add(g);
    squares.Add(f);
    auto e = std::make_shared<SquareSettings>();
    e->NameOf("Empty");
    e->BackColor(-1);
    e->Begin()->X("-100");
    e->Begin()->Y("-100");
    e->Ends()->X("100");
    e->Ends()->Y("100");
    squares.Add(e);
    return squares;
}

SquareCollections Surface() {
    SquareCollections squares;
    auto f = std::make_shared<SquareSettings>();
    f->NameOf("S <1>");
    f->TypeOfSquare(1);
    f->Begin()->X("-5");
    f->Begin()->Y("-5");
    f->Ends()->X("5");
    f->Ends()->Y("5");
    auto g = Graph("z=", "x*y&\"");
    g->BeginCoord()->X("-5");
    g->BeginCoord()->Y("-4");
    g->BeginCoord()->Z("-3");
    g->EndCoord()->X("5");
    g->EndCoord()->Y("4");
    g->EndCoord()->Z("3");
    g->Trace()->X("0.5");
    g->Trace()->Y("0.25");
    g->Rotate(0.75f);
    g->RotateY(1.25f);
    g->Tilt(0.5f);
    g->ForeColor(0xFF0000);
    f->Add(g);
    squares.Add(f);
    return squares;
}

// Everything the document keeps, as one comparable text.
std::string Describe(SquareCollections& squares) {
    std::ostringstream s;
    for (std::size_t i = 1; i <= squares.Count(); ++i) {
        auto f = squares.Item(static_cast<long long>(i));
        s << "[" << f->NameOf() << "|" << f->TypeOfSquare() << "|" << f->BackColor() << "|" << f->Begin()->X() << ","
          << f->Begin()->Y() << "," << f->Begin()->Z() << "|" << f->Ends()->X() << "," << f->Ends()->Y() << ","
          << f->Ends()->Z() << "]";
        for (std::size_t j = 1; j <= f->Count(); ++j) {
            auto g = f->GraphList(static_cast<long long>(j));
            s << "{" << g->Ordinate() << g->TextFormula() << "|" << g->BeginCoord()->X() << "," << g->BeginCoord()->Y()
              << "," << g->BeginCoord()->Z() << "|" << g->EndCoord()->X() << "," << g->EndCoord()->Y() << ","
              << g->EndCoord()->Z() << "|" << g->Trace()->X() << "," << g->Trace()->Y() << "," << g->Trace()->Z()
              << "|" << g->Rotate() << "," << g->RotateY() << "," << g->Tilt() << "|" << g->ForeColor() << "}";
        }
    }
    return s.str();
}

class GraphDocumentFiles : public ::testing::Test {
protected:
    GraphDocumentFiles() {
        dir = std::filesystem::temp_directory_path() / ("rozovez-doc-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~GraphDocumentFiles() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// A picture "file" that holds the width and height only.
bool WriteSize(const Picture& p, const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << p.Width() << " " << p.Height();
    return true;
}
std::shared_ptr<Picture> ReadSize(const std::filesystem::path& file) {
    std::ifstream in(file);
    int w = 0, h = 0;
    if (!(in >> w >> h)) return nullptr;
    return std::make_shared<Picture>(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0));
}

}  // namespace

TEST(GraphDocumentText, MatchesTheGoldenFiles) {
    auto two = TwoFields();
    EXPECT_EQ(GraphDocumentText(two), Fixture("two_fields_2d.gdt"));
    auto surface = Surface();
    EXPECT_EQ(GraphDocumentText(surface), Fixture("surface_3d.gdt"));
    SquareCollections none;
    EXPECT_EQ(GraphDocumentText(none), Fixture("empty.gdt"));
}

// Lines of the golden files written out by hand from the document's tables: a field item gives
// text before id, a graph's ranges always have three parts, a 3D field's corners three, a field
// without graphs an empty line where its list would be, and the root's closing line no line
// end; a collection without fields is the declaration alone, since the document tag's empty
// child list writes nothing.
TEST(GraphDocumentText, GoldenLinesFollowTheDocumentTables) {
    const std::string two = Fixture("two_fields_2d.gdt");
    const char* twoLines[] = {
        "<?xml version=\"1.0\"?>\r\n<document type=\"VuzuzOvidoda\">\r\n\t<field id=\"F\" type=\"2D\">\r\n",
        "\t\t<item id=\"BackColor\" text=\"16777215\"/>\r\n\t\t<item id=\"Picture\" text=\"F.bmp\"/>\r\n"
        "\t\t<item text=\"-10;-10\" id=\"begin\"/>\r\n\t\t<item text=\"10;10\" id=\"ends\"/>\r\n\t\t<graphs>\r\n",
        "\t\t\t<graph>\r\n\t\t\t\t<item id=\"ordindex\" text=\"1\"/>\r\n\t\t\t\t<item id=\"TextFormula\" text=\"x^2\"/>\r\n"
        "\t\t\t\t<item id=\"begin\" text=\"-10;;\"/>\r\n",
        "\t\t<item id=\"BackColor\" text=\"-1\"/>\r\n",
        "\t\t<item text=\"100;100\" id=\"ends\"/>\r\n\r\n\t</field>\r\n</document>",
    };
    for (const char* line : twoLines) EXPECT_NE(two.find(line), std::string::npos) << line;
    EXPECT_EQ(two.substr(two.size() - 13), "\r\n</document>");

    const std::string surface = Fixture("surface_3d.gdt");
    const char* surfaceLines[] = {
        // RULED: values are written with the XML entities, so a name holding "<" or "&" reads
        // back; the format writes them unchanged, which broke the file.
        "\t<field id=\"S &lt;1&gt;\" type=\"3D\">\r\n",
        "\t\t<item text=\"-5;-5;\" id=\"begin\"/>\r\n",
        "\t\t\t\t<item id=\"ordindex\" text=\"2\"/>\r\n",
        "\t\t\t\t<item id=\"RotateX\" text=\"0.75\"/>\r\n\t\t\t\t<item id=\"RotateY\" text=\"1.25\"/>\r\n",
        // RULED: the tilt is written too (the format leaves it out), so a reopened surface keeps
        // its view; a reader of the format skips the unknown item.
        "\t\t\t\t<item id=\"Tilt\" text=\"0.5\"/>\r\n\t\t\t\t<item id=\"ForeColor\" text=\"16711680\"/>\r\n\t\t\t</graph>\r\n",
    };
    for (const char* line : surfaceLines) EXPECT_NE(surface.find(line), std::string::npos) << line;
    EXPECT_EQ(Fixture("empty.gdt"), "<?xml version=\"1.0\"?>\r\n");
}

TEST(GraphDocumentText, OrdinatesAndFieldTypes) {
    EXPECT_EQ(OrdinateIndex("x="), 0);
    EXPECT_EQ(OrdinateIndex("y="), 1);
    EXPECT_EQ(OrdinateIndex("z="), 2);
    EXPECT_EQ(OrdinateIndex("Y="), 0);
    EXPECT_EQ(StringFieldType(0), "2D");
    EXPECT_EQ(StringFieldType(1), "3D");
    EXPECT_EQ(StringFieldType(7), "");
}

TEST_F(GraphDocumentFiles, GoldenFilesReadBackToTheSameModel) {
    for (auto make : {&TwoFields, &Surface}) {
        auto written = make();
        const auto path = dir / "doc.gdt";
        ASSERT_EQ(SaveGraphDocument(written, path, WriteSize).outcome, SaveOutcome::Saved);
        auto read = OpenGraphDocument(path, ReadSize);
        ASSERT_TRUE(read);
        EXPECT_EQ(Describe(*read), Describe(written));
    }
}

TEST_F(GraphDocumentFiles, PicturesLieBesideTheDocument) {
    auto squares = TwoFields();
    squares.Item(1)->Picture(std::make_shared<Picture>(3, 2, std::vector<std::uint32_t>(6, 0xFF00FF00)));
    const auto path = dir / "sub" / "doc.gdt";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(SaveGraphDocument(squares, path, WriteSize).outcome, SaveOutcome::Saved);
    EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "F.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "Empty.bmp"));  // never drawn
    auto read = OpenGraphDocument(path, ReadSize);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Item(1)->Picture()->Width(), 3);
    EXPECT_TRUE(read->Item(2)->Picture()->Empty());  // missing bitmap: an empty picture
}

TEST_F(GraphDocumentFiles, UnsafeFieldNamesAreRefusedBeforeAnythingIsWritten) {
    for (const char* name : {"../x", "a/b", "a\\b", "x\ny"}) {
        auto squares = TwoFields();
        squares.Item(1)->Picture(std::make_shared<Picture>(1, 1, std::vector<std::uint32_t>(1, 0)));
        squares.Item(2)->NameOf(name);
        const auto path = dir / "doc.gdt";
        const auto result = SaveGraphDocument(squares, path, WriteSize);
        EXPECT_EQ(result.outcome, SaveOutcome::UnsafeName) << name;
        EXPECT_EQ(result.detail, name);
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
        EXPECT_FALSE(std::filesystem::exists(dir / "F.bmp")) << name;
    }
}

TEST_F(GraphDocumentFiles, LenientReader) {
    const auto path = dir / "doc.gdt";
    std::ofstream(path, std::ios::binary)
        << "<?xml version=\"1.0\"?>\r\n<other>\r\n<f id=\"A\" type=\"XD\">\r\n<item id=\"ends\" text=\"1;2;3;4\"/>\r\n"
           "<item id=\"begin\" text=\"7\"/>\r\n<item id=\"BackColor\" text=\"99999999999\"/>\r\n"
           "<item id=\"Picture\" text=\"/etc/passwd\"/>\r\n<list>\r\n<graph>\r\n<x id=\"Tilt\" text=\"0.5rad\"/>\r\n"
           "<x id=\"ordindex\" text=\"9\"/>\r\n<x id=\"ForeColor\" text=\"12.5\"/>\r\n<x id=\"unknown\" text=\"1\"/>\r\n"
           "</graph>\r\n<notagraph/>\r\n</list>\r\n</f>\r\n</other>";
    auto read = OpenGraphDocument(path, ReadSize);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Count(), 1u);
    auto f = read->Item(1);
    EXPECT_EQ(f->NameOf(), "A");
    EXPECT_EQ(f->TypeOfSquare(), 0);
    EXPECT_EQ(f->Begin()->X(), "7");
    EXPECT_EQ(f->Ends()->Y(), "2");
    EXPECT_EQ(f->Ends()->Z(), "");  // four parts: no Z
    EXPECT_EQ(f->BackColor(), 0);
    EXPECT_TRUE(f->Picture()->Empty());
    ASSERT_EQ(f->Count(), 1u);
    EXPECT_FLOAT_EQ(f->GraphList(1)->Tilt(), 0.5f);
    EXPECT_EQ(f->GraphList(1)->Ordinate(), "");
    EXPECT_EQ(f->GraphList(1)->ForeColor(), 12);
}

// Each unreadable document gives nothing and the reason, in the reader's words where it has them.
TEST_F(GraphDocumentFiles, UnreadableDocumentsGiveNothingAndTheReason) {
    const auto bad = dir / "bad.gdt";
    std::ofstream(bad, std::ios::binary) << "not xml <<<";
    const struct {
        std::filesystem::path path;
        OpenFailure::Kind kind;
        bool detail;
    } cases[] = {
        {dir / "missing.gdt", OpenFailure::Missing, false},
        {dir, OpenFailure::NotAFile, false},
        {bad, OpenFailure::Unreadable, true},
    };
    for (const auto& c : cases) {
        OpenFailure why;
        EXPECT_FALSE(OpenGraphDocument(c.path, ReadSize, &why)) << c.path;
        EXPECT_EQ(why.kind, c.kind) << c.path;
        EXPECT_EQ(!why.detail.empty(), c.detail) << c.path << ": " << why.detail;
    }
}

// NUL bytes or an encoding the reader cannot read: unreadable, the reason naming the file; the
// same encoding over ASCII alone, UTF-16 and Windows-1251 are read.
TEST_F(GraphDocumentFiles, TextsItCannotReadAreRefusedNamingTheFile) {
    for (const test_support::XmlText& t : test_support::XmlTexts()) {
        const std::filesystem::path file = dir / t.name;
        std::ofstream(file, std::ios::binary) << t.bytes;
        OpenFailure why;
        const auto read = OpenGraphDocument(file, ReadSize, &why);
        EXPECT_EQ(!read, t.refused) << t.name << ": " << why.detail;
        if (t.refused) {
            EXPECT_EQ(why.kind, OpenFailure::Unreadable) << t.name;
            EXPECT_EQ(why.detail.rfind(file.string() + " ", 0), 0u) << why.detail;
        }
    }
}

// A pipe, a link to /dev/zero and a folder are refused by name as no file; a sparse file of 1 GiB
// as unreadable, the reason naming the file. Nothing waits.
TEST_F(GraphDocumentFiles, SpecialFilesAreRefusedAtOnce) {
    const test_support::SpecialFiles files(dir / "special", "doc", ".gdt", "<?xml version=\"1.0\"?>\r\n");
    for (const auto& file : files.All()) {
        SCOPED_TRACE(file.string());
        OpenFailure why;
        std::shared_ptr<SquareCollections> read;
        EXPECT_TRUE(files.Returns([&] { read = OpenGraphDocument(file, ReadSize, &why); }));
        EXPECT_FALSE(read);
        if (file.filename().string().find("sparse") != std::string::npos) {
            EXPECT_EQ(why.kind, OpenFailure::Unreadable);
            EXPECT_NE(why.detail.find(file.string()), std::string::npos);
        } else {
            EXPECT_EQ(why.kind, OpenFailure::NotAFile);
        }
        std::printf("%s: kind %d %s\n", file.filename().c_str(), static_cast<int>(why.kind), why.detail.c_str());
    }
}
