/*
 * Checks the equation document in memory, as text and on disk. The first tests call the model,
 * EquationFileText, WriteEquationFile and ReadEquationFile directly; the later ones go through
 * OpenEquations and SaveEquations on a started Program, whose messages land in the fixture's
 * recorder. Reading appends to the document it is given, so a failed read is judged both by its
 * result and by the equations that were kept. TwoEquations and two.tsc hold the same content and
 * must change together, since most damaged inputs are made by editing that file's text.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "SolverHome.h"
#include "components/solver/app/Program.h"
#include "components/solver/model/EquationFile.h"
#include "platform/MessageSink.h"
#include "support/SpecialFiles.h"

using namespace solver;
namespace fs = std::filesystem;

namespace {

// The document of fixtures/two.tsc.
XResCollections TwoEquations() {
    XResCollections doc;
    // The empty result in the middle is deliberate: it must survive as a blank line and not be
    // skipped or taken for the list's end.
    doc.Add(MakeEquation("x^2-2", "0", "2", "0.5", "0.001", {"1.4140625", "", "-1.4140625"}));
    // This formula has its own "=", so its line is "Formula=x=sin(x)" and the reader has to split
    // at the first "=" only. The empty fields and the empty list are the other edge cases.
    doc.Add(MakeEquation("x=sin(x)", "", "", "", "", {}));
    return doc;
}

const fs::path kFixtures = TALLIX_TEST_FIXTURES;

// Compares what the file stores; Exact is left out because it is not saved. The ASSERTs stop this
// helper, not the calling test, before a loop could dereference the null that an index past the
// end gives.
void ExpectSame(const XResCollections& a, const XResCollections& b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (std::size_t i = 1; i <= a.Count(); ++i) {
        const auto &x = *a.Item(i), &y = *b.Item(i);
        EXPECT_EQ(x.TextFormula(), y.TextFormula());
        EXPECT_EQ(x.Begin(), y.Begin());
        EXPECT_EQ(x.Ends(), y.Ends());
        EXPECT_EQ(x.StepSearch(), y.StepSearch());
        EXPECT_EQ(x.IStep(), y.IStep());
        ASSERT_EQ(x.Count(), y.Count());
        for (std::size_t r = 1; r <= x.Count(); ++r) EXPECT_EQ(x.ResultList(r)->Item(), y.ResultList(r)->Item());
    }
}

class DocumentTest : public SolverHome {
protected:
    platform::MessageRecorder recorder;
};

}  // namespace

TEST(EquationModel, ListsAreOneBased) {
    XResCollections doc = TwoEquations();
    // Index 0 and an index past the end both give null, so callers can probe without checking
    // Count first.
    EXPECT_EQ(doc.Item(0), nullptr);
    EXPECT_EQ(doc.Item(3), nullptr);
    EXPECT_EQ(doc.Item(1)->ResultList(2)->Item(), "");
    EXPECT_EQ(doc.Item(1)->ResultList(4), nullptr);
    // Removing a place that does not exist changes nothing, neither here nor on the empty list
    // below.
    doc.Remove(5);
    EXPECT_EQ(doc.Count(), 2u);
    doc.Remove(1);
    // The second equation has moved up to place 1, so the same index removes it next.
    EXPECT_EQ(doc.Item(1)->TextFormula(), "x=sin(x)");
    doc.Remove(1);
    EXPECT_EQ(doc.Count(), 0u);
    doc.Remove(1);
    EXPECT_EQ(doc.Count(), 0u);
}

TEST_F(DocumentTest, GoldenFiles) {
    // The whole text is compared, so line ends and the final "\r\n" count too.
    EXPECT_EQ(EquationFileText(XResCollections()), Read(kFixtures / "empty.tsc"));
    EXPECT_EQ(EquationFileText(TwoEquations()), Read(kFixtures / "two.tsc"));
}

// The golden files line by line as the document layout gives them: the four head lines, each
// equation's keyed lines, its results between the list markers (an empty result is a line of
// its own), and a line end after the last "\Equation".
TEST_F(DocumentTest, GoldenFilesFollowTheLayout) {
    EXPECT_EQ(Read(kFixtures / "empty.tsc"), "Tallix Script Settings\r\nXResult Settings\r\nVersion=1\r\nCount=0\r\n");
    const std::string two = Read(kFixtures / "two.tsc");
    const std::string head = "Tallix Script Settings\r\nXResult Settings\r\nVersion=1\r\nCount=2\r\n/Equation 1\r\n";
    EXPECT_EQ(two.substr(0, head.size()), head);
    // Each piece is searched for anywhere in the text. The first starts with the line that ends
    // the head, and the second starts with the line that ends the first, which ties their order
    // together.
    for (const char* lines :
         {"/Equation 1\r\nFormula=x^2-2\r\nBegin=0\r\nEnds=2\r\nSearch=0.5\r\nPoint=0.001\r\n/ResultList\r\n",
          "/ResultList\r\n1.4140625\r\n\r\n-1.4140625\r\n\\ResultList\r\n\\Equation\r\n/Equation 2\r\n",
          "Formula=x=sin(x)\r\nBegin=\r\nEnds=\r\nSearch=\r\nPoint=\r\n"})
        EXPECT_NE(two.find(lines), std::string::npos) << lines;
    // The second equation has no results, so its two list markers stand directly one after the
    // other at the end of the file.
    const std::string tail = "/ResultList\r\n\\ResultList\r\n\\Equation\r\n";
    EXPECT_EQ(two.substr(two.size() - tail.size()), tail);
}

TEST_F(DocumentTest, RoundTripAppendsAndDropsExact) {
    XResCollections doc = TwoEquations();
    // Set to something other than 0 so that its loss shows: the layout has no line for it, and the
    // equation read back has 0.
    doc.Item(1)->Exact(20);
    const fs::path file = home / "saved.tsc";
    ASSERT_TRUE(WriteEquationFile(file, doc));
    XResCollections read;
    std::vector<std::string> added;
    // Called once for each equation added, in file order; after two reads the list therefore holds
    // four formulas.
    auto note = [&](const XResultSettings& e) { added.push_back(e.TextFormula()); };
    ASSERT_EQ(ReadEquationFile(file, read, note), EquationFileFailure::None);
    ExpectSame(read, TwoEquations());
    EXPECT_EQ(read.Item(1)->Exact(), 0);
    // Opening again appends the same equations once more.
    ASSERT_EQ(ReadEquationFile(file, read, note), EquationFileFailure::None);
    EXPECT_EQ(read.Count(), 4u);
    EXPECT_EQ(added, (std::vector<std::string>{"x^2-2", "x=sin(x)", "x^2-2", "x=sin(x)"}));
    // Item 3 is the first equation of the second read, and its results must not have been merged
    // into item 1.
    EXPECT_EQ(read.Item(3)->Count(), 3u);
}

TEST_F(DocumentTest, EmptyDocumentReadsAsNothing) {
    XResCollections doc;
    EXPECT_EQ(ReadEquationFile(kFixtures / "empty.tsc", doc), EquationFileFailure::None);
    EXPECT_EQ(doc.Count(), 0u);
}

TEST_F(DocumentTest, ReadFailures) {
    const std::string good = Read(kFixtures / "two.tsc");
    // Changes the first match only. If the golden file no longer holds the text, find gives npos
    // and replace throws, so a case cannot quietly test the unchanged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // kept counts the equations added from the file. An equation is added only when it is
    // complete: "Count=3" over two equations keeps 2 and then fails at the missing third, while a
    // missing Begin line in the first keeps 0. "Count=1" stops after one and ignores the rest, and
    // "Count=abc" reads as no equations without a failure.
    const struct {
        std::string text;
        EquationFileFailure failure;
        std::size_t kept;
    } cases[] = {
        {"", EquationFileFailure::NotSettingsFile, 0},
        {replaced("Tallix Script Settings", "Tallix Settings"), EquationFileFailure::NotSettingsFile, 0},
        {replaced("XResult Settings", "Saved Numbers"), EquationFileFailure::NotEquations, 0},
        {replaced("Version=1", "Version=1 "), EquationFileFailure::WrongVersion, 0},
        {replaced("Count=2", "Number=2"), EquationFileFailure::Damaged, 0},
        {replaced("Count=2", "Count=abc"), EquationFileFailure::None, 0},
        {replaced("Count=2", "Count=3"), EquationFileFailure::Damaged, 2},
        {replaced("Count=2", "Count=-5"), EquationFileFailure::Damaged, 0},
        {replaced("Count=2", "Count=1.5"), EquationFileFailure::Damaged, 0},
        {replaced("Count=2", "Count=1"), EquationFileFailure::None, 1},
        {replaced("/Equation 2", "/Equation"), EquationFileFailure::Damaged, 1},
        {replaced("Begin=0", ""), EquationFileFailure::Damaged, 0},
        {replaced("Search=0.5\r\nPoint", "Point=0.5\r\nSearch"), EquationFileFailure::Damaged, 0},
        {replaced("/ResultList\r\n1.41", "/Results\r\n1.41"), EquationFileFailure::Damaged, 0},
        {good.substr(0, good.find("\\Equation\r\n/Equation 2")), EquationFileFailure::Damaged, 0},
        {good.substr(0, good.rfind("\\ResultList")), EquationFileFailure::Damaged, 1},
        {good + "anything after the last equation", EquationFileFailure::None, 2},
    };
    for (const auto& c : cases) {
        XResCollections doc;
        // An equation held beforehand shows that a failed read leaves the older content in place,
        // hence kept + 1 below.
        doc.Add(MakeEquation("before", "", "", "", "", {}));
        EXPECT_EQ(ReadEquationFile(Write("case.tsc", c.text), doc), c.failure) << c.text.substr(0, 80);
        EXPECT_EQ(doc.Count(), c.kept + 1) << c.text.substr(0, 80);
        EXPECT_EQ(doc.Item(1)->TextFormula(), "before");
    }
}

// The file's bound is 64 MiB: a file of exactly that size reads, one byte more is refused unread.
TEST_F(DocumentTest, TheBoundIsSixtyFourMebibytes) {
    // 64 shifted left by 20 bits is 67,108,864 bytes.
    constexpr std::size_t kBound = std::size_t{64} << 20;
    const std::string good = Read(kFixtures / "two.tsc") + "\r\n";
    for (const auto& [size, failure] : {std::pair{kBound - 1, EquationFileFailure::None},
                                        std::pair{kBound, EquationFileFailure::None},
                                        std::pair{kBound + 1, EquationFileFailure::Unreadable}}) {
        // The padding stands after the last equation, where the reader ignores text, so size is
        // the only thing that differs between the three files.
        const fs::path file = Write("bound.tsc", good + std::string(size - good.size(), ' '));
        ASSERT_EQ(fs::file_size(file), size);
        XResCollections doc;
        EXPECT_EQ(ReadEquationFile(file, doc), failure) << size;
        EXPECT_EQ(doc.Count(), failure == EquationFileFailure::None ? 2u : 0u) << size;
        // Removed in each round so that files of 64 MiB do not pile up.
        fs::remove(file);
    }
}

TEST_F(DocumentTest, OldFilesWithBareLineEndsAndCp1251) {
    std::string text = Read(kFixtures / "two.tsc");
    // Each pass takes out one carriage return, so the search ends once none is left before a line
    // feed.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
    text.replace(text.find("x^2-2"), 5, "\xF5^2-2");  // "х" in Windows-1251
    XResCollections doc;
    ASSERT_EQ(ReadEquationFile(Write("old.tsc", text), doc), EquationFileFailure::None);
    // The single byte comes back as the Cyrillic letter in UTF-8, the encoding of this literal.
    EXPECT_EQ(doc.Item(1)->TextFormula(), "х^2-2");
    EXPECT_EQ(doc.Item(1)->Count(), 3u);
}

TEST_F(DocumentTest, OpenTellsTheFailureAndKeepsWhatWasRead) {
    Program program(settings);
    StartUp(program);
    std::string text = Read(kFixtures / "two.tsc");
    // The head promises five equations and the file has two, so both are added before the damage
    // is met.
    text.replace(text.find("Count=2"), 7, "Count=5");
    const fs::path file = Write("short.tsc", text);
    std::vector<std::string> lines;
    auto added = [&](const XResultSettings& e) { lines.push_back(e.TextFormula()); };
    OpenEquations(program, [&] { return file.string(); }, added);
    EXPECT_EQ(program.Document->Count(), 2u);
    // The callback must have run for the kept equations too, or a list filled by it would fall
    // behind the document.
    EXPECT_EQ(lines.size(), 2u);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "The equation document is damaged; the equations before the damage were added.");
    EXPECT_EQ(recorder.Messages()[0].title, "Equation document");
    EXPECT_EQ(recorder.Messages()[0].icon, platform::MessageIcon::Warning);

    // A cancelled choice does nothing; a missing file is told.
    OpenEquations(program, [] { return std::string(); }, added);
    // Still the one message from before: an empty path means the choice was cancelled.
    EXPECT_EQ(recorder.Messages().size(), 1u);
    const fs::path missing = home / "missing.tsc";
    OpenEquations(program, [&] { return missing.string(); }, added);
    ASSERT_EQ(recorder.Messages().size(), 2u);
    // The file and why it was not read follow the document's own text.
    EXPECT_EQ(recorder.Messages()[1].text.rfind("The file cannot be opened.\r\n" + missing.string() + " ", 0), 0u)
        << recorder.Messages()[1].text;
    EXPECT_EQ(program.Document->Count(), 2u);
}

// A pipe, a link to /dev/zero and a sparse file of 1 GiB are refused at once, the message naming
// the file and why; the document keeps what it held.
// The reason is in the user's language, as the rest of the message is.
TEST_F(DocumentTest, SpecialFilesAreRefusedAtOnceWithTheReason) {
    const test_support::SpecialFiles files(home / "special", "eq", ".tsc", "Tallix Script Settings\r\n");
    const struct {
        const char* file;
        const char* notRegular;
        const char* tooLarge;
    } languages[] = {
        {"english.lng", " is not a regular file (a folder, device or pipe) and was not read",
         " is larger than 64 MiB and was not read"},
        {"russian.lng", " не обычный файл (папка, устройство или канал) и не прочитан", " больше 64 MiB и не прочитан"},
    };
    for (const auto& language : languages) {
        // Stored before the Program starts, and each language gets a new Program, so that start-up
        // finds the setting.
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                    language.file);
        Program program(settings);
        StartUp(program);
        for (const fs::path& file : files.All()) {
            SCOPED_TRACE(std::string(language.file) + " " + file.string());
            // The recorder outlives the programs and the rounds; without clearing, message 0 would
            // be that of an earlier file.
            recorder.Clear();
            EXPECT_TRUE(files.Returns([&] { OpenEquations(program, [&] { return file.string(); }, {}); }));
            ASSERT_EQ(recorder.Messages().size(), 1u);
            const std::string& text = recorder.Messages()[0].text;
            // A sparse file is a regular file and is refused for its size; the others are refused
            // for their kind.
            const bool sparse = file.string().find("-sparse") != std::string::npos;
            EXPECT_NE(text.find(file.string() + (sparse ? language.tooLarge : language.notRegular)), std::string::npos)
                << text;
            EXPECT_EQ(program.Document->Count(), 0u);
        }
    }
}

TEST_F(DocumentTest, TheStartDocumentOpensOnceWithoutAsking) {
    Program program(settings);
    StartUp(program);
    // "/x" must not be taken for the document although it comes first.
    ReadCommandLine(program, {"/x", (kFixtures / "two.tsc").string()});
    int asked = 0;
    auto choose = [&] {
        ++asked;
        return std::string();
    };
    OpenEquations(program, choose, {});
    EXPECT_EQ(asked, 0);
    // The first open clears this flag, which is why the second one asks. The empty answer then
    // cancels, and the count of 2 is not touched.
    EXPECT_FALSE(program.OpenStartFile);
    EXPECT_EQ(program.Document->Count(), 2u);
    OpenEquations(program, choose, {});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(DocumentTest, SaveWritesTheDocumentOrTellsWhy) {
    Program program(settings);
    StartUp(program);
    *program.Document = TwoEquations();
    const fs::path file = home / "out.tsc";
    EXPECT_TRUE(SaveEquations(program, [&] { return file.string(); }));
    EXPECT_EQ(Read(file), Read(kFixtures / "two.tsc"));
    // Cancelling counts as success: true and no message, so a caller that waits for the save is
    // not held up.
    EXPECT_TRUE(SaveEquations(program, [] { return std::string(); }));
    // A folder in the target's place makes the write fail on any platform.
    fs::create_directories(home / "a folder");
    EXPECT_FALSE(SaveEquations(program, [&] { return (home / "a folder").string(); }));
    // One message in all, so the good save and the cancelled one said nothing.
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "The file cannot be written; the old file was kept.");
}
