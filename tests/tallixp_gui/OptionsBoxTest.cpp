// The options control offscreen: its pages and captions, the settings round trip through
// ExecLoad and ExecOK, and what the pages do while the user edits.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "OptionsFixture.h"
#include "controls/imagectl/gui/XPFrame.h"

namespace tallixp_test {

using namespace tallixp;

namespace {
const char* const P = kProKey;
const char* const S = kSoundsKey;
}  // namespace

// Adds nothing to OptionsFixture. Googletest builds a new fixture for each test, so the settings
// store, folder, globals and control below start fresh every time and no test relies on the order
// of the others.
class OptionsBoxTest : public OptionsFixture {};

// The item's UserRole data holds the page key and its text holds the caption, so the order can be
// checked apart from the language. Both arrays follow the child index: child 7 is _Effects with
// the caption "Effects", and clicking it brings up frxEffects.
TEST_F(OptionsBoxTest, TreeHoldsTheNinePagesInOrderAndShowsOneAtATime) {
    box->ExecLoad();
    auto* tree = C<QTreeWidget>("tvwOptions");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->data(0, Qt::UserRole).toString(), "_Main");
    EXPECT_EQ(root->text(0), "Options");
    EXPECT_TRUE(root->isExpanded());
    const char* keys[] = {"_Misc", "_Exact", "_Values", "_Advanced", "_Trigonometry", "_Execution", "_Fonts", "_Effects", "_Toolbar"};
    const char* captions[] = {"General", "Precision", "Values", "Advanced", "Trigonometry", "Speed", "Fonts", "Effects", "Toolbar"};
    ASSERT_EQ(root->childCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(root->child(i)->data(0, Qt::UserRole).toString(), keys[i]);
        EXPECT_EQ(root->child(i)->text(0), captions[i]);
    }
    EXPECT_EQ(box->VisiblePage(), "frxDefault");
    box->tvwOptions_NodeClick(root->child(7));
    EXPECT_EQ(box->VisiblePage(), "frxEffects");
    box->tvwOptions_NodeClick(root);
    EXPECT_EQ(box->VisiblePage(), "frxEffects") << "the root changes nothing";
    // isVisibleTo asks whether a page would show if the box did. The box is never shown in this
    // test, so isVisible would be false for every page and the count would stay at 0.
    int visible = 0;
    for (auto* page : box->findChildren<imagectl::XPFrame*>())
        if (page->objectName().startsWith("frx") && page->isVisibleTo(box.get())) ++visible;
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(C<imagectl::XPFrame>("frxEffects")->Caption(), "Effects");
}

TEST_F(OptionsBoxTest, CaptionsComeFromTheLanguageTable) {
    box->ExecLoad();
    EXPECT_EQ(box->TitleCaption(), "Options");
    EXPECT_EQ(box->OKCaption(), "OK");
    EXPECT_EQ(box->CancelCaption(), "Cancel");
    EXPECT_EQ(C<QPushButton>("cmdFontSplash")->text(), "Font...");
    EXPECT_EQ(C<QPushButton>("cmdCalcFinishSound")->text(), "Browse...");
    EXPECT_EQ(C<QCheckBox>("chkQuickRadical")->text(), "Use the fast root algorithm");
    EXPECT_EQ(C<imagectl::XPFrame>("fraNumType")->Caption(), " Number type ");
    EXPECT_EQ(C<QComboBox>("cboAreaFunc")->itemText(2), "Multiples of pi");
    EXPECT_EQ(C<QComboBox>("cboCloseEffect")->itemText(11), "Shrink to the bottom right corner");

    // A page 8 of ten items leaves the closing effects from entry 6 on without text.
    auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
    // Each text names its page and position, so "p8.9" can only be the ninth item of page 8. List
    // entry 5 shows item 9 and entry 6 item 10; entry 7 would need an eleventh item, and the page
    // ends at ten.
    for (int p = 1; p <= 9; ++p) {
        auto page = std::make_shared<commonkit::StringList>();
        for (int i = 1; i <= (p == 8 ? 10 : 20); ++i) page->Add("p" + std::to_string(p) + "." + std::to_string(i));
        table->OptionsBox()->Add(page, "page " + std::to_string(p));
    }
    // Swapping the table does not touch captions already on the controls; the ExecLoad that
    // follows puts the new texts there. This table never went through LanguageLoad and was given
    // pages only, which is why the title comes out empty.
    g.LanguageTable = table;
    box->ExecLoad();
    auto* effects = C<QComboBox>("cboCloseEffect");
    EXPECT_EQ(effects->itemText(5), "p8.9");
    EXPECT_EQ(effects->itemText(6), "p8.10");
    EXPECT_EQ(effects->itemText(7), "");
    EXPECT_EQ(effects->itemText(11), "");
    EXPECT_EQ(box->TitleCaption(), "") << "no common texts";
}

