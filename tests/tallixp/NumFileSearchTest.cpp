// The number manager's search over a tree of number files, its name matching, and the list of
// recent number files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "tallixp/numlist/NumFileSearch.h"
#include "tallixp/numlist/RecentNumberFiles.h"

namespace {

namespace fs = std::filesystem;
using tallixp::MatchText;
using tallixp::NumFileSearch;
using tallixp::NumFileSearchOptions;

// Ends just after the line that opens the numbers section, so each test appends its own entries
// and must close the section itself with "\\Numbers\r\n".
const char* const kContainerHead =
    "Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Description\r\nReadNumAs 10\r\n"
    "\\Description\r\n/Numbers\r\n";

// The body stands directly under the root element. Search results name that root "numbers::_main",
// not by the id "l" given here.
std::string Xml(const std::string& body) {
    return "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"l\">\r\n" + body +
           "</numbers>\r\n";
}

struct MatchCase {
    const char* key;
    const char* text;
    bool wholeWord;
    bool matches;
};

class MatchTextTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTextTest, Matches) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchText(c.key, c.text, c.wholeWord), c.matches) << c.key << " / " << c.text;
}

// Without wholeWord the text may stand anywhere in the key, case counts, and an empty text matches
// a key that has a name. With wholeWord the neighbours of the hit must not be part of a word:
// blanks, brackets, quotes, a colon and a dot end one, a letter or digit does not. Only the first
// hit is judged, so "xpi pi" fails on the "pi" inside "xpi" although a whole word follows. An
// empty text is no whole word.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchTextTest,
    ::testing::Values(MatchCase{"alpha", "ph", false, true}, MatchCase{"alpha", "PH", false, false},
                      MatchCase{"alpha", "", false, true}, MatchCase{"", "", false, false},
                      MatchCase{"sum (pi)", "pi", true, true}, MatchCase{"sum pi2", "pi", true, false},
                      MatchCase{"sum [pi];", "pi", true, true}, MatchCase{"\"pi\"", "pi", true, true},
                      MatchCase{"sum {pi:", "pi", true, true}, MatchCase{"xpi pi", "pi", true, false},
                      MatchCase{"pi", "pi", true, true}, MatchCase{"pi.5", "pi", true, true},
                      MatchCase{"api", "pi", true, false}, MatchCase{"pi", "", true, false}));

class NumFileSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment member is constructed before SetUp runs, and TALLIX_HOME must be set by
        // then: a path cannot be built from the null pointer that getenv gives for an unset name.
        root = fs::path(std::getenv("TALLIX_HOME")) / "tree";
        fs::create_directories(root);
    }
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        // A failed assertion here leaves only this helper; the calling test is marked as failed
        // but runs on.
        ASSERT_TRUE(platform::WriteFileAtomic(root / relative, text));
    }
    std::vector<std::string> Results(const NumFileSearchOptions& options) {
        // Each call builds a new search, so nothing a former run kept in its object can reach the
        // next result.
        NumFileSearch search(options);
        std::vector<std::string> out;
        for (const auto& r : search.Run(root)) out.push_back(r.Text());
        return out;
    }
    // The num, tsc and xml switches keep their defaults, under which all three kinds of file are
    // listed.
    static NumFileSearchOptions Options(const std::string& text, bool wholeWord = false) {
        NumFileSearchOptions o;
        o.text = text;
        o.wholeWord = wholeWord;
        return o;
    }

    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    fs::path root;
};

// The last three letters decide, in either case and without asking for a dot: "a.NUM" and
// "plainnum" are listed, "d.bum" is not. A folder's subfolders are walked to the end before its
// own files, which puts sub/deeper/c.xml first and the files of the root last.
TEST_F(NumFileSearchTest, SubfoldersComeFirstAndNamesAreJudgedByTheirLastThreeLetters) {
    Write("b.num", "x 1\r\n");
    Write("sub/a.NUM", "x 1\r\n");
    Write("sub/deeper/c.xml", Xml(""));
    Write("sub/plainnum", "x 1\r\n");
    Write("sub/d.bum", "x 1\r\n");
    Write("e.tsc", std::string(kContainerHead) + "\\Numbers\r\n");
    NumFileSearch search(Options("x"));
    std::vector<std::string> listed;
    for (const fs::path& p : search.CollectFiles(root)) listed.push_back(fs::relative(p, root).string());
    EXPECT_EQ(listed, (std::vector<std::string>{"sub/deeper/c.xml", "sub/a.NUM", "sub/plainnum", "b.num", "e.tsc"}));

    NumFileSearchOptions none = Options("x");
    none.num = none.tsc = none.xml = false;
    EXPECT_TRUE(NumFileSearch(none).CollectFiles(root).empty());
}

