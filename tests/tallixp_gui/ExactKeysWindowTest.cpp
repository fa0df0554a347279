// The whole program on a fresh data folder, the classic window on the scientific panel: after the
// number mode is changed in the options dialog, the exact keys and the formula line show the
// digits the evaluator shows with the shipped settings (tests/difftest's calc_driver, checked
// against mpmath).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "../support/RightDigits.h"
#include "../tallixp/PanelFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "numcore/engine/NumCore.h"
#include "platform/MessageSink.h"
#include "tallixp/app/Startup.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/options/gui/frmOptions.h"
#include "ClassicOpener.h"

using namespace tallixp;
using tallixp_test::ScopedPanelEnvironment;

namespace {

using tallixp_test::OpenerUi;

class ExactKeysWindow : public ::testing::Test {
protected:
    ExactKeysWindow() {
        g.RegistrySettings = env.settings;
        g.AttachLanguage(std::make_shared<commonkit::LanguageTable>(g.RegistrySettings));
        g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
        panels.Settings = g.RegistrySettings;
        panels.ProgramEngine = g.Func;
        panels.Program = &g;
        g.Panels = &panels;
        ui.open = [this] {
            // After the first run's copy of the shipped settings: the scientific panel.
            env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", "scientific.pnl");
            window = std::make_unique<frmMain>(g, panels);
            window->EndProcess = [] {};
            if (!window->Form_Load()) return false;
            window->show();
            g.MainLoaded = true;
            return true;
        };
    }
    void Start() { ASSERT_EQ(Main(g, ui), MainWindowKind::Classic); }
    // The number mode chosen in the options dialog, confirmed with OK.
    void ChooseModeInOptions(int mode) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            frmOptions* dialog = window->OptionsDialog();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QComboBox*>("cboNumType")->setCurrentIndex(mode);
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            ran = true;
        });
        window->MenuAction(QStringLiteral("mnuOptions"))->trigger();
        ASSERT_TRUE(ran);
    }
    std::string Keys(std::initializer_list<const char*> captions) {
        for (const char* caption : captions) {
            QPushButton* found = nullptr;
            for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
                if (b->isVisible() && b->text() == QString::fromUtf8(caption)) found = b;
            if (!found) {
                ADD_FAILURE() << "no key " << caption;
                return {};
            }
            QTest::mouseClick(found, Qt::LeftButton);
        }
        window->tmrMain_Timer();
        return panels.DisplayText;
    }
    std::string Formula(const char* text) {
        window->findChild<QTabWidget*>("sstMain")->setCurrentIndex(1);
        auto* line = window->findChild<QLineEdit*>("txtMAct");
        line->setText(QString::fromUtf8(text));
        QTest::keyClick(line, Qt::Key_Return);
        window->findChild<QTabWidget*>("sstMain")->setCurrentIndex(0);
        window->tmrMain_Timer();
        return panels.DisplayText;
    }

    ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    Global g;
    PanelGlobals panels;
    OpenerUi ui;
    std::unique_ptr<frmMain> window;
    numcore::NumCore judge;
};

// By mpmath, 120 places.
const char* const kLn2 =
    "0.693147180559945309417232121458176568075500134360255254120680009493393621969694715605863326996418687542001";
const char* const kE =
    "2.71828182845904523536028747135266249775724709369995957496696762772407663035354759457138217852516642742746";
const char* const kPi =
    "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899862803482534211706798214";
const char* const kLog2 =
    "0.301029995663981195213738894724493026768189881462108541310427461127108189274424509486927252118186172040684";
const char* const kSeventh =
    "0.142857142857142857142857142857142857142857142857142857142857142857142857142857142857142857142857142857143";
const char* const kTwoThirds =
    "0.666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666667";
const char* const kThreeSevenths =
    "0.428571428571428571428571428571428571428571428571428571428571428571428571428571428571428571428571428571429";
const char* const kRoot2 =
    "1.41421356237309504880168872420969807856967187537694807317667973799073247846210703885038753432764157273501";

// The places calc_driver shows with the shipped settings, by number mode (ordinary, exact
// decimal, base 256): the keys cut at the options' digit counts, in decimal places in both exact
// modes, the formula line carries the evaluator's own (its logarithms at the digits of e).
class ExactKeysAfterOptions : public ExactKeysWindow, public ::testing::WithParamInterface<int> {};

TEST_P(ExactKeysAfterOptions, TheKeysAndTheFormulaLineShowTheEvaluatorsDigits) {
    const int mode = GetParam();
    Start();
    ChooseModeInOptions(mode);
    ASSERT_EQ(g.TypeNum, mode);
    // The options keep the shipped 50 places of the constants.
    EXPECT_EQ(g.ExpValue, "2.71828182845904523536028747135266249775724709369995");
    EXPECT_EQ(g.PiValue, "3.14159265358979323846264338327950288419716939937510");
    const struct {
        std::initializer_list<const char*> keys;
        const char* formula;
        const char* truth;
        long long keyPlaces[3];
        long long formulaPlaces[3];
    } cases[] = {
        {{"C", "2", "ln", "="}, "ln(2)", kLn2, {15, 30, 30}, {15, 49, 49}},
        // The decimal keys cut the power's products after 30 places; base 256 multiplies exactly.
        {{"C", "1", "eˣ", "="}, "exp(1)", kE, {14, 29, 50}, {14, 50, 50}},
        {{"C", "e"}, "e", kE, {14, 50, 50}, {14, 50, 50}},
        // 50 places shown, the last a 0.
        {{"C", "π"}, "pi", kPi, {14, 49, 49}, {14, 49, 49}},
        // RULED: log is the common logarithm of the display, a key of one number, cut to the
        // logarithm digits in both exact modes; its 50th place is a 0, so the formula line shows 49.
        {{"C", "2", "log", "="}, "log10(2)", kLog2, {15, 30, 30}, {15, 49, 49}},
        {{"C", "2", "xʸ", "0", ".", "5", "="}, "2^0.5", kRoot2, {13, 30, 30}, {13, 30, 30}},
        // One length for one value in each mode, whichever road: a quotient after the division
        // digits, a root one place further.
        {{"C", "1", "÷", "7", "="}, "1/7", kSeventh, {15, 30, 30}, {15, 30, 30}},
        {{"C", "2", "÷", "3", "="}, "2/3", kTwoThirds, {15, 30, 30}, {15, 30, 30}},
        {{"C", "2", "√x", "="}, "rad(2,2)", kRoot2, {13, 31, 31}, {13, 31, 31}},
        // A chain: the quotient's unit of its 30th place carried through the product.
        {{"C", "1", "÷", "7", "×", "3", "="}, "1/7*3", kThreeSevenths, {15, 29, 29}, {15, 29, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const std::string key = Keys(c.keys);
        EXPECT_TRUE(righttest::RightDigits(judge, key, c.truth, c.keyPlaces[mode])) << key;
        EXPECT_EQ(righttest::LastPlace(key), c.keyPlaces[mode]) << key;
        const std::string line = Formula(c.formula);
        EXPECT_TRUE(righttest::RightDigits(judge, line, c.truth, c.formulaPlaces[mode])) << line;
        EXPECT_EQ(righttest::LastPlace(line), c.formulaPlaces[mode]) << line;
    }
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ExactKeysAfterOptions, ::testing::Values(0, 1, 2));

}  // namespace
