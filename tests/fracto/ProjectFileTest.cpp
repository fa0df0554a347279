// Fraction project files and task files: exact bytes, round trips and the reader's messages.
#include "FractoHome.h"

#include "components/fracto/fractions/ProjectFile.h"
#include "support/TimeLimit.h"

#include <sys/stat.h>

using namespace fracto;
using fracto_test::FractoHome;

namespace {

// An empty file name suits tasks whose items are kept in the project file itself.
std::shared_ptr<FractionItem> Task(std::vector<std::string> items, std::string result, std::string file = {}) {
    auto t = std::make_shared<FractionItem>();
    for (auto& i : items) t->Add(i);
    t->Result(std::move(result));
    t->FractionFile(std::move(file));
    return t;
}

FractionProject Project(const std::string& type) {
    FractionProject p;
    p.project.TypeProject(type);
    return p;
}

// Compares type, names and every task, with items numbered from 1. The ASSERT on the counts leaves
// this helper before a missing item could be dereferenced, but the calling test goes on.
void ExpectSame(const FractionProject& a, const FractionProject& b) {
    EXPECT_EQ(a.project.TypeProject(), b.project.TypeProject());
    EXPECT_EQ(a.names, b.names);
    ASSERT_EQ(a.project.Count(), b.project.Count());
    for (std::size_t i = 1; i <= a.project.Count(); ++i) {
        EXPECT_EQ(a.project.Item(i)->Items(), b.project.Item(i)->Items()) << i;
        EXPECT_EQ(a.project.Item(i)->Result(), b.project.Item(i)->Result()) << i;
        EXPECT_EQ(a.project.Item(i)->FractionFile(), b.project.Item(i)->FractionFile()) << i;
    }
}

// WriteProject asks this kind of function whether it may write a given outside file. This one
// agrees to all of them.
const std::function<bool(const std::string&)> kAnyFile = [](const std::string&) { return true; };

}  // namespace

TEST_F(FractoHome, ASingleFileProjectIsWrittenAndReadBackByteExact) {
    FractionProject p = Project(kSingleFile);
    p.project.Add(Task({"1/2", "+", "1/3"}, "5/6"));
    // A task without items or result still gets its /Fraction and \Fraction lines and an empty
    // Result=, so that it survives the round trip.
    p.project.Add(Task({}, ""));
    p.names = {"Первая задача", "empty"};
    const std::string bytes =
        "Tallix Script Settings\r\nFraction Savers\r\nVersion=1\r\nType=SingleFile\r\nCount=2\r\n"
        "/Fraction Первая задача\r\n1/2\r\n+\r\n1/3\r\n\\Fraction\r\nResult=5/6\r\n"
        "/Fraction empty\r\n\\Fraction\r\nResult=\r\n";
    const auto file = home / "p.tsc";
    ASSERT_TRUE(WriteProject(file, p, kAnyFile).written);
    EXPECT_EQ(Read(file), bytes);
    FractionProject back;
    ASSERT_EQ(ReadProject(file, back).kind, ProjectRead::Read);
    ExpectSame(back, p);
    // Writing what was read must give the same bytes again, which would show a loss that the
    // comparison of fields misses.
    ASSERT_TRUE(WriteProject(home / "q.tsc", back, kAnyFile).written);
    EXPECT_EQ(Read(home / "q.tsc"), bytes);
}

TEST_F(FractoHome, AMultiFractionsProjectKeepsItsItemsInTheOutsideFiles) {
    FractionProject p = Project(kMultiFractions);
    const std::string one = (home / "one.txt").string(), two = (home / "two.txt").string();
    p.project.Add(Task({"2/3", "*", "3/4"}, "1/2", one));
    p.project.Add(Task({"5/1"}, "", two));
    p.names = {"a b", "c"};
    const auto file = home / "m.tsc";
    ASSERT_TRUE(WriteProject(file, p, kAnyFile).written);
    // The order inside a block depends on the type. Here Result= stands before \Fraction, while in
    // a SingleFile project it follows \Fraction. The items themselves appear only in the outside
    // files.
    EXPECT_EQ(Read(file), "Tallix Script Settings\r\nFraction Savers\r\nVersion=1\r\nType=MultiFractions\r\nCount=2\r\n"
                          "/Fraction a b\r\nLoadFile=" + one + "\r\nResult=1/2\r\n\\Fraction\r\n"
                          "/Fraction c\r\nLoadFile=" + two + "\r\nResult=\r\n\\Fraction\r\n");
    EXPECT_EQ(Read(one), "2/3\r\n*\r\n3/4\r\n");
    EXPECT_EQ(Read(two), "5/1\r\n");
    FractionProject back;
    ASSERT_EQ(ReadProject(file, back).kind, ProjectRead::Read);
    ExpectSame(back, p);
}

