// The fractal window: texts, a drawing coloured by the renderer, End between columns, Clear,
// settings that cannot be drawn.
#include <QComboBox>
#include <QGroupBox>

#include "MathToolsFixture.h"
#include "components/mathtools/fractal/FractalMaps.h"
#include "components/mathtools/gui/FractalPicture.h"
#include "components/mathtools/gui/frmFractals.h"
#include "platform/EventLoop.h"

using namespace mathtools_test;

namespace {

class FractalWindow : public MathToolsTest {
protected:
    FractalWindow() {
        window = std::make_unique<mathtools::frmFractals>(*program);
        window->Form_Load();
        window->show();
    }
    ~FractalWindow() override { platform::SetYieldHook(nullptr); }
    QRgb Background() const { return window->palette().color(QPalette::Window).rgb() & 0xFFFFFFu; }
    std::unique_ptr<mathtools::frmFractals> window;
};

TEST_F(FractalWindow, TakesItsTextsAndOpensOnTheFirstMap) {
    EXPECT_EQ(window->windowTitle(), "Fractal builder");
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraConstA")->title(), "Constant a");
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraConstD")->title(), "Constant d");
    EXPECT_EQ(Find<QPushButton>(window.get(), "cmdClear")->text(), "Clear");
    auto* list = Find<QComboBox>(window.get(), "cboTypeFractal");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(list->count(), 9);
    EXPECT_EQ(list->itemText(8), "z=a*z^n+b*z^k+d*z^m+c");
    EXPECT_EQ(Find<QLineEdit>(window.get(), "txtNCount")->text(), "9");
}

TEST_F(FractalWindow, DrawsEveryPointInTheRenderersColour) {
    Type(window.get(), "txtX_m", "60");
    Type(window.get(), "txtY_m", "60");
    Type(window.get(), "txtX", "30");
    Type(window.get(), "txtY", "30");
    Type(window.get(), "txtExact", "20");
    Find<QComboBox>(window.get(), "cboTypeFractal")->setCurrentIndex(2);
    int yields = 0;
    platform::SetYieldHook([&] { ++yields; });
    Click(window.get(), "cmdBegin");
    EXPECT_FALSE(window->Drawing());
    EXPECT_EQ(yields, 61);
    mathtools::FractalSettings s;
    ASSERT_TRUE(window->ReadSettings(s));
    mathtools::FractalRenderer r(s);
    for (long long px : {0LL, 30LL, 45LL, 60LL})
        for (long long py : {0LL, 17LL, 60LL})
            EXPECT_EQ(window->Picture()->PointColour(px, py), mathtools::FractalRenderer::Colour(r.Iterations(px, py)))
                << px << "," << py;
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractalWindow, EndStopsRightAfterTheFirstPointOfTheNextColumn) {
    int column = 0;
    platform::SetYieldHook([&] {
        if (++column == 3) Click(window.get(), "cmdEnd");
    });
    Click(window.get(), "cmdBegin");
    EXPECT_EQ(column, 3);
    EXPECT_FALSE(window->Drawing());
    mathtools::FractalPicture* picture = window->Picture();
    EXPECT_NE(picture->PointColour(2, 500), Background());
    EXPECT_NE(picture->PointColour(3, 0), Background());
    EXPECT_EQ(picture->PointColour(3, 1), Background());
    EXPECT_EQ(picture->PointColour(4, 0), Background());
    // Clear erases the picture.
    Click(window.get(), "cmdClear");
    EXPECT_EQ(picture->PointColour(0, 0), Background());
    EXPECT_EQ(picture->PointColour(2, 500), Background());
}

TEST_F(FractalWindow, LimitsBelowZeroDrawNothing) {
    Type(window.get(), "txtX_m", "-1");
    Click(window.get(), "cmdBegin");
    EXPECT_EQ(window->Picture()->PointColour(0, 0), Background());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractalWindow, AZeroScaleOrAnExponentBeyondSixteenBitsIsRefused) {
    const std::pair<const char*, const char*> cases[] = {{"txtExact", "0"}, {"txtExact", "1e999"},
                                                          {"txtNCount", "40000"}, {"txtNCountB", "-32769"}};
    for (const auto& [box, text] : cases) {
        messages.Clear();
        auto* b = Find<QLineEdit>(window.get(), box);
        const QString before = b->text();
        b->setText(text);
        Click(window.get(), "cmdBegin");
        ASSERT_EQ(messages.Messages().size(), 1u) << box << " " << text;
        EXPECT_EQ(messages.Messages()[0].title, "Fractal builder");
        EXPECT_EQ(window->Picture()->PointColour(250, 250), Background());
        b->setText(before);
    }
}

}  // namespace