// Runs every row three ways: stored text to control, control back to the store unchanged, then a
// handful of edits to the store, the engine and the panel link.
TEST_F(OptionsBoxTest, SettingsGoThroughTheControlsAndBack) {
    // The rows below need these files. A cache size of 3 stands only while cache files reach that
    // number, otherwise it is lowered with a message, and b.xml must be in the toolbar list before
    // it can be the current entry.
    File("Cache/cache2.bin");
    File("Cache/cache3.bin");
    File("Toolbar/a.xml");
    File("Toolbar/b.xml");
    // One setting: key and name say where it is stored, stored is its text there, control is the
    // widget that edits it, and shown is what Shown() returns for that widget.
    struct Row {
        const char* key;
        const char* name;
        const char* stored;
        const char* control;
        const char* shown;
    };
    // Stored and shown differ for check boxes, because Shown() gives the Qt check state. A stored
    // "1" appears as 2, which is Qt::Checked, while XPMenu stored as "2" appears as 1, which is
    // Qt::PartiallyChecked. The confirm has to turn both back.
    const Row rows[] = {
        {P, "MemListFile", "/m/list.xml", "txtMemList", "/m/list.xml"}, {P, "MemListUpdate", "1", "chkMemListUpdate", "2"},
        {P, "TypeNum", "2", "cboNumType", "2"}, {P, "XPMenu", "2", "chkMenuXP", "1"}, {P, "MinTray", "1", "chkMinTray", "2"},
        {P, "PageOrientationUp", "1", "chkPageOrient", "2"}, {P, "CalcFormulaRepeat", "1", "chkCalcFormula", "2"},
        {P, "UseMoreMemoryForSkins", "1", "chkQuickSkin", "2"}, {P, "DevCount", "25", "txtDev", "25"},
        {P, "RadCount", "26", "txtRadical", "26"}, {P, "LogCount", "27", "txtLog", "27"},
        {P, "DelMoreExist", "1", "chkDelMore", "2"}, {P, "DelMoreMuch", "33", "txtDelMoreMuch", "33"},
        {P, "DelMoreStep", "34", "txtDelMoreStep", "34"}, {P, "ExpCount", "5", "txtExpn", "5"},
        {P, "PiCount", "10", "txtPi", "10"}, {P, "SimpleNumFile", "/p.txt", "txtSimpleNum", "/p.txt"},
        {P, "ScreenSaverNoExist", "1", "chkScreenSaverNoExist", "2"}, {P, "SaveCalcReport", "1", "chkCalcSave", "2"},
        {P, "UseStartLog", "1", "chkStartLog", "2"}, {kPanelsKey, "TextSize", "48", "txtTablo", "48"},
        {P, "DegreezType", "1", "cboTrigonometryUnits", "1"}, {P, "ArgResults", "2", "cboAreaFunc", "2"},
        {P, "UsingTrigonometryExact", "1", "chkTrigonomExact", "2"}, {P, "TrigonometryExact", "20", "txtTrigonomExact", "20"},
        {P, "SummUpdate", "3000", "txtOptimizationSum", "3000"}, {P, "MultiUpdate", "250", "txtOptimizationMulti", "250"},
        {P, "ProcessorUsing", "60", "fsbProcessor", "60"}, {P, "UseCache", "1", "chkUseCache", "2"},
        {P, "CacheSize", "3", "txtCacheSize", "3"}, {P, "ConvertCache", "1", "chkConvertCache", "2"},
        {P, "UseQuickRadical", "1", "chkQuickRadical", "2"}, {P, "UseEffects", "1", "chkEffects", "2"},
        {S, "CloseEffect", "4", "cboCloseEffect", "4"}, {S, "CloseEffectSoundFile", "/c.wav", "txtCloseEffectSound", "/c.wav"},
        {S, "CalcFinishSoundFile", "/d.wav", "txtCalcFinishSound", "/d.wav"}, {S, "KeysScheme", "/k.xml", "txtKeyScheme", "/k.xml"},
        {S, "KeysSchemeEnabled", "1", "chkKeysScheme", "2"}, {P, "ToolbarFile", "b.xml", "cboToolbar", "b.xml"},
    };
    // The order matters: the rows go into the store, LoadSettings brings them into the globals,
    // and ExecLoad fills the controls from there.
    for (const Row& r : rows) Set(r.key, r.name, r.stored);
    LoadSettings(g);
    box->ExecLoad();
    for (const Row& r : rows) EXPECT_EQ(Shown(r.control), r.shown) << r.control;
    // PiCount 10 gives ten decimals, cut and not rounded: pi goes on with 8, so rounding would end
    // in 36 instead of 35. ExpCount 5 gives e with five decimals in the same way.
    EXPECT_EQ(Shown("txtPiNum"), "3.1415926535");
    EXPECT_EQ(Shown("txtNumExpn"), "2.71828");
    EXPECT_TRUE(messages.Messages().empty());

    // Confirmed unchanged, every setting keeps its value.
    box->ExecOK();
    for (const Row& r : rows) EXPECT_EQ(Get(r.key, r.name), r.stored) << r.name;
    // No row stores PiValue. It is the digit text that goes with PiCount, here the same ten
    // decimals the box shows.
    EXPECT_EQ(Get(P, "PiValue"), "3.1415926535");

    // Edited, the settings, the engine and the panel take the new values.
    auto panel = std::make_shared<std::vector<std::string>>();
    // Writes each call as name=value. A bool goes through std::to_string, so it reads 1 or 0.
    struct Panel : OptionsPanelLink {
        std::shared_ptr<std::vector<std::string>> calls;
        void UseCache(bool v) override { calls->push_back("UseCache=" + std::to_string(v)); }
        void UseQuickRadical(bool v) override { calls->push_back("UseQuickRadical=" + std::to_string(v)); }
        void UsingTrigonometryExact(bool v) override { calls->push_back("UsingTrigonometryExact=" + std::to_string(v)); }
        void TrigonometryExact(std::int32_t v) override { calls->push_back("TrigonometryExact=" + std::to_string(v)); }
        void CacheSize(std::int32_t v) override { calls->push_back("CacheSize=" + std::to_string(v)); }
        void LoadCache() override { calls->push_back("LoadCache"); }
    };
    box->PanelLink = [panel]() -> std::unique_ptr<OptionsPanelLink> {
        auto link = std::make_unique<Panel>();
        link->calls = panel;
        return link;
    };
    // The indices 0 and 1 checked below count from here, so calls recorded while loading and
    // during the first confirm must be dropped first.
    engine->calls.clear();
    // Setting the text raises textChanged just as typing does, so the page's own handlers run
    // before the confirm. Cache size 2 is covered by cache2.bin and therefore stays as typed.
    Type("txtDev", "40");
    Type("txtPi", "12");
    C<QComboBox>("cboNumType")->setCurrentIndex(1);
    C<QComboBox>("cboToolbar")->setCurrentIndex(C<QComboBox>("cboToolbar")->findText("a.xml"));
    Type("txtCacheSize", "2");
    Tick("chkQuickRadical", false);
    box->ExecOK();
    EXPECT_EQ(Get(P, "DevCount"), "40");
    EXPECT_EQ(Get(P, "PiCount"), "12");
    // Twelve decimals, again cut: the digits go on with 79, so rounding would end in 590.
    EXPECT_EQ(Get(P, "PiValue"), "3.141592653589");
    EXPECT_EQ(Get(P, "TypeNum"), "1");
    EXPECT_EQ(Get(P, "ToolbarFile"), "a.xml");
    EXPECT_EQ(Get(P, "CacheSize"), "2");
    // The number type must reach the engine before the division count.
    EXPECT_EQ(engine->calls[0], "NumberType=1");
    EXPECT_EQ(engine->calls[1], "DevExact=40");
    // The whole list is compared, so an extra call, a missing one or another order fails. Only
    // UseQuickRadical and CacheSize differ from the rows; LoadCache comes last, after the cache
    // has its switch and its size.
    EXPECT_EQ(*panel, (std::vector<std::string>{"UseCache=1", "UseQuickRadical=0", "UsingTrigonometryExact=1",
                                                "TrigonometryExact=20", "CacheSize=2", "LoadCache"}));
}

