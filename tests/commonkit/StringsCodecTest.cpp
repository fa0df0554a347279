#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

TEST(StringsCodec, OldCodePageFileReadsAsItsUtf8Twin) {
    const fs::path dir = fs::path(TALLIX_TEST_FIXTURES) / "strings";
    auto oldBytes = platform::ReadFileBytes(dir / "cyrillic-cp1251.txt");
    auto newBytes = platform::ReadFileBytes(dir / "cyrillic-utf8.txt");
    ASSERT_TRUE(oldBytes && newBytes);
    ASSERT_NE(*oldBytes, *newBytes);
    ASSERT_FALSE(platform::IsValidUtf8(*oldBytes));

    auto oldText = platform::ReadTextFile(dir / "cyrillic-cp1251.txt");
    auto newText = platform::ReadTextFile(dir / "cyrillic-utf8.txt");
    ASSERT_TRUE(oldText && newText);
    EXPECT_EQ(*oldText, *newText);

    auto lines = platform::ReadTextLines(dir / "cyrillic-cp1251.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{
                          "Tallix Language Table",
                          "Тип ошибки: Public",
                          "Завершить работу программы? OK - Да, Отмена - Нет",
                          "Ёлка № 5 «ёж» — €",
                      }));
}
