// A run that fails shows its message box alone: no progress window ("Calculating...") stands
// behind it, in the classic and the skinned window, in every number mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SkinnedWindowFixture.h"
#include "tallixp/gui/frmProgress.h"

namespace tallixp_test {
namespace {

// Presses that fail on the scientific panel (python3: 1/0 and 8/0 have no value).
const char* const kFailing[] = {"0 1/x", "8 ÷ 0 ="};

// The progress windows on the screen.
int ShownProgressWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<tallixp::frmProgress*>(w) && w->isVisible()) ++n;
    return n;
}

// Every message box the run opens, with the progress windows on the screen as it opened.
class BoxWatch {
public:
    BoxWatch() {
        previous_ = platform::SetMessageHandler([this](const platform::Message& m) {
            texts.push_back(m.text);
            progressShown.push_back(ShownProgressWindows());
            return platform::MessageAnswer::OK;
        });
    }
    ~BoxWatch() { platform::SetMessageHandler(std::move(previous_)); }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    std::vector<std::string> texts;
    std::vector<int> progressShown;

private:
    platform::MessageHandler previous_;
};

void ExpectEachBoxAlone(const BoxWatch& watch, const char* presses) {
    ASSERT_EQ(watch.texts.size(), 1u) << presses;
    const std::string& text = watch.texts[0];
    EXPECT_TRUE(text.find("by zero") != std::string::npos || text.find("на ноль") != std::string::npos) << text;
    EXPECT_EQ(watch.progressShown[0], 0) << presses << ": a progress window behind " << watch.texts[0];
    EXPECT_EQ(ShownProgressWindows(), 0) << presses;
}

// Each failing sequence from a clear display, with its boxes watched.
void PressEachFailing(const std::function<void(const QString&)>& press) {
    for (const char* presses : kFailing) {
        press(QStringLiteral("C"));
        BoxWatch watch;
        for (const QString& p : Presses(presses)) press(p);
        ExpectEachBoxAlone(watch, presses);
    }
}

class ClassicFailureTest : public ShippedPanelWindowTest, public ::testing::WithParamInterface<int> {
protected:
    ClassicFailureTest() : ShippedPanelWindowTest(GetParam(), "scientific.pnl") {}
};

TEST_P(ClassicFailureTest, AFailedRunShowsItsBoxAlone) {
    PressEachFailing([this](const QString& p) { Do(p); });
}

INSTANTIATE_TEST_SUITE_P(Modes, ClassicFailureTest, ::testing::Values(0, 1, 2));

class SkinnedFailureTest : public SkinnedWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { OpenOnPanel(GetParam(), "scientific.pnl"); }
};

TEST_P(SkinnedFailureTest, AFailedRunShowsItsBoxAlone) {
    PressEachFailing([this](const QString& p) { Press(p); });
}

INSTANTIATE_TEST_SUITE_P(Modes, SkinnedFailureTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace tallixp_test
