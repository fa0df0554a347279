// The skin file reader: value forms, the header and structure messages, what a load keeps,
// where files and pictures are looked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "SkinHome.h"
#include "commonkit/lang/LanguageTable.h"
#include "support/RuntimeErrorOf.h"
#include "support/SpecialFiles.h"

namespace {

namespace fs = std::filesystem;
using commonkit::TallixSkins;

// The last line gets its CR LF too, so blocks can be joined with plain +, and an empty list gives
// an empty string.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// A version 5 or 6 file with the given blocks (each already CR LF lines).
std::string V56(int version, const std::string& global, const std::string& view = {},
                const std::string& regions = {}, const std::string& info = {}, const std::string& name = "T") {
    // The markers are written in the order the reader demands. An omitted block leaves its opening
    // and closing markers next to each other, which is still a valid file. Without any block the
    // text has 14 lines, a count that the messages about files cut short depend on.
    return Lines({"Tallix Skin", "Version=" + std::to_string(version), "Name=" + name, "Caption=Test", "/Global"}) +
           global + Lines({"\\Global", "/WindowMain", "/View"}) + view + Lines({"\\View", "/ViewRegions"}) + regions +
           Lines({"\\ViewRegions", "\\WindowMain", "/Info"}) + info + Lines({"\\Info"});
}

// Taking CR or LF out of a CR LF text turns it into one with the other line ending alone.
std::string Dropping(std::string s, char c) {
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    return s;
}

// One whole region of ten lines: a named block with its two inner lists in the required order, two
// lines in each list.
const std::string kRegionMain = Lines({"/Region main", "/Regions", "RoundForm=0,0,24,24", "Rect=0,0,*+0,20",
                                       "\\Regions", "/Arifmetics", "Summ=1", "Minus=1", "\\Arifmetics", "\\Region"});

class SkinReader : public commonkit_test::SkinHome {
protected:
    // The name serves as folder, file name and skin name at once. A version 2 text must carry the
    // same name in its "Name=" line or the load fails; the default "T" fits the default of V56.
    std::unique_ptr<TallixSkins> Load(const std::string& text, const std::string& name = "T") {
        WriteSkin(name, name + ".tsk", text);
        auto m = NewModel();
        m->LoadSkin(name);
        return m;
    }
    // Joining an empty last part leaves a separator at the end, so a test can append a file name
    // directly. It is also the exact value a picture gets when its name is empty or refused.
    std::string Folder(const std::string& name) { return (skins_ / name / "").string(); }
};

TEST_F(SkinReader, GlobalValuesAreReadInTheirForms) {
    // Colours are dot-separated parts packed with the first in the lowest byte: 255.128.0 gives
    // 255 + 128 * 256 = 33023. Parts above 255 become 255, missing ones count as 0, and those
    // after the third are ignored, so 2.5.3.5.-7 reads as 2, 5, 3. Numbers end at the first
    // character that does not fit, so 12,5 gives 12 and 7px gives 7. A line without "=" sets
    // nothing, and only the first "=" splits key from value.
    const struct {
        const char* line;
        std::function<std::string(const TallixSkins&)> get;
        std::string expected;
    } kCases[] = {
        {"ButtonCaption=255.128.0", [](auto& m) { return std::to_string(m.ButtonCaptionColor()); }, std::to_string(255 + 128 * 256)},
        {"BackColor=300.0.0", [](auto& m) { return std::to_string(m.BackColor()); }, "255"},
        {"BackColor=1.2.3.4", [](auto& m) { return std::to_string(m.BackColor()); }, std::to_string(1 + 2 * 256 + 3 * 65536)},
        {"BackColor=2.5.3.5.-7", [](auto& m) { return std::to_string(m.BackColor()); }, std::to_string(2 + 5 * 256 + 3 * 65536)},
        {"DeTitleColor=9", [](auto& m) { return std::to_string(m.DeTitleColor()); }, "9"},
        {"PageCaptionColorActive=0.0.255", [](auto& m) { return std::to_string(m.PageCaptionColorActive()); }, std::to_string(255 * 65536)},
        {"CloseTop=12,5", [](auto& m) { return std::to_string(m.CloseButtonTop()); }, std::to_string(12.0f)},
        {"CloseLeft=abc", [](auto& m) { return std::to_string(m.CloseButtonLeft()); }, std::to_string(0.0f)},
        {"MinButtonWidth=7px", [](auto& m) { return std::to_string(m.MinButtonWidth()); }, std::to_string(7.0f)},
        {"CaptionFontSize=9.5", [](auto& m) { return std::to_string(m.CaptionFontSize()); }, std::to_string(9.5f)},
        {"ProgressPictureType=1", [](auto& m) { return std::to_string(m.ProgressPictureType()); }, "255"},
        {"ProgressPictureType=0", [](auto& m) { return std::to_string(m.ProgressPictureType()); }, "0"},
        {"SingleTitle=0.4", [](auto& m) { return std::to_string(m.SingleTitle()); }, "0"},
        {"SingleTitle=0.6", [](auto& m) { return std::to_string(m.SingleTitle()); }, "1"},
        {"ProgressType=2", [](auto& m) { return std::to_string(m.TypeProgressOfPictured()); }, "1"},
        {"SkinView=1", [](auto& m) { return std::to_string(m.SkinView()); }, "1"},
        {"SkinView=2.5", [](auto& m) { return std::to_string(m.SkinView()); }, "2"},
        {"Round1", [](auto& m) { return m.Round(); }, ""},
        {"Round=1", [](auto& m) { return m.Round(); }, "1"},
        {"Round=0,0,12,12=x", [](auto& m) { return m.Round(); }, "0,0,12,12=x"},
        {"Regions=1", [](auto& m) { return std::to_string(m.Circular()); }, "1"},
        {"Autor=Someone", [](auto& m) { return m.Autor(); }, ""},
        {"CaptionFontSize=1E999", [](auto& m) { return std::to_string(m.CaptionFontSize() > 1e38f); }, "1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        const auto m = Load(V56(6, Lines({c.line})));
        // This has to stop the case: some expected values, such as 0 or an empty text, are also
        // those of a model whose load failed.
        ASSERT_TRUE(m->ErrorsLoad()) << m->ErrorsMessage();
        EXPECT_EQ(c.get(*m), c.expected);
    }
}

TEST_F(SkinReader, PicturesAreFilesOfTheSkinFolder) {
    const auto m = Load(V56(6, Lines({"TitleActiveLeft=tl.png", "View=", "CloseState=a=b.png", "Icon=i.png",
                                      "PageOnUp=tab.bmp", "BodyPicture=body.png"})));
    ASSERT_TRUE(m->ErrorsLoad());
    EXPECT_EQ(m->TitleActiveLeft(), Folder("T") + "tl.png");
    // An empty value still gets the folder put in front, so the result is a folder path and not an
    // empty string.
    EXPECT_EQ(m->View(), Folder("T"));
    // The value starts after the first "=", so later ones belong to the file name.
    EXPECT_EQ(m->CloseButtonState(), Folder("T") + "a=b.png");
    EXPECT_EQ(m->Icon(), Folder("T") + "i.png");
    EXPECT_EQ(m->PageOnUp(), Folder("T") + "tab.bmp");
    EXPECT_EQ(m->BodyPicture(), Folder("T") + "body.png");
}

TEST_F(SkinReader, PictureNamesStayInsideTheSkinFolderAndIgnoreCase) {
    // The names on disk differ from those in the skin file in case and in the separator, so a
    // plain join of folder and value would not find them.
    Touch(skins_ / "T" / "Sub" / "Title Left.PNG");
    Touch(skins_ / "T" / "close.png");
    Touch(skins_ / "secret.png");
    const auto m = Load(V56(6, Lines({"TitleActiveLeft=sub\\title left.png", "CloseState=CLOSE.png",
                                      "CloseUp=../secret.png", "CloseDown=/etc/passwd", "MinUp=Sub/../../secret.png",
                                      "MinDown=missing.png"})));
    ASSERT_TRUE(m->ErrorsLoad());
    // The result carries the spelling found on disk, not the one in the skin file, which matters
    // where file names are case-sensitive.
    EXPECT_EQ(m->TitleActiveLeft(), (skins_ / "T" / "Sub" / "Title Left.PNG").string());
    EXPECT_EQ(m->CloseButtonState(), (skins_ / "T" / "close.png").string());
    // A name that leads out of the folder leaves just the folder path, the same result as an empty
    // value. "Sub/../../secret.png" is such a name too: it goes one level down and two up, ending
    // beside T.
    EXPECT_EQ(m->CloseButtonUp(), Folder("T"));
    EXPECT_EQ(m->CloseButtonDown(), Folder("T"));
    EXPECT_EQ(m->MinButtonUp(), Folder("T"));
    // A file that does not exist is no reason to refuse the name: it lies inside the folder, so it
    // is kept as written.
    EXPECT_EQ(m->MinButtonDown(), Folder("T") + "missing.png");
}

// A link in the skin folder that leads out of it is no picture of the skin, as ".." is not.
TEST_F(SkinReader, PictureLinksOutOfTheSkinFolderAreRefused) {
    Touch(skins_ / "secret.png");
    Touch(skins_ / "T" / "inside.png");
    fs::create_directories(skins_ / "T");
    fs::create_symlink(skins_ / "secret.png", skins_ / "T" / "out.png");
    fs::create_symlink("/etc", skins_ / "T" / "etc");
    // The link's target is relative and is resolved from the folder of the link, so this one stays
    // inside T.
    fs::create_symlink("inside.png", skins_ / "T" / "alias.png");
    // "etc/none.png" names a file that need not exist: the folder part already passes through a
    // link that leads out, and that decides. The last value climbs out with backslashes, which
    // count as separators here as well.
    const auto m = Load(V56(6, Lines({"CloseUp=out.png", "CloseDown=etc/passwd", "MinUp=etc/none.png",
                                      "MinDown=alias.png", "CloseState=..\\..\\etc\\passwd"})));
    ASSERT_TRUE(m->ErrorsLoad());
    EXPECT_EQ(m->CloseButtonUp(), Folder("T"));
    EXPECT_EQ(m->CloseButtonDown(), Folder("T"));
    EXPECT_EQ(m->MinButtonUp(), Folder("T"));
    EXPECT_EQ(m->CloseButtonState(), Folder("T"));
    // The picture keeps the link's own name; the path is not replaced by the target inside.png.
    EXPECT_EQ(m->MinButtonDown(), Folder("T") + "alias.png");
}

// A skin file of the data folder that is a pipe, a link to /dev/zero or past the bound is
// refused at once with a message naming it; the shipped skin of the same name is not taken
// in its place without a word.
TEST_F(SkinReader, ASpecialSkinFileIsRefusedWithAMessage) {
    // With this setting the data folder is searched before the program folder, so the special file
    // is met first and the shipped VistaSkin would be the next candidate.
    SetSkinsFolder("${ProgramDir}/Skins");
    const fs::path mine = platform::DataDir() / "Skins" / "VistaSkin";
    for (const char* kind : {"pipe", "zero", "sparse"}) {
        const test_support::SpecialFiles special(dir_ / "special" / kind, "VistaSkin", ".tsk", "Tallix Skin\r\n");
        // The link of the previous round must go first, as create_symlink fails when the path
        // already exists.
        fs::remove_all(mine);
        fs::create_directories(mine);
        fs::create_symlink(dir_ / "special" / kind / (std::string("VistaSkin-") + kind + ".tsk"), mine / "VistaSkin.tsk");
        auto m = NewModel();
        ASSERT_TRUE(special.Returns([&] { m->LoadSkin("VistaSkin"); })) << kind;
        EXPECT_FALSE(m->ErrorsLoad()) << kind;
        // rfind with start 0 can match at the beginning only, so this checks that the message
        // starts with the full path and a blank, whatever reason follows.
        EXPECT_EQ(m->ErrorsMessage().rfind((mine / "VistaSkin.tsk").string() + " ", 0), 0u) << kind << ": " << m->ErrorsMessage();
        // CheckVersion is given the path directly and must refuse the same file with the same
        // words. It gets a model of its own, so the message cannot be left over from the load
        // above.
        auto checked = NewModel();
        ASSERT_TRUE(special.Returns([&] { checked->CheckVersion((mine / "VistaSkin.tsk").string()); })) << kind;
        EXPECT_FALSE(checked->ErrorsLoad()) << kind;
        EXPECT_EQ(checked->ErrorsMessage(), m->ErrorsMessage()) << kind;
    }
    // A VistaSkin folder left here would be found before the shipped one by any later lookup.
    fs::remove_all(platform::DataDir() / "Skins");
}

TEST_F(SkinReader, ViewPositionsRegionsAndInfoOfAVersionSixFile) {
    const auto m = Load(V56(6, Lines({"Regions=1"}),
                            Lines({"CaptionPosition=*+5,u3", "ButtonsPositions=10,20,30", "IconPosition=7",
                                   "TextPosition=1,1", "TitleLeftSize=40,30", "TitleLeftSize=41,31"}),
                            kRegionMain + Lines({"/Region main window", "/Regions", "\\Regions", "/Arifmetics",
                                                 "\\Arifmetics", "\\Region"}),
                            Lines({"Autor=Me", "Web=", "EMail=me@example.org", "AdditionalInfo=a=b", "BackColor=1.1.1"})));
    ASSERT_TRUE(m->ErrorsLoad()) << m->ErrorsMessage();
    EXPECT_EQ(m->Version(), 6);
    EXPECT_EQ(m->NameOf(), "T");
    EXPECT_EQ(m->Caption(), "Test");
    EXPECT_TRUE(m->Circular());
    const auto p = m->Panels();
    EXPECT_EQ(p->CaptionPosition()->x(), "*+5");
    EXPECT_EQ(p->CaptionPosition()->Y(), "u3");
    // Two values are kept and the third is dropped: 10,20,30 becomes 10,20.
    EXPECT_EQ(p->ButtonsPositions()->All(), "10,20");
    // All() joins the two values with a comma, so a position with one value ends in a comma and an
    // unset one is the comma alone.
    EXPECT_EQ(p->IconPosition()->All(), "7,");
    // The key stands twice in the block, and the later line replaces the earlier.
    EXPECT_EQ(p->TitleLeftSize()->All(), "41,31");
    // TextPosition has a line in the file, yet it stays as empty as the two that have none: the
    // reader does not take this key, although the model has the part.
    for (const auto& unread : {p->TextPosition(), p->ScrollPosition(), p->MemoryPosition()})
        EXPECT_EQ(unread->All(), ",");
    const auto main = m->RegionForm("main");
    ASSERT_TRUE(main);
    ASSERT_EQ(main->Regions()->Count(), 2u);
    // The lists count from 1, so Item(2) is the second and last line. Lines are kept whole, key
    // and "=" included.
    EXPECT_EQ(main->Regions()->Item(2), "Rect=0,0,*+0,20");
    EXPECT_EQ(main->Arifmetics()->Item(1), "Summ=1");
    EXPECT_EQ(main->Arifmetics()->Count(), 2u);
    // The region name is the rest of the line after "/Region ", blanks included, so "main window"
    // does not collide with "main".
    const auto window = m->RegionForm("main window");
    ASSERT_TRUE(window);
    // An empty list between its markers is valid; the region exists with nothing in it.
    EXPECT_EQ(window->Regions()->Count(), 0u);
    EXPECT_EQ(m->RegionForm("min"), nullptr);
    EXPECT_EQ(m->Autor(), "Me");
    EXPECT_EQ(m->WebSite(), "");
    EXPECT_EQ(m->EMail(), "me@example.org");
    EXPECT_EQ(m->AdditionalInfo(), "a=b");
    EXPECT_EQ(m->BackColor(), 0u);  // not an information key
}

TEST_F(SkinReader, VersionsReadOnlyTheirOwnKeys) {
    // Version 5: the version 6 keys are ignored and the page-tab defaults stay.
    auto m = Load(V56(5, Lines({"SkinView=1", "PageActive=mine.bmp", "StandartForeColor=1.1.1", "Icon=i.png"})));
    ASSERT_TRUE(m->ErrorsLoad());
    EXPECT_EQ(m->Version(), 5);
    // The file says SkinView=1, but version 5 does not read that key, so the value of a new model
    // stays.
    EXPECT_EQ(m->SkinView(), commonkit::skinWithParts);
    // The default tab pictures lie in the VistaSkin folder even though skin T is loaded, and the
    // file's own mine.bmp is not used.
    EXPECT_EQ(m->PageActive(), (skins_ / "VistaSkin" / "VistaPageActiveDn.bmp").string());
    EXPECT_EQ(m->PageOnUp(), (skins_ / "VistaSkin" / "VistaPageOn.bmp").string());
    // A new model has 0 here, so this value was put in by the load itself as part of the page-tab
    // defaults.
    EXPECT_EQ(m->PageCaptionColorInActive(), 5263440u);
    EXPECT_EQ(m->StandartForeColor(), 0u);
    // Icon is read in version 5, though not in version 2 further down.
    EXPECT_EQ(m->Icon(), Folder("T") + "i.png");

    // Version 2: everything after "/Global" is a global key line, the information keys too.
    m = Load(Lines({"Tallix Skin", "Version=2", "Name=Two", "/Global", "TitleLeftSize=1,1", "Icon=i.png",
                    "Circular=1", "\\Global", "Autor=Old", "Web=w", "CaptionFontSize=12", "MinTop=3", "/Info"}),
             "Two");
    // "\Global" and "/Info" have no meaning after "/Global" in version 2; they pass as lines with
    // no known key and do not fail the load.
    ASSERT_TRUE(m->ErrorsLoad()) << m->ErrorsMessage();
    EXPECT_EQ(m->Version(), 2);
    // The "Name=" line has to match the skin name for a version 2 file to load, but the model's
    // name is not set from it.
    EXPECT_EQ(m->NameOf(), "");
    EXPECT_EQ(m->Icon(), "");
    EXPECT_TRUE(m->Circular());
    EXPECT_EQ(m->Autor(), "Old");
    EXPECT_EQ(m->WebSite(), "w");
    EXPECT_EQ(m->CaptionFontSize(), 0.0f);
    EXPECT_EQ(m->MinButtonTop(), 3.0f);
    // A position line inside the global part of a version 2 file does not reach the panels.
    EXPECT_EQ(m->Panels()->TitleLeftSize()->All(), ",");
}

TEST_F(SkinReader, CircularAndRegionsTakeOnlyTheirValues) {
    // The two keys treat 0 differently. For Circular, 1 sets the flag, 2 clears it and 0 leaves it
    // alone; for Regions, 1 sets it, 0 and 2 clear it, and a text such as "yes" leaves it alone.
    // The before column makes "left alone" visible, since a new model already starts with false.
    const struct {
        int version;
        const char* key;
        const char* value;
        bool before, after;
    } kCases[] = {{2, "Circular", "1", false, true}, {2, "Circular", "2", true, false}, {2, "Circular", "0", true, true},
                  {6, "Regions", "0", true, false},  {6, "Regions", "2", true, false},  {5, "Regions", "yes", true, true},
                  {6, "Regions", "1", false, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        const std::string line = std::string(c.key) + "=" + c.value;
        // The first file exists just to bring the flag to its before value; the second holds the
        // line under test.
        const std::string first = c.version == 2 ? Lines({"Tallix Skin", "Version=2", "Name=C", "/Global", c.before ? "Circular=1" : "Circular=2"})
                                                 : V56(c.version, Lines({c.before ? "Regions=1" : "Regions=2"}), {}, {}, {}, "C");
        const std::string second = c.version == 2 ? Lines({"Tallix Skin", "Version=2", "Name=C", "/Global", line})
                                                  : V56(c.version, Lines({line}), {}, {}, {}, "C");
        auto m = Load(first, "C");
        EXPECT_EQ(m->Circular(), c.before);
        WriteSkin("C", "C.tsk", second);
        // The same model must be loaded again. A new one would start with false and hide the
        // difference between clearing the flag and not touching it.
        m->LoadSkin("C");
        EXPECT_TRUE(m->ErrorsLoad());
        EXPECT_EQ(m->Circular(), c.after);
    }
}

TEST_F(SkinReader, HeaderAndStructureErrorsGiveTheirTexts) {
    const std::string v6 = V56(6, Lines({"BackColor=1.2.3"}), Lines({"IconPosition=1,2"}), kRegionMain, Lines({"Autor=A"}));
    auto without = [&](const std::string& line) {
        std::string s = v6;
        // Searching with the line ending keeps "/View" from matching the start of "/ViewRegions".
        const auto at = s.find(line + "\r\n");
        EXPECT_NE(at, std::string::npos) << line;
        // The two extra characters are the CR LF, so the line disappears entirely and leaves no
        // blank line behind.
        return s.erase(at, line.size() + 2);
    };
    auto replaced = [&](const std::string& line, const std::string& with) {
        std::string s = v6;
        // The line ending stays in place, and the new text may itself hold a CR LF to add a line.
        // A line that is not in the file makes replace throw, so a mistyped case cannot pass
        // unnoticed.
        return s.replace(s.find(line + "\r\n"), line.size(), with);
    };
    const std::string kBox = "Ошибка в файле скина!";
    // This text and kDamaged differ only in the order of two letters. They are compared exactly,
    // so one constant cannot stand for both.
    const std::string kNotSkin = "Ошибка!\r\nФайл скина повержден!";
    const std::string kDamaged = "Ошибка!\r\nФайл скина поврежден!";
    const std::string kVersion = "Не та версия скина!\r\nПрименение скина невозможно !\r\nНе та версия скина!";
    const std::string kStructure = "Ошибка!\r\nФайл скина поврежден!\r\nОшибка в файле скина!";
    const std::string v2 = "Tallix Skin\r\nVersion=2\r\n";
    // A file cut short names its last line and the line it should have gone on to.
    const auto ends = [](int line, const std::string& awaited) {
        return "Ошибка!\r\nФайл скина поврежден!\r\nФайл скина обрывается после строки " + std::to_string(line) +
               ": нет строки «" + awaited + "».";
    };
    const struct {
        std::string what;
        std::string text;
        std::string message;  // empty: the load succeeds
        bool box;
        int version;
    } kCases[] = {
        {"empty file", "", kNotSkin, true, 0},
        {"only comments", "# a\r\n\r\n#b\r\n", kNotSkin, true, 0},
        {"header spelled otherwise", "Tallix skin\r\n" + v6.substr(13), kNotSkin, true, 0},
        {"header with a blank", " Tallix Skin\r\n" + v6.substr(13), kNotSkin, true, 0},
        {"comment before the header", "# made by hand\r\n\r\n" + v6, "", false, 6},
        {"no version line", "Tallix Skin\r\n", kDamaged, true, 0},
        {"version line misspelt", replaced("Version=6", "version=6"), kDamaged, true, 0},
        {"version 2.5", replaced("Version=6", "Version=2.5"), kVersion, false, 0},
        {"version empty", replaced("Version=6", "Version="), kVersion, false, 0},
        {"version 7", replaced("Version=6", "Version=7"), kVersion, false, 0},
        {"version 5.0", replaced("Version=6", "Version=5.0"), "", false, 5},
        {"version 05", replaced("Version=6", "Version=05"), "", false, 5},
        // RULED: a version 2 file that stops before its "/Global" line no longer reads as complete.
        {"v2 three lines", v2 + "Name=T\r\n", ends(3, "/Global"), false, 2},
        {"v2 two lines", v2, ends(2, "Name="), false, 2},
        {"v2 cut, lines counted in the file", "# by hand\r\n" + v2 + "Name=T\r\n\r\n", ends(4, "/Global"), false, 2},
        {"v2 ending with its last key", v2 + "Name=T\r\n/Global\r\nBackColor=1.1.1\r\n", "", false, 2},
        {"v2 no name", v2 + "Nom=T\r\n/Global\r\n", "Ошибка!\r\nФайл скина поврежден!\r\nОшибка в файле скина! 7", false, 2},
        {"v2 other name", v2 + "Name=t\r\n/Global\r\n",
         "Ошибка!\r\nФайл скина поврежден:\r\nName=t\r\nОшибка в файле скина! 8", false, 2},
        {"v2 no global", v2 + "Name=T\r\nBackColor=1.1.1\r\n", "Ошибка!\r\nФайл скина поврежден!\r\nОшибка в файле скина! 9", false, 2},
        {"no name line", without("Name=T"), kStructure, false, 6},
        {"no caption line", without("Caption=Test"), kStructure, false, 6},
        {"no /Global line", without("/Global"), "", false, 6},
        {"/Global twice", replaced("BackColor=1.2.3", "/Global\r\nBackColor=1.2.3"), "", false, 6},
        {"no \\Global", without("\\Global"), ends(26, "\\Global"), false, 6},
        {"no /WindowMain", without("/WindowMain"), kStructure, false, 6},
        {"no /View", without("/View"), kStructure, false, 6},
        {"no \\View", without("\\View"), ends(26, "\\View"), false, 6},
        {"no /ViewRegions", without("/ViewRegions"), kStructure, false, 6},
        {"no /Region", without("/Region main"), kStructure, false, 6},
        {"/Regionmain", replaced("/Region main", "/Regionmain"), kStructure, false, 6},
        {"no /Regions", without("/Regions"), kStructure, false, 6},
        {"no \\Regions", without("\\Regions"), ends(26, "\\Regions"), false, 6},
        {"no /Arifmetics", without("/Arifmetics"), kStructure, false, 6},
        {"no \\Arifmetics", without("\\Arifmetics"), ends(26, "\\Arifmetics"), false, 6},
        {"no \\Region", without("\\Region"), kStructure, false, 6},
        {"no \\ViewRegions", without("\\ViewRegions"), kStructure, false, 6},
        {"no \\WindowMain", without("\\WindowMain"), kStructure, false, 6},
        {"no /Info", without("/Info"), kStructure, false, 6},
        {"no \\Info", without("\\Info"), ends(26, "\\Info"), false, 6},
        {"stray line", replaced("/View", "stray\r\n/View"), kStructure, false, 6},
        {"lines after \\Info", v6 + "anything\r\n/Global\r\n", "", false, 6},
        {"LF only", Dropping(v6, '\r'), "", false, 6},
        {"CR only", Dropping(v6, '\n'), "", false, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The message recorder is shared by the whole test, so without this the boxes of earlier
        // cases would be counted again.
        messages_.Clear();
        // The skin is loaded as "T", and names are compared with case, which is why "Name=t" is an
        // error.
        const auto m = Load(c.text);
        EXPECT_EQ(m->ErrorsMessage(), c.message);
        // ErrorsLoad() is true when the load went well, the opposite of what the name suggests.
        EXPECT_EQ(m->ErrorsLoad(), c.message.empty());
        EXPECT_EQ(m->Version(), c.version);
        // The checks below read element 0, so a missing box must end the test here.
        ASSERT_EQ(messages_.Messages().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(messages_.Messages()[0].title, kBox);
            EXPECT_EQ(messages_.Messages()[0].text, c.message);
            EXPECT_EQ(messages_.Messages()[0].icon, platform::MessageIcon::Critical);
        }
    }
}

TEST_F(SkinReader, MessagesComeFromTheLanguageTable) {
    // The language files are looked up through this setting, so it has to be stored before
    // LanguageLoad is called.
    settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "",
                                 (platform::ProgramDir() / "Languages").string());
    for (const auto& [file, structure, endsEarly, box] :
         {std::tuple{"english.lng", "Error!\r\nThe skin file is damaged!\r\nError in the skin file!",
                     "Error!\r\nThe skin file is damaged!\r\nThe skin file ends after line 2: the line \"Name=\" is missing.",
                     "Error in the skin file!"},
          std::tuple{"russian.lng", "Ошибка!\r\nФайл скина поврежден!\r\nОшибка в файле скина!",
                     "Ошибка!\r\nФайл скина поврежден!\r\nФайл скина обрывается после строки 2: нет строки «Name=».",
                     "Ошибка в файле скина!"}}) {
        SCOPED_TRACE(file);
        auto language = std::make_shared<commonkit::LanguageTable>(settings_);
        ASSERT_TRUE(language->LanguageLoad(file));
        // The model is built directly instead of through NewModel(), because it must use the
        // language table loaded just above.
        TallixSkins m(settings_, language);
        // After "\Global" the reader wants "/WindowMain" and meets "/View", which gives the
        // structure error and not the one for a file cut short.
        WriteSkin("T", "T.tsk", "Tallix Skin\r\nVersion=6\r\nName=T\r\nCaption=T\r\n/Global\r\n\\Global\r\n/View\r\n");
        m.LoadSkin("T");
        EXPECT_EQ(m.ErrorsMessage(), structure);
        WriteSkin("T", "T.tsk", "Tallix Skin\r\nVersion=6\r\n");
        m.LoadSkin("T");
        EXPECT_EQ(m.ErrorsMessage(), endsEarly);
        // Cleared right before the load that is expected to show a box, since the first language's
        // box would otherwise still be there in the second round.
        messages_.Clear();
        WriteSkin("T", "T.tsk", "not a skin\r\n");
        m.LoadSkin("T");
        ASSERT_EQ(messages_.Messages().size(), 1u);
        EXPECT_EQ(messages_.Messages()[0].title, box);
        EXPECT_EQ(messages_.Messages()[0].text, m.ErrorsMessage());
        WriteSkin("T", "T.tsk", "Tallix Skin\r\nVersion=2\r\nName=X\r\n");
        m.LoadSkin("T");
        // Only the quoted line is looked for, because the words around it depend on the language.
        // The line breaks on both sides show that it stands on a line of its own.
        EXPECT_NE(m.ErrorsMessage().find("\r\nName=X\r\n"), std::string::npos) << m.ErrorsMessage();
    }
}

TEST_F(SkinReader, ALoadKeepsWhatTheFileDoesNotNameAndAppendsRegions) {
    auto m = Load(V56(6, Lines({"BackColor=1.2.3", "CloseTop=4", "PageActive=a.bmp", "TitleMain=t.png"}),
                      Lines({"IconPosition=1,2", "CaptionPosition=3,4"}), kRegionMain, Lines({"Autor=First"})));
    ASSERT_TRUE(m->ErrorsLoad());
    // These pointers are kept to compare object identity after the second load, not just values.
    const auto panels = m->Panels();
    const auto firstMain = m->RegionForm("main");
    // The second skin names few keys on purpose: whatever it leaves out must still show the values
    // of the first.
    WriteSkin("U", "U.tsk", V56(5, Lines({"CloseTop=9"}), Lines({"IconPosition=5,6"}),
                                Lines({"/Region main", "/Regions", "Rect=1,1,2,2", "\\Regions", "/Arifmetics", "\\Arifmetics",
                                       "\\Region", "/Region min", "/Regions", "\\Regions", "/Arifmetics", "\\Arifmetics", "\\Region"}),
                                {}, "U"));
    m->LoadSkin("U");
    ASSERT_TRUE(m->ErrorsLoad());
    EXPECT_EQ(m->Version(), 5);
    EXPECT_EQ(m->NameOf(), "U");
    EXPECT_EQ(m->BackColor(), 1u + 2 * 256 + 3 * 65536);
    EXPECT_EQ(m->CloseButtonTop(), 9.0f);
    // The picture path was completed when T was loaded, so it still points into T's folder
    // although U is now the current skin.
    EXPECT_EQ(m->TitleMain(), Folder("T") + "t.png");
    EXPECT_EQ(m->Autor(), "First");
    // The page tabs go back to their defaults on every load.
    EXPECT_EQ(m->PageActive(), (skins_ / "VistaSkin" / "VistaPageActiveDn.bmp").string());
    // The positions are updated inside the existing object, so a caller holding the panels sees
    // the new values. Here that is 5,6 for the icon, while the caption keeps 3,4.
    EXPECT_EQ(m->Panels(), panels);
    EXPECT_EQ(panels->IconPosition()->All(), "5,6");
    EXPECT_EQ(panels->CaptionPosition()->All(), "3,4");
    // The second file has a "main" region too. It is added behind the first, and since a lookup
    // takes the first match, T's region is still the one returned.
    EXPECT_EQ(m->RegionForm("main"), firstMain);
    EXPECT_TRUE(m->RegionForm("min"));
}

TEST_F(SkinReader, AFailedLoadKeepsWhatWasReadAndTheNextLoadClearsTheMessage) {
    auto m = Load(V56(6, Lines({"BackColor=1.2.3"})));
    // The error is "/View" in place of "/WindowMain", after the global block has been read, so the
    // values before it have already reached the model.
    WriteSkin("Bad", "Bad.tsk", Lines({"Tallix Skin", "Version=5", "Name=Bad", "Caption=B", "CloseTop=7", "\\Global", "/View"}));
    m->LoadSkin("Bad");
    EXPECT_FALSE(m->ErrorsLoad());
    EXPECT_FALSE(m->ErrorsMessage().empty());
    EXPECT_EQ(m->Version(), 5);
    EXPECT_EQ(m->NameOf(), "Bad");
    // Nothing is rolled back: the model now mixes the values read from Bad with those left from T,
    // and callers have to look at ErrorsLoad().
    EXPECT_EQ(m->CloseButtonTop(), 7.0f);
    EXPECT_EQ(m->BackColor(), 1u + 2 * 256 + 3 * 65536);
    // T.tsk is still on disk from the start of the test, so this is a good load on a model that
    // has just failed.
    m->LoadSkin("T");
    EXPECT_TRUE(m->ErrorsLoad());
    EXPECT_EQ(m->ErrorsMessage(), "");
    EXPECT_EQ(m->Version(), 6);
    // A wrong version keeps the version read before.
    WriteSkin("V3", "V3.tsk", "Tallix Skin\r\nVersion=3\r\n");
    m->LoadSkin("V3");
    EXPECT_EQ(m->Version(), 6);
    EXPECT_FALSE(m->ErrorsLoad());
}

TEST_F(SkinReader, AFileThatCannotBeReadIsAnInputError) {
    auto m = Load(V56(6, {}));
    ASSERT_TRUE(m->ErrorsLoad());
    // A file that cannot be opened raises runtime error 53 to the caller, whereas bad content is
    // reported through the model's message.
    EXPECT_EQ(RuntimeErrorOf([&] { m->LoadSkin("Nowhere"); }), 53);
    // The flag was true after the good load. It is reset although the call ended in an error, so
    // it does not describe the earlier skin.
    EXPECT_FALSE(m->ErrorsLoad());
    // A folder with the name of the skin file exists but is no file to read, so it counts as not
    // found.
    fs::create_directories(skins_ / "Dir" / "Dir.tsk");
    EXPECT_EQ(RuntimeErrorOf([&] { m->LoadSkin("Dir"); }), 53);
    EXPECT_EQ(RuntimeErrorOf([&] { m->CheckVersion((skins_ / "none.tsk").string()); }), 53);
    // This comes last because lookups after it go to a folder that does not exist. T itself is
    // still on disk under the old one.
    SetSkinsFolder((dir_ / "missing").string());
    EXPECT_EQ(RuntimeErrorOf([&] { m->LoadSkin("T"); }), 53);
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(SkinReader, APathNamesTheFileAndItsFirstFolderHoldsThePictures) {
    WriteSkin("Pack", "deep/Blue.tsk", V56(6, Lines({"TitleMain=t.png"}), {}, {}, {}, "Blue"));
    auto m = NewModel();
    // The path is relative to the skins folder and may use backslashes. The first argument is
    // still the skin's name and agrees with the "Name=" line.
    m->LoadSkin("Blue", "Pack\\deep\\Blue.tsk");
    ASSERT_TRUE(m->ErrorsLoad()) << m->ErrorsMessage();
    EXPECT_EQ(m->NameOf(), "Blue");
    // Pictures belong to Pack, the first folder of the path, and not to "deep", where the skin
    // file lies.
    EXPECT_EQ(m->TitleMain(), Folder("Pack") + "t.png");
}

TEST_F(SkinReader, SkinsAreLookedForInTheDataFolderFirst) {
    SetSkinsFolder("${ProgramDir}/Skins");
    auto shipped = NewModel();
    // Nothing has been put in the data folder yet, so the search goes on to the program folder.
    shipped->LoadSkin("VistaSkin");
    ASSERT_TRUE(shipped->ErrorsLoad()) << shipped->ErrorsMessage();
    EXPECT_EQ(shipped->TitleMain(), (platform::ProgramDir() / "Skins" / "VistaSkin" / "TitleMain.png").string());

    const fs::path mine = platform::DataDir() / "Skins" / "VistaSkin" / "VistaSkin.tsk";
    // The caption "Test" written by V56 tells this file from the shipped skin of the same name.
    Write(mine, V56(6, Lines({"TitleMain=t.png"}), {}, {}, {}, "VistaSkin"));
    auto m = NewModel();
    m->LoadSkin("VistaSkin");
    ASSERT_TRUE(m->ErrorsLoad());
    EXPECT_EQ(m->Caption(), "Test");
    // Pictures follow the skin file: with the data folder's copy in use, its own folder is put in
    // front of the name.
    EXPECT_EQ(m->TitleMain(), (mine.parent_path() / "t.png").string());
    // The page tabs come from the first VistaSkin folder found, here the user's.
    EXPECT_EQ(m->PageActive(), (platform::DataDir() / "Skins" / "VistaSkin" / "VistaPageActiveDn.bmp").string());
    // With the user's VistaSkin folder gone, the page-tab defaults must fall back to the program
    // folder, which the next load shows.
    fs::remove_all(platform::DataDir() / "Skins");
    // A skin that names no page tabs of its own.
    auto other = NewModel();
    other->LoadSkin("Classic");
    EXPECT_EQ(other->PageActive(), (platform::ProgramDir() / "Skins" / "VistaSkin" / "VistaPageActiveDn.bmp").string());
}

TEST_F(SkinReader, CheckVersionReadsThreeLinesWithOneVersionRule) {
    // The text is longer than the one LoadSkin gives for a wrong header, so the two tests cannot
    // share a constant.
    const std::string kNotSkin = "Ошибка!\r\nФайл скина повержден! Или это не файл скина!";
    const std::string kDamaged = "Ошибка!\r\nФайл скина поврежден!";
    const std::string kVersion = "Не та версия скина!\r\nПрименение скина невозможно !\r\nНе та версия скина!";
    // The three lines are taken exactly as they stand. A comment before the header or a blank line
    // after it is an error here, although LoadSkin skips both. The version is stored before the
    // name is looked at, so a missing "Name=" line still leaves version 6, while a refused number
    // such as 2.5 or 300 leaves 0. An empty name is accepted.
    const struct {
        std::string text;
        std::string message;
        int version;
        std::string name;
    } kCases[] = {
        {"Tallix Skin\r\nVersion=6\r\nName=Blue\r\n", "", 6, "Blue"},
        {"Tallix Skin\nVersion=05\nName=Five", "", 5, "Five"},
        {"Tallix Skin\r\nVersion=2\r\nName=\r\n", "", 2, ""},
        {"# comment\r\nTallix Skin\r\nVersion=6\r\nName=Blue\r\n", kNotSkin, 0, ""},
        {"", kNotSkin, 0, ""},
        {"Tallix Skin\r\n", kDamaged, 0, ""},
        {"Tallix Skin\r\n\r\nVersion=6\r\n", kDamaged, 0, ""},
        {"Tallix Skin\r\nVersion=6\r\n", kDamaged, 6, ""},
        {"Tallix Skin\r\nVersion=6\r\nCaption=Blue\r\n", kDamaged, 6, ""},
        {"Tallix Skin\r\nVersion=2.5\r\nName=Blue\r\n", kVersion, 0, ""},
        {"Tallix Skin\r\nVersion=5.5\r\nName=Blue\r\n", kVersion, 0, ""},
        {"Tallix Skin\r\nVersion=300\r\nName=Blue\r\n", kVersion, 0, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // The file is called C.tsk while the names inside differ: this check does not compare
        // them, as a version 2 load does.
        const auto file = WriteSkin("C", "C.tsk", c.text);
        auto m = NewModel();
        m->CheckVersion(file.string());
        EXPECT_EQ(m->ErrorsMessage(), c.message);
        EXPECT_EQ(m->ErrorsLoad(), c.message.empty());
        EXPECT_EQ(m->Version(), c.version);
        EXPECT_EQ(m->NameOf(), c.name);
        // A later good check clears the message.
        m->CheckVersion(WriteSkin("C", "Good.tsk", "Tallix Skin\r\nVersion=6\r\nName=G\r\n").string());
        EXPECT_EQ(m->ErrorsMessage(), "");
        EXPECT_TRUE(m->ErrorsLoad());
    }
    // Even a text that is no skin shows no box here; the caller has to read the message from the
    // model.
    EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace
