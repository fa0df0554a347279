// fracto as a user meets it in both languages: the number-type dialog's texts and the mode it
// stores, the browse buttons and counts of the number-set window, the prime generator's box,
// the fraction wizard's refused count and missing primes file, the exact mode's reduction and
// typed times of the tariff calculator. Each window is pictured and its captions checked.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "commonkit_gui/DialogScript.h"
#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/frmCalcMoreNum.h"
#include "components/fracto/gui/frmDrobs.h"
#include "components/fracto/gui/frmFraction.h"
#include "components/fracto/gui/frmSimpleNum.h"
#include "components/shared/gui/ButtonText.h"
#include "components/fracto/tariffs/gui/TarifSession.h"
#include "components/fracto/tariffs/gui/UpDown.h"
#include "components/fracto/tariffs/gui/frmTelefoneTarif.h"
#include "fracto/FractoHome.h"
#include "fracto_gui/FractoGui.h"
#include "support/NumTypeDialogCheck.h"
#include "support/Screenshot.h"

using namespace fracto;
using fracto_test::Click;
using fracto_test::Find;

namespace {

class UserTexts : public fracto_test::FractoHome, public ::testing::WithParamInterface<bool> {
protected:
    UserTexts() {
        russian = GetParam();
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                    russian ? "russian.lng" : "english.lng");
    }
    void Begin() {
        program = std::make_unique<Program>(settings);
        Start(*program);
    }
    std::string Lang(const char* name) const { return std::string(name) + (russian ? "-ru" : "-en"); }
    const char* Pick(const char* english, const char* inRussian) const { return russian ? inRussian : english; }
    // No caption the user reads is empty or the design's placeholder.
    static void ExpectCaptions(QWidget& w) {
        EXPECT_FALSE(w.windowTitle().isEmpty()) << w.objectName().toStdString();
        for (auto* b : w.findChildren<QAbstractButton*>()) {
            if (b->parent() && b->parent()->inherits("UpDown")) continue;
            if (qobject_cast<QPushButton*>(b) || qobject_cast<QCheckBox*>(b))
                EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
            // A button's caption is never cut by its frame.
            if (auto* p = qobject_cast<QPushButton*>(b); p && p->icon().isNull())
                EXPECT_GE(p->width(), components::ButtonTextRoom(*p)) << p->objectName().toStdString() << " "
                                                                      << p->text().toStdString();
        }
        for (auto* g : w.findChildren<QGroupBox*>()) EXPECT_FALSE(g->title().isEmpty()) << g->objectName().toStdString();
        for (auto* l : w.findChildren<QLabel*>()) EXPECT_NE(l->text(), "SIZE") << l->objectName().toStdString();
    }
    // The wizard on a new task of its own project.
    std::unique_ptr<frmDrobs> Wizard() {
        project.Add(std::make_shared<FractionItem>());
        auto w = std::make_unique<frmDrobs>(*program, project, project.Count(), cancelled, nullptr);
        w->Form_Load();
        w->show();
        return w;
    }
    // The count page: Reduce as given, the count typed, Forward.
    static void Count(frmDrobs& w, const char* count, bool reduce = false) {
        Find<QCheckBox>(w, "chkToMinimum")->setChecked(reduce);
        Find<QLineEdit>(w, "txtDrobCount")->setText(count);
        Click(w, "cmdForward");
    }
    void Picture(QWidget& w, const char* name) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << name;
        EXPECT_TRUE(tallix_test::SaveScreenshot(w, Lang(name)));
    }

    bool russian = false;
    std::unique_ptr<Program> program;
    FractionsCollection project;
    bool cancelled = false;
};

}  // namespace