// Each Type call changes the text in one go, and the correction is expected at once, without
// leaving the box or confirming. The steps build on each other, since a refused text leaves the
// up-down at its earlier value.
TEST_F(OptionsBoxTest, NumberBoxesKeepTheirUpDownsInRange) {
    box->ExecLoad();
    // 150 lies above the maximum of 100 that the built-in digits allow, so the box and the up-down
    // both go to 100. An empty box goes to the minimum of 2, and the digits shown follow as 3.14.
    Type("txtPi", "150");
    EXPECT_EQ(UpDown("udPi"), 100);
    EXPECT_EQ(Shown("txtPi"), "100");
    EXPECT_EQ(Shown("txtPiNum"), kPiDigits);
    Type("txtPi", "");
    EXPECT_EQ(UpDown("udPi"), 2);
    EXPECT_EQ(Shown("txtPi"), "2");
    EXPECT_EQ(Shown("txtPiNum"), "3.14");
    Type("txtOptimizationSum", "600000");
    EXPECT_EQ(Shown("txtOptimizationSum"), "500000");
    EXPECT_EQ(UpDown("udOptimizationSum"), 500000);
    Type("txtDev", "12.5");
    EXPECT_EQ(Shown("txtDev"), "12");
    // Text without a number sets the up-down to 0. That 0 is also the value the next two inputs
    // leave in place: -3 is refused though its text stays in the box, and 99999999999 does not
    // fit, as 32 signed bits end at 2147483647.
    Type("txtDev", "letters");
    EXPECT_EQ(UpDown("udDev"), 0);
    Type("txtDev", "-3");
    EXPECT_EQ(UpDown("udDev"), 0) << "a negative count is refused";
    EXPECT_EQ(Shown("txtDev"), "-3");
    Type("txtDev", "99999999999");
    EXPECT_EQ(UpDown("udDev"), 0) << "beyond 32 bits";
    // This box falls back to 65 for an empty text as well as for one without a number.
    Type("txtTablo", "");
    EXPECT_EQ(Shown("txtTablo"), "65");
    Type("txtTablo", "abc");
    EXPECT_EQ(Shown("txtTablo"), "65");
    // Here letters are dropped and the digits around them join, so 1a2b becomes 12. A sign and a
    // decimal point are kept, so -3.5 stays as typed.
    Type("txtTrigonomExact", "1a2b");
    EXPECT_EQ(Shown("txtTrigonomExact"), "12");
    Type("txtTrigonomExact", "-3.5");
    EXPECT_EQ(Shown("txtTrigonomExact"), "-3.5");
    // The up-down's arrows move the box.
    auto* ud = C<UpDownButtons>("udDev");
    // Typing 7 first moves the up-down to 7, so one step up gives 8 and writes it back to the box.
    Type("txtDev", "7");
    QTest::mouseClick(ud->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Shown("txtDev"), "8");
    C<QScrollBar>("fsbProcessor")->setValue(35);
    EXPECT_EQ(C<QLabel>("lblProcents")->text(), "35%");
}

