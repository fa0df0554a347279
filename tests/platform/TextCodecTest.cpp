#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/TextCodec.h"

using namespace platform;

TEST(TextCodec, Utf8Validation) {
    struct Case { std::string bytes; bool valid; };
    const Case cases[] = {
        {"", true},
        {"plain ASCII\r\n", true},
        {"\xD0\x9F\xD1\x80\xD0\xB8", true},           // При
        {"\xE2\x82\xAC", true},                       // €
        {"\xF0\x9F\x98\x80", true},                   // U+1F600
        {"\xF4\x8F\xBF\xBF", true},                   // U+10FFFF
        {"\xCF\xF0\xE8", false},                      // При in Windows-1251
        {"\xD0", false},                              // cut short
        {"\xE2\x82", false},
        {"\xC0\xAF", false},                          // overlong "/"
        {"\xE0\x80\xAF", false},
        {"\xF0\x80\x80\xAF", false},
        {"\xED\xA0\x80", false},                      // surrogate
        {"\xF4\x90\x80\x80", false},                  // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},                              // stray continuation
        {"ok\xD0\x9F\xFF", false},
        // Long runs of ASCII, read eight bytes at a time, and what follows them.
        {"0123456789abcdef\x80", false},
        {"0123456789abcdefghij\xD0\x9F", true},
        {"01234567\xE2\x82", false},
        {"0123456789abcdef01234567", true},
        // Long runs of Cyrillic, read eight bytes at a time with the ASCII among them.
        {"Привет, мир! Ёлка и ёж — 2024", true},
        {"abcdefgПриветмир", true},                   // a sequence across two words
        {"Приве\xC0\x80тмир", false},                // overlong in a run
        {"Приве\xC1\xBFтмир", false},
        {"Приветмир\xD0", false},
        {"Привет\x80мир!", false},                    // a continuation with no lead
        {"Привет\xD0мир!", false},                    // a lead with no continuation
        {"Привет€мир и мир", true},                   // a three-byte character among them
        {"Привет\xED\xA0\x80мир", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

// The check eight bytes at a time agrees with the decoding one sequence at a time on every pair of
// bytes, at every place in a word, among ASCII and among Cyrillic.
TEST(TextCodec, Utf8ValidationAgreesWithTheDecoder) {
    const auto decodes = [](const std::string& s) {
        char32_t cp;
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t len = DecodeUtf8At(s, i, cp);
            if (len == 0) return false;
            i += len;
        }
        return true;
    };
    for (const std::string around : {std::string(24, 'a'), std::string("абвгдеёжзийклм")}) {
        for (std::size_t at = 0; at <= 10; ++at) {
            std::string s = around;
            for (int pair = 0; pair < 0x10000; ++pair) {
                s[at] = static_cast<char>(pair >> 8);
                s[at + 1] = static_cast<char>(pair & 0xFF);
                ASSERT_EQ(IsValidUtf8(s), decodes(s)) << at << " " << pair;
            }
        }
    }
}

TEST(TextCodec, Cp1251MapsEveryByte) {
    EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
    EXPECT_EQ(Cp1251ToUtf8("\xA8\xB8\xB9\x88\x96\x97\xAB\xBB"), "Ёё№€–—«»");
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xC2\x98");  // unassigned byte keeps its code point
    EXPECT_EQ(Cp1251ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    // ASCII runs shorter and longer than a word, around high bytes and at the ends.
    EXPECT_EQ(Cp1251ToUtf8("abcdefghij\xCFklmnopqrstuvw\xF0\xE8xy"), "abcdefghijПklmnopqrstuvwриxy");
    EXPECT_EQ(Cp1251ToUtf8("\xCF" + std::string(17, 'a')), "П" + std::string(17, 'a'));
    // Every high byte gives one valid, distinct character.
    std::vector<std::string> seen;
    for (int b = 0x80; b <= 0xFF; ++b) {
        std::string u = Cp1251ToUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_TRUE(IsValidUtf8(u)) << b;
        for (const auto& s : seen) EXPECT_NE(s, u) << b;
        seen.push_back(u);
    }
}

TEST(TextCodec, DecodeChoosesTheEncoding) {
    EXPECT_EQ(DecodeText("\xCF\xF0\xE8"), "При");
    EXPECT_EQ(DecodeText("При"), "При");
    EXPECT_EQ(DecodeText("\xEF\xBB\xBFПри"), "При");  // byte-order mark dropped
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF"), "");
    EXPECT_EQ(DecodeText(""), "");
    // One invalid byte sends the whole file through the old code page.
    EXPECT_EQ(DecodeText("abc\xE9"), "abcй");
}

TEST(TextCodec, SplitLinesAcceptsEveryLineEnd) {
    using V = std::vector<std::string>;
    struct Case { const char* text; V lines; };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},   // LF then a lone CR
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"x\r\n\r\n", {"x", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(TextCodec, ReadTextFile) {
    auto dir = std::filesystem::temp_directory_path() / ("tallix-codec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(WriteFileAtomic(dir / "old.txt", "\xD1\xF3\xEC\xEC\xE0\r\n1\r2\n"));
    auto lines = ReadTextLines(dir / "old.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"Сумма", "1", "2"}));
    EXPECT_FALSE(ReadTextFile(dir / "missing.txt"));
    EXPECT_FALSE(ReadTextLines(dir / "missing.txt"));
    std::filesystem::remove_all(dir);
}