// The dialog opened from both windows that have it: its five texts are the reference's, and the
// entry picked is the mode the program uses and the one stored for every program.
TEST_P(UserTexts, TheNumberTypeDialogNamesTheModesAndStoresThePickedOne) {
    Begin();
    frmCalcMoreNum set(*program);
    set.Form_Load();
    set.show();
    {
        DialogScript script({tallix_test::PickNumType(russian, 0, 2, "fracto-number-type")});
        Click(set, "cmdNumType");
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(program->NumberMode, numcore::Extrem256);
    EXPECT_EQ(tallix_test::StoredTypeNum(*settings), "2");

    frmFraction projects(*program);
    projects.Form_Load();
    projects.show();
    {
        DialogScript script({tallix_test::PickNumType(russian, 2, 1)});
        Find<QAction>(projects, "mnuNumType")->trigger();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(program->NumberMode, numcore::Extrem10);
    EXPECT_EQ(tallix_test::StoredTypeNum(*settings), "1");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_P(UserTexts, TheNumberSetWindowShowsNoDesignPlaceholders) {
    Begin();
    frmCalcMoreNum w(*program);
    w.Form_Load();
    w.show();
    for (const char* name : {"cmdBrowse", "cmdBrowseMore", "cmdStepFile"})
        EXPECT_EQ(Find<QPushButton>(w, name)->text().toStdString(), Pick("Browse...", "Обзор")) << name;
    for (const char* name : {"lblNumCount", "lblNumCountMore"}) EXPECT_EQ(Find<QLabel>(w, name)->text(), "") << name;
    EXPECT_EQ(Find<QLabel>(w, "lblNumCountTo")->text().toStdString(),
              Pick("Numbers in the file:", "Количество чисел в файле:"));
    ExpectCaptions(w);
    Picture(w, "fracto-number-set-texts");
    Find<QTabBar>(w, "tabMain")->setCurrentIndex(2);
    Picture(w, "fracto-number-set-powers");
}

TEST_P(UserTexts, ThePrimeGeneratorsBoxBearsTheWindowsName) {
    Begin();
    frmSimpleNum w(*program);
    w.ChooseSaveFile = [this](const std::string&, const std::string&, const std::string&) {
        return (home / "p.txt").string();
    };
    w.Form_Load();
    w.show();
    EXPECT_EQ(Find<QPushButton>(w, "cmdBrowse")->text().toStdString(), Pick("Browse...", "Обзор"));
    ExpectCaptions(w);
    Picture(w, "fracto-prime-generator");
    Find<QLineEdit>(w, "txtSimpleNum")->setText("10");
    Click(w, "cmdGenerate");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, Pick("Prime number generator", "Генератор простых чисел"));
    EXPECT_EQ(messages.Messages()[0].title, w.windowTitle().toStdString());
}

// A chain needs two fractions: a count of 1 (and any count that is no whole number of at least
// 2) keeps the count page and says why, once per press.
TEST_P(UserTexts, TheWizardSaysWhyItNeedsTwoFractions) {
    Begin();
    auto wizard = Wizard();
    frmDrobs& w = *wizard;
    ExpectCaptions(w);
    Picture(w, "fracto-fraction-wizard");
    for (const char* count : {"1", "", "2.5", "x"}) {
        messages.Clear();
        Count(w, count);
        EXPECT_EQ(w.Page(), 0) << count;
        ASSERT_EQ(messages.Messages().size(), 1u) << count;
        EXPECT_EQ(messages.Messages()[0].text,
                  Pick("Enter a whole number of fractions, at least 2.", "Укажите целое количество дробей, не меньше 2."));
        EXPECT_EQ(messages.Messages()[0].title, w.windowTitle().toStdString());
    }
    messages.Clear();
    Count(w, "2");
    EXPECT_EQ(w.Page(), 1);
    EXPECT_TRUE(messages.Messages().empty());
}

// Reduce ticked without a primes file: the box says that no file is set, or names the file that
// cannot be read, and in both cases where the file is chosen.
TEST_P(UserTexts, ReduceWithoutAPrimesFileNamesTheFileAndWhereItIsSet) {
    const std::string setting = Pick("The file is chosen in the calculator's Options, page \"Advanced\"",
                                     "Файл выбирается в настройках калькулятора, страница \"Дополнительно\"");
    for (const std::string file : {std::string(), (home / "none.txt").string()}) {
        SetPro("SimpleNumFile", file);
        Begin();
        messages.Clear();
        auto wizard = Wizard();
        frmDrobs& w = *wizard;
        Count(w, "2", true);
        EXPECT_EQ(w.Page(), 1);
        ASSERT_EQ(messages.Messages().size(), 1u) << file;
        const std::string& text = messages.Messages()[0].text;
        EXPECT_NE(text.find(setting), std::string::npos) << text;
        if (file.empty()) {
            EXPECT_EQ(text.rfind(Pick("No prime numbers file is set", "Файл простых чисел не задан"), 0), 0u) << text;
        } else {
            EXPECT_NE(text.find(file), std::string::npos) << text;
        }
        EXPECT_EQ(text.find(":\r\n\r\n"), std::string::npos) << "no empty file name: " << text;
    }
}

// The engine starts in the ordinary mode; the exact mode chosen in the window reduces numbers
// beyond 32 bits instead of telling the user to choose an exact mode.
TEST_P(UserTexts, AnExactModeChosenInTheWindowReducesLargeNumbers) {
    SetPro("SimpleNumFile", Write("primes.txt", "1\r\n2\r\n3\r\n5\r\n7\r\n11\r\n13\r\n17\r\n").string());
    Begin();
    ASSERT_EQ(program->Engine->NumberType(), numcore::Normal);
    program->NumberMode = numcore::Extrem10;
    auto wizard = Wizard();
    frmDrobs& w = *wizard;
    Count(w, "2", true);
    Find<QLineEdit>(w, "txtDrobUp")->setText("3000000000");
    Find<QLineEdit>(w, "txtDrobDown")->setText("6000000000");
    Find<QComboBox>(w, "cboTypeAct")->setCurrentText("*");
    Click(w, "cmdForward");
    Find<QLineEdit>(w, "txtDrobUp")->setText("1");
    Find<QLineEdit>(w, "txtDrobDown")->setText("1");
    Click(w, "cmdFinish");
    EXPECT_EQ(Find<QLineEdit>(w, "txtResultUp")->text(), "1");
    EXPECT_EQ(Find<QLineEdit>(w, "txtResultDown")->text(), "2");
    EXPECT_TRUE(messages.Messages().empty());
    ExpectCaptions(w);
    Picture(w, "fracto-fraction-wizard-result");
}

// Times typed as users type them: digits one by one into the fields as they stand ("00"),
// "7:30" pasted into the hour field, the Up and Down keys. 07:30 to 08:30 on a Wednesday
// under the shipped tariff "Standard" costs half an hour at 0.6 and half an hour at 1.2.
TEST_P(UserTexts, TypedTimesPriceTheCall) {
    Begin();
    frmTelefoneTarif w(*program);
    w.Today = [] { return CallDate{std::chrono::year{2024}, std::chrono::May, std::chrono::day{15}}; };
    w.Rest = RestDays::Weekend();
    w.Form_Load();
    w.show();
    ASSERT_EQ(w.Session().book.Current()->NameOf(), "Standard");
    for (const char* date : {"txtDateBegin", "txtDateEnds"}) Find<QLineEdit>(w, date)->setText("15.05.2024");
    const auto type = [&](const char* field, const char* keys) {
        auto* f = Find<QLineEdit>(w, field);
        f->setFocus();
        f->end(false);
        QTest::keyClicks(f, keys);
        return f->text();
    };
    EXPECT_EQ(type("txtHourBegin", "07"), "07");
    EXPECT_EQ(type("txtMinuteBegin", "30"), "30");
    EXPECT_EQ(type("txtHourEnds", "8"), "08");
    EXPECT_EQ(type("txtMinuteEnds", "30"), "30");
    Click(w, "cmdCalc");
    EXPECT_EQ(Find<QLineEdit>(w, "txtResult")->text(), "0.9");
    EXPECT_TRUE(messages.Messages().empty());
    ExpectCaptions(w);
    Picture(w, "fracto-tariff-calculator");

    // A click into a field selects its digits: typed at the click's place, 7 would meet "00".
    auto* second = Find<QLineEdit>(w, "txtSecBegin");
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(3, second->height() / 2));
    QTest::qWait(20);
    QTest::keyClicks(second, "7");
    EXPECT_EQ(second->text(), "07");
    // Typed over a selection, as after a double click or Tab.
    auto* hour = Find<QLineEdit>(w, "txtHourEnds");
    hour->selectAll();
    QTest::keyClicks(hour, "09");
    EXPECT_EQ(hour->text(), "09");
    // A pasted time fills the hour and minute fields.
    hour->selectAll();
    hour->insert("7:45");
    EXPECT_EQ(hour->text(), "07");
    EXPECT_EQ(Find<QLineEdit>(w, "txtMinuteEnds")->text(), "45");
    // The Up and Down keys step the field and wrap as the arrows do.
    QTest::keyClick(hour, Qt::Key_Up);
    EXPECT_EQ(hour->text(), "08");
    hour->setText("23");
    QTest::keyClick(hour, Qt::Key_Up);
    EXPECT_EQ(hour->text(), "00");
    QTest::keyClick(hour, Qt::Key_Down);
    EXPECT_EQ(hour->text(), "23");
    // The arrows still step the field.
    QTest::mouseClick(Find<UpDown>(w, "upMinuteEnds")->findChild<QWidget*>("up"), Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>(w, "txtMinuteEnds")->text(), "46");
}

INSTANTIATE_TEST_SUITE_P(Languages, UserTexts, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Russian" : "English"; });