TEST_F(OptionsBoxTest, CheckBoxesEnableTheControlsTheyGovern) {
    box->ExecLoad();
    // isEnabled is also false when a parent is disabled, so it tells whether the user can reach
    // the control, whichever way it was switched off.
    auto enabled = [&](const char* name) { return C<QWidget>(name)->isEnabled(); };
    Tick("chkEffects", true);
    Tick("chkKeysScheme", true);
    EXPECT_TRUE(enabled("txtKeyScheme"));
    Tick("chkEffects", false);
    for (const char* name : {"chkKeysScheme", "txtKeyScheme", "cmdSoundKeySchemeBrowse", "cboCloseEffect"})
        EXPECT_FALSE(enabled(name)) << name;
    // The key sounds are unticked while the effects are off. Turning the effects on again must
    // then bring back the check box but not its file box and button, so the handler has to look at
    // both states.
    Tick("chkKeysScheme", false);
    Tick("chkEffects", true);
    EXPECT_TRUE(enabled("chkKeysScheme"));
    EXPECT_FALSE(enabled("txtKeyScheme")) << "only with the key sounds ticked";
    EXPECT_FALSE(enabled("cmdSoundKeySchemeBrowse"));

    Tick("chkDelMore", false);
    EXPECT_FALSE(enabled("txtDelMoreMuch"));
    EXPECT_FALSE(enabled("udDelMoreStep"));
    // The third state neither enables nor disables. The controls were off before it, so they stay
    // off until the box is really ticked.
    C<QCheckBox>("chkDelMore")->setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(enabled("txtDelMoreMuch")) << "greyed changes nothing";
    Tick("chkDelMore", true);
    EXPECT_TRUE(enabled("lblDelMoreStep"));

    Tick("chkUseCache", false);
    EXPECT_FALSE(enabled("txtCacheSize"));
    EXPECT_FALSE(enabled("chkConvertCache"));
    // Turning the cache off disables the text box and the conversion, while the up-down beside
    // them stays enabled.
    EXPECT_TRUE(enabled("udCacheSize"));
    Tick("chkTrigonomExact", true);
    EXPECT_TRUE(enabled("txtTrigonomExact"));
    Tick("chkTrigonomExact", false);
    EXPECT_FALSE(enabled("udTrigonomExact"));
}

