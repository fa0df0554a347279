// The example plug-in's window: the result handed back through calcs.ini, Cancel and the close
// box writing nothing, a power without a value told in a message, Stop and the buttons of a
// running exact calculation, and its picture.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "components/sampleplug/gui/frmMain.h"
#include "components/shared/gui/TitleRoom.h"
#include "platform/EventLoop.h"
#include "platform/MessageSink.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"

namespace {

// Shows the plug-in's window over a settings store made for the test, and gives the tests short
// ways to its widgets and to the hand-back file. Clicks and direct calls of the slots drive the
// form. A running exact calculation is reached through the platform's yield hook, which is called
// from inside cmdCalc_Click, so everything happens on the test's own stack.
class SamplePlugWindow : public ::testing::Test {
protected:
    explicit SamplePlugWindow(const char* typeNum = "0") : home("sampleplug-gui") {
        // Stored before the form is built and loaded, so the engine starts with these values.
        // TypeNum "0" takes the ordinary road, "1" the exact one.
        for (const auto& [name, value] : {std::pair<const char*, const char*>{"TypeNum", typeNum}, {"DevCount", "50"},
                                          {"ProcessorUsing", "100"}})
            home.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", name, value);
        window = std::make_unique<sampleplug::frmMain>(home.settings);
        window->Form_Load();
        window->show();
    }
    // The hooks capture the test's locals by reference, so none may outlive the test, even one
    // that ends early.
    ~SamplePlugWindow() override { platform::SetYieldHook({}); }

    // Gives null when no child has both this object name and this class. The callers dereference
    // the result at once, so a renamed widget crashes the test rather than failing it.
    template <class W>
    W* Find(const char* name) { return window->findChild<W*>(QString::fromLatin1(name)); }
    void Type(const char* power) { Find<QLineEdit>("txtDegree")->setText(QString::fromUtf8(power)); }
    std::filesystem::path HandBackFile() const { return home.home / "calcs.ini"; }
    std::string HandBack() const { return tallix_test::ReadFile(HandBackFile()); }

    // Members are destroyed in reverse order: the window goes first, while its settings and the
    // message recorder still exist.
    platform::MessageRecorder messages;
    tallix_test::ComponentHome home;
    std::unique_ptr<sampleplug::frmMain> window;
};

class ExactSamplePlugWindow : public SamplePlugWindow {
protected:
    ExactSamplePlugWindow() : SamplePlugWindow("1") {}
};

TEST_F(SamplePlugWindow, ApplyHandsTheResultBack) {
    EXPECT_EQ(window->windowTitle(), "Compute the base of the natural logarithm");
    Type("1");
    QTest::mouseClick(Find<QPushButton>("cmdCalc"), Qt::LeftButton);
    // (1 + 1/1)^1 = 2.
    EXPECT_EQ(Find<QLineEdit>("txtResult")->text(), "2");
    QTest::mouseClick(Find<QPushButton>("cmdApply"), Qt::LeftButton);
    EXPECT_EQ(HandBack(), "Type=FromPlugins\r\nResult=2\r\n");
    // Apply writes the file and keeps the window open, unlike OK.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(messages.Messages().empty());
}

// The Russian title names the natural logarithm and fits the title bar whole.
TEST(SamplePlugRussianWindow, TheTitleIsWholeAndRight) {
    platform::MessageRecorder messages;
    tallix_test::ComponentHome home("sampleplug-gui-ru", "russian.lng");
    sampleplug::frmMain window(home.settings);
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), "Основание натурального логарифма");
    EXPECT_LE(components::TitleRoom(window), window.width());
    EXPECT_TRUE(messages.Messages().empty());
}

