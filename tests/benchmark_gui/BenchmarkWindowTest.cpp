// The speed test's window: a run of the shipped test.xml sets the score and the processor
// estimate, Stop and the close box keep the labels, Start is not taken twice, a missing
// test.xml is told at load, and its picture.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "components/benchmark/gui/frmMain.h"
#include "platform/MessageSink.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"

namespace {

class BenchmarkWindow : public ::testing::Test {
protected:
    explicit BenchmarkWindow(const char* language = "english.lng") : home("benchmark-gui", language) {
        ::setenv("TALLIX_PROGRAM_DIR", TALLIX_SOURCE_RESOURCES, 1);
        window = std::make_unique<speedtest::frmMain>(home.settings);
    }
    void Load(const std::filesystem::path& file = {}) {
        window->Form_Load(file);
        window->show();
    }
    QLabel* Label(const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }

    platform::MessageRecorder messages;
    tallix_test::ComponentHome home;
    std::unique_ptr<speedtest::frmMain> window;
};

class RussianBenchmarkWindow : public BenchmarkWindow {
protected:
    RussianBenchmarkWindow() : BenchmarkWindow("russian.lng") {}
};

TEST_F(BenchmarkWindow, ARunShowsTheScoreAndTheProcessorEstimate) {
    Load();
    EXPECT_EQ(window->windowTitle(), "Benchmark");
    EXPECT_EQ(Label("lblInfo")->text(), "Test 1/1");
    EXPECT_EQ(Label("lblProcessor")->text(), "CPU-?");
    // Every reading 10 ms later: each run of the reference 2000 ms takes 10 ms.
    double now = 0;
    bool startEnabledWhileRunning = false;
    window->Clock = [&] {
        startEnabledWhileRunning = startEnabledWhileRunning || Button("cmdStart")->isEnabled();
        return now += 10;
    };
    window->findChild<QLineEdit*>("txtCount")->setText("2");
    QTest::mouseClick(Button("cmdStart"), Qt::LeftButton);
    EXPECT_FALSE(startEnabledWhileRunning);
    EXPECT_EQ(Label("lblInfo")->text(), "Test 2/2");
    EXPECT_EQ(Label("lblUnits")->text(), "200");
    EXPECT_EQ(Label("lblProcessor")->text(), "CPU ~ 2800 MHz");
    EXPECT_TRUE(Button("cmdStart")->isEnabled());
    EXPECT_FALSE(Button("cmdStop")->isEnabled());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(BenchmarkWindow, StopKeepsThePreviousLabels) {
    Load();
    QTimer::singleShot(0, window.get(), [this] { QTest::mouseClick(Button("cmdStop"), Qt::LeftButton); });
    QTest::mouseClick(Button("cmdStart"), Qt::LeftButton);
    EXPECT_EQ(Label("lblUnits")->text(), "0");
    EXPECT_EQ(Label("lblProcessor")->text(), "CPU-?");
    EXPECT_TRUE(Button("cmdStart")->isEnabled());
}

TEST_F(BenchmarkWindow, TheCloseBoxDuringARunStopsItAndCloses) {
    Load();
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    QTest::mouseClick(Button("cmdStart"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Label("lblUnits")->text(), "0");
}

TEST_F(BenchmarkWindow, AMissingTestFileIsToldAndStartDoesNothing) {
    Load(home.home / "none" / "test.xml");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Error!");
    EXPECT_EQ(messages.Messages()[0].text.rfind("The XML file could not be loaded", 0), 0u);
    EXPECT_TRUE(window->isVisible());
    QTest::mouseClick(Button("cmdStart"), Qt::LeftButton);
    EXPECT_EQ(Label("lblUnits")->text(), "0");
}

// RULED: a test count that is no whole number of 1 or more is told by name, and no test runs
// (Start did nothing without a word).
TEST_F(BenchmarkWindow, ACountThatIsNoWholeNumberIsTold) {
    Load();
    for (const char* typed : {"abc", "", "1a", "-3", "0", "2.5"}) {
        messages.Clear();
        window->findChild<QLineEdit*>("txtCount")->setText(typed);
        QTest::mouseClick(Button("cmdStart"), Qt::LeftButton);
        ASSERT_EQ(messages.Messages().size(), 1u) << typed;
        EXPECT_EQ(messages.Messages()[0].text, "The field \"Number of tests\" must hold a whole number, 1 or more.");
        EXPECT_EQ(messages.Messages()[0].title, "Error!");
        EXPECT_EQ(Label("lblUnits")->text(), "0") << typed;
    }
}

TEST_F(RussianBenchmarkWindow, ACountThatIsNoWholeNumberIsTold) {
    Load();
    for (const char* typed : {"abc", "", "1a", "-3"}) {
        messages.Clear();
        window->findChild<QLineEdit*>("txtCount")->setText(typed);
        QTest::mouseClick(Button("cmdStart"), Qt::LeftButton);
        ASSERT_EQ(messages.Messages().size(), 1u) << typed;
        EXPECT_EQ(messages.Messages()[0].text, "В поле «Количество тестов» должно быть целое число, не меньше 1.");
        EXPECT_EQ(messages.Messages()[0].title, "Ошибка!");
    }
}

TEST_F(BenchmarkWindow, Screenshot) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    Load();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseClick(Button("cmdStart"), Qt::LeftButton);
    QTest::qWait(100);
    ASSERT_TRUE(tallix_test::SaveScreenshot(*window, "benchmark"));
}

}  // namespace