// The highest numbered file sets the limit: with cache2 to cache4 present, 3 passes silently and 6
// is lowered to 4 after one message.
TEST_F(OptionsBoxTest, CacheSizeFollowsTheCacheFilesThereAre) {
    File("Cache/cache2.bin");
    File("Cache/cache3.bin");
    File("Cache/cache4.bin");
    g.UseCache = true;
    g.CacheSize = 2;
    box->ExecLoad();
    Type("txtCacheSize", "3");
    EXPECT_TRUE(messages.Messages().empty());
    Type("txtCacheSize", "6");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "There are not enough cache files for this cache size.");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(UpDown("udCacheSize"), 4);
    EXPECT_EQ(Shown("txtCacheSize"), "4");

    // Saved above the files there are: told once at loading, and lowered.
    messages.Clear();
    g.CacheSize = 5;
    // With cache4.bin gone the highest file is cache3.bin, so the saved size of 5 comes down to 3
    // during ExecLoad.
    std::filesystem::remove(folder / "Cache/cache4.bin");
    box->ExecLoad();
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Shown("txtCacheSize"), "3");

    // Without any cache file the cache goes off, told once.
    messages.Clear();
    std::filesystem::remove_all(folder / "Cache");
    Type("txtCacheSize", "5");
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_FALSE(C<QCheckBox>("chkUseCache")->isChecked());
    // The cache is already off at this point, so another size above the files brings no second
    // message and the count stays at 1.
    Type("txtCacheSize", "6");
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(OptionsBoxTest, SpeedMeasurementProposesItsValue) {
    box->ExecLoad();
    // 647 clock readings per millisecond: 64700 per 100 ms, a value of 42.
    std::uint64_t reads = 0;
    // Time advances by one millisecond for every 647 readings and not by the real clock, so the
    // result is the same on any machine. The lambda holds reads by reference and may be called
    // only while this test body runs.
    box->Clock = [&]() -> std::uint32_t { return static_cast<std::uint32_t>(reads++ / 647); };
    messages.SetAnswer(platform::MessageAnswer::No);
    box->cmdMultiUpdate_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The best update index of the multiplication on this computer is 42.\r\nUse it?");
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(Shown("txtOptimizationMulti"), "100") << "No changes nothing";
    messages.SetAnswer(platform::MessageAnswer::Yes);
    // The counter is not set back, so the second measurement starts at a later time than the
    // first. It must work from differences between readings to arrive at 42 again.
    box->cmdMultiUpdate_Click();
    EXPECT_EQ(UpDown("udOptimizationMulti"), 42);
    EXPECT_EQ(Shown("txtOptimizationMulti"), "42");
}