// The result box holds 0 from the start, and OK writes whatever is in it.
TEST_F(SamplePlugWindow, OkHandsBackTheBoxEvenWithoutACalculation) {
    QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(HandBack(), "Type=FromPlugins\r\nResult=0\r\n");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SamplePlugWindow, CancelAndTheCloseBoxWriteNothing) {
    Type("2");
    QTest::mouseClick(Find<QPushButton>("cmdCalc"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    // Cancel has hidden the window, so it is shown again to try the close box. The file is looked
    // for once at the end, which covers Cancel, close and Escape together.
    window->show();
    window->close();
    EXPECT_FALSE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(std::filesystem::exists(HandBackFile()));
}

TEST_F(SamplePlugWindow, APowerWithoutValueIsAMessageAndTheResultStays) {
    for (const char* power : {"0", "-1", ""}) {
        // Cleared each round, so the count of one belongs to this power alone.
        messages.Clear();
        Type(power);
        QTest::mouseClick(Find<QPushButton>("cmdCalc"), Qt::LeftButton);
        ASSERT_EQ(messages.Messages().size(), 1u) << power;
        EXPECT_EQ(messages.Messages()[0].text, "The power must be a number other than 0 and -1.");
        EXPECT_EQ(Find<QLineEdit>("txtResult")->text(), "0");
    }
}

TEST_F(ExactSamplePlugWindow, StopEndsTheCalculationAndTheButtonsComeBack) {
    Type("1000");
    bool sawDisabled = false;
    platform::SetYieldHook([&] {
        // Kept true once seen, since the hook may run more than once and later calls may find
        // other button states.
        sawDisabled = sawDisabled || (!Find<QPushButton>("cmdCalc")->isEnabled() && !Find<QPushButton>("cmdOK")->isEnabled() &&
                                      Find<QPushButton>("cmdStop")->isEnabled());
        window->cmdCalc_Click();  // a second click while running is not taken
        window->cmdStop_Click();
    });
    // Returns only when the calculation has ended, so the hook does all its work within this call.
    window->cmdCalc_Click();
    platform::SetYieldHook({});
    EXPECT_TRUE(sawDisabled);
    EXPECT_EQ(Find<QLineEdit>("txtResult")->text(), "0") << "a stopped calculation shows no result";
    EXPECT_TRUE(Find<QPushButton>("cmdCalc")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("cmdStop")->isEnabled());
    EXPECT_EQ(Find<QLabel>("lblProgress")->text(), "0%");
    // Runs without the hook: the earlier stop must not carry over into a new calculation.
    window->cmdCalc_Click();
    EXPECT_EQ(Find<QLineEdit>("txtResult")->text().left(8), "2.716923");
}

// A finished run leaves the label at 100% and the bar full, on either road; a stopped one at 0%.
TEST_F(ExactSamplePlugWindow, AFinishedRunShowsAHundredPercent) {
    Type("1000");
    window->cmdCalc_Click();
    EXPECT_EQ(Find<QLineEdit>("txtResult")->text().left(8), "2.716923");
    EXPECT_EQ(Find<QLabel>("lblProgress")->text(), "100%");
    EXPECT_EQ(Find<QProgressBar>("prbMain")->value(), Find<QProgressBar>("prbMain")->maximum());
    // The label stands at 100% from the run before, so 0% afterwards shows that the stopped run
    // set it back.
    platform::SetYieldHook([&] { window->cmdStop_Click(); });
    window->cmdCalc_Click();
    platform::SetYieldHook({});
    EXPECT_EQ(Find<QLabel>("lblProgress")->text(), "0%");
    EXPECT_EQ(Find<QProgressBar>("prbMain")->value(), Find<QProgressBar>("prbMain")->minimum());
}

// A user who has chosen the exact mode before the calculator has copied its defaults: the engine
// takes the shipped places, so 1/10 is not 0.
TEST(SamplePlugFreshFolder, TheExactRoadTakesTheShippedPlaces) {
    tallix_test::ComponentHome home("sampleplug-fresh");
    home.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum", "1");
    sampleplug::frmMain window(home.settings);
    window.Form_Load();
    ASSERT_NE(window.Engine(), nullptr);
    // No DevCount was stored here, unlike in the fixture, so 30 is the default.
    EXPECT_EQ(window.Engine()->DevExact(), 30);
    window.findChild<QLineEdit*>("txtDegree")->setText("10");
    window.cmdCalc_Click();
    // 11^10 = 25937424601, so the quotient has ten fraction digits and fits whole into 30 places.
    EXPECT_EQ(window.findChild<QLineEdit*>("txtResult")->text(), "2.5937424601");  // (11/10)^10
}

TEST_F(SamplePlugWindow, AFinishedOrdinaryRunShowsAHundredPercent) {
    Type("1");
    QTest::mouseClick(Find<QPushButton>("cmdCalc"), Qt::LeftButton);
    EXPECT_EQ(Find<QLabel>("lblProgress")->text(), "100%");
    // A refused power also takes the label back from the 100% of the finished run.
    Type("0");
    QTest::mouseClick(Find<QPushButton>("cmdCalc"), Qt::LeftButton);
    EXPECT_EQ(Find<QLabel>("lblProgress")->text(), "0%");
}

// The close arrives while cmdCalc_Click is still on the stack. The fixture owns the window, so
// closing only hides it and the call returns into a living object.
TEST_F(ExactSamplePlugWindow, TheCloseBoxDuringACalculationStopsItAndCloses) {
    Type("1000");
    platform::SetYieldHook([&] { window->close(); });
    window->cmdCalc_Click();
    platform::SetYieldHook({});
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(HandBackFile()));
}

TEST_F(SamplePlugWindow, Screenshot) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Type("1000");
    window->cmdCalc_Click();
    // Lets the event loop run, so the new result is painted before the picture is taken.
    QTest::qWait(100);
    ASSERT_TRUE(tallix_test::SaveScreenshot(*window, "sampleplug"));
}

}  // namespace
