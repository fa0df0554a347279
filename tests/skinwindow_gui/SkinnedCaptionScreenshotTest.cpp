// The skinned window's caption after a long run in an exact mode (the progress window, a save and a
// resume), another skin and the three views: it shows the title on the title strip, not what the
// screen held there before (the old skin's title, the extra-mini view's display with its marks).
// On an X server the screen's own pixels are compared; elsewhere the cause is checked: no part of
// the window may have become a native window of its own.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <tuple>

#include "support/PumpOnYield.h"
#include "../tallixp_gui/SkinnedWindowFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "numcore/engine/NumCore.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/LoadSaverCalc.h"
#include "panelkit/program/SkinStart.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/skinwindow/gui/frmProgressSkins.h"

using namespace tallixp;

namespace {

class SkinnedCaptionScreenshot : public tallixp_test::SkinnedWindowTest,
                                 public ::testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    SkinnedCaptionScreenshot() {
        tallix_test::PumpOnYield(yields, OnYield);
    }
    ~SkinnedCaptionScreenshot() override { platform::SetYieldHook(nullptr); }

    static frmProgressSkins* Progress() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmProgressSkins*>(w); p && !p->Unloaded()) return p;
        return nullptr;
    }
    void SwitchTo(const std::string& skin) {
        std::string error;
        auto next = LoadSkinChecked(g.RegistrySettings, g.LanguageTable, skin, &error);
        ASSERT_NE(next, nullptr) << error;
        next->DefaultSkin(skin);
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kProSkinsKey, "Default", skin);
        skins.UseSkin(std::move(next));
        window->ReapplySkin();
    }
    // The parts of the window that have a native window of their own.
    std::string NativeParts() {
        std::string out;
        for (const QWidget* w : window->findChildren<QWidget*>())
            if (!w->isWindow() && w->internalWinId()) out += " " + w->objectName().toStdString();
        return out;
    }
    // On an X server: the caption's pixels on the screen are the ones the window draws there now.
    bool CaptionOnScreenAsDrawn() {
        const QRect at = Child<QLabel>("lblTitle")->geometry();
        const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(at);
        for (int waited = 0; waited <= 3000; waited += 50) {
            const QImage shown =
                window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            if (shown.copy(at) == drawn) return true;
            QTest::qWait(50);
        }
        return false;
    }

    int yields = 0;
    std::function<void(int)> OnYield;
};

TEST_P(SkinnedCaptionScreenshot, TheCaptionShowsTheTitleAfterARunASkinAndTheViews) {
    const auto [language, mode] = GetParam();
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(g.LanguageTable->LanguageLoad(language));
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum",
                                    std::to_string(mode));
    g.TypeNum = panels.TypeNum = mode;
    panels.Calculator = [](GroupPanel& p) {
        numcore::NumCore& e = *p.func();
        e.iFactorial = true;
        std::string r = e.FactorialIn(p.FirstNum());
        e.iFactorial = false;
        return r;
    };
    Open("VistaSkin");
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    if (onX) ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QString title = Child<QLabel>("lblTitle")->text();

    // A long factorial, saved from the progress window half-way and resumed.
    const auto saved = platform::DataDir() / "half.smc";
    bool asked = false;
    OnYield = [&](int n) {
        frmProgressSkins* p = Progress();
        if (!p || asked || n < 5) return;
        asked = true;
        p->ChooseSaveFile = [&](const std::string&, const std::string&, const std::string&) { return saved.string(); };
        QTest::mouseClick(p->findChild<QPushButton*>("cmdSaveCalc"), Qt::LeftButton);
    };
    panels.DisplayText = "50000";
    window->Panel()->FirstNum(panels.DisplayText);
    panels.CalculationStart = "FIRST";
    window->Panel()->BeginCalculate();
    ASSERT_TRUE(asked);
    OnYield = nullptr;
    EXPECT_EQ(NativeParts(), "") << "after the run";
    StartSavedCalculation(*window->Panel(), saved.string());
    ASSERT_GT(panels.DisplayText.size(), 200000u);
    window->tmrMain_Timer();
    EXPECT_EQ(g.TypeNum, mode);
    EXPECT_EQ(NativeParts(), "") << "after the resume";

    SwitchTo("Graphite");
    window->tmrMain_Timer();
    if (onX) EXPECT_TRUE(CaptionOnScreenAsDrawn()) << "after the skin";
    auto* next = Child<QLabel>("imgMax");
    for (int view : {1, 2, 0}) {
        QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
        window->tmrMain_Timer();
        ASSERT_EQ(window->ViewMode(), view);
        if (onX) QTest::qWait(100);
    }
    const auto* caption = Child<QLabel>("lblTitle");
    EXPECT_TRUE(caption->isVisibleTo(window.get()));
    EXPECT_EQ(caption->text(), title);
    EXPECT_EQ(NativeParts(), "");
    if (onX) EXPECT_TRUE(CaptionOnScreenAsDrawn()) << "after the views";
}

INSTANTIATE_TEST_SUITE_P(ExactModes, SkinnedCaptionScreenshot,
                         ::testing::Values(std::make_tuple("english.lng", 1), std::make_tuple("russian.lng", 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)).substr(0, 7) + "_mode" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
