// The fractal window: texts, a drawing coloured by the renderer, End between columns, Clear,
// settings that cannot be drawn.
#include <QComboBox>
#include <QGroupBox>

#include "MathToolsFixture.h"
#include "components/mathtools/fractal/FractalMaps.h"
#include "components/mathtools/gui/FractalPicture.h"
#include "components/shared/gui/ButtonText.h"
#include "components/mathtools/gui/frmFractals.h"
#include "platform/EventLoop.h"

using namespace mathtools_test;

namespace {

// One setting the window must refuse: the line edit to change, the text put into it, and the whole
// message expected in each language.
struct Refusal {
    const char *box, *text, *english, *inRussian;
};

// The rows separate three causes for the same box: text that is no number, a number equal to 0
// (however it is written, so "-0.000" counts as 0), and a number beyond the range of a double,
// which ends near 1.8e308. The exponents are bounded by the signed 16-bit range; -32769 is the
// first value below it.
const Refusal kRefusals[] = {
    {"txtExact", "abc", "The scale \"abc\" is not a number.", "Масштаб «abc» не является числом."},
    {"txtExact", "", "The scale \"\" is not a number.", "Масштаб «» не является числом."},
    {"txtExact", "0", "The scale must not be 0.", "Масштаб не должен быть равен 0."},
    {"txtExact", "-0.000", "The scale must not be 0.", "Масштаб не должен быть равен 0."},
    {"txtExact", "1e999", "The number 1e999 is too large to draw with.", "Число 1e999 слишком велико для построения."},
    {"txtX", "-1e400", "The number -1e400 is too large to draw with.", "Число -1e400 слишком велико для построения."},
    {"txtNCount", "40000", "The exponent n must lie between -32768 and 32767.",
     "Показатель n должен лежать от -32768 до 32767."},
    {"txtNCountB", "-32769", "The exponent B must lie between -32768 and 32767.",
     "Показатель B должен лежать от -32768 до 32767."},
};

// Every test gets its own loaded and visible window on the program the base class has started.
// Tests steer a drawing through its boxes and buttons and read single points of the picture
// afterwards.
class FractalWindow : public MathToolsTest {
protected:
    explicit FractalWindow(const char* language = "english.lng") : MathToolsTest(language) {
        // The base constructor has already started the program, so its texts and settings are
        // ready when the window takes them in Form_Load.
        window = std::make_unique<mathtools::frmFractals>(*program);
        window->Form_Load();
        window->show();
    }
    // The hooks set by the tests capture local variables by reference, and these are gone once the
    // test body returns. The hook is kept outside the window, so it has to be removed here.
    ~FractalWindow() override { platform::SetYieldHook(nullptr); }
    // The three buttons hold their whole texts, side by side within the settings column.
    void ExpectWholeButtonTexts() {
        // right() is the last pixel inside a rectangle, not the first one after it. A button at x
        // 8 with width 60 ends at 67, so the next may start at 68 and still pass the greater-than
        // check below.
        const int column = Find<QGroupBox>(window.get(), "fraLimits")->geometry().right();
        int left = 0;
        for (const char* name : {"cmdBegin", "cmdEnd", "cmdClear"}) {
            auto* b = Find<QPushButton>(window.get(), name);
            EXPECT_GE(b->width(), components::ButtonTextRoom(*b)) << name << " " << b->text().toStdString();
            EXPECT_GT(b->x(), left) << name;
            left = b->geometry().right();
        }
        EXPECT_LE(left, column);
    }
    // QColor::rgb() sets the alpha byte to 0xFF. The mask drops it, so 0xFFEFEFEF becomes
    // 0x00EFEFEF and can be compared with the value of PointColour.
    QRgb Background() const { return window->palette().color(QPalette::Window).rgb() & 0xFFFFFFu; }
    // Each refusal names its own cause, with the warning icon, and draws nothing.
    void ExpectRefusals(bool russian) {
        for (const Refusal& c : kRefusals) {
            messages.Clear();
            auto* b = Find<QLineEdit>(window.get(), c.box);
            // The old text goes back at the end of each round. Otherwise the "abc" left in
            // txtExact would still be refused when a later row tests txtX, and the wrong cause
            // would be reported.
            const QString before = b->text();
            b->setText(QString::fromUtf8(c.text));
            Click(window.get(), "cmdBegin");
            // This stops the helper when there is no message, because the next line reads the
            // first one.
            ASSERT_EQ(messages.Messages().size(), 1u) << c.box << " " << c.text;
            const platform::Message& m = messages.Messages()[0];
            EXPECT_EQ(m.title, russian ? "Построитель фракталов" : "Fractal builder");
            EXPECT_EQ(m.text, russian ? c.inRussian : c.english);
            EXPECT_EQ(m.icon, platform::MessageIcon::Warning) << c.text;
            // Nothing has been drawn in this window before, so a point in the background colour
            // shows that the refused click drew nothing there.
            EXPECT_EQ(window->Picture()->PointColour(250, 250), Background()) << c.text;
            b->setText(before);
        }
    }
    // Declared in the derived class, so it is destroyed before the base destructor resets the
    // program that the window refers to.
    std::unique_ptr<mathtools::frmFractals> window;
};

// TEST_F builds its fixture without arguments, so the language is chosen by a class of its own.
class RussianFractalWindow : public FractalWindow {
protected:
    RussianFractalWindow() : FractalWindow("russian.lng") {}
};

TEST_F(FractalWindow, TakesItsTextsAndOpensOnTheFirstMap) {
    EXPECT_EQ(window->windowTitle(), "Fractal builder");
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraConstA")->title(), "Constant a");
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraConstD")->title(), "Constant d");
    EXPECT_EQ(Find<QPushButton>(window.get(), "cmdClear")->text(), "Clear");
    auto* list = Find<QComboBox>(window.get(), "cboTypeFractal");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(list->count(), 9);
    // Index 8 is the last of the nine entries, the map that uses all three powers n, k and m.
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
    // The hook only counts here; the drawing runs to its end inside the click that follows.
    platform::SetYieldHook([&] { ++yields; });
    Click(window.get(), "cmdBegin");
    EXPECT_FALSE(window->Drawing());
    // The columns run from 0 to 60 with both ends included, which makes 61 columns and one yield
    // for each.
    EXPECT_EQ(yields, 61);
    mathtools::FractalSettings s;
    // The expected colours come from a second renderer, built from the same boxes the window has
    // just drawn with. The test therefore checks the way from settings to picture, not fixed
    // colour values.
    ASSERT_TRUE(window->ReadSettings(s));
    mathtools::FractalRenderer r(s);
    // Four columns by three rows give twelve samples, among them the edges 0 and 60, where a loop
    // that stops one short would leave the background.
    for (long long px : {0LL, 30LL, 45LL, 60LL})
        for (long long py : {0LL, 17LL, 60LL})
            EXPECT_EQ(window->Picture()->PointColour(px, py), mathtools::FractalRenderer::Colour(r.Iterations(px, py)))
                << px << "," << py;
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractalWindow, EndStopsRightAfterTheFirstPointOfTheNextColumn) {
    int column = 0;
    // The hook runs inside the drawing loop, once after each column: call 1 follows column 0 and
    // call 3 follows column 2. The click on End therefore arrives while cmdBegin is still being
    // handled.
    platform::SetYieldHook([&] {
        if (++column == 3) Click(window.get(), "cmdEnd");
    });
    Click(window.get(), "cmdBegin");
    EXPECT_EQ(column, 3);
    EXPECT_FALSE(window->Drawing());
    mathtools::FractalPicture* picture = window->Picture();
    // Column 2 was finished before End was clicked. The stop takes effect after one more point, so
    // (3, 0) is coloured while (3, 1) and the whole of column 4 are not.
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
    // A last column of -1 leaves no column to draw from 0 on. That is an empty drawing and not a
    // refused setting, so no message is expected.
    Type(window.get(), "txtX_m", "-1");
    Click(window.get(), "cmdBegin");
    EXPECT_EQ(window->Picture()->PointColour(0, 0), Background());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractalWindow, EachRefusedSettingNamesItsOwnCause) { ExpectRefusals(false); }

TEST_F(RussianFractalWindow, EachRefusedSettingNamesItsOwnCause) { ExpectRefusals(true); }

TEST_F(FractalWindow, TheButtonsHoldTheirWholeTexts) { ExpectWholeButtonTexts(); }

TEST_F(RussianFractalWindow, TheButtonsHoldTheirWholeTexts) { ExpectWholeButtonTexts(); }

}  // namespace
