// The number list's commands on the model: each case starts from a list file, runs commands
// with the user's answers, and checks the tree, the written file and the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "NumListSupport.h"

namespace tallixp::testing {
namespace {

using Keys_ = std::vector<std::string>;
// In an XML list a key is the path of names from this root, joined by backslashes, as in R +
// "\\Constants\\Pi". Entries of a plain list have their bare name as key.
const std::string R = NumListModel::kRootKey;

// The tabs, the line ends and the missing line end after the last tag are those of a saved list,
// because cases that change nothing compare the written file with this text byte for byte.
const std::string kXml =
    "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"c\">\r\n"
    "\t<folder id=\"Constants\">\r\n\t\t<number id=\"Pi\" text=\"3.14\"/>\r\n\t</folder>\r\n"
    "\t<number id=\"e\" text=\"2.72\"/>\r\n</numbers>";

// One row of the table: the file to load, the commands to run on it, and the three outcomes that
// are compared afterwards.
struct CommandCase {
    const char* name;
    const char* file;
    std::string content;
    // The second argument is the fixture's own display; AddNumber takes the value of a new number
    // from it.
    std::function<void(NumListModel&, tallixp::DisplayString& display)> run;
    Keys_ keys;           // the tree below the root afterwards
    std::string written;  // the file after ExecSave
    Keys_ shown;          // the messages shown
};

class NumListCommands : public NumListTest, public ::testing::WithParamInterface<CommandCase> {};

// The tree is compared before the save and the messages after it, so a message raised by saving
// would also show. Each row must leave the list marked as changed, even one whose commands are all
// refused.
TEST_P(NumListCommands, RunsOnTheModel) {
    const CommandCase& c = GetParam();
    Write(c.file, c.content);
    Load(c.file);
    c.run(*list_, display_);
    EXPECT_EQ(Keys(), c.keys);
    EXPECT_TRUE(list_->Changed());
    ASSERT_TRUE(list_->ExecSave());
    // The name is asked from the list, since a command can change it: list.num becomes list.xml
    // with its first folder. FileName() is a full path, so the folder and one separator are cut
    // off.
    EXPECT_EQ(Bytes(list_->FileName().substr(folder_.string().size() + 1)), c.written);
    EXPECT_EQ(Shown(), c.shown);
}

// The body brings its own tabs and line ends. Nothing follows the closing tag, as in kXml, because
// the result is compared byte for byte.
std::string Xml(const std::string& body) {
    return "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"c\">\r\n" + body + "</numbers>";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NumListCommands,
    ::testing::Values(
        CommandCase{"AddToPlain", "l.num", "a 1\r\n",
                    [](NumListModel& l, tallixp::DisplayString& d) {
                        d = "42";
                        l.AddNumber("b");
                        l.AddNumber("");  // cancelled
                    },
                    {"a", "b"}, "a 1\r\nb 42\r\n", {}},
        CommandCase{"AddIntoTheFolderOfTheSelectedNumber", "c.xml", kXml,
                    [](NumListModel& l, tallixp::DisplayString& d) {
                        d = "1.41";
                        // The selected item is a number, so the new one goes into the folder that
                        // holds it, behind Pi, and not below Pi itself.
                        l.NodeClick(R + "\\Constants\\Pi");
                        l.AddNumber("Sqrt2");
                    },
                    {R + "\\Constants", R + "\\Constants\\Pi", R + "\\Constants\\Sqrt2", R + "\\e"},
                    Xml("\t<folder id=\"Constants\">\r\n\t\t<number id=\"Pi\" text=\"3.14\"/>\r\n"
                        "\t\t<number id=\"Sqrt2\" text=\"1.41\"/>\r\n\t</folder>\r\n\t<number id=\"e\" text=\"2.72\"/>\r\n"),
                    {}},
        CommandCase{"AddWithoutSelectionGoesToTheRoot", "c.xml", kXml,
                    [](NumListModel& l, tallixp::DisplayString&) { l.AddFolder("New"); },
                    {R + "\\Constants", R + "\\Constants\\Pi", R + "\\e", R + "\\New"},
                    Xml("\t<folder id=\"Constants\">\r\n\t\t<number id=\"Pi\" text=\"3.14\"/>\r\n\t</folder>\r\n"
                        "\t<number id=\"e\" text=\"2.72\"/>\r\n\t<folder id=\"New\"/>\r\n"),
                    {}},
        CommandCase{"ANameThatExistsIsRefused", "c.xml", kXml,
                    [](NumListModel& l, tallixp::DisplayString&) {
                        // With e selected, both names are looked up under the root. Numbers and
                        // folders share one set of names there: a number may not be called like
                        // the folder "Constants", nor a folder like the number "e".
                        l.NodeClick(R + "\\e");
                        l.AddNumber("Constants");
                        l.AddFolder("e");
                    },
                    {R + "\\Constants", R + "\\Constants\\Pi", R + "\\e"}, kXml, {"flNameExists", "flNameExists"}},
        CommandCase{"ANameThatExistsInAPlainListIsRefused", "l.num", "a 1\r\n",
                    [](NumListModel& l, tallixp::DisplayString&) {
                        l.AddNumber("a");
                        // In a plain line the first blank ends the key, so "two words" would be
                        // read back as the key "two" with the value "words".
                        l.AddNumber("two words");
                        // This is the key of the root node, which counts as taken although no
                        // entry of the file has it.
                        l.AddNumber("numbers::_main");
                    },
                    {"a"}, "a 1\r\n", {"flNameExists", "flBadName", "flNameExists"}},
        CommandCase{"DeleteAPlainEntry", "l.num", "a 1\r\nb 2\r\nc 3\r\n",
                    [](NumListModel& l, tallixp::DisplayString&) {
                        l.NodeClick("b");
                        // The argument is the user's answer to the question whether to delete.
                        EXPECT_FALSE(l.DeleteNumber(false));
                        EXPECT_FALSE(l.Changed());  // answered No: nothing at all
                        EXPECT_TRUE(l.DeleteNumber(true));
                    },
                    {"a", "c"}, "a 1\r\nc 3\r\n", {}},
        CommandCase{"DeleteAFolderWithItsNumbers", "c.xml", kXml,
                    [](NumListModel& l, tallixp::DisplayString&) {
                        // One deletion takes the folder and Pi below it; only e is left in the
                        // tree and in the file.
                        l.NodeClick(R + "\\Constants");
                        l.DeleteNumber(true);
                    },
                    {R + "\\e"}, Xml("\t<number id=\"e\" text=\"2.72\"/>\r\n"), {}},
        CommandCase{"DeletingTheRootIsRefused", "c.xml", kXml,
                    [](NumListModel& l, tallixp::DisplayString&) {
                        l.NodeClick(R);
                        EXPECT_FALSE(l.CanDelete());
                        EXPECT_FALSE(l.DeleteNumber(true));
                        // A refused deletion changes nothing, but the runner expects a changed
                        // list, so the case sets the mark itself.
                        l.Changed(true);
                    },
                    {R + "\\Constants", R + "\\Constants\\Pi", R + "\\e"}, kXml, {"flDelRoot"}},
        CommandCase{"RenameAFolderMovesWhatIsBelowIt", "c.xml", kXml,
                    [](NumListModel& l, tallixp::DisplayString&) {
                        l.NodeClick(R + "\\Constants");
                        // The keys below a folder contain its name, so renaming must rewrite them
                        // too: Pi moves from "\\Constants\\Pi" to "\\Consts\\Pi", and the
                        // selection follows the folder to its new key.
                        l.RenameItem("Consts");
                        EXPECT_EQ(l.SelectedKey(), R + "\\Consts");
                        EXPECT_EQ(l.Tree().Node(R + "\\Consts")->text, "Consts");
                        l.NodeClick(R + "\\Consts\\Pi");
                        l.EditValue("3.14159");  // resolves through the new name
                    },
                    {R + "\\Consts", R + "\\Consts\\Pi", R + "\\e"},
                    Xml("\t<folder id=\"Consts\">\r\n\t\t<number id=\"Pi\" text=\"3.14159\"/>\r\n\t</folder>\r\n"
                        "\t<number id=\"e\" text=\"2.72\"/>\r\n"),
                    {}},
        CommandCase{"RenameRefusesANameThatExists", "c.xml", kXml,
                    [](NumListModel& l, tallixp::DisplayString&) {
                        // The number e cannot take the name of the folder beside it, which gives
                        // the one message expected. The attempt on the root further down is
                        // ignored without a message.
                        l.NodeClick(R + "\\e");
                        l.RenameItem("Constants");
                        l.NodeClick(R);
                        l.RenameItem("x");  // the root keeps its name
                    },
                    {R + "\\Constants", R + "\\Constants\\Pi", R + "\\e"}, kXml, {"flNameExists"}},
        CommandCase{"RenameAPlainEntryReachesTheFile", "l.num", "a 1\r\nb 2\r\n",
                    [](NumListModel& l, tallixp::DisplayString&) {
                        l.NodeClick("a");
                        // The refused name leaves the selection on "a", so the next rename needs
                        // no new click. The entry keeps its first place under the new key "z".
                        l.RenameItem("b");
                        l.RenameItem("z");
                        l.NodeClick("z");
                        EXPECT_EQ(l.Value(), "1");
                    },
                    {"z", "b"}, "z 1\r\nb 2\r\n", {"flNameExists"}},
        CommandCase{"EditAndStoreChangeNumbersOnly", "c.xml", kXml,
                    [](NumListModel& l, tallixp::DisplayString& d) {
                        l.NodeClick(R + "\\Constants");
                        l.EditValue("9");  // a folder has no value
                        l.NodeClick(R + "\\e");
                        l.EditValue("");
                        // StoreDisplayValue puts the display's text into the selected number, here
                        // over the empty value set just before.
                        d = "2.718";
                        l.StoreDisplayValue();
                        EXPECT_EQ(l.Value(), "2.718");
                    },
                    {R + "\\Constants", R + "\\Constants\\Pi", R + "\\e"},
                    Xml("\t<folder id=\"Constants\">\r\n\t\t<number id=\"Pi\" text=\"3.14\"/>\r\n\t</folder>\r\n"
                        "\t<number id=\"e\" text=\"2.718\"/>\r\n"),
                    {}},
        CommandCase{"EditAPlainEntry", "l.tsc", TscText({"a 1", "b 2"}),
                    [](NumListModel& l, tallixp::DisplayString&) {
                        // The changed value must come back inside the container, with its head and
                        // closing line around the entries.
                        l.NodeClick("b");
                        l.EditValue("7");
                    },
                    {"a", "b"}, TscText({"a 1", "b 7"}), {}},
        CommandCase{"TheFirstFolderMakesAnXmlList", "list.num", "a 1\r\nb 2\r\n",
                    [](NumListModel& l, tallixp::DisplayString&) {
                        l.NodeClick("b");
                        // A plain file cannot hold folders, so the list turns into XML. The
                        // entries get keys below the root, which moves the selection from "b" to R
                        // + "\\b", and the id "list" is the file's name without its ending.
                        l.AddFolder("F");
                        EXPECT_TRUE(l.XmlMode());
                        EXPECT_EQ(l.SelectedKey(), R + "\\b");
                        l.AddNumber("c");  // beside the selected number, under the root
                    },
                    {R + "\\a", R + "\\b", R + "\\F", R + "\\c"},
                    "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"list\">\r\n"
                    "\t<number id=\"a\" text=\"1\"/>\r\n\t<number id=\"b\" text=\"2\"/>\r\n\t<folder id=\"F\"/>\r\n"
                    "\t<number id=\"c\" text=\"0\"/>\r\n</numbers>",
                    {}},
        CommandCase{"NumbersAddedToANewXmlListAreSaved", "new.xml", "",
                    [](NumListModel& l, tallixp::DisplayString& d) {
                        // An empty .xml file loads as a new list, not as a damaged one; the id
                        // "new" is taken from the file's name.
                        d = "5";
                        l.AddNumber("five");
                    },
                    {R + "\\five"},
                    "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"new\">\r\n"
                    "\t<number id=\"five\" text=\"5\"/>\r\n</numbers>",
                    {}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The switch to XML changes the list's name at once and raises one event, but it touches no file.
// The later save writes list.xml and leaves list.num as it was.
TEST_F(NumListTest, TheFirstFolderLeavesThePlainFileAndRenamesTheList) {
    Write("list.num", "a 1\r\n");
    Load("list.num");
    list_->AddFolder("F");
    EXPECT_EQ(list_->FileName(), Path("list.xml"));
    EXPECT_EQ(events_, (Keys_{"FileNameChanged"}));
    EXPECT_FALSE(fs::exists(folder_ / "list.xml"));  // written at the next write
    ASSERT_TRUE(list_->ExecSave());
    EXPECT_EQ(Bytes("list.num"), "a 1\r\n");
    list_->NodeClick(R + "\\a");
    EXPECT_EQ(list_->Value(), "1");
}

// The caption holds the length of the value as text: "0" before the first click, then "4" for
// "3.14". After loading, the root already has the open picture. Expanding a number changes
// nothing, as only folders have two pictures.
TEST_F(NumListTest, NodeClicksSetTheValueAndItsLength) {
    Write("c.xml", kXml);
    Load("c.xml");
    EXPECT_EQ(list_->SizeCaption(), "0");
    list_->NodeClick(R + "\\Constants\\Pi");
    EXPECT_EQ(list_->Value(), "3.14");
    EXPECT_EQ(list_->SizeCaption(), "4");
    list_->NodeClick(R + "\\Constants");  // a folder keeps the value
    EXPECT_EQ(list_->Value(), "3.14");
    // Expanding and collapsing a folder swaps its picture.
    EXPECT_EQ(list_->Tree().Node(R)->image, NumListModel::kOpenFolderImage);
    list_->Expand(R + "\\Constants");
    EXPECT_EQ(list_->Tree().Node(R + "\\Constants")->image, NumListModel::kOpenFolderImage);
    list_->Collapse(R + "\\Constants");
    EXPECT_EQ(list_->Tree().Node(R + "\\Constants")->image, NumListModel::kClosedFolderImage);
    list_->Expand(R + "\\e");
    EXPECT_EQ(list_->Tree().Node(R + "\\e")->image, NumListModel::kNumberImage);
}

// "0" is the file name of a list that has not been loaded. In that state adding and saving do
// nothing: no node, no changed mark and no event.
TEST_F(NumListTest, NothingHappensBeforeTheFirstLoad) {
    EXPECT_EQ(list_->FileName(), "0");
    EXPECT_EQ(list_->Tree().Count(), 0u);
    list_->AddNumber("a");
    list_->AddFolder("f");
    EXPECT_FALSE(list_->ExecSave());
    EXPECT_FALSE(list_->ExecOK());
    EXPECT_EQ(list_->Tree().Count(), 0u);
    EXPECT_FALSE(list_->Changed());
    EXPECT_TRUE(events_.empty());
}

// An unchanged plain list hands its value over without being written. A changed one is written,
// and the pending startup is ended between the two CommitDone events. The XML list is written even
// without a change.
TEST_F(NumListTest, CommitInOpenModeHandsTheValueOverAndWrites) {
    struct Case {
        const char* file;
        std::string content;
        bool changed, pending;
        Keys_ events;
        bool written;
    } cases[] = {
        {"c.num", "a 1\r\n", false, false, {"CommitDone", "CommitDone"}, false},
        {"c.num", "a 1\r\n", true, true, {"CommitDone", "StartupDone", "CommitDone"}, true},
        {"c.xml", kXml, false, false, {"CommitDone", "CommitDone"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.content);
        Load(c.file);
        list_->NodeClick(list_->XmlMode() ? R + "\\e" : std::string("a"));
        fs::remove(folder_ / c.file);  // shows whether the commit writes
        list_->Changed(c.changed);
        // Loading, clicking and setting the mark may raise events of their own, so only those of
        // the commit are kept for the comparison.
        events_.clear();
        openMode_ = true;
        pending_ = c.pending;
        // A value that differs from both expected ones shows that the commit itself filled the
        // display.
        display_ = "0";
        EXPECT_TRUE(list_->ExecOK());
        EXPECT_EQ(display_, list_->XmlMode() ? "2.72" : "1");
        EXPECT_EQ(events_, c.events);
        EXPECT_FALSE(openMode_);
        EXPECT_FALSE(pending_);
        EXPECT_EQ(fs::exists(folder_ / c.file), c.written);
    }
}

// With both switches on, each added number is in the file at once and no event is raised. With
// memListUpdate_ off again, "y" stays in the list only and the file keeps its old text.
TEST_F(NumListTest, AMemoryListWritesEveryChangeSilently) {
    Write("m.num", "");
    Load("m.num");
    list_->IsNumList(true);
    memListUpdate_ = true;
    display_ = "3";
    list_->AddNumber("x");
    EXPECT_EQ(Bytes("m.num"), "x 3\r\n");
    list_->AddNumber("");  // a cancelled prompt still runs the closing step
    EXPECT_TRUE(events_.empty());
    memListUpdate_ = false;
    list_->AddNumber("y");
    EXPECT_EQ(Bytes("m.num"), "x 3\r\n");
}

TEST_F(NumListTest, AFailedSaveIsReportedAndRaisesNoCommitDone) {
    for (const char* name : {"s.num", "s.xml"}) {
        SCOPED_TRACE(name);
        fs::create_directories(folder_ / "sub");
        // The name is set directly, without a file of that name, so the list starts empty and its
        // first save would have to create the file.
        list_->FileName((folder_ / "sub" / name).string());
        list_->AddNumber("a");
        // The folder of the list is gone, and a file stands in its place.
        fs::remove_all(folder_ / "sub");
        // With a plain file called "sub" in the way, the path of the list can be neither opened
        // nor created, so the write is bound to fail.
        Write("sub", "not a folder");
        messages_.Clear();
        events_.clear();
        EXPECT_FALSE(list_->ExecSave());
        EXPECT_FALSE(list_->ExecOK());
        EXPECT_TRUE(events_.empty());
        EXPECT_FALSE(messages_.Messages().empty());
        EXPECT_EQ(Bytes("sub"), "not a folder");
        // The file must go, or create_directories would fail on it in the next round.
        fs::remove(folder_ / "sub");
    }
}

// The number element is never closed, so the text is not well-formed. Such a list takes no
// additions, and saving, committing and cleaning all return false and leave the file's bytes as
// they were.
TEST_F(NumListTest, AMalformedXmlListIsReportedAndNeverOverwritten) {
    const std::string bad = "<numbers><number id=\"a\" text=\"1\"></numbers>";
    Write("bad.xml", bad);
    Load("bad.xml");
    EXPECT_TRUE(list_->Damaged());
    EXPECT_EQ(Shown(), (Keys_{"xmlListDamaged"}));
    EXPECT_EQ(Keys(), Keys_{});
    list_->AddNumber("b");
    list_->AddFolder("f");
    EXPECT_FALSE(list_->ExecSave());
    EXPECT_FALSE(list_->ExecOK());
    EXPECT_FALSE(list_->CleanList());
    EXPECT_EQ(Bytes("bad.xml"), bad);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "CommitDone"), 0);
}

TEST_F(NumListTest, CleanListEmptiesTheListAndItsFile) {
    Write("c.tsc", TscText({"a 1"}));
    Load("c.tsc");
    // CleanList returns false here although it did its work, so the result does not tell success
    // from refusal; the file does. It is empty at once, the tree keeps only its root, and the next
    // save writes a container without entries.
    EXPECT_FALSE(list_->CleanList());
    EXPECT_EQ(Bytes("c.tsc"), "");
    EXPECT_EQ(list_->Tree().Count(), 1u);
    ASSERT_TRUE(list_->ExecSave());
    EXPECT_EQ(Bytes("c.tsc"), TscText({}));
}

// The second load must drop both the entries and the file name of the first, or the commit would
// write "a 1" or go to a.num.
TEST_F(NumListTest, LoadingAnotherListReplacesTheFirst) {
    Write("a.num", "a 1\r\n");
    Write("b.num", "b 2\r\n");
    Load("a.num");
    Load("b.num");
    EXPECT_EQ(Keys(), (Keys_{"b"}));
    list_->Changed(true);
    ASSERT_TRUE(list_->ExecOK());
    EXPECT_EQ(Bytes("b.num"), "b 2\r\n");
}

// The maximum scroll position is the length less 48: 60 characters give 12, and 48 or fewer give
// 0, where the whole value shows whatever the position. For 40000 characters it would be 39952 but
// is capped at 32767. At that capped end the view sets keep and gives no text.
TEST(NumListValueBox, ShowsFortyEightCharactersFromTheScrollPosition) {
    const std::string sixty = "123456789012345678901234567890123456789012345678901234567890";
    const std::string huge(40000, '7');
    struct Case {
        std::string value;
        int position;
        std::string text;
        int maximum;
        bool keep;
    } cases[] = {
        {"3.14", 0, "3.14", 0, false},
        {std::string(48, '1'), 3, std::string(48, '1'), 0, false},
        {sixty, 5, sixty.substr(5, 48), 12, false},
        {sixty, 12, sixty.substr(12, 48), 12, false},
        {huge, 100, huge.substr(100, 48), 32767, false},
        {huge, 32767, "", 32767, true},
    };
    for (const auto& c : cases) {
        const auto view = NumListModel::ValueBox(c.value, c.position);
        EXPECT_EQ(view.text, c.text);
        EXPECT_EQ(view.maximum, c.maximum);
        EXPECT_EQ(view.keep, c.keep);
    }
    // Characters are counted, not bytes: the two Cyrillic letters take two bytes each in UTF-8, so
    // the text has five bytes but three characters.
    EXPECT_EQ(NumListModel::CharCount("Пи1"), 3u);
}

}  // namespace
}  // namespace tallixp::testing