TEST_F(FractoHome, OutsideFilesAreWrittenOnlyWhereAllowedAndOnlyToRegularFiles) {
    FractionProject p = Project(kMultiFractions);
    const std::string asked = (home / "asked.txt").string(), refused = (home / "refused.txt").string();
    std::filesystem::create_directory(home / "folder");
    // The link points to a file that does not exist. Opening it for writing would create
    // target.txt, which the check near the end of this test rules out.
    std::filesystem::create_symlink(home / "target.txt", home / "link.txt");
    // Old content makes it visible if the file is written in spite of the callback's answer.
    Write("refused.txt", "old\r\n");
    p.project.Add(Task({"1/2"}, "", asked));
    p.project.Add(Task({"1/3"}, "", refused));
    p.project.Add(Task({"1/4"}, "", (home / "folder").string()));
    p.project.Add(Task({"1/5"}, "", (home / "link.txt").string()));
    // A task without an outside file is neither written nor listed as refused or failed.
    p.project.Add(Task({"1/6"}, "", ""));
    p.names = {"a", "b", "c", "d", "e"};
    // The callback turns down one path only. The folder and the link are allowed by it and must be
    // stopped by the writer's own check for regular files.
    const ProjectWrite w = WriteProject(home / "m.tsc", p, [&](const std::string& path) { return path != refused; });
    ASSERT_TRUE(w.written);
    EXPECT_EQ(Read(asked), "1/2\r\n");
    EXPECT_EQ(Read(refused), "old\r\n");
    // Files that the writer itself rejects are listed in task order. refused.txt is absent because
    // the caller had already said no to it.
    EXPECT_EQ(w.refusedTaskFiles, (std::vector<std::string>{(home / "folder").string(), (home / "link.txt").string()}));
    EXPECT_FALSE(std::filesystem::exists(home / "target.txt"));
    EXPECT_TRUE(w.failedTaskFiles.empty());
}

TEST_F(FractoHome, TheReaderTellsWhichLineBreaksTheFormat) {
    const std::string head = "Tallix Script Settings\r\nFraction Savers\r\n";
    // The two heading lines must match exactly, down to a trailing blank, and each has its own
    // result. A misspelt key or an incomplete block is Damaged. A version is compared by value, so
    // 1.0 passes as 1 while 2 is WrongVersion.
    const std::vector<std::pair<std::string, ProjectRead::Kind>> cases = {
        {"Tallix Script Settings \r\nFraction Savers\r\nVersion=1\r\n", ProjectRead::NotSettings},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\n", ProjectRead::NotFractions},
        {head + "Versio=1\r\n", ProjectRead::Damaged},
        {head + "Version=2\r\nType=SingleFile\r\nCount=0\r\n", ProjectRead::WrongVersion},
        {head + "Version=1.0\r\nType=SingleFile\r\nCount=0\r\n", ProjectRead::Read},
        {head + "Version=1\r\nKind=SingleFile\r\n", ProjectRead::Damaged},
        {head + "Version=1\r\nType=SingleFile\r\nNumber=1\r\n", ProjectRead::Damaged},
        {head + "Version=1\r\nType=SingleFile\r\nCount=1\r\n", ProjectRead::Damaged},
        {head + "Version=1\r\nType=SingleFile\r\nCount=1\r\n/Fractions a\r\n\\Fraction\r\nResult=\r\n", ProjectRead::Damaged},
        {head + "Version=1\r\nType=SingleFile\r\nCount=1\r\n/Fraction a\r\n1/2\r\n", ProjectRead::Damaged},
        {head + "Version=1\r\nType=SingleFile\r\nCount=1\r\n/Fraction a\r\n\\Fraction\r\nResul=\r\n", ProjectRead::Damaged},
        {head + "Version=1\r\nType=MultiFractions\r\nCount=1\r\n/Fraction a\r\nResult=\r\n", ProjectRead::Damaged},
        {head + "Version=1\r\nType=MultiFractions\r\nCount=1\r\n/Fraction a\r\nLoadFile=\r\nResult=\r\n", ProjectRead::Damaged},
        {"", ProjectRead::NotSettings},
    };
    for (const auto& [bytes, kind] : cases) {
        FractionProject p;
        EXPECT_EQ(ReadProject(Write("f.tsc", bytes), p).kind, kind) << bytes;
    }
    FractionProject p;
    // A file that cannot be opened is told apart from an empty one, which is NotSettings in the
    // table above.
    EXPECT_EQ(ReadProject(home / "missing.tsc", p).kind, ProjectRead::Unreadable);
}

