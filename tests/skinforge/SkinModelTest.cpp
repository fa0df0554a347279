// The editable skin model: every value can be written, the version bookkeeping, new-skin defaults.
#include <gtest/gtest.h>

#include "SkinHomeFixture.h"
#include "platform/Files.h"
#include "skinkit/editing/EditableSkin.h"

namespace {

using commonkit::EnumSkinView;
using commonkit::SkinColor;
using skinforge::EditableSkin;

// A value of the type that differs from the type's default.
template <class T>
T Sample(const char* name, int n) {
    // The branches are chosen at compile time, because a cast from int to std::string would not
    // compile. Numbers take n, which the caller raises for each entry, so zero is avoided.
    if constexpr (std::is_same_v<T, std::string>) return name;
    else if constexpr (std::is_same_v<T, bool>) return true;
    else return static_cast<T>(n);
}

TEST(SkinModel, EveryValueReadsBackAsWritten) {
    EditableSkin s;
// The property list calls this macro once per picture. The text is built from the property's name,
// so a failure shows which one it was; slot is not needed here.
#define CHECK_PICTURE(Name, slot)        \
    s.Name("/p/" #Name);                  \
    EXPECT_EQ(s.Name(), "/p/" #Name);
    TALLIX_SKIN_PICTURE_SLOTS(CHECK_PICTURE)
#undef CHECK_PICTURE
    int n = 0;
#define CHECK_VALUE(Type, Name)                         \
    {                                                    \
        const Type value = Sample<Type>(#Name, ++n);     \
        s.Name(value);                                   \
        EXPECT_EQ(s.Name(), value) << #Name;             \
    }
    TALLIX_SKIN_GET(CHECK_VALUE)
    TALLIX_SKIN_LET_GET(CHECK_VALUE)
#undef CHECK_VALUE
    s.SkinPath("Red\\Red.tsk");
    EXPECT_EQ(s.SkinPath(), "Red\\Red.tsk");
    s.SkinCount(7);
    // The setter exists but has no effect: after writing 7 the count still reads 0.
    EXPECT_EQ(s.SkinCount(), 0);
}

TEST(SkinModel, VersionKeepsTheOneItReplaced) {
    EditableSkin s;
    s.Version(2);
    s.Version(5);
    EXPECT_EQ(s.oldVersion(), 2);
    s.Version(5);
    // Writing the same version again still moves it: the sequence 2, 5, 5 gives an old version of
    // 2 and then 5.
    EXPECT_EQ(s.oldVersion(), 5);
    s.oldVersion(9);
    EXPECT_EQ(s.oldVersion(), 9);
}

TEST(SkinModel, NewVersion5SkinDefaults) {
    EditableSkin s;
    s.Version(5);
    skinforge::FillNewSkinDefaults(s);
    const std::pair<const char*, const char*> kExpected[] = {
        {"TitleLeftSize", "40,40"}, {"TitleMiddleSize", "*+73,40"}, {"TitleRightPosition", "*+86,0"},
        {"LeftSize", "40,*+140"}, {"BottomLeftPosition", "0,*+176"}, {"BottomRightSize", "53,40"},
        {"BottomRightPosition", "*+74,*+49"}, {"RightSize", "40,*+156"}, {"ButtonsPositions", "26,127"},
        {"CloseButtonPosition", "r26,u8"}, {"MinButtonPosition", "r74,u8"}, {"MaxButtonSize", "21,21"},
        {"TextPosition", ","}, {"ScrollPosition", ","}, {"MemoryPosition", ","}};
    // A "," stands for a position whose two halves are both empty, so those three entries check
    // that the defaults leave them unset.
    for (const auto& [part, text] : kExpected) EXPECT_EQ(s.Panels()->Part(part)->All(), text) << part;
    for (const char* region : {"main", "min"}) {
        // The assertion stops the test before the lines below use a null region.
        ASSERT_TRUE(s.RegionForm(region)) << region;
        EXPECT_EQ(s.RegionForm(region)->Regions()->GetTextExpression("|"), "RoundForm=0,0,24,24");
        EXPECT_EQ(s.RegionForm(region)->Arifmetics()->GetTextExpression("|"), "Summ=1");
    }
    EXPECT_TRUE(s.Circular());
}

TEST(SkinModel, NamesThatMayBecomeFilesAndKeys) {
    // A dot inside a name and letters outside ASCII are fine. Names made of dots alone, separators
    // of either kind and control characters are refused, because the name ends up in a path and a
    // key.
    for (const char* good : {"Red", "Red skin", "Кожа", "a.b"}) EXPECT_TRUE(skinforge::UsableSkinName(good)) << good;
    for (const char* bad : {"", ".", "..", "a\\b", "../x", "a/b", "tab\there", "line\nbreak"})
        EXPECT_FALSE(skinforge::UsableSkinName(bad)) << bad;
}

class SkinFileRead : public skinforge_test::SkinHome {};

TEST_F(SkinFileRead, ABadHeadFailsWithTheModelsMessage) {
    // The first case fails on its opening line. The second opens correctly but has an empty line
    // where Name should follow Version. The messages are compared character for character.
    const std::pair<const char*, const char*> kCases[] = {
        {"Not a skin\r\nVersion=5\r\nName=X\r\n", "Ошибка!\r\nФайл скина повержден! Или это не файл скина!"},
        {"Tallix Skin\r\nVersion=6\r\n\r\nName=X\r\n", "Ошибка!\r\nФайл скина поврежден!"},
    };
    for (const auto& [text, message] : kCases) {
        const auto file = Home() / "bad.tsk";
        ASSERT_TRUE(platform::WriteFileAtomic(file, text));
        EditableSkin s;
        s.LoadSkinFile(file.string());
        EXPECT_FALSE(s.ErrorsLoad());
        EXPECT_EQ(s.ErrorsMessage(), message);
        // A failed load must not leave the model pointing at the bad file.
        EXPECT_EQ(s.FileName(), "");
    }
}

}  // namespace