// Nothing here calls ExecOK: the chosen folder is in the globals and in the store as soon as the
// dialog returns. The start folder passed to the dialog is the PastPath from before the choice.
TEST_F(OptionsBoxTest, FileButtonsRememberTheFolderAtOnce) {
    g.PastPath = "/start";
    box->ExecLoad();
    nextFile = "/tmp/Sounds/ding.wav";
    box->cmdCloseEffectSound_Click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Sound file");
    EXPECT_EQ(asked[0].filter, "Sounds|*.wav|All files|*.*");
    EXPECT_EQ(asked[0].start, "/start");
    EXPECT_FALSE(asked[0].save);
    EXPECT_EQ(g.PastPath, "/tmp/Sounds");
    EXPECT_EQ(Get(P, "PastPath"), "/tmp/Sounds");
    EXPECT_EQ(Shown("txtCloseEffectSound"), "/tmp/Sounds/ding.wav");
    EXPECT_EQ(C<QLineEdit>("txtCloseEffectSound")->toolTip(), "/tmp/Sounds/ding.wav");

    nextFile = "/data/primes.txt";
    box->cmdSimpleNumBrowse_Click();
    EXPECT_TRUE(asked.back().save);
    EXPECT_EQ(Get(P, "SimpleNumFile"), "/data/primes.txt") << "the engine reads it from there";

    // The empty name stands for a cancelled dialog. PastPath therefore stays at /data, the folder
    // of primes.txt chosen just before.
    nextFile.clear();
    box->cmdMemList_Click();
    EXPECT_EQ(Shown("txtMemList"), "") << "a cancelled dialog changes nothing";
    EXPECT_EQ(g.PastPath, "/data");
}

TEST_F(OptionsBoxTest, FontButtonsChangeTheFontOnlyWhenConfirmed) {
    g.SplashFont.Name = "Tahoma";
    g.SplashFont.Size = 9.75;
    box->ExecLoad();
    EXPECT_EQ(C<QLabel>("lblFontSplashID")->text(), "Tahoma 9.75");
    // nextFont is still empty, which the fixture's dialog returns as a cancel. presetFont shows
    // that the dialog was opened with the current font.
    box->cmdFontSplash_Click();
    EXPECT_EQ(presetFont.Name, "Tahoma");
    EXPECT_EQ(g.SplashFont.Size, 9.75) << "a cancelled dialog leaves the font as it was";
    EXPECT_EQ(C<QLabel>("lblFontSplashID")->text(), "Tahoma 9.75");
    // Starting from a copy keeps the remaining fields equal, so the comparison below covers the
    // whole description. The confirmed font reaches the globals at once, without ExecOK.
    FontDescription chosen = g.SplashFont;
    chosen.Name = "DejaVu Sans";
    chosen.Size = 14;
    chosen.Bold = true;
    nextFont = chosen;
    box->cmdFontSplash_Click();
    EXPECT_EQ(g.SplashFont, chosen);
    EXPECT_EQ(C<QLabel>("lblFontSplashID")->text(), "DejaVu Sans 14");
    EXPECT_TRUE(C<QLabel>("lblFontSplashID")->font().bold());
}

TEST_F(OptionsBoxTest, ValuesFromFilesAreTrimmedAndAMissingFileIsTold) {
    File("Data/pi.txt", "3.14159265\r\n");
    File("Data/eln.txt", "not a number");
    box->ExecLoad();
    // Ticking the box reads both files straight away. The line end after the pi digits is cut off,
    // and the bad e file leaves its old text and raises the one message counted here.
    Tick("chkValuesInFiles", true);
    EXPECT_EQ(g.PiDigits, "3.14159265");
    EXPECT_EQ(g.EDigits, kEDigits) << "eln.txt holds no number: the built-in text stays";
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("eln.txt"), std::string::npos);
    // The digit limits follow at the next loading.
    g.LoadingValuesFromFiles = true;
    box->ExecLoad();
    EXPECT_EQ(C<UpDownButtons>("udPi")->Model().Max(), 8);
    EXPECT_EQ(messages.Messages().size(), 1u) << "the box did not change: nothing read again";
    // A loading with the setting off clears the box, and the built-in texts return.
    g.LoadingValuesFromFiles = false;
    box->ExecLoad();
    EXPECT_FALSE(C<QCheckBox>("chkValuesInFiles")->isChecked());
    EXPECT_EQ(g.PiDigits, kPiDigits);
    EXPECT_EQ(C<UpDownButtons>("udPi")->Model().Max(), 100);
}

