// Number-list files as the number list reads and writes them: the three forms, repeated keys,
// the header messages of damaged copies, the folder of the last read, and byte-exact round trips.
#include <gtest/gtest.h>

#include <cstdio>

#include "NumListSupport.h"
#include "commonkit/numlists/NumberListFormat.h"
#include "tallixp/numlist/NumberFileDialogTexts.h"
#include "support/SpecialFiles.h"

namespace tallixp::testing {
namespace {

namespace numberlist = commonkit::numberlist;

using Keys_ = std::vector<std::string>;

TEST_F(NumListTest, TheLastThreeLettersChooseTheForm) {
    struct Case {
        const char* name;
        numberlist::Form form;
    } cases[] = {{"a.num", numberlist::Form::Plain}, {"a.NUM", numberlist::Form::Plain},
                 {"a.Txt", numberlist::Form::Plain}, {"nodot", numberlist::Form::Plain},
                 {"a.TSC", numberlist::Form::Container}, {"a.tsc", numberlist::Form::Container},
                 {"a.XML", numberlist::Form::Xml},    {"ab", numberlist::Form::Plain}};
    for (const auto& c : cases) EXPECT_EQ(numberlist::FormOf(c.name), c.form) << c.name;
}

TEST_F(NumListTest, EntryLinesSplitAtTheFirstBlank) {
    Write("e.num", "Pi   3.14159  \r\nBig 1.60693804425899E+60\nTotal\r\n\r\nx\t1 2\r");
    Load("e.num");
    EXPECT_EQ(Keys(), (Keys_{"Pi", "Big", "Total", "x\t1"}));
    EXPECT_EQ(list_->Entries().CaptionFromKey("Pi"), "3.14159");
    EXPECT_EQ(list_->Entries().CaptionFromKey("Big"), "1.60693804425899E+60");
    EXPECT_EQ(list_->Entries().CaptionFromKey("Total"), "");
    EXPECT_EQ(list_->Entries().CaptionFromKey("x\t1"), "2");
    EXPECT_TRUE(messages_.Messages().empty());
    // RULED: the value after the first blank is the rest of the line ("2 71"), but a value that
    // is no number is refused rather than listed (see NoNumberIsListed).
    EXPECT_EQ(numberlist::SplitEntryLine("E 2 71").value, "2 71");
}

// Which values a list takes: plain digits are read as they stand, everything else by the full
// reading (sign, comma as the point, exponent form).
TEST_F(NumListTest, ValuesThatAreNumbers) {
    struct Case {
        const char* value;
        bool number;
    } cases[] = {{"", true},      {"5", true},     {"-5", true},     {"5.", true},     {".5", true},
                 {"-.5", true},   {"+5", true},    {"1,5", true},    {"1E+5", true},   {"2e-3", true},
                 {"-", false},    {".", false},    {"-.", false},    {"1.2.3", false}, {"--5", false},
                 {"5-", false},   {"12a", false},  {"1 2", false},   {"1E", false},    {"0x1", false}};
    for (const auto& c : cases) EXPECT_EQ(NumListModel::NumberValue(c.value), c.number) << c.value;
}

// A file of bytes that are no list: nothing of it is listed or reaches the display, the message
// names what was left out, and the file is never written over.
TEST_F(NumListTest, NoNumberIsListed) {
    std::string garbage;
    unsigned seed = 7;
    for (int i = 0; i < 600; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage += char((seed >> 16) & 0xFF);
    }
    garbage += "\r\nGood 42\r\nName abc\r\n";
    {
        const std::string name = "bad.num";
        Write(name, garbage);
        Load(name);
        EXPECT_EQ(Keys(), (Keys_{"Good"}));
        EXPECT_TRUE(list_->Damaged());
        ASSERT_FALSE(list_->Refused().empty());
        EXPECT_EQ(list_->Refused().back(), "\"Name\" \"abc\"");
        ASSERT_EQ(messages_.Messages().size(), 1u);
        EXPECT_EQ(Shown().front(), "numlistNoNumber");
        EXPECT_NE(messages_.Messages().front().text.find("\"abc\""), std::string::npos);
        // What the list shows goes to the display; the file stays as it was.
        openMode_ = true;
        list_->NodeClick("Good");
        list_->AddNumber("More");
        EXPECT_FALSE(list_->ExecOK());
        EXPECT_EQ(display_, "42");
        EXPECT_EQ(Bytes(name), garbage);
    }
    Write("bad.xml", "<numbers><number id=\"a\" text=\"1\"/><number id=\"b\" text=\"x1\"/></numbers>");
    Load("bad.xml");
    EXPECT_EQ(Keys(), (Keys_{"numbers::_main\\a"}));
    EXPECT_EQ(list_->Refused(), (Keys_{"\"b\" \"x1\""}));
}

// A number file of 64 MiB is read; one byte more is refused unread with its message, and the
// file is never written over.
TEST_F(NumListTest, AFilePastSixtyFourMebibytesIsRefused) {
    constexpr std::size_t kBound = std::size_t{64} << 20;
    const std::string head = "Good 4";
    for (const std::size_t size : {kBound - 1, kBound, kBound + 1}) {
        messages_.Clear();
        // One entry whose number has as many digits as it takes.
        Write("big.num", head + std::string(size - head.size(), '0'));
        Load("big.num");
        if (size <= kBound) {
            EXPECT_EQ(Keys(), (Keys_{"Good"})) << size;
            EXPECT_FALSE(list_->Damaged()) << size;
            EXPECT_TRUE(messages_.Messages().empty()) << size;
        } else {
            EXPECT_TRUE(Keys().empty());
            EXPECT_TRUE(list_->Damaged());
            ASSERT_EQ(messages_.Messages().size(), 1u);
            EXPECT_EQ(Shown().front(), "numlistTooLarge");
            EXPECT_NE(messages_.Messages().front().text.find("big.num"), std::string::npos);
            list_->ExecOK();
            EXPECT_EQ(std::filesystem::file_size(Path("big.num")), size);
        }
    }
}

// A pipe, a link to /dev/zero and a sparse file of 1 GiB named as number files are refused at
// once with their message naming the file, and never written over.
TEST_F(NumListTest, SpecialFilesAreRefusedAtOnce) {
    const test_support::SpecialFiles files(Path("special"), "list", ".num", "Good 4\r\n");
    for (const auto& file : files.All()) {
        if (file.filename().string().find("folder") != std::string::npos) continue;  // not a list name
        SCOPED_TRACE(file.string());
        messages_.Clear();
        EXPECT_TRUE(files.Returns([&] { list_->FileName(file.string()); }));
        EXPECT_TRUE(Keys().empty());
        EXPECT_TRUE(list_->Damaged());
        ASSERT_EQ(messages_.Messages().size(), 1u);
        EXPECT_EQ(Shown().front(), file.filename().string().find("sparse") != std::string::npos ? "numlistTooLarge"
                                                                                                 : "numlistNotRegular");
        EXPECT_NE(messages_.Messages().front().text.find(file.string()), std::string::npos);
        std::printf("%s: %s\n", file.filename().c_str(), messages_.Messages().front().text.c_str());
        EXPECT_TRUE(files.Returns([&] { list_->ExecOK(); }));
    }
    EXPECT_EQ(std::filesystem::file_size(files.All()[2]), std::uintmax_t{1} << 30);
}

TEST_F(NumListTest, ExponentFormIsANumberAndReachesTheDisplayWrittenOut) {
    Write("e.num", "Big 1.60693804425899E+60\r\nSmall -2.5e-3\r\n");
    Load("e.num");
    EXPECT_FALSE(list_->Damaged());
    openMode_ = true;
    list_->NodeClick("Big");
    EXPECT_TRUE(list_->ExecOK());
    EXPECT_EQ(display_, "160693804425899" + std::string(46, '0'));
    openMode_ = true;
    list_->NodeClick("Small");
    EXPECT_TRUE(list_->ExecOK());
    EXPECT_EQ(display_, "-0.0025");
    // An edit that is no number is refused with its text; a number in exponent form is taken.
    messages_.Clear();
    list_->Select("Small");
    list_->EditValue("12abc");
    EXPECT_EQ(list_->Entries().CaptionFromKey("Small"), "-2.5e-3");
    ASSERT_EQ(Shown(), (Keys_{"flNoNumber"}));
    EXPECT_NE(messages_.Messages().front().text.find("\"12abc\""), std::string::npos);
    list_->EditValue("7E+2");
    EXPECT_EQ(list_->Entries().CaptionFromKey("Small"), "7E+2");
}

TEST_F(NumListTest, RepeatedKeysAreNumberedAcrossTheRead) {
    struct Case {
        std::string text;
        Keys_ keys;
    } cases[] = {
        {"a 1\r\na 2\r\nb 3\r\nb 4\r\na 5\r\n", {"a", "a_1", "b", "b_2", "a_3"}},
        {"numbers::_main 7\r\n", {"numbers::_main_1"}},
        // A suffix that is taken already moves on to the next number.
        {"a_1 0\r\na 1\r\na 2\r\na 3\r\n", {"a_1", "a", "a_2", "a_3"}},
    };
    for (const auto& c : cases) {
        Write("r.num", c.text);
        Load("r.num");
        EXPECT_EQ(Keys(), c.keys) << c.text;
    }
    // Each read counts from the start again.
    Write("r.num", "a 1\r\na 2\r\n");
    Load("r.num");
    EXPECT_EQ(Keys(), (Keys_{"a", "a_1"}));
}

TEST_F(NumListTest, AContainerListIsWrittenWithItsHeaderAndEndLine) {
    Write("c.tsc", "");
    Load("c.tsc");
    display_ = "5";
    list_->AddNumber("x");
    display_ = "-0.25";
    list_->AddNumber("y");
    ASSERT_TRUE(list_->ExecSave());
    EXPECT_EQ(Bytes("c.tsc"), TscText({"x 5", "y -0.25"}));
    Load("c.tsc");
    EXPECT_EQ(Keys(), (Keys_{"x", "y"}));
    EXPECT_EQ(list_->Entries().CaptionFromKey("y"), "-0.25");
    EXPECT_TRUE(messages_.Messages().empty());

    // The plain form has no header and no end line.
    Write("p.num", "");
    Load("p.num");
    list_->AddNumber("x");
    ASSERT_TRUE(list_->ExecSave());
    EXPECT_EQ(Bytes("p.num"), "x -0.25\r\n");
}

TEST_F(NumListTest, DamagedContainerCopiesShowTheirHeaderMessage) {
    const std::string good = TscText({"pi 3.14"});
    struct Case {
        std::string text;
        Keys_ shown;
        Keys_ keys;
    } cases[] = {
        {good, {}, {"pi"}},
        {TscText({"pi 3.14"}, true, "Version=0"), {}, {"pi"}},
        {TscText({"pi 3.14"}, true, "Version=2"), {"errTSC3"}, {}},
        {TscText({"pi 3.14"}, true, "Version=1.5"), {"errTSC3"}, {}},
        {TscText({"pi 3.14"}, true, "Version 1"), {"errTSC5"}, {}},
        {"Tallix Settings\r\n" + good.substr(good.find('\n') + 1), {"errTSC1"}, {}},
        {"Tallix Script Settings\r\nXResult Settings\r\n", {"errTSC2"}, {}},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=12\r\n", {"errTSC4"}, {}},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Descr\r\n", {"errTSC5"}, {}},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Description\r\nReadNumAs 16\r\n",
         {"errTSC6"}, {}},
        {TscText({}, false).substr(0, TscText({}, false).size() - 10) + "/numbers\r\n", {"errTSC5"}, {}},
        // Cut inside the header: the check of the first missing line fails.
        {"Tallix Script Settings\r\n", {"errTSC2"}, {}},
        {"Tallix Script Settings\r\nSaved Numbers\r\n", {"errTSC5"}, {}},
        {"Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Description\r\n", {"errTSC6"}, {}},
        // Without its end line the last line is an entry.
        {TscText({"a 1", "pi 3.14"}, false), {"errTSC7"}, {"a", "pi"}},
        {TscText({}, false), {"errTSC7"}, {}},
        {TscText({}), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages_.Clear();
        Write("d.tsc", c.text);
        Load("d.tsc");
        EXPECT_EQ(Shown(), c.shown);
        for (const auto& m : messages_.Messages()) EXPECT_EQ(m.icon, platform::MessageIcon::Warning);
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_TRUE(list_->Tree().Exists(NumListModel::kRootKey));
        EXPECT_EQ(Bytes("d.tsc"), c.text);  // reading never writes
    }
}


TEST_F(NumListTest, AContainerListWhoseHeaderFailsIsNeverWrittenOver) {
    const std::string texts[] = {
        TscText({"pi 3.14", "e 2.71"}, true, "Version=2"),
        "Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=12\r\n/Description\r\npi 3.14\r\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Write("d.tsc", text);
        Load("d.tsc");
        messages_.Clear();
        events_.clear();
        list_->AddNumber("b");
        list_->Changed(true);
        EXPECT_FALSE(list_->ExecSave());
        EXPECT_FALSE(list_->ExecOK());
        EXPECT_FALSE(list_->CleanList());
        EXPECT_EQ(Bytes("d.tsc"), text);
        EXPECT_EQ(std::count(events_.begin(), events_.end(), "CommitDone"), 0);
        EXPECT_FALSE(messages_.Messages().empty());
    }
}
TEST_F(NumListTest, HeaderMessagesComeFromTheLanguageTable) {
    auto item = std::make_shared<commonkit::MessageItem>();
    item->Title("Numbers");
    item->TextMessage("Too new");
    language_->Messages()->Item("errTSC3", item);
    Write("d.tsc", TscText({"pi 1"}, true, "Version=7"));
    Load("d.tsc");
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Too new");
    EXPECT_EQ(messages_.Messages()[0].title, "Numbers");
}

TEST_F(NumListTest, TheFolderOfTheListIsStoredBeforeTheRead) {
    fs::create_directories(folder_ / "Data");
    const std::string name = (folder_ / "Data" / "my.list.num").string();
    ASSERT_FALSE(fs::exists(name));
    list_->FileName(name);
    EXPECT_EQ(pastPath_, (folder_ / "Data").string());
    EXPECT_EQ(User(kProKey, "PastPath"), (folder_ / "Data").string());
    EXPECT_EQ(platform::ReadFileBytes(name), std::string());  // a missing list is made empty
    EXPECT_EQ(numberlist::RootId(name), "my");
    EXPECT_EQ(numberlist::RootId("plain"), "plain");
}

TEST_F(NumListTest, RepeatedXmlIdsTakeTheFirstFreeSuffix) {
    const std::string xml =
        "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"c\">\r\n"
        "\t<folder id=\"Constants\">\r\n\t\t<number id=\"Pi\" text=\"3.14\"/>\r\n"
        "\t\t<number id=\"Pi\" text=\"3.1416\"/>\r\n\t\t<number id=\"Pi!0\" text=\"3\"/>\r\n\t</folder>\r\n"
        "\t<number id=\"Pi\" text=\"1\"/>\r\n</numbers>";
    Write("c.xml", xml);
    Load("c.xml");
    EXPECT_EQ(Keys(), (Keys_{"numbers::_main\\Constants", "numbers::_main\\Constants\\Pi",
                             "numbers::_main\\Constants\\Pi!0", "numbers::_main\\Constants\\Pi!0!0",
                             "numbers::_main\\Pi"}));
    EXPECT_EQ(list_->Tree().Node("numbers::_main\\Constants\\Pi!0")->text, "Pi!0");
    list_->NodeClick("numbers::_main\\Constants\\Pi!0");
    EXPECT_EQ(list_->Value(), "3.1416");
    ASSERT_TRUE(list_->ExecSave());
    std::string expected = xml;
    expected.replace(expected.find("\"Pi\" text=\"3.1416\""), 4, "\"Pi!0\"");
    expected.replace(expected.find("\"Pi!0\" text=\"3\""), 6, "\"Pi!0!0\"");
    EXPECT_EQ(Bytes("c.xml"), expected);

    // The counter lives as long as the list: a later read starts looking where it stopped.
    Write("d.xml", "<numbers><number id=\"a\" text=\"1\"/><number id=\"a\" text=\"2\"/>"
                   "<number id=\"a\" text=\"3\"/></numbers>");
    Load("d.xml");
    EXPECT_EQ(Keys(), (Keys_{"numbers::_main\\a", "numbers::_main\\a!0", "numbers::_main\\a!1"}));
    EXPECT_EQ(list_->RepeatCounter(), 1);
    Write("e.xml", "<numbers><number id=\"b\" text=\"1\"/><number id=\"b\" text=\"2\"/></numbers>");
    Load("e.xml");
    EXPECT_EQ(Keys(), (Keys_{"numbers::_main\\b", "numbers::_main\\b!1"}));
}

// A list of n numbers spread over nested folders, as the XML writer lays it out.
std::string NestedXml(int n) {
    commonkit::XMLData document;
    numberlist::BuildDocument(document, "big", commonkit::StringList());
    auto root = numberlist::RootElement(document);
    std::vector<std::shared_ptr<commonkit::XMLTagData>> folders{root};
    for (int f = 0; f < 20; ++f) {
        auto folder = numberlist::NewFolder("f" + std::to_string(f));
        numberlist::AppendChild(*folders[f / 3], numberlist::kFolderTag, folder);
        folders.push_back(folder);
    }
    numberlist::AppendChild(*root, numberlist::kFolderTag, numberlist::NewFolder("empty"));
    for (int i = 0; i < n; ++i)
        numberlist::AppendChild(*folders[i % folders.size()], numberlist::kNumberTag,
                                numberlist::NewNumber("n" + std::to_string(i) + " & <x>", "-" + std::to_string(i) + ".5e1"));
    const fs::path tmp = fs::temp_directory_path() / ("nested-" + std::to_string(::getpid()) + ".xml");
    EXPECT_TRUE(document.SaveXML(tmp.string()));
    std::string bytes = platform::ReadFileBytes(tmp).value_or("");
    fs::remove(tmp);
    return bytes;
}

TEST_F(NumListTest, EveryFormRoundTripsTenThousandNumbersByteForByte) {
    std::vector<std::string> lines;
    for (int i = 0; i < 10000; ++i) lines.push_back("k" + std::to_string(i) + " " + std::to_string(i * 7919) + ".0625");
    std::string plain;
    for (const auto& l : lines) plain += l + "\r\n";
    struct Case {
        std::string name, bytes;
        std::size_t nodes;
    } cases[] = {
        {"big.num", plain, 10001},
        {"big.tsc", TscText(lines), 10001},
        {"big.xml", NestedXml(10000), 10000 + 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.bytes);
        Load(c.name);
        EXPECT_EQ(list_->Tree().Count(), c.nodes);
        ASSERT_TRUE(list_->ExecSave());
        EXPECT_EQ(Bytes(c.name), c.bytes);
        Load(c.name);  // and again, by a list that read its own copy
        list_->Changed(true);
        ASSERT_TRUE(list_->ExecOK());
        EXPECT_EQ(Bytes(c.name), c.bytes);
    }
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(NumListTest, AnOldListInTheWindowsCodePageOpens) {
    Write("old.num", "\xCF\xE8 3.14\r\n");  // "Пи" in Windows-1251
    Load("old.num");
    EXPECT_EQ(Keys(), (Keys_{"Пи"}));
}


// The file dialog's title and filters: what the "SaveNum" message lacks is the program's own.
TEST_F(NumListTest, FileDialogTextsFallBackWhereTheLanguageTableLacksThem) {
    const NumberFileDialogTexts own = NumberFileTexts(nullptr);
    EXPECT_EQ(own.Title, "Файл чисел");
    EXPECT_EQ(own.OpenFilter, "Списки чисел|*.num;*.tsc;*.xml|Все файлы|*.*");
    EXPECT_EQ(own.SaveFilter, "Список чисел|*.num|Сохранённые числа|*.tsc|Список чисел XML|*.xml");
    struct Case {
        bool message;
        const char* title;
        const char* text;
        NumberFileDialogTexts expected;
    };
    const Case cases[] = {
        {false, "", "", own},
        {true, "Lists", "Open|*.num\r\nSave|*.num", {"Lists", "Open|*.num", "Save|*.num"}},
        {true, "Lists", "Open|*.num", {"Lists", "Open|*.num", own.SaveFilter}},
        {true, "", "\r\nSave|*.num", {own.Title, own.OpenFilter, "Save|*.num"}},
    };
    for (const Case& c : cases) {
        auto table = std::make_shared<commonkit::LanguageTable>(reg_);
        if (c.message) {
            auto item = std::make_shared<commonkit::MessageItem>();
            item->Title(c.title);
            item->TextMessage(c.text);
            table->Messages()->Item("SaveNum", item);
        }
        const NumberFileDialogTexts t = NumberFileTexts(table.get());
        EXPECT_EQ(t.Title, c.expected.Title) << c.text;
        EXPECT_EQ(t.OpenFilter, c.expected.OpenFilter) << c.text;
        EXPECT_EQ(t.SaveFilter, c.expected.SaveFilter) << c.text;
    }
}

}  // namespace
}  // namespace tallixp::testing