// Each file gives at most one result: plain.num matches "pi" with both "pi" and "pie", but only
// the first is reported. Four files never give one: the container with Version=2, the empty file,
// the XML whose root is "list", and the XML that breaks off. The results follow the file names,
// not the order of writing, so list.xml precedes plain.num.
TEST_F(NumFileSearchTest, FindsTheFirstMatchingEntryOfEveryValidFile) {
    Write("plain.num", "e 2.71\r\npi 3.14\r\npie 1\r\n");
    Write("saved.tsc", std::string(kContainerHead) + "tau 6.28\r\n\\Numbers\r\n");
    Write("badhead.tsc", "Tallix Script Settings\r\nSaved Numbers\r\nVersion=2\r\n");
    Write("empty.num", "");
    Write("list.xml", Xml("<folder id=\"f\"><number id=\"pi\" text=\"3.14\"/></folder>\r\n"));
    Write("other.xml", "<?xml version=\"1.0\"?>\r\n<list><number id=\"pi\" text=\"1\"/></list>\r\n");
    Write("broken.xml", "<numbers><folder");
    EXPECT_EQ(Results(Options("pi")),
              (std::vector<std::string>{"<" + (root / "list.xml").string() + ">:numbers::_main\\f\\pi",
                                        "<" + (root / "plain.num").string() + ">:pi"}));
    // "Num" is part of the container's closing line.
    EXPECT_EQ(Results(Options("Num")), (std::vector<std::string>{"<" + (root / "saved.tsc").string() + ">:\\Numbers"}));
    // An empty text finds the first entry with a name.
    EXPECT_EQ(Results(Options("")).size(), 3u);
}

// A file the number manager would refuse to open, one byte past 64 MiB, is not read by the search
// either; one of 64 MiB is.
TEST_F(NumFileSearchTest, AFilePastTheBoundOfNumberFilesIsNotRead) {
    // 64 << 20 is 67108864 bytes, the largest size that is still read.
    constexpr std::uintmax_t kBound = std::uintmax_t{64} << 20;
    for (const std::uintmax_t size : {kBound, kBound + 1}) {
        Write("big.num", "pi 3.14\r\n");
        // Growing the file fills it with zero bytes behind the first line, so the entry "pi" is
        // there at both sizes and only the size can decide the outcome.
        fs::resize_file(root / "big.num", size);
        EXPECT_EQ(Results(Options("pi")).size(), size <= kBound ? 1u : 0u) << size;
    }
}

// Both files hold a folder "f". Its path in b.xml must stay "f" without a suffix, since paths are
// made distinct within one file only, and a second run must not see the names of the first as
// taken.
TEST_F(NumFileSearchTest, ASecondSearchReportsTheSamePaths) {
    Write("a.xml", Xml("<folder id=\"f\"><number id=\"pi\" text=\"3.14\"/></folder>\r\n"));
    Write("b.xml", Xml("<folder id=\"f\"><number id=\"pi\" text=\"3.14\"/></folder>\r\n"));
    const std::vector<std::string> first = Results(Options("pi"));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1], "<" + (root / "b.xml").string() + ">:numbers::_main\\f\\pi");
    EXPECT_EQ(Results(Options("pi")), first);
}

// The empty first folder takes the path "f", so the second one, which holds the match, becomes
// "f!0".
TEST_F(NumFileSearchTest, RepeatedFoldersOfOneFileKeepDistinctPaths) {
    Write("a.xml", Xml("<folder id=\"f\"/>\r\n<folder id=\"f\"><number id=\"pi\" text=\"1\"/></folder>\r\n"));
    EXPECT_EQ(Results(Options("pi")),
              (std::vector<std::string>{"<" + (root / "a.xml").string() + ">:numbers::_main\\f!0\\pi"}));
}

