#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "../tallixp/PanelFixture.h"
#include "platform/Files.h"
#include "platform/LogSink.h"
#include "tallixp/gui/XPFrame.h"
#include "tallixp/gui/frmMain.h"

using namespace tallixp;
using tallixp_test::FakeCalculate;
using tallixp_test::ScopedPanelEnvironment;
using tallixp_test::StandardActions;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        data = std::filesystem::temp_directory_path() / ("tallixp-main-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        g.DataFolder = data;
        panels.Settings = env.settings;
        panels.Calculator = [this](GroupPanel& p) { return FakeCalculate(p, calls); };
        oldSink = platform::SetLogSink([this](const platform::LogEntry& e) { logged.push_back(e.text); });
        window = std::make_unique<frmMain>(g, panels);
        window->EndProcess = [this] { ++exits; };
        auto panel = std::make_shared<GroupPanel>(panels);
        panel->GridSize().x("35");
        panel->GridSize().Y("27");
        panel->WidthPanel(5);
        panel->HeightPanel(6);
        const auto& actions = StandardActions();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            auto b = std::make_shared<ButtonItem>();
            b->ActionName(actions[i]);
            b->Caption(actions[i]);
            panel->AddButton(b, static_cast<std::int32_t>(i), 0);
        }
        panel->MemCount(2);
        window->LoadPanel(panel);
        window->show();
    }
    ~MainWindowTest() override {
        window.reset();
        platform::SetLogSink(std::move(oldSink));
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    QLineEdit* Display() { return window->findChild<QLineEdit*>("txtResult"); }
    QString Shown() {
        window->tmrMain_Timer();
        return Display()->text();
    }
    QPushButton* Button(int index) {
        for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
            if (b->property("Index").toInt() == index) return b;
        return nullptr;
    }
    void Click(const std::vector<int>& indexes) {
        for (int i : indexes) {
            QPushButton* b = Button(i);
            ASSERT_NE(b, nullptr) << i;
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    void Write(const char* name, const std::string& text) {
        std::ofstream(data / name, std::ios::binary) << text;
    }
    std::uintmax_t Size(const char* name) { return std::filesystem::file_size(data / name); }

    ScopedPanelEnvironment env;
    std::filesystem::path data;
    Global g;
    PanelGlobals panels;
    std::vector<tallixp_test::CalcCall> calls;
    std::vector<std::string> logged;
    platform::LogSink oldSink;
    std::unique_ptr<frmMain> window;
    int exits = 0;
};

// Indexes of the standard test panel.
constexpr int kPlus = 11, kMinus = 12, kResult = 15, kClear = 16;

TEST_F(MainWindowTest, ControlsAndGridSitWhereThePanelPutsThem) {
    for (const char* name : {"txtResult", "hscResult", "sstMain", "fraViewPro", "fraMemory", "tmrMain", "txtMAct"})
        EXPECT_NE(window->findChild<QObject*>(name), nullptr) << name;
    auto* timer = window->findChild<QTimer*>("tmrMain");
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(Display()->isReadOnly());
    // Rows of 5: button 7 is row 1, column 2 (1170, 405 twips: 8 + 70, 27 pixels).
    EXPECT_EQ(Button(7)->pos(), QPoint(8 + 70, 27));
    EXPECT_EQ(Button(5)->pos(), QPoint(8, 27));
    EXPECT_EQ(Button(0)->pos(), QPoint(8, 0));
    EXPECT_EQ(Button(0)->size(), QSize(33, 25));
    EXPECT_EQ(window->findChildren<QObject*>("lblMem").size(), 2);
}

TEST_F(MainWindowTest, PanelButtonsCalculate) {
    Click({1, 2, kPlus, 3, 0, kResult});
    EXPECT_EQ(Shown(), "42");
    Click({kClear, 5, kMinus, 7, kResult});
    EXPECT_EQ(Shown(), "-2");
}

TEST_F(MainWindowTest, TypedKeysDriveTheCalculator) {
    QTest::keyClicks(Display(), "12");
    EXPECT_EQ(Shown(), "12");
    QTest::keyClicks(Display(), "+3");
    EXPECT_EQ(Shown(), "3");
    QTest::keyClicks(Display(), "0=");
    EXPECT_EQ(Shown(), "42");
    // The key road forgets the history once the result is shown.
    EXPECT_EQ(window->Panel()->HistoryItem()->Count(), 0u);
    QTest::keyClick(Display(), Qt::Key_Escape);
    EXPECT_EQ(Shown(), "0");
    // An unknown key is ignored and the next key still works.
    QTest::keyClicks(Display(), "q7");
    EXPECT_EQ(Shown(), "7");
    EXPECT_FALSE(g.KeyBusy);
}

TEST_F(MainWindowTest, DisplayTrimsLeadingZerosButKeepsATypedPoint) {
    panels.DisplayText = "0.5";
    EXPECT_EQ(Shown(), "0.5");
    EXPECT_EQ(Shown(), ".5");
    panels.DisplayText = "5.";
    EXPECT_EQ(Shown(), "5.");
    EXPECT_EQ(Shown(), "5.");
    panels.DisplayText = "0";
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(Shown(), "0");
}

TEST_F(MainWindowTest, LongDisplayScrolls) {
    panels.DisplayText = std::string(100, '7');
    EXPECT_EQ(Shown().size(), 42);
    EXPECT_EQ(window->findChild<QScrollBar*>("hscResult")->maximum(), 58);
}

TEST_F(MainWindowTest, ResultHandedBackByAnotherProcessIsShownOnceAndTheFileEmptied) {
    const QString file = QString::fromStdString((data / "calcs.ini").string());
    const int rc = QProcess::execute("/bin/sh", {"-c", "printf 'Type=FromPlugins\\r\\nResult=12,5\\r\\n' > \"$0\"", file});
    ASSERT_EQ(rc, 0);
    // The running timer takes it within a tick or two.
    for (int waited = 0; waited < 1000 && Display()->text() != "12.5"; waited += 10) QTest::qWait(10);
    EXPECT_EQ(Display()->text(), "12.5");
    EXPECT_TRUE(std::filesystem::exists(data / "calcs.ini"));
    EXPECT_EQ(Size("calcs.ini"), 0u);
    EXPECT_EQ(Shown(), "12.5");
}

TEST_F(MainWindowTest, BadHandBacksAreEmptiedAndNeverShown) {
    const char* bad[] = {"Type=FromPlugins\r\nResult=abc\r\n", "Type=FromPlugins\r\nresult=5\r\n",
                         "Type=FromPlugins\r\nResu", "Type=FromPlugins\r\nResult=\r\n"};
    for (const char* text : bad) {
        panels.DisplayText = "9";
        logged.clear();
        Write("calcs.ini", text);
        EXPECT_EQ(Shown(), "9") << text;
        EXPECT_EQ(Shown(), "9") << text;
        EXPECT_EQ(Size("calcs.ini"), 0u) << text;
        EXPECT_FALSE(logged.empty()) << text;
    }
    // A bad file does not keep the next one out.
    Write("calcs.ini", "Type=FromPlugins\nResult=1E+3\n");
    EXPECT_EQ(Shown(), "9");
    EXPECT_EQ(Shown(), "1000");
}

TEST_F(MainWindowTest, UnitHandBack) {
    panels.DisplayText = "10";
    Write("tunits.ini", "2\r\n0\r\nNOSUCH\r\n");
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(Size("tunits.ini"), 0u);
    EXPECT_FALSE(logged.empty());

    const std::string expected = panels.Engine().UnitsTrans("10", "MASS", 2, 0);
    ASSERT_FALSE(expected.empty());
    Write("tunits.ini", "2\r\n0\r\nMASS\r\n");
    Shown();
    EXPECT_EQ(panels.DisplayText, numcore::NumCore::DelNullLeft(expected));
    EXPECT_EQ(Size("tunits.ini"), 0u);

    Write("tunits.ini", "99999\r\n0\r\nMASS\r\n");
    panels.DisplayText = "3";
    EXPECT_EQ(Shown(), "3");
    EXPECT_EQ(Shown(), "3");
    EXPECT_EQ(Size("tunits.ini"), 0u);
}

TEST_F(MainWindowTest, ClosingTheCurrentWindowEndsTheProgram) {
    window->WindowSwitching = false;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(exits, 1);
    window->WindowSwitching = true;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(exits, 1);
}

TEST_F(MainWindowTest, PanelStopsAndStartsTheDisplayTimer) {
    auto* timer = window->findChild<QTimer*>("tmrMain");
    panels.HostOrDefault().DisplayTimer(0, false);
    EXPECT_FALSE(timer->isActive());
    panels.HostOrDefault().DisplayTimer(1, true);
    EXPECT_FALSE(timer->isActive());
    panels.HostOrDefault().DisplayTimer(0, true);
    EXPECT_TRUE(timer->isActive());
}

TEST(XPFrame, CaptionBreaksTheTopLineOfAnOutlineSetInFromTheEdges) {
    XPFrame frame;
    EXPECT_EQ(frame.Caption(), "Title");
    EXPECT_TRUE(frame.CaptionVisible());
    EXPECT_TRUE(frame.FrameVisible());
    EXPECT_EQ(frame.BorderStyle(), XPFrame::Solid);
    frame.resize(300, 200);
    EXPECT_EQ(frame.OutlineRect(), QRect(3, 3, 294, 194));
    frame.Caption(" Sound ");
    QLabel* title = frame.TitleLabel();
    EXPECT_EQ(title->x(), 6);
    // The caption's band straddles the outline's top line.
    EXPECT_LT(title->y(), 3);
    EXPECT_GT(title->y() + title->height(), 3);
    frame.BorderStyle(65536 + 2);
    EXPECT_EQ(frame.BorderStyle(), XPFrame::Rupture);
    frame.BackColor(Qt::red);
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(Qt::red));
}

}  // namespace