TEST_F(OptionsBoxTest, ColoursReachTheControlsByTheirNames) {
    box->ExecLoad();
    box->BackColor(Qt::red);
    EXPECT_EQ(C<QLabel>("lblDev")->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(C<QCheckBox>("chkEffects")->palette().color(QPalette::Window), QColor(Qt::red));
    // Fields to type or choose in keep their own background. WA_SetPalette is false as long as no
    // palette was set on the widget itself, so the colour must pass them by and not merely be put
    // back.
    for (const char* name : {"txtDev", "cboNumType", "tvwOptions"}) {
        EXPECT_FALSE(C<QWidget>(name)->testAttribute(Qt::WA_SetPalette)) << name;
        EXPECT_NE(C<QWidget>(name)->palette().color(QPalette::Base), QColor(Qt::red)) << name;
    }
    box->ForeColor(Qt::darkGreen);
    EXPECT_EQ(C<QLabel>("lblDev")->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
    EXPECT_EQ(C<imagectl::XPFrame>("fraNumType")->TitleLabel()->palette().color(QPalette::WindowText),
              QColor(Qt::darkGreen));
    EXPECT_EQ(C<imagectl::XPFrame>("frxDefault")->TitleLabel()->palette().color(QPalette::WindowText),
              QColor(0, 0, 255))
        << "page captions stay blue";
    // On a dark surface (a dark skin or desktop) the blue is lightened so it can be read.
    box->BackColor(QColor(40, 44, 52));
    const QColor title = C<imagectl::XPFrame>("frxDefault")->TitleLabel()->palette().color(QPalette::WindowText);
    EXPECT_GT(title.blue(), title.red()) << "still a blue";
    // The surface has a lightness of 46, the mean of 40 and 52, so the caption must exceed 146.
    // Plain blue has about 127 and would fail.
    EXPECT_GT(title.lightness() - QColor(40, 44, 52).lightness(), 100);
    // On a light surface the exact blue returns, so the lightening starts from the base colour
    // each time and does not build up.
    box->BackColor(Qt::white);
    EXPECT_EQ(C<imagectl::XPFrame>("frxDefault")->TitleLabel()->palette().color(QPalette::WindowText),
              QColor(0, 0, 255));
}

TEST_F(OptionsBoxTest, MouseEventsComeFromTheOwnSurfaceOnly) {
    box->resize(654, 401);
    box->ExecLoad();
    box->show();
    int downs = 0;
    float x = 0;
    QObject::connect(box.get(), &TP_OptionsBox::MouseDown,
                     [&](std::int16_t&, std::int16_t&, float& X, float&) { ++downs; x = X; });
    // The strip between the tree and the pages is the control's own surface.
    QTest::mousePress(box.get(), Qt::LeftButton, Qt::NoModifier, QPoint(156, 100));
    EXPECT_EQ(downs, 1);
    // The event gives X at fifteen units to the pixel, so 156 pixels arrive as 2340.
    EXPECT_EQ(x, 156 * 15);
    // Qt passes a mouse event that a child ignores on to its parent. The count staying at 1 shows
    // that a press on a frame does not surface as the control's own event.
    QTest::mousePress(C<QWidget>("fraInterface"), Qt::LeftButton);
    EXPECT_EQ(downs, 1);
}

}  // namespace tallixp_test

namespace tallixp_test {

// The table is replaced before the first ExecLoad, so no English text is ever on the controls. It
// finds russian.lng through the language folder the fixture stored in the same settings.
TEST_F(OptionsBoxTest, TheRussianTableCarriesTheDesignTexts) {
    g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(g.LanguageTable->LanguageLoad("russian.lng"));
    box->ExecLoad();
    QTreeWidgetItem* root = C<QTreeWidget>("tvwOptions")->topLevelItem(0);
    EXPECT_EQ(root->text(0), QString::fromUtf8("Настройки"));
    // The blank at the end belongs to the expected text: captions are shown as the table has them,
    // untrimmed.
    EXPECT_EQ(root->child(1)->text(0), QString::fromUtf8("Точность "));
    EXPECT_EQ(root->child(8)->text(0), QString::fromUtf8("Панель инструментов"));
    EXPECT_EQ(C<QCheckBox>("chkMinTray")->text(), QString::fromUtf8("Минимизировать в системный трей"));
    EXPECT_EQ(C<QComboBox>("cboCloseEffect")->itemText(3), QString::fromUtf8("Исчезновение"));
    EXPECT_EQ(C<QPushButton>("cmdNumInfoFont")->text(), QString::fromUtf8("Шрифт"));
    EXPECT_EQ(C<QPushButton>("cmdSoundKeySchemeBrowse")->text(), QString::fromUtf8("Обзор"));
    EXPECT_EQ(box->CancelCaption(), QString::fromUtf8("Отмена"));
}

}  // namespace tallixp_test