// The tree holds 100 files of each kind. As a whole word "pi" is found in "(pi)" and "sum pi.",
// but not in "sum_pi2", where an underscore and a digit touch it: 200. As plain text it is in all
// 300. "sum" stands alone only in "sum pi.", because the underscore joins it to the rest of
// "sum_pi2": 100.
TEST_F(NumFileSearchTest, WholeWordTableOverAFixtureTreeOfSeveralHundredFiles) {
    for (int folder = 0; folder < 10; ++folder)
        for (int file = 0; file < 30; ++file) {
            const std::string name = "d" + std::to_string(folder) + "/f" + std::to_string(file);
            if (file % 3 == 0) Write(name + ".num", "(pi) 1\r\nother 2\r\n");
            else if (file % 3 == 1) Write(name + ".tsc", std::string(kContainerHead).append("sum_pi2 3\r\n\\Numbers\r\n"));
            else Write(name + ".xml", Xml("<number id=\"q\" text=\"1\"/><folder id=\"sum pi.\"/>\r\n"));
        }
    EXPECT_EQ(Results(Options("pi", true)).size(), 200u);
    EXPECT_EQ(Results(Options("pi", false)).size(), 300u);
    EXPECT_EQ(Results(Options("sum", true)).size(), 100u);
}

TEST_F(NumFileSearchTest, LinkedFoldersAreNotEnteredAndTheWalkCanBeCancelled) {
    Write("sub/a.num", "pi 1\r\n");
    // The link leads back to the root, so a walk that followed it would meet a.num again and
    // again.
    fs::create_directory_symlink(root, root / "sub" / "loop");
    EXPECT_EQ(Results(Options("pi")).size(), 1u);

    Write("sub2/b.num", "pi 1\r\n");
    NumFileSearch search(Options("pi"));
    int files = 0;
    // The very first call returns false, as ++files is then 1. The walk stops with one result
    // where a full run would give two, and what was found up to then is still returned.
    search.FileStep = [&] { return ++files < 1; };
    EXPECT_EQ(search.Run(root).size(), 1u);
    EXPECT_TRUE(search.Cancelled());
}

TEST_F(NumFileSearchTest, UnreadableFoldersAreSkipped) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    Write("closed/a.num", "pi 1\r\n");
    Write("open/b.num", "pi 1\r\n");
    fs::permissions(root / "closed", fs::perms::none);
    EXPECT_EQ(Results(Options("pi")).size(), 1u);
    // Without its permissions back, the folder could not be entered to remove the tree.
    fs::permissions(root / "closed", fs::perms::owner_all);
}

TEST_F(NumFileSearchTest, RecentListIsSplitAtLineEndsAndRecordsNewestFirstOnce) {
    const fs::path data = std::getenv("TALLIX_HOME");
    EXPECT_TRUE(tallixp::LoadRecentNumberFiles(data).empty());
    // Loading a list that does not exist yet creates its file.
    EXPECT_TRUE(fs::exists(data / "nummanager.lst"));
    ASSERT_TRUE(platform::WriteFileAtomic(data / "nummanager.lst", "/a/one.num\r\n\r\n/b/two.xml\r\n"));
    EXPECT_EQ(tallixp::LoadRecentNumberFiles(data), (std::vector<std::string>{"/a/one.num", "/b/two.xml"}));
    ASSERT_TRUE(tallixp::RecordRecentNumberFile(data, "/b/two.xml"));
    // Recording a name already in the list moves it to the front instead of adding it twice. The
    // entries are joined by line ends, with none after the last.
    EXPECT_EQ(*platform::ReadFileBytes(data / "nummanager.lst"), "/b/two.xml\r\n/a/one.num");
    // With the two names from before, 32 different ones are recorded in all; the list is cut to
    // its limit at the old end, so the newest stays in front.
    for (int i = 0; i < 30; ++i) tallixp::RecordRecentNumberFile(data, "/n" + std::to_string(i));
    const auto entries = tallixp::LoadRecentNumberFiles(data);
    EXPECT_EQ(entries.size(), tallixp::kRecentNumberFilesLimit);
    EXPECT_EQ(entries.front(), "/n29");
}

}  // namespace
