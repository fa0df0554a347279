// The skin writers: golden files per version, value forms, and files that read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "SkinHomeFixture.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "skinkit/editing/EditableSkin.h"

namespace {

namespace fs = std::filesystem;
using skinforge::EditableSkin;

std::string Bytes(const fs::path& file) { return tallix_test::ReadFile(file); }

// A model whose every written value differs from its neighbours.
void Fill(EditableSkin& s) {
    // No such folder exists, so there is nothing to copy and saving must still succeed. The file
    // gets bare names: "/no/such/folder/View.png" is written as "View.png".
    const std::string at = "/no/such/folder/";
#define FILL_PICTURE(Name, slot) s.Name(at + #Name ".png");
    TALLIX_SKIN_PICTURE_SLOTS(FILL_PICTURE)
#undef FILL_PICTURE
    for (auto [set, name] : std::initializer_list<std::pair<void (EditableSkin::*)(std::string), const char*>>{
             {&EditableSkin::LeftFrame, "LeftFrame"}, {&EditableSkin::BottomFrame, "BottomFrame"},
             {&EditableSkin::RightFrame, "RightFrame"}, {&EditableSkin::View, "View"},
             {&EditableSkin::BodyPicture, "BodyPicture"}, {&EditableSkin::ProgressPicture, "ProgressPicture"},
             {&EditableSkin::ProgressPictureBack, "ProgressPictureBack"}, {&EditableSkin::TitleMain, "TitleMain"},
             {&EditableSkin::DeTitleMain, "DeTitleMain"}, {&EditableSkin::PageActive, "PageActive"},
             {&EditableSkin::PageInActive, "PageInActive"}, {&EditableSkin::PageOn, "PageOn"},
             {&EditableSkin::PageActiveUp, "PageActiveUp"}, {&EditableSkin::PageInActiveUp, "PageInActiveUp"},
             {&EditableSkin::PageOnUp, "PageOnUp"}})
        (s.*set)(at + name + ".png");
    // Red sits in the lowest byte, then green, then blue, so this value is written as "1.2.3".
    // Three different channels make a swapped order show up in the output.
    s.ButtonCaptionColor(1 + 2 * 256 + 3 * 65536);
    s.ColorCaption(255);
    s.BackColor(255 * 65536);
    s.StandartColor(16 + 32 * 256 + 48 * 65536);
    s.DeTitleColor(0xFFFFFF);
    s.StandartButtonColor(4 + 5 * 256 + 6 * 65536);
    s.StandartForeColor(7 + 8 * 256 + 9 * 65536);
    s.PageCaptionColorActive(10 + 11 * 256 + 12 * 65536);
    s.PageCaptionColorInActive(13 + 14 * 256 + 15 * 65536);
    s.SingleTitle(true);
    s.CloseButtonTop(8.25f);
    s.CloseButtonLeft(-3);
    s.MaxButtonTop(12);
    // A very small value checks that numbers are written without an exponent, here as "0.00001".
    s.MaxButtonLeft(1e-5f);
    s.MinButtonTop(123456.7f);
    s.MinButtonLeft(0);
    s.CloseButtonHeight(21);
    s.CloseButtonWidth(22);
    s.MaxButtonHeight(23);
    s.MaxButtonWidth(24);
    s.MinButtonHeight(25);
    s.MinButtonWidth(26);
    s.CaptionFontSize(9.75f);
    s.NameOf("Blue");
    s.Caption("Blue skin");
    s.Round("4,4");
    s.Autor("A. Painter");
    s.WebSite("https://example.org/skins");
    s.EMail("painter@example.org");
    s.AdditionalInfo("Flat and blue");
    s.SkinView(commonkit::skinSingleds);
    s.TypeProgressOfPictured(true);
    s.ProgressPictureType(3);
    // This creates the "main" and "min" regions and the panel positions. It has to come before the
    // next line, which would otherwise use a null region.
    skinforge::FillNewSkinDefaults(s);
    s.RegionForm("main")->Arifmetics()->Add("Minus=2");
    // Only "main" and "min" are written, the first of each name.
    s.AddRegion("extra", std::make_shared<commonkit::RegionItem>());
    auto second = std::make_shared<commonkit::RegionItem>();
    second->Regions()->Add("Never=1");
    s.AddRegion("main", second);
}

class SkinWriter : public skinforge_test::SkinHome {};

TEST_F(SkinWriter, WritesTheGoldenFileOfEachVersion) {
    // 0 and 7 are no version of their own and are written as version 6.
    const std::pair<int, const char*> kCases[] = {{2, "golden_v2.tsk"}, {5, "golden_v5.tsk"}, {6, "golden_v6.tsk"},
                                                  {0, "golden_v6.tsk"}, {7, "golden_v6.tsk"}};
    for (const auto& [version, golden] : kCases) {
        // Each version gets a freshly filled model, so nothing a save does to one can affect the
        // next.
        EditableSkin skin;
        Fill(skin);
        skin.Version(static_cast<std::uint8_t>(version));
        const fs::path out = Home() / "out" / (std::to_string(version) + ".tsk");
        fs::create_directories(out.parent_path());
        ASSERT_TRUE(skin.SaveSkin(out.string()).ok) << version;
        // The whole file is compared, so line order and line endings count as well as the values.
        EXPECT_EQ(Bytes(out), Bytes(fs::path(TALLIX_TEST_FIXTURES) / golden)) << version;
        // Versions 0 and 7 come out as version 6 files, yet the model must still hold 0 or 7
        // afterwards.
        EXPECT_EQ(skin.Version(), version) << "writing keeps the version";
    }
}

// Stretches of each golden file written out by hand from the writers' line tables: the heads,
// the key that names another property (CloseUp for CloseButtonUp), colours as red.green.blue,
// Singles without a needless point, the six lines only version 6 writes, a position never set
// as a lone ",", the region blocks, and version 2's flag line, its author block and no caption.
TEST(SkinWriterGolden, GoldenFilesFollowTheLineTables) {
    // No writer runs here. The test above shows that writer and golden file agree; this one checks
    // the golden files themselves, so replacing them with wrong output would still be noticed.
    const fs::path dir = TALLIX_TEST_FIXTURES;
    const auto text = [&](const char* name) { return Bytes(dir / name); };
    const std::string six = text("golden_v6.tsk"), five = text("golden_v5.tsk"), two = text("golden_v2.tsk");
    const std::string head = "Tallix Skin\r\nVersion=6\r\nName=Blue\r\nCaption=Blue skin\r\n/Global\r\n"
                             "TitleActiveLeft=TitleActiveLeft.png\r\n";
    EXPECT_EQ(six.substr(0, head.size()), head);
    // The first two lines take 13 and 11 bytes with their line ends, so 25 bytes reach just into
    // the Name line.
    EXPECT_EQ(five.substr(0, 25), "Tallix Skin\r\nVersion=5\r\nN");
    // These stretches must appear in both versions. Each spans neighbouring lines, so it checks
    // their order as well as their text.
    for (const std::string* file : {&six, &five}) {
        for (const char* lines :
             {"CloseUp=CloseButtonUp.png\r\nCloseState=CloseButtonState.png\r\nCloseDown=CloseButtonDown.png\r\n"
              "CloseTop=8.25\r\nCloseLeft=-3\r\n",
              "ButtonCaption=1.2.3\r\nTitleCaptionColor=255.0.0\r\nBackColor=0.0.255\r\n",
              "WindowRight=WindowRight.png\r\nRegions=1\r\n",
              "MemoryPosition=,\r\n",
              "/ViewRegions\r\n/Region main\r\n/Regions\r\nRoundForm=0,0,24,24\r\n\\Regions\r\n/Arifmetics\r\nSumm=1\r\n",
              "\\ViewRegions\r\n\\WindowMain\r\n/Info\r\nAutor=A. Painter\r\n",
              "AdditionalInfo=Flat and blue\r\n\\Info\r\n"})
            EXPECT_NE(file->find(lines), std::string::npos) << lines;
    }
    // The stretch runs unbroken from the font size to the view block, with the six extra lines
    // between. In the version 5 check below, \Global follows the font size directly, which shows
    // that those lines are absent.
    EXPECT_NE(six.find("CaptionFontSize=9.75\r\nSkinView=1\r\nProgressType=1\r\nBodyPicture=BodyPicture.png\r\n"
                       "ProgressPictureBack=ProgressPictureBack.png\r\nProgressPicture=ProgressPicture.png\r\n"
                       "ProgressPictureType=3\r\n\\Global\r\n/WindowMain\r\n/View\r\n"),
              std::string::npos);
    EXPECT_NE(five.find("CaptionFontSize=9.75\r\n\\Global\r\n/WindowMain\r\n/View\r\n"), std::string::npos);
    const std::string twoHead = "Tallix Skin\r\nVersion=2\r\nName=Blue\r\n/Global\r\nCircular=1\r\n";
    EXPECT_EQ(two.substr(0, twoHead.size()), twoHead);
    // The leading line break ties the search to the start of a line; without it a longer key such
    // as ButtonCaption would match too.
    EXPECT_EQ(two.find("\r\nCaption="), std::string::npos);
    EXPECT_NE(two.find("TitleActiveLeft=TitleActiveLeft.png\r\nTitleDeActiveLeft=TitleDeActiveLeft.png\r\n"),
              std::string::npos);
    const std::string tail = "\\Global\r\n/Info\r\nAutor=A. Painter\r\nWeb=https://example.org/skins\r\n"
                             "EMail=painter@example.org\r\nAdditionalInfo=Flat and blue\r\n\\Info\r\n";
    // The author block has to be the very end of the file, with nothing after the closing \Info
    // line.
    EXPECT_EQ(two.substr(two.size() - tail.size()), tail);
}

TEST_F(SkinWriter, SaveSkin5WritesVersion5WhateverTheModelHolds) {
    EditableSkin skin;
    Fill(skin);
    // The model says 6, but the result must equal the version 5 golden file, so SaveSkin5 can't
    // take its format from the model.
    skin.Version(6);
    const fs::path out = Home() / "five.tsk";
    ASSERT_TRUE(skin.SaveSkin5(out.string()).ok);
    EXPECT_EQ(Bytes(out), Bytes(fs::path(TALLIX_TEST_FIXTURES) / "golden_v5.tsk"));
}

TEST(SkinValueText, ColoursSinglesAndFileNames) {
    // The last entry has its top byte set, and that byte is ignored: 0x010203 has 3 in the red
    // byte, 2 in green and 1 in blue, giving "3.2.1".
    const std::pair<commonkit::SkinColor, const char*> kColours[] = {
        {255, "255.0.0"}, {255 << 16, "0.0.255"}, {0x030201, "1.2.3"}, {0x302010, "16.32.48"},
        {0, "0.0.0"}, {0xFFFFFF, "255.255.255"}, {0xFF000000u | 0x010203, "3.2.1"}};
    for (const auto& [colour, text] : kColours) EXPECT_EQ(skinforge::ColorToText(colour), text);

    // Values keep about seven significant digits and are never put in exponent form: a third ends
    // at "0.3333333", and 3e20 is padded with zeros instead of showing the float's exact digits.
    const std::pair<float, const char*> kSingles[] = {{12, "12"}, {8.25f, "8.25"}, {-3, "-3"}, {0, "0"},
                                                      {1e-5f, "0.00001"}, {3e20f, "300000000000000000000"},
                                                      {1.0f / 3, "0.3333333"}, {-2.5e-7f, "-0.00000025"}};
    for (const auto& [value, text] : kSingles) EXPECT_EQ(skinforge::SingleText(value), text) << value;

    // Both kinds of separator are recognised on any platform. A path that ends in a separator has
    // no file name, so "Blue\" gives an empty text.
    const std::pair<const char*, const char*> kNames[] = {{"C:\\Skins\\Blue\\title.bmp", "title.bmp"},
                                                          {"/home/u/Skins/Blue/title.png", "title.png"},
                                                          {"title.bmp", "title.bmp"}, {"", ""}, {"Blue\\", ""}};
    for (const auto& [path, name] : kNames) EXPECT_EQ(skinforge::GetFileName(path), name) << path;
}

TEST_F(SkinWriter, ASkinWithoutRegionsWritesEmptyBlocksThatReadBack) {
    EditableSkin skin;
    skin.Version(5);
    skin.NameOf("Bare");
    const fs::path out = Home() / "Bare" / "Bare.tsk";
    fs::create_directories(out.parent_path());
    ASSERT_TRUE(skin.SaveSkin(out.string()).ok);
    // An empty block still holds one blank line between its opening and closing marks.
    EXPECT_NE(Bytes(out).find("/ViewRegions\r\n/Region main\r\n/Regions\r\n\r\n\\Regions\r\n/Arifmetics\r\n\r\n"
                              "\\Arifmetics\r\n\\Region\r\n/Region min\r\n"),
              std::string::npos);

    EditableSkin back;
    back.LoadSkinFile(out.string());
    EXPECT_TRUE(back.ErrorsLoad()) << back.ErrorsMessage();
    ASSERT_TRUE(back.RegionForm("min"));
    // The blank line in the block must be read as no entry at all, not as one empty entry.
    EXPECT_EQ(back.RegionForm("min")->Regions()->Count(), 0u);
}

TEST_F(SkinWriter, AVersion2SaveGoesToTheChosenFileAndOpensAgain) {
    EditableSkin skin;
    skin.Version(2);
    skin.NameOf("Blue");
    skin.Circular(true);
    // The file name differs from the skin's name on purpose and contains a space. The path passed
    // in decides where the file goes, so no Blue.tsk may appear beside it.
    const fs::path chosen = Home() / "anywhere" / "chosen name.tsk";
    fs::create_directories(chosen.parent_path());
    ASSERT_TRUE(skin.SaveSkin(chosen.string()).ok);
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_FALSE(fs::exists(Home() / "anywhere" / "Blue.tsk"));

    EditableSkin back;
    back.LoadSkinFile(chosen.string());
    EXPECT_TRUE(back.ErrorsLoad()) << back.ErrorsMessage();
    EXPECT_EQ(back.Version(), 2);
    EXPECT_EQ(back.NameOf(), "Blue");
    // In version 2 this flag travels as the Circular line, so it has to survive without any region
    // blocks.
    EXPECT_TRUE(back.Circular());
    EXPECT_EQ(back.FileName(), chosen.string());
}

TEST_F(SkinWriter, PicturesFromOtherFoldersAreCopiedBesideTheFile) {
    const fs::path elsewhere = Home() / "pictures";
    fs::create_directories(elsewhere);
    ASSERT_TRUE(platform::WriteFileAtomic(elsewhere / "title.png", "picture bytes"));
    const fs::path folder = Home() / "Skins" / "Red";
    fs::create_directories(folder);
    // This picture already lies in the folder the skin is saved to, so source and target are the
    // same file. Saving must leave its content whole.
    ASSERT_TRUE(platform::WriteFileAtomic(folder / "view.png", "own picture"));

    EditableSkin skin;
    skin.Version(5);
    skin.NameOf("Red");
    skin.TitleActiveLeft((elsewhere / "title.png").string());
    skin.View((folder / "view.png").string());
    ASSERT_TRUE(skin.SaveSkin((folder / "Red.tsk").string()).ok);
    EXPECT_EQ(Bytes(folder / "title.png"), "picture bytes");
    EXPECT_EQ(Bytes(folder / "view.png"), "own picture");

    EditableSkin back;
    back.LoadSkinFile((folder / "Red.tsk").string());
    ASSERT_TRUE(back.ErrorsLoad()) << back.ErrorsMessage();
    // The skin file stores just the picture's name; on loading it is joined to the folder of the
    // skin file, so it now points to the copy and not to the first source.
    EXPECT_EQ(fs::path(back.TitleActiveLeft()), folder / "title.png");

    // Saved as a new skin into a folder that does not exist yet: the save makes the folder.
    const fs::path fresh = Home() / "Skins" / "Blue";
    ASSERT_FALSE(fs::exists(fresh));
    // The loaded model's pictures point into the Red folder, so saving to another folder has to
    // copy both of them along, including the one that needed no copy before.
    ASSERT_TRUE(back.SaveSkin((fresh / "Blue.tsk").string()).ok);
    EXPECT_EQ(Bytes(fresh / "title.png"), "picture bytes");
    EXPECT_EQ(Bytes(fresh / "view.png"), "own picture");
}

TEST_F(SkinWriter, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    // A plain file stands where a folder is needed, so the save fails whatever rights the test
    // runs with.
    ASSERT_TRUE(platform::WriteFileAtomic(Home() / "plain", "a file, not a folder"));
    EditableSkin skin;
    skin.Version(6);
    const fs::path out = Home() / "plain" / "x.tsk";
    const auto result = skin.SaveSkin(out.string());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // An empty path is refused like any other failed write, and neither attempt may be remembered
    // as the skin's file name.
    EXPECT_FALSE(skin.SaveSkin("").ok);
    EXPECT_EQ(skin.FileName(), "");
}

// Every shipped skin read, written and read again gives the same model: both models write
// the same file, and the pictures travel with it.
TEST_F(SkinWriter, EveryShippedSkinReadsBackTheSame) {
    for (const char* name : {"Classic", "Graphite", "VistaSkin"}) {
        EditableSkin first;
        first.LoadSkinFile(Shipped(name).string());
        ASSERT_TRUE(first.ErrorsLoad()) << name << ": " << first.ErrorsMessage();
        // Every skin gets a folder of its own, because the skins share picture names such as
        // ButtonState.png and would overwrite one another.
        const fs::path once = Home() / "once" / name / (std::string(name) + ".tsk");
        fs::create_directories(once.parent_path());
        ASSERT_TRUE(first.SaveSkin(once.string()).ok) << name;

        EditableSkin second;
        second.LoadSkinFile(once.string());
        ASSERT_TRUE(second.ErrorsLoad()) << name << ": " << second.ErrorsMessage();
        EXPECT_EQ(second.Version(), first.Version()) << name;
        const fs::path twice = Home() / "twice" / name / (std::string(name) + ".tsk");
        fs::create_directories(twice.parent_path());
        ASSERT_TRUE(second.SaveSkin(twice.string()).ok) << name;
        // The shipped file itself is not compared, since its formatting may differ from the
        // writer's. What counts is that the first written file is reproduced exactly when it is
        // read and written again.
        EXPECT_EQ(Bytes(twice), Bytes(once)) << name;
        // The second model must find its pictures beside the first copy, which shows that they
        // were copied and not still read from the shipped folder.
        EXPECT_EQ(fs::path(second.ButtonState()).parent_path(), once.parent_path()) << name;
        EXPECT_TRUE(fs::is_regular_file(second.ButtonState())) << name;
    }
}

}  // namespace
