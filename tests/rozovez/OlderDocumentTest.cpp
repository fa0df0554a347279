#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "commonkit/lang/UserMessages.h"
#include "components/rozovez/doc/OlderDocument.h"
#include "support/SpecialFiles.h"

using namespace rozovez;

namespace {

const char* const k2D[] = {"Tallix Script Settings", "Savers Graph", "Version=1", "SquareCount=1", "/Square My field",
                           "BackColor=16777215", "/Begin", "X=-10", "Y=-10", "\\Begin", "/Ends", "X=10", "Y=10",
                           "\\Ends", "Picture=f1.bmp", "Count=2", "/GraphList", "/Graph 1", "Ordinate=0",
                           "TextFormula=x^2", "Begin=-10", "Ends=10", "IStep=0.1", "ForeColor=255", "\\Graph",
                           "/Graph 2", "Ordinate=1", "TextFormula=a=b", "Begin=-1", "Ends=1", "IStep=0.5", "C=7",
                           "\\Graph", "\\GraphList", "\\Square"};

const char* const k3D[] = {"Tallix Script Settings", "Savers 3D Chart", "Version=1", "SquareCount=1", "/Square S",
                           "BackColor=0", "/Begin", "X=-5", "Y=-5", "Z=-5", "\\Begin", "/Ends", "X=5", "Y=5", "Z=5",
                           "\\Ends", "Picture=s.bmp", "Count=1", "/GraphList", "/Graph 1", "Ordinate=0",
                           "TextFormula=x*y", "BeginX=-5", "EndsX=5", "BeginY=-4", "EndsY=4", "IStepX=0.5",
                           "IStepY=0.25", "Tilt=0.5", "Rotate=0.75", "RotateY=1.25", "ForeColor=65280", "\\Graph",
                           "\\GraphList", "\\Square"};

class OlderDocumentTest : public ::testing::Test {
protected:
    OlderDocumentTest() {
        dir = std::filesystem::temp_directory_path() / ("rozovez-older-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~OlderDocumentTest() override { std::filesystem::remove_all(dir); }
    template <std::size_t N>
    std::filesystem::path Write(const char* const (&lines)[N], int replaceAt = -1, const char* with = nullptr) {
        const auto path = dir / "old.tsc";
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < N; ++i) out << (static_cast<int>(i) == replaceAt ? with : lines[i]) << "\r\n";
        return path;
    }
    static std::shared_ptr<Picture> Read(const std::filesystem::path&) {
        return std::make_shared<Picture>(1, 1, std::vector<std::uint32_t>(1, 0));
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(OlderDocumentTest, A2DDocumentIsConverted) {
    std::ofstream(dir / "f1.bmp") << "x";
    const auto r = ConvertOlderDocument(Write(k2D), Read);
    ASSERT_TRUE(r.squares) << r.messageId;
    ASSERT_EQ(r.squares->Count(), 1u);
    const auto f = r.squares->Item(1);
    EXPECT_EQ(f->NameOf(), "My field");
    EXPECT_EQ(f->TypeOfSquare(), 0);
    EXPECT_EQ(f->BackColor(), 16777215);
    EXPECT_EQ(f->Ends()->Y(), "10");
    EXPECT_FALSE(f->Picture()->Empty());
    ASSERT_EQ(f->Count(), 2u);
    EXPECT_EQ(f->GraphList(1)->Ordinate() + f->GraphList(1)->TextFormula(), "y=x^2");
    EXPECT_EQ(f->GraphList(1)->Trace()->X(), "0.1");
    EXPECT_EQ(f->GraphList(2)->Ordinate() + f->GraphList(2)->TextFormula(), "x=a=b");
    EXPECT_EQ(f->GraphList(2)->ForeColor(), 7);
    EXPECT_TRUE(r.missingPictures.empty());
}

TEST_F(OlderDocumentTest, A3DDocumentIsConvertedAndAMissingPictureReportedWithoutStopping) {
    const auto r = ConvertOlderDocument(Write(k3D), Read);
    ASSERT_TRUE(r.squares) << r.messageId;
    const auto f = r.squares->Item(1);
    EXPECT_EQ(f->TypeOfSquare(), 1);
    EXPECT_EQ(f->Begin()->Z(), "-5");
    const auto g = f->GraphList(1);
    EXPECT_EQ(g->Ordinate(), "z=");
    EXPECT_EQ(g->BeginCoord()->Y(), "-4");
    EXPECT_EQ(g->Trace()->Y(), "0.25");
    EXPECT_FLOAT_EQ(g->Tilt(), 0.5f);
    EXPECT_FLOAT_EQ(g->Rotate(), 0.75f);
    EXPECT_FLOAT_EQ(g->RotateY(), 1.25f);
    EXPECT_EQ(g->ForeColor(), 65280);
    ASSERT_EQ(r.missingPictures.size(), 1u);
    EXPECT_EQ(r.missingPictures[0], (dir / "s.bmp").string());
    EXPECT_TRUE(f->Picture()->Empty());
}

TEST_F(OlderDocumentTest, FailedChecksGiveTheirMessages) {
    struct Case {
        bool threeD;
        int line;
        const char* with;
        const char* id;
        bool header;
    } cases[] = {
        {false, 0, "Other", "gdoc_err1", true},
        {false, 1, "Savers Text", "gdoc_err2", true},
        {false, 2, "Version=2", "gdoc_err3", false},
        {false, 2, "Version=12", "gdoc_err4", false},
        {false, 3, "SquareCount=many", "gdoc_err4", false},
        {false, 3, "SquareCount=99999999999", "gdoc_err4", false},
        {false, 3, "SquareCount=-5", "gdoc_err4", false},
        {false, 15, "Count=-2", "gdoc_damaged", false},
        {false, 16, "/Graphs", "gdoc_damaged", false},
        {false, 17, "/Graph 3", "gdoc_damaged", false},
        {false, 18, "Kind=0", "gdoc_damaged", false},
        {false, 7, "", "gdoc_err4", false},
        {true, 19, "/Graph 2", "gdoc_err4", false},
        {true, 28, "Tilt", "gdoc_err4", false},
    };
    for (const auto& c : cases) {
        const auto path = c.threeD ? Write(k3D, c.line, c.with) : Write(k2D, c.line, c.with);
        const auto r = ConvertOlderDocument(path, Read);
        EXPECT_FALSE(r.squares) << c.with;
        EXPECT_EQ(r.messageId, c.id) << c.with;
        EXPECT_EQ(r.headerError, c.header) << c.with;
    }
    // A file that ends early and one that does not exist.
    std::ofstream(dir / "short.tsc", std::ios::binary) << "Tallix Script Settings\r\nSavers Graph\r\nVersion=1\r\n";
    EXPECT_EQ(ConvertOlderDocument(dir / "short.tsc", Read).messageId, "gdoc_err4");
    EXPECT_EQ(ConvertOlderDocument(dir / "none.tsc", Read).messageId, "gdoc_err1");
}

TEST_F(OlderDocumentTest, AFieldCountOfZeroGivesAnEmptyCollection) {
    const char* const lines[] = {"Tallix Script Settings", "Savers Graph", "Version=1", "SquareCount=0"};
    const auto r = ConvertOlderDocument(Write(lines), Read);
    ASSERT_TRUE(r.squares);
    EXPECT_EQ(r.squares->Count(), 0u);
}

// A pipe, a link to /dev/zero, a sparse file of 1 GiB or a folder named as an older document is
// refused at once with the reading message, filled with the file and why.
TEST_F(OlderDocumentTest, SpecialFilesAreRefusedAtOnceWithTheReason) {
    const test_support::SpecialFiles files(dir / "special", "old", ".tsc", "Tallix Script Settings\r\n");
    for (const auto& file : files.All()) {
        SCOPED_TRACE(file.string());
        ConvertResult r;
        EXPECT_TRUE(files.Returns([&] { r = ConvertOlderDocument(file, Read); }));
        EXPECT_FALSE(r.squares);
        EXPECT_EQ(r.messageId, "errxml");
        EXPECT_NE(r.detail.find(file.string()), std::string::npos);
        std::printf("%s: %s\n", file.filename().c_str(), r.detail.c_str());
    }
}

// A document with NUL bytes is refused with the reading message, naming the file.
TEST_F(OlderDocumentTest, NulBytesAreRefusedNamingTheFile) {
    const std::filesystem::path file = dir / "binary.tsc";
    const char bytes[] = "Tallix Script Settings\r\nSavers Graph\r\nVersion=1\r\n\0\0\x01";
    std::ofstream(file, std::ios::binary) << std::string(bytes, sizeof bytes - 1);
    const ConvertResult r = ConvertOlderDocument(file, Read);
    EXPECT_FALSE(r.squares);
    EXPECT_EQ(r.messageId, "errxml");
    EXPECT_EQ(r.detail, commonkit::NulBytesRefusedText(file.string()));
}
