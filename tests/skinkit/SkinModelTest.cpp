// The skin model without a file: neutral values, shared objects created on first read, the
// region table and the lines and count readers.
#include <gtest/gtest.h>

#include <set>

#include "SkinHome.h"
#include "support/RuntimeErrorOf.h"

namespace {

using commonkit::Position;
using commonkit::RegionItem;
using commonkit::ViewPosition;

// The spellings must match the names that ViewPosition::Part accepts, letter for letter. The list
// holds 29 names, and the distinct-object test below repeats that number, so a change here needs
// the same change there.
const char* const kParts[] = {
    "TitleLeftSize", "TitleLeftPosition", "TitleMiddleSize", "TitleMiddlePosition", "TitleRightSize",
    "TitleRightPosition", "LeftSize", "LeftPosition", "BottomLeftSize", "BottomLeftPosition",
    "BottomMiddleSize", "BottomMiddlePosition", "BottomRightSize", "BottomRightPosition", "RightSize",
    "RightPosition", "MemoryPosition", "ScrollPosition", "TextPosition", "InstrumentsPosition",
    "ButtonsPositions", "IconPosition", "CaptionPosition", "CloseButtonPosition", "MinButtonPosition",
    "MaxButtonPosition", "CloseButtonSize", "MaxButtonSize", "MinButtonSize"};

using SkinModel = commonkit_test::SkinHome;

TEST_F(SkinModel, NewModelHoldsNeutralValuesAndItsOwnObjects) {
    auto m = NewModel();
    EXPECT_EQ(m->Version(), 0);
    EXPECT_EQ(m->SkinView(), commonkit::skinWithParts);
    EXPECT_FALSE(m->ErrorsLoad());
    EXPECT_FALSE(m->Circular());
    EXPECT_FALSE(m->SingleTitle());
    EXPECT_EQ(m->ErrorsMessage(), "");
    EXPECT_EQ(m->TitleActiveLeft(), "");
    EXPECT_EQ(m->StandartTitleRight(), "");
    EXPECT_EQ(m->PageActive(), "");
    EXPECT_EQ(m->BackColor(), 0u);
    EXPECT_EQ(m->PageCaptionColorInActive(), 0u);
    EXPECT_EQ(m->CloseButtonTop(), 0.0f);
    EXPECT_EQ(m->ProgressPictureType(), 0);
    EXPECT_EQ(m->DataSource(), nullptr);
    EXPECT_EQ(m->DataMember(), "");
    // The six members have different types, so each is reduced to "holds an object or not" before
    // one loop checks them.
    for (bool held : {!!m->ViewPro(), !!m->ViewLite(), !!m->ViewProSize(), !!m->ViewLiteSize(),
                      !!m->ViewProRegions(), !!m->ViewLiteRegions()})
        EXPECT_TRUE(held);
    const auto panels = m->Panels();
    ASSERT_TRUE(panels);
    // A second read must give the same pointer: the getter keeps the object instead of making a
    // new one for each call.
    EXPECT_EQ(m->Panels(), panels);
    const auto arifmetics = m->Arifmetics();
    ASSERT_TRUE(arifmetics);
    EXPECT_EQ(arifmetics->Count(), 0u);
    EXPECT_EQ(m->Arifmetics(), arifmetics);
    // Reading a region by an unknown name gives null and creates nothing, unlike the lists, which
    // are made on demand.
    EXPECT_EQ(m->RegionForm("main"), nullptr);
}

TEST_F(SkinModel, LetsStoreAndSetsShareTheCallersObject) {
    auto m = NewModel();
    m->DefaultSkin("VistaSkin");
    m->Caption("Blue");
    m->SkinView(commonkit::skinSingleds);
    EXPECT_EQ(m->DefaultSkin(), "VistaSkin");
    EXPECT_EQ(m->Caption(), "Blue");
    EXPECT_EQ(m->SkinView(), commonkit::skinSingleds);
    auto view = std::make_shared<ViewPosition>();
    m->Panels(view);
    EXPECT_EQ(m->Panels(), view);
    // The change is made through the caller's pointer and read back through the model, which would
    // fail if the set had copied the object.
    view->CaptionPosition()->x("34");
    EXPECT_EQ(m->Panels()->CaptionPosition()->x(), "34");
}

TEST(ViewPositionTest, HoldsTwentyNineDistinctEmptyPositions) {
    ViewPosition v;
    std::set<Position*> seen;
    for (const char* name : kParts) {
        SCOPED_TRACE(name);
        const auto p = v.Part(name);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->x(), "");
        EXPECT_EQ(p->Y(), "");
        seen.insert(p.get());
    }
    // A set drops repeated addresses, so two names answered by one shared Position would leave
    // fewer than 29 entries.
    EXPECT_EQ(seen.size(), 29u);
    EXPECT_EQ(v.Part("titleLeftSize"), nullptr);
}

