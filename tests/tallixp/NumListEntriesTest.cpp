// A plain list's entries kept as places in the file's text: many changes leave what a plain
// vector of them holds, and lists of odd lines, or in the old code page, are edited, written and
// read back line for line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "NumListSupport.h"
#include "tallixp/numlist/NumListEntries.h"

namespace tallixp::testing {
namespace {

using Keys_ = std::vector<std::string>;

TEST(NumListEntries, ManyChangesLeaveWhatAVectorOfThemHolds) {
    NumListEntries entries;
    std::string file;
    for (int i = 0; i < 500; ++i) file += "k" + std::to_string(i) + " " + std::to_string(i) + "\n";
    const std::string_view text = entries.Hold(file);
    std::vector<std::pair<std::string, std::string>> expected;
    // Read from the held text, as a load reads them.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t blank = text.find(' ', at), end = text.find('\n', at);
        ASSERT_TRUE(entries.Add(text.substr(at, blank - at), text.substr(blank + 1, end - blank - 1)));
        expected.emplace_back(text.substr(at, blank - at), text.substr(blank + 1, end - blank - 1));
        at = end + 1;
    }
    unsigned seed = 2024;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    auto rowOf = [&](const std::string& key) {
        for (std::size_t k = 0; k < expected.size(); ++k)
            if (expected[k].first == key) return k;
        return NumListEntries::npos;
    };
    for (int step = 0; step < 20000; ++step) {
        const std::string key = "k" + std::to_string(next() % 1500);
        const std::size_t row = expected.empty() ? 0 : next() % expected.size();
        switch (next() % 5) {
            case 0:
            case 1: {
                // Half the values are views of another entry's value.
                const bool view = !expected.empty() && next() % 2;
                const std::string value = view ? expected[row].second : std::to_string(step);
                const bool can = rowOf(key) == NumListEntries::npos;
                EXPECT_EQ(entries.Add(key, view ? entries.Value(row) : std::string_view(value)), can) << key;
                if (can) expected.emplace_back(key, value);
                break;
            }
            case 2:
                if (expected.empty()) break;
                entries.Remove(row);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row));
                break;
            case 3: {
                if (expected.empty()) break;
                const std::size_t taken = rowOf(key);
                EXPECT_EQ(entries.Rekey(row, key), taken == NumListEntries::npos || taken == row) << key;
                if (taken == NumListEntries::npos) expected[row].first = key;
                break;
            }
            default: {
                if (expected.empty()) break;
                const std::size_t from = next() % expected.size();
                entries.SetValue(row, entries.Value(from));
                expected[row].second = expected[from].second;
            }
        }
    }
    ASSERT_EQ(entries.Count(), expected.size());
    std::string written;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(entries.Key(k), expected[k].first) << k;
        EXPECT_EQ(entries.Value(k), expected[k].second) << k;
        written += expected[k].first + " " + expected[k].second + "\r\n";
    }
    for (int k = 0; k < 1500; ++k) {
        const std::string key = "k" + std::to_string(k);
        EXPECT_EQ(entries.Find(key), rowOf(key)) << key;
    }
    EXPECT_EQ(entries.Text(false), written);
    EXPECT_EQ(entries.Text(true), TscText({}).substr(0, TscText({}).size() - 10) + written + "\\Numbers\r\n");
}

// Blanks around values, every line end, an empty line, a last line without its end, a key
// without a value, a line that begins with its blank, repeated keys and the root's key: what is
// written is each entry as key, blank, value; edits reach the file and come back in their places.
TEST_F(NumListTest, AnEditedListOfOddLinesIsWrittenAndReadBack) {
    Write("odd.num", "\xEF\xBB\xBFPi   3.14159  \r\ne 2.71\n\r\na 1\ra 2\r\nTotal\r\n 5\r\nnumbers::_main 7\r\nlast 9");
    Load("odd.num");
    EXPECT_EQ(Keys(), (Keys_{"Pi", "e", "a", "a_1", "Total", "", "numbers::_main_2", "last"}));
    ASSERT_TRUE(list_->ExecSave());
    EXPECT_EQ(Bytes("odd.num"), "Pi 3.14159\r\ne 2.71\r\na 1\r\na_1 2\r\nTotal \r\n 5\r\nnumbers::_main_2 7\r\nlast 9\r\n");

    // RULED: a line that begins with its blank keeps its empty key: its value shows and it is
    // written back as it was read, never under a number of the list's own making.
    list_->NodeClick("");
    EXPECT_EQ(list_->Value(), "5");
    list_->Select("e");
    list_->EditValue("-2.5e-3");
    list_->Select("a_1");
    list_->RenameItem("b");
    list_->Select("Total");
    list_->DeleteNumber(true);
    display_ = "12";
    list_->AddNumber("new");
    ASSERT_TRUE(list_->ExecSave());
    const std::string edited = "Pi 3.14159\r\ne -2.5e-3\r\na 1\r\nb 2\r\n 5\r\nnumbers::_main_2 7\r\nlast 9\r\nnew 12\r\n";
    EXPECT_EQ(Bytes("odd.num"), edited);

    Load("odd.num");
    EXPECT_EQ(Keys(), (Keys_{"Pi", "e", "a", "b", "", "numbers::_main_2", "last", "new"}));
    EXPECT_EQ(list_->Entries().CaptionFromKey("b"), "2");
    EXPECT_EQ(list_->Entries().CaptionFromKey("e"), "-2.5e-3");
    ASSERT_TRUE(list_->ExecSave());
    EXPECT_EQ(Bytes("odd.num"), edited);
    EXPECT_TRUE(messages_.Messages().empty());
}

// A list in the old code page is read from its converted text: it is edited and written in
// UTF-8; with a line that holds no number it is shown without it and never written over.
TEST_F(NumListTest, AListInTheOldCodePageIsEditedFromItsConvertedText) {
    Write("old.num", "\xCF\xE8 3.14\r\nE 2.71\r\n");  // "Пи" in Windows-1251
    Load("old.num");
    list_->Select("Пи");
    list_->EditValue("3.1416");
    display_ = "1";
    list_->AddNumber("Один");
    ASSERT_TRUE(list_->ExecSave());
    EXPECT_EQ(Bytes("old.num"), "Пи 3.1416\r\nE 2.71\r\nОдин 1\r\n");

    const std::string damaged = "\xCF\xE8 3.14\r\n\xC8\xEC\xFF abc\r\nE 2.71\r\n";  // "Имя abc"
    Write("old.num", damaged);
    messages_.Clear();
    Load("old.num");
    EXPECT_EQ(Keys(), (Keys_{"Пи", "E"}));
    EXPECT_EQ(list_->Refused(), (Keys_{"\"Имя\" \"abc\""}));
    ASSERT_EQ(Shown(), (Keys_{"numlistNoNumber"}));
    list_->Select("E");
    list_->EditValue("2.718");
    list_->AddNumber("x");
    EXPECT_FALSE(list_->ExecSave());
    EXPECT_FALSE(list_->ExecOK());
    EXPECT_EQ(Bytes("old.num"), damaged);
    list_->NodeClick("Пи");
    EXPECT_EQ(list_->Value(), "3.14");
}

}  // namespace
}  // namespace tallixp::testing