TEST_F(FractoHome, TheReaderKeepsBlankNamesEarlyEndsAndUnreadableOutsideFiles) {
    const std::string head = "Tallix Script Settings\nFraction Savers\nVersion=1\n";
    FractionProject p;
    // Exactly one blank after /Fraction is the separator, so a second one belongs to the name, and
    // a bare /Fraction gives an empty name. Result= likewise ends at its first =, which keeps the
    // one in "1/2=x".
    ASSERT_EQ(ReadProject(Write("a.tsc", head + "Type=SingleFile\nCount=2\n/Fraction  two  blanks\n1/2\n\\Fraction\n"
                                                "Result=1/2=x\n/Fraction\n\\Fraction\nResult=\n"), p).kind,
              ProjectRead::Read);
    EXPECT_EQ(p.names, (std::vector<std::string>{" two  blanks", ""}));
    EXPECT_EQ(p.project.Item(1)->Result(), "1/2=x");
    EXPECT_EQ(p.project.Item(2)->Count(), 0u);

    const std::string missing = (home / "gone.txt").string();
    // A missing outside file does not fail the project. It is listed with its reason, and the task
    // keeps its path and the result stored in the project file.
    const ProjectRead r = ReadProject(
        Write("b.tsc", head + "Type=MultiFractions\nCount=1\n/Fraction x\nLoadFile=" + missing + "\nResult=3/4\n\\Fraction\n"), p);
    EXPECT_EQ(r.kind, ProjectRead::Read);
    EXPECT_EQ(r.unreadableTaskFiles, (std::vector<RefusedFile>{{missing, platform::FileRefusal::Missing}}));
    EXPECT_EQ(p.project.Item(1)->FractionFile(), missing);
    EXPECT_EQ(p.project.Item(1)->Result(), "3/4");

    // An unknown type and the start-up project: header lines only.
    ASSERT_EQ(ReadProject(Write("c.tsc", head + "Type=Other\nCount=1\n/Fraction x\n"), p).kind, ProjectRead::Read);
    // The block in this file is never closed, which a SingleFile project would report as Damaged.
    // With an unknown type it does not stop the reading.
    EXPECT_EQ(p.names.size(), 1u);
    // A project nobody filled in has an empty type and no tasks, and still gets all five header
    // lines.
    EXPECT_EQ(ProjectText(FractionProject{}),
              "Tallix Script Settings\r\nFraction Savers\r\nVersion=1\r\nType=\r\nCount=0\r\n");
}