TEST(ViewPositionTest, SetStoresTheObjectOrNothing) {
    ViewPosition v;
    auto p = std::make_shared<Position>();
    v.MinButtonSize(p);
    EXPECT_EQ(v.MinButtonSize(), p);
    // Null is stored as it is and not replaced by a fresh object on the next read, so callers must
    // be ready for a null part. Part() gives null both for such a cleared part and for a name it
    // does not know.
    v.MinButtonSize(nullptr);
    EXPECT_EQ(v.MinButtonSize(), nullptr);
    EXPECT_EQ(v.Part("MinButtonSize"), nullptr);
}

TEST(RegionItemTest, ListsAreCreatedOnFirstReadAndAfterBeingCleared) {
    RegionItem r;
    const auto regions = r.Regions();
    ASSERT_TRUE(regions);
    EXPECT_EQ(regions->Count(), 0u);
    EXPECT_EQ(r.Regions(), regions);
    r.Regions(nullptr);
    const auto fresh = r.Regions();
    ASSERT_TRUE(fresh);
    // The variable regions still owns the first list, so the new one cannot reuse its address and
    // the comparison is reliable.
    EXPECT_NE(fresh, regions);
    const auto arifmetics = r.Arifmetics();
    EXPECT_EQ(r.Arifmetics(), arifmetics);
}

TEST_F(SkinModel, RegionTableKeepsRepeatsAndFindsTheFirstExactName) {
    auto m = NewModel();
    auto a = std::make_shared<RegionItem>();
    auto b = std::make_shared<RegionItem>();
    m->AddRegion("main", a);
    m->AddRegion("main", b);
    EXPECT_EQ(m->RegionForm("main"), a);
    EXPECT_EQ(m->RegionForm("Main"), nullptr);
    // Setting a region whose name is not in the table adds no entry; a new name has to go through
    // AddRegion.
    m->RegionForm("min", b);
    EXPECT_EQ(m->RegionForm("min"), nullptr);
    m->RegionForm("main", b);
    EXPECT_EQ(m->RegionForm("main"), b);
    // An entry added without an object gets an empty one on its first read.
    m->AddRegion("min", nullptr);
    const auto made = m->RegionForm("min");
    ASSERT_TRUE(made);
    EXPECT_EQ(m->RegionForm("min"), made);
}

TEST_F(SkinModel, SkinItemGivesKeptLinesAndErrorNineOutsideThem) {
    auto m = NewModel();
    // Before a load there are no lines at all, so even index 0 is out of range.
    EXPECT_EQ(RuntimeErrorOf([&] { m->SkinItem(0); }), 9);
    // Six lines are written, but the comment and the blank one are not kept. The other four take
    // the indexes 1 to 4, index 0 is an empty entry, and 5 is the first index past the end.
    WriteSkin("Tiny", "Tiny.tsk", "# comment\r\nTallix Skin\r\n\r\nVersion=2\r\nName=Tiny\r\n/Global\r\n");
    m->LoadSkin("Tiny");
    EXPECT_TRUE(m->ErrorsLoad());
    EXPECT_EQ(m->SkinItem(0), "");
    EXPECT_EQ(m->SkinItem(1), "Tallix Skin");
    EXPECT_EQ(m->SkinItem(3), "Name=Tiny");
    EXPECT_EQ(m->SkinItem(4), "/Global");
    EXPECT_EQ(RuntimeErrorOf([&] { m->SkinItem(5); }), 9);
    EXPECT_EQ(RuntimeErrorOf([&] { m->SkinItem(-1); }), 9);
}

TEST_F(SkinModel, SkinCountReadsPastSkinRounded) {
    // Leading blanks and trailing text are ignored, halves go to the even number (2.5 gives 2, 3.5
    // gives 4), and values beyond 16 bits stop at the nearest limit.
    const struct {
        const char* stored;
        std::int16_t count;
    } kCases[] = {{nullptr, 0}, {"", 0}, {"abc", 0}, {"7", 7}, {"2.5", 2}, {"3.5", 4}, {" -4x", -4},
                  {"99999", 32767}, {"-99999", -32768}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // The missing value has to be the first case: the cases share one settings store, and each
        // stored text stays there until the next one overwrites it.
        if (c.stored) settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro\\Skins", "PastSkin", c.stored);
        EXPECT_EQ(NewModel()->SkinCount(), c.count);
    }
}

}  // namespace