TEST_F(FractoHome, ACountThatIsNoWholeNumberOfTheBlocksIsRefusedAtItsLine) {
    const std::string head = "Tallix Script Settings\nFraction Savers\nVersion=1\nType=SingleFile\n";
    const std::string block = "/Fraction a\n1/2\n\\Fraction\nResult=\n";
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"Count=-5\n" + block + block, 5},
        {"Count=1.5\n" + block + block, 5},
        {"Count=x\n" + block, 5},
        {"Count=1\n" + block + block, 10},  // a block past the count
        {"Count=3\n" + block + block, 14},  // the file ends before the third
        {"Count=99999999999\n" + block, 5},
    };
    for (const auto& [tail, line] : cases) {
        FractionProject p;
        const ProjectRead r = ReadProject(Write("c.tsc", head + tail), p);
        EXPECT_EQ(r.kind, ProjectRead::Damaged) << tail;
        EXPECT_EQ(r.line, line) << tail;
    }
    FractionProject p;
    // Blank lines after the last block are no surplus block and are accepted.
    EXPECT_EQ(ReadProject(Write("c.tsc", head + "Count=2\n" + block + block + "\n\n"), p).kind, ProjectRead::Read);
}

// A task file or project that is a FIFO, a device, a folder or larger than its bound is refused
// with its reason, without blocking or reading on, and a save leaves it as it was.
TEST_F(FractoHome, NamedFilesAreReadOnlyWhenRegularAndWithinTheirBound) {
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a
    // reader without the check for regular files would hang here instead of failing.
    test_support::TimeLimit limit;
    ASSERT_EQ(::mkfifo((home / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(home / "folder");
    Write("large.txt", "1/2\n");
    // Growing the file by its size alone puts it one byte over the bound without building the
    // content in memory.
    std::filesystem::resize_file(home / "large.txt", kTaskFileLimit + 1);
    const std::vector<std::pair<std::string, platform::FileRefusal>> cases = {
        {(home / "fifo").string(), platform::FileRefusal::NotRegular},
        {"/dev/zero", platform::FileRefusal::NotRegular},
        {(home / "folder").string(), platform::FileRefusal::NotRegular},
        {(home / "large.txt").string(), platform::FileRefusal::TooLarge},
    };
    // One project names all the refused files, and the expected list is built in the same order
    // because the reader reports them in the order of their blocks.
    std::string blocks;
    std::vector<RefusedFile> refused;
    for (const auto& [path, why] : cases) {
        blocks += "/Fraction t\nLoadFile=" + path + "\nResult=\n\\Fraction\n";
        refused.push_back({path, why});
    }
    FractionProject p;
    const auto file = Write("n.tsc", "Tallix Script Settings\nFraction Savers\nVersion=1\nType=MultiFractions\nCount=" +
                                         std::to_string(cases.size()) + "\n" + blocks);
    const ProjectRead r = ReadProject(file, p);
    ASSERT_EQ(r.kind, ProjectRead::Read);
    EXPECT_EQ(r.unreadableTaskFiles, refused);
    // The callback allows every path, so only the writer's own checks keep these files from being
    // overwritten. The size and type checks below show that the oversized file was not replaced by
    // a task whose items were never read.
    ASSERT_TRUE(WriteProject(file, p, kAnyFile).written);
    EXPECT_EQ(std::filesystem::file_size(home / "large.txt"), kTaskFileLimit + 1);
    EXPECT_TRUE(std::filesystem::is_fifo(home / "fifo"));

    for (const auto& [path, why] : cases) {
        FractionItem t;
        platform::FileRefusal got{};
        EXPECT_FALSE(ReadTaskFile(path, t, &got));
        EXPECT_EQ(got, why) << path;
        if (why == platform::FileRefusal::TooLarge) continue;  // within a project's own bound
        FractionProject q;
        const ProjectRead pr = ReadProject(path, q);
        EXPECT_EQ(pr.kind, ProjectRead::Unreadable) << path;
        EXPECT_EQ(pr.why, why) << path;
    }
}

// The bounds: a project of 64 MiB and a task file of 16 MiB are read, one byte more is refused
// for its size before anything is read.
TEST_F(FractoHome, FilesOfExactlyTheirBoundAreRead) {
    // The bounds are written out here, 67108864 and 16777216 bytes, and not taken from the
    // reader's constants, so a change of a bound there fails this test.
    constexpr std::size_t kProjectBound = std::size_t{64} << 20, kTaskBound = std::size_t{16} << 20;
    const std::string project = "Tallix Script Settings\nFraction Savers\nVersion=1\nType=MultiFractions\nCount=0\n";
    for (const std::size_t size : {kProjectBound - 1, kProjectBound, kProjectBound + 1}) {
        // One long last line makes up the size.
        const auto file = Write("bound.tsc", project + std::string(size - project.size(), 'x'));
        ASSERT_EQ(std::filesystem::file_size(file), size);
        FractionProject p;
        const ProjectRead r = ReadProject(file, p);
        // Only the refusal for size is tested, at one byte below, at and above the bound. How the
        // reader judges the long line of x after Count=0 is left open, as long as it is not
        // Unreadable.
        EXPECT_EQ(r.kind == ProjectRead::Unreadable, size > kProjectBound) << size;
        EXPECT_EQ(r.why == platform::FileRefusal::TooLarge, size > kProjectBound) << size;
        // Each file is removed at once so that several of about 64 MiB do not pile up in the
        // temporary folder.
        std::filesystem::remove(file);
    }
    for (const std::size_t size : {kTaskBound - 1, kTaskBound, kTaskBound + 1}) {
        // The first line "1/2\n" is four bytes long, and the filler makes up the rest of the size.
        const auto file = Write("bound.txt", "1/2\n" + std::string(size - 4, 'x'));
        ASSERT_EQ(std::filesystem::file_size(file), size);
        FractionItem t;
        platform::FileRefusal why{};
        ReadTaskFile(file, t, &why);
        EXPECT_EQ(why == platform::FileRefusal::TooLarge, size > kTaskBound) << size;
        std::filesystem::remove(file);
    }
}

TEST_F(FractoHome, TaskFilesHoldOneItemPerLine) {
    FractionItem t;
    // The three lines end in \r\n, in \n and in a lone \r at the end of the file. None of these
    // may remain in an item, and writing gives every line \r\n.
    ASSERT_TRUE(ReadTaskFile(Write("t.txt", "1/2\r\n+\n3/4\r"), t));
    EXPECT_EQ(t.Items(), (std::vector<std::string>{"1/2", "+", "3/4"}));
    ASSERT_TRUE(WriteTaskFile(home / "u.txt", t));
    EXPECT_EQ(Read(home / "u.txt"), "1/2\r\n+\r\n3/4\r\n");
    // A task without items gives a file of no bytes, not a single blank line.
    FractionItem empty;
    ASSERT_TRUE(WriteTaskFile(home / "e.txt", empty));
    EXPECT_EQ(Read(home / "e.txt"), "");
    EXPECT_FALSE(ReadTaskFile(home / "none.txt", empty));
}

TEST_F(FractoHome, TheModelsListsAreNumberedFromOne) {
    FractionItem t;
    t.Add("a");
    t.Add("");
    t.Add("c");
    // Reading outside 1 to 3 gives an empty text, and setting item 9 changes nothing and does not
    // lengthen the list.
    EXPECT_EQ(t.ItemFraction(0), "");
    EXPECT_EQ(t.ItemFraction(4), "");
    t.ItemFraction(9, "x");
    // This has to come before Refresh, which drops empty items. After it the blank second item
    // would be gone and position 2 would hold "c".
    t.NewValue("b", 2);
    t.Refresh();
    EXPECT_EQ(t.Items(), (std::vector<std::string>{"a", "b", "c"}));
    // Setting an item to an empty text and refreshing is how it is deleted, and the items after it
    // move up.
    t.ItemFraction(2, "");
    t.Refresh();
    EXPECT_EQ(t.Items(), (std::vector<std::string>{"a", "c"}));
    FractionsCollection c;
    c.Add(std::make_shared<FractionItem>());
    EXPECT_EQ(c.Item(0), nullptr);
    EXPECT_EQ(c.Item(2), nullptr);
    auto other = std::make_shared<FractionItem>();
    // NewValue replaces the entry at position 1. The next call aims one past the end and is
    // ignored, so the count stays 1.
    c.NewValue(other, 1);
    c.NewValue(std::make_shared<FractionItem>(), 2);
    EXPECT_EQ(c.Item(1), other);
    EXPECT_EQ(c.Count(), 1u);
}
