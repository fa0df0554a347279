// What fracto's windows refuse, and say so in the window's language: a refused aggregate leaves
// no result to hand back, a band price or a time that is no number is named, a project with
// unsaved work asks before the window closes; names that say what they give; fractions with
// their sign in the numerator; whole dialog titles. Expected values come from python3.
#include <fstream>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/frmCalcMoreNum.h"
#include "components/fracto/gui/frmDrobs.h"
#include "components/fracto/gui/frmFraction.h"
#include "components/fracto/gui/frmSimpleNum.h"
#include "components/fracto/tariffs/gui/TarifSession.h"
#include "components/fracto/tariffs/gui/frmAddTarif.h"
#include "components/fracto/tariffs/gui/frmEditTarif.h"
#include "components/fracto/tariffs/gui/frmNewTarif.h"
#include "components/fracto/tariffs/gui/frmTelefoneTarif.h"
#include "components/shared/gui/TitleRoom.h"
#include "fracto/FractoHome.h"
#include "fracto_gui/FractoGui.h"
#include "support/Screenshot.h"

using namespace fracto;
using fracto_test::Click;
using fracto_test::Find;

namespace {

class RefusedInput : public fracto_test::FractoHome, public ::testing::WithParamInterface<bool> {
protected:
    RefusedInput() {
        russian = GetParam();
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                    russian ? "russian.lng" : "english.lng");
        SetPro("DevCount", "30");
        program = std::make_unique<Program>(settings);
        Start(*program);
    }
    std::string Pick(const char* english, const char* inRussian) const { return russian ? inRussian : english; }
    std::string Lang(const char* name) const { return std::string(name) + (russian ? "-ru" : "-en"); }
    std::unique_ptr<frmCalcMoreNum> NumberSet() {
        auto w = std::make_unique<frmCalcMoreNum>(*program);
        w->EndProcess = [this] { ++exits; };
        w->Form_Load();
        w->show();
        Find<QTabBar>(*w, "tabMain")->setCurrentIndex(3);
        return w;
    }
    // The fourth tab's list calculated with aggregate index.
    static void CalcList(frmCalcMoreNum& w, const char* lines, int index) {
        Find<QPlainTextEdit>(w, "txtValueText")->setPlainText(lines);
        Find<QComboBox>(w, "cboActionList")->setCurrentIndex(index);
        Click(w, "cmdCalcList");
        w.tmrMain_Timer();
    }
    std::filesystem::path CalcsIni() const { return program->DataFolder / "calcs.ini"; }
    // The fraction wizard on task 1 of the project, at the first of two fraction pages.
    std::unique_ptr<frmDrobs> WizardOfTwo(FractionsCollection& project, bool& cancelled) {
        project.Add(std::make_shared<FractionItem>());
        auto w = std::make_unique<frmDrobs>(*program, project, 1, cancelled, nullptr);
        w->Form_Load();
        w->show();
        Find<QLineEdit>(*w, "txtDrobCount")->setText("2");
        Click(*w, "cmdForward");
        return w;
    }

    bool russian = false;
    std::unique_ptr<Program> program;
    int exits = 0;
};

}  // namespace

// RULED: a refused aggregate empties the result, and OK with no result hands nothing back (the
// last result stayed in the box and went back to the calculator).
TEST_P(RefusedInput, ARefusedAggregateLeavesNothingToHandBack) {
    auto w = NumberSet();
    auto* box = Find<QLineEdit>(*w, "txtResult");
    // python3: 5 / (1/3 + 1/5 + 1/7 + 1/11 + 1/2.5) = 4.284124629080119.
    CalcList(*w, "3\n5\n7\n11\n2.5", 12);
    EXPECT_EQ(box->text(), "4.28412462908012");
    // Least common multiple, greatest common divisor and multinomial take whole numbers only.
    for (const int index : {6, 7, 5}) {
        CalcList(*w, "3\n5\n7\n11\n2.5", 12);
        ASSERT_FALSE(w->ResultText().empty());
        CalcList(*w, "3\n5\n7\n11\n2.5", index);
        EXPECT_EQ(w->ResultText(), "") << index;
        EXPECT_EQ(box->text(), "") << index;
    }
    // Each refusal was told in the window's language.
    EXPECT_FALSE(messages.Messages().empty());
    for (const auto& m : messages.Messages()) {
        const QString text = QString::fromStdString(m.text + m.title);
        const bool cyrillic = std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
        EXPECT_EQ(cyrillic, russian) << m.title << ": " << m.text;
    }
    Click(*w, "cmdOK");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(std::filesystem::exists(CalcsIni()));
}

// RULED: a result belongs to the file it came from: a refused file leaves no old count or result
// to show or hand back, and Calculate waits for a file that reads (it summed nothing to 0).
TEST_P(RefusedInput, ARefusedFileLeavesNoOldResult) {
    auto w = NumberSet();
    Find<QTabBar>(*w, "tabMain")->setCurrentIndex(0);
    const auto good = home / "good.txt", bad = home / "bad.txt";
    std::ofstream(good) << "10\r\n18.5\r\n";
    std::ofstream(bad) << "abc\r\n";
    std::filesystem::path chosen = good;
    w->ChooseOpenFile = [&](const std::string&, const std::string&, const std::string&) { return chosen.string(); };
    Click(*w, "cmdBrowse");
    Click(*w, "cmdCalc");
    w->tmrMain_Timer();
    ASSERT_EQ(Find<QLineEdit>(*w, "txtResult")->text(), "28.5");
    EXPECT_EQ(Find<QLabel>(*w, "lblNumCount")->text(), "2");
    chosen = bad;
    Click(*w, "cmdBrowse");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Find<QLineEdit>(*w, "txtBrowse")->text().toStdString(), bad.string());
    EXPECT_EQ(Find<QLabel>(*w, "lblNumCount")->text(), "");
    EXPECT_EQ(Find<QLineEdit>(*w, "txtResult")->text(), "");
    EXPECT_EQ(w->ResultText(), "");
    EXPECT_FALSE(Find<QPushButton>(*w, "cmdCalc")->isEnabled());
    Click(*w, "cmdOK");
    EXPECT_FALSE(std::filesystem::exists(CalcsIni()));
    // A changed list leaves no result of the old one.
    CalcList(*w, "2\n3", 0);
    ASSERT_EQ(w->ResultText(), "5");
    Find<QPlainTextEdit>(*w, "txtValueText")->setPlainText("2\n4");
    EXPECT_EQ(w->ResultText(), "");
}

// A result beyond the ordinary numbers is told, not stored or handed back.
TEST_P(RefusedInput, AResultThatIsNoFiniteNumberIsTold) {
    auto w = NumberSet();
    CalcList(*w, "2\n3", 0);
    ASSERT_EQ(w->ResultText(), "5");
    CalcList(*w, "1E+300\n1E+300", 8);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(w->ResultText(), "");
    Click(*w, "cmdApply");
    EXPECT_FALSE(std::filesystem::exists(CalcsIni()));
}

// The engine's domain error speaks the window's language (it fell back to Russian text).
TEST_P(RefusedInput, TheDomainErrorIsInTheWindowsLanguage) {
    auto w = NumberSet();
    // A geometric mean of -1 and 4 has no real value.
    CalcList(*w, "-1\n4", 4);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, Pick("The argument is outside the domain of the function.",
                                                "Аргумент вне области определения функции."));
    EXPECT_EQ(w->ResultText(), "");
}

// RULED: entry 10 gives the sum of squared deviations and is named so; the harmonic mean keeps
// its name and gives n / sum(1/x).
TEST_P(RefusedInput, AggregatesAreNamedForWhatTheyGive) {
    auto w = NumberSet();
    for (const char* list : {"cboAction", "cboActionList"}) {
        auto* c = Find<QComboBox>(*w, list);
        EXPECT_EQ(c->itemText(10).toStdString(), Pick("Sum of squared deviations", "Сумма квадратов отклонений"));
        EXPECT_EQ(c->itemText(12).toStdString(), Pick("Harmonic mean", "Среднее гармоническое данных"));
    }
    // python3: mean 5.7, sum((x - 5.7)**2 for x in (3, 5, 7, 11, 2.5)) = 47.8.
    CalcList(*w, "3\n5\n7\n11\n2.5", 10);
    EXPECT_EQ(w->ResultText(), "47.8");
    program->NumberMode = numcore::Extrem10;
    // python3: 4 / (1/12 + 1/18 + 1/6 + 1/24) = 288/25.
    CalcList(*w, "12\n18\n6\n24", 12);
    EXPECT_EQ(w->ResultText(), "11.52");
    EXPECT_TRUE(tallix_test::SaveScreenshot(*w, Lang("fracto-number-set-names")));
}

// RULED: a band price that is no number is refused, naming the field (it was priced as 0).
TEST_P(RefusedInput, ABandPriceThatIsNoNumberIsRefused) {
    frmTelefoneTarif calc(*program);
    TarifSession& s = calc.Session();
    s.CurrentTarif = std::make_shared<TarifItem>();
    s.TimeEditMode = "ADD";
    s.TimeDayKind = DayKind::WeekDay;
    frmNewTarif band(s, &calc);
    band.Form_Load();
    band.show();
    Find<QLineEdit>(band, "txtHourBegin")->setText("8");
    Find<QLineEdit>(band, "txtHourEnds")->setText("20");
    const std::string field = Pick("Price of the band", "Стоимость тарифа");
    for (const char* price : {"abc", "", "1.2.3", "1x"}) {
        messages.Clear();
        Find<QLineEdit>(band, "txtCena")->setText(price);
        Click(band, "cmdOK");
        ASSERT_EQ(messages.Messages().size(), 1u) << price;
        EXPECT_EQ(messages.Messages()[0].text, Pick("The field \"", "В поле «") + field +
                                                   Pick("\" holds no number: ", "» не число: ") + price);
        EXPECT_EQ(s.CurrentTarif->Bands(DayKind::WeekDay).Count(), 0u) << price;
        EXPECT_EQ(s.TimeDialogResult, "CANCEL") << price;
    }
    // A decimal comma is read as the point.
    messages.Clear();
    Find<QLineEdit>(band, "txtCena")->setText("1,5");
    Click(band, "cmdOK");
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(s.CurrentTarif->Bands(DayKind::WeekDay).Count(), 1u);
    EXPECT_EQ(s.CurrentTarif->Bands(DayKind::WeekDay).Item(1)->Cena(), "1.5");
    EXPECT_EQ(s.TimeDialogResult, "OK");
}

// The band dialog's title is whole in both languages ("Добавить вре… ствия тарифа").
TEST_P(RefusedInput, TheBandDialogShowsItsWholeTitle) {
    frmTelefoneTarif calc(*program);
    TarifSession& s = calc.Session();
    s.CurrentTarif = std::make_shared<TarifItem>();
    s.TimeEditMode = "ADD";
    frmNewTarif band(s, &calc);
    band.Form_Load();
    band.show();
    EXPECT_EQ(band.windowTitle().toStdString(), Pick("Add a time band of the tariff", "Добавить время действия тарифа"));
    EXPECT_GE(band.width(), components::TitleRoom(band));
    // The controls follow the width: nothing stands past the right edge, and the captions are
    // whole ("From:" was cut to "From").
    for (const char* name : {"fraTime", "lblCena", "cmdOK", "cmdCancel"})
        EXPECT_LE(Find<QWidget>(band, name)->geometry().right(), band.width() - 8) << name;
    for (const char* name : {"lblBegin", "lblEnds", "lblHourBegin", "lblHourEnds"}) {
        auto* l = Find<QLabel>(band, name);
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << name;
        EXPECT_LE(l->geometry().right(), Find<QWidget>(band, "fraTime")->width() - 8) << name;
    }
    EXPECT_EQ(Find<QLabel>(band, "lblBegin")->text().toStdString(), Pick("From:", "От:"));
    EXPECT_TRUE(tallix_test::SaveScreenshot(band, Lang("fracto-band-dialog")));
}

// Every other dialog of fracto has room for its whole title too, in both languages.
TEST_P(RefusedInput, EveryDialogHasRoomForItsTitle) {
    frmTelefoneTarif calc(*program);
    calc.Form_Load();
    TarifSession& s = calc.Session();
    frmEditTarif editor(s, &calc);
    editor.Form_Load();
    for (const char* mode : {"ADD", "EDIT"}) {
        s.TarifEditMode = mode;
        s.SelectedTarif = 1;
        frmAddTarif tariff(s, &calc);
        tariff.Form_Load();
        EXPECT_GE(tariff.width(), components::TitleRoom(tariff)) << tariff.windowTitle().toStdString();
    }
    frmNewFraction kind(*program, nullptr);
    frmCalcMoreNum set(*program);
    set.Form_Load();
    frmFraction projects(*program);
    projects.Form_Load();
    for (QWidget* w : std::initializer_list<QWidget*>{&calc, &editor, &kind, &set, &projects})
        EXPECT_GE(w->width(), components::TitleRoom(*w)) << w->windowTitle().toStdString();
}

// Time fields of the calculator from any start text: over a selection a digit replaces it ("12"
// selected, 3 gives "03"); after two digits a third shifts in only over a leading zero, so "12"
// takes none. Letters are refused and the field named.
TEST_P(RefusedInput, TimeFieldsTakeDigitsFromAnyStartText) {
    frmTelefoneTarif calc(*program);
    calc.Form_Load();
    calc.show();
    const struct {
        const char* field;
        const char* start;
        bool selected;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"txtHourBegin", "12", true, "3", "03"},
        {"txtHourBegin", "12", false, "3", "12"},
        {"txtHourBegin", "00", false, "7", "07"},
        {"txtHourBegin", "07", false, "3", "00"},  // 73 is past 23: "00"
        {"txtHourBegin", "01", false, "5", "15"},
        {"txtHourBegin", "23", false, "1", "23"},
        {"txtHourBegin", "23", true, "19", "19"},
        {"txtMinuteEnds", "45", true, "5", "05"},
        {"txtMinuteEnds", "45", false, "9", "45"},
        {"txtMinuteEnds", "03", false, "0", "30"},
        {"txtSecBegin", "59", false, "0", "59"},
        {"txtSecBegin", "59", true, "7", "07"},
        {"txtSecEnds", "10", true, "42", "42"},
        {"txtSecEnds", "10", false, "a", "10"},
        {"txtSecEnds", "10", true, "x", "10"},
        {"txtHourEnds", "08", false, "b", "08"},
    };
    for (const auto& c : cases) {
        auto* f = Find<QLineEdit>(calc, c.field);
        f->setText(c.start);
        f->setFocus();
        if (c.selected) f->selectAll();
        else f->end(false);
        QTest::keyClicks(f, c.keys);
        EXPECT_EQ(f->text().toStdString(), c.shown) << c.field << " from " << c.start << (c.selected ? " selected" : "")
                                                    << " typed " << c.keys;
    }
    // Each letter was told, naming its field.
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[0].text, Pick("The field \"End of the call, s\" holds no number: 10a",
                                                "В поле «Конечное время, сек.» не число: 10a"));
    EXPECT_EQ(messages.Messages()[2].text, Pick("The field \"End of the call, h\" holds no number: 08b",
                                                "В поле «Конечное время, час.» не число: 08b"));
    // An emptied field is named when the call is priced, and nothing is priced.
    messages.Clear();
    for (const char* d : {"txtDateBegin", "txtDateEnds"}) Find<QLineEdit>(calc, d)->setText("15.05.2024");
    Find<QLineEdit>(calc, "txtMinuteBegin")->setText("");
    Click(calc, "cmdCalc");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              Pick("The field \"Begin of the call, min\" holds no number: ", "В поле «Начальное время, мин.» не число: "));
    // RULED: no price is shown (the box held "0").
    EXPECT_EQ(Find<QLineEdit>(calc, "txtResult")->text(), "");
}

// RULED: a refused call leaves no price in the box, and a date that is no date is named; the
// box kept the price of the call before and OK handed it back.
TEST_P(RefusedInput, ARefusedCallShowsNoPriceAndAnUnreadableDateIsNamed) {
    frmTelefoneTarif calc(*program);
    calc.Form_Load();
    calc.show();
    const auto call = [&](const char* begin, const char* ends, const char* hourEnds) {
        Find<QLineEdit>(calc, "txtDateBegin")->setText(begin);
        Find<QLineEdit>(calc, "txtDateEnds")->setText(ends);
        Find<QLineEdit>(calc, "txtHourBegin")->setText("23");
        Find<QLineEdit>(calc, "txtMinuteBegin")->setText("30");
        Find<QLineEdit>(calc, "txtHourEnds")->setText(hourEnds);
        Find<QLineEdit>(calc, "txtMinuteEnds")->setText("30");
        Click(calc, "cmdCalc");
        return Find<QLineEdit>(calc, "txtResult")->text().toStdString();
    };
    // 09.01.2026 23:30 to 10.01.2026 00:30: half an hour at 0.6 and half an hour of a Saturday at 0.6.
    EXPECT_EQ(call("09.01.2026", "10.01.2026", "00"), "0.6");
    EXPECT_EQ(call("12.01.2026", "11.01.2026", "23"), "");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, Pick("The call ends before it begins!", "Звонок кончается раньше, чем начинается!"));
    EXPECT_TRUE(tallix_test::SaveScreenshot(calc, Lang("fracto-tariff-refused")));
    messages.Clear();
    EXPECT_EQ(call("9.1.26x", "10.01.2026", "00"), "");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              Pick("The field \"Begin of the call, Date\" holds no date: 9.1.26x\r\n"
                   "A date is written as day.month.year, e.g. 14.12.2007.",
                   "В поле «Начальное время, Дата» не дата: 9.1.26x\r\n"
                   "Дата пишется как день.месяц.год, например 14.12.2007."));
    EXPECT_FALSE(Find<QPushButton>(calc, "cmdApply")->isEnabled());
}


// keeps the window, No drops the work, Yes saves it first.
TEST_P(RefusedInput, UnsavedProjectWorkIsAskedAboutOnClosing) {
    const std::filesystem::path saved = home / "project.tsc";
    const auto window = [&] {
        auto w = std::make_unique<frmFraction>(*program);
        w->EndProcess = [this] { ++exits; };
        w->AskProjectType = [] { return std::optional<std::string>("SingleFile"); };
        w->AskName = [](const std::string&, const std::string&, const std::string&) { return std::string("task"); };
        w->ChooseSaveFile = [&](const std::string&, const std::string&, const std::string&) { return saved.string(); };
        w->Form_Load();
        w->show();
        return w;
    };
    const std::string question =
        Pick("The project has changes that are not saved. Save them?", "В проекте есть несохранённые изменения. Сохранить их?");
    {
        // Nothing changed: no question.
        auto w = window();
        Find<QAction>(*w, "mnuNewFile")->trigger();
        Click(*w, "cmdCancel");
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(messages.Messages().empty());
    }
    const struct {
        platform::MessageAnswer answer;
        bool stays;
        bool written;
    } cases[] = {{platform::MessageAnswer::Cancel, true, false},
                 {platform::MessageAnswer::No, false, false},
                 {platform::MessageAnswer::Yes, false, true}};
    for (const auto& c : cases) {
        std::filesystem::remove(saved);
        messages.Clear();
        messages.SetAnswer(c.answer);
        auto w = window();
        Find<QAction>(*w, "mnuNewFile")->trigger();
        Find<QAction>(*w, "mnuFractionNew")->trigger();
        ASSERT_TRUE(w->WorkChanged());
        Click(*w, "cmdCancel");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, question);
        EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNoCancel);
        EXPECT_EQ(w->isVisible(), c.stays);
        EXPECT_EQ(std::filesystem::exists(saved), c.written);
    }
    messages.SetAnswer(platform::MessageAnswer::OK);
}

// RULED: a fraction's sign sits in its numerator (16517/-2700 was shown so).
TEST_P(RefusedInput, TheWizardShowsTheSignInTheNumerator) {
    FractionsCollection project;
    bool cancelled = false;
    const auto wizard = WizardOfTwo(project, cancelled);
    frmDrobs& w = *wizard;
    // python3: Fraction(1, 2) / Fraction(-3, 4) = -2/3, unreduced 4/-6.
    const char* pages[][2] = {{"1", "2"}, {"-3", "4"}};
    for (int k = 0; k < 2; ++k) {
        Find<QLineEdit>(w, "txtDrobUp")->setText(pages[k][0]);
        Find<QLineEdit>(w, "txtDrobDown")->setText(pages[k][1]);
        if (k == 0) {
            Find<QComboBox>(w, "cboTypeAct")->setCurrentText("/");
            Click(w, "cmdForward");
        }
    }
    Click(w, "cmdFinish");
    EXPECT_EQ(Find<QLineEdit>(w, "txtResultUp")->text(), "-4");
    EXPECT_EQ(Find<QLineEdit>(w, "txtResultDown")->text(), "6");
    EXPECT_TRUE(Find<QLineEdit>(w, "txtFractionResult")->text().startsWith("-0.66666"));
}

TEST_P(RefusedInput, ThePrimeGeneratorWithEmptyFieldsAsksForTheLimitByName) {
    frmSimpleNum w(*program);
    int asked = 0;
    w.ChooseSaveFile = [&](const std::string&, const std::string&, const std::string&) {
        ++asked;
        return std::string();
    };
    w.Form_Load();
    w.show();
    Click(w, "cmdGenerate");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, Pick("Fill in the field \"Generate up to this largest number\".",
                                                "Заполните поле «Генерировать до этого максимального числа»."));
    EXPECT_EQ(messages.Messages()[0].title, Pick("Error!", "Ошибка!"));
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Find<QLineEdit>(w, "txtSimpleNum")->isEnabled());
}

// RULED: a fraction box that holds no number is refused by name and the page stays; "1a" went
// into the chain as 1 (1a/18 + 5/6 gave 96/108) and was stored so in the task.
TEST_P(RefusedInput, TheWizardRefusesABoxWithoutANumber) {
    FractionsCollection project;
    bool cancelled = false;
    const auto wizard = WizardOfTwo(project, cancelled);
    frmDrobs& w = *wizard;
    auto page = [&](const char* up, const char* down) {
        Find<QLineEdit>(w, "txtDrobUp")->setText(up);
        Find<QLineEdit>(w, "txtDrobDown")->setText(down);
    };
    const struct {
        const char* up;
        const char* down;
        std::string told;
    } refused[] = {
        {"1a", "18", Pick("The numerator of fraction 1 is no number: \"1a\".", "Числитель дроби 1 — не число: «1a».")},
        {"1", "", Pick("The denominator of fraction 1 is no number: \"\".", "Знаменатель дроби 1 — не число: «».")},
        {"-", "18", Pick("The numerator of fraction 1 is no number: \"-\".", "Числитель дроби 1 — не число: «-».")},
        {"1.2.3", "18", Pick("The numerator of fraction 1 is no number: \"1.2.3\".", "Числитель дроби 1 — не число: «1.2.3».")},
    };
    for (const auto& c : refused) {
        messages.Clear();
        page(c.up, c.down);
        Click(w, "cmdForward");
        ASSERT_EQ(messages.Messages().size(), 1u) << c.up;
        EXPECT_EQ(messages.Messages()[0].text, c.told);
        EXPECT_EQ(Find<QLabel>(w, "lblDrobName")->text().toStdString(), Pick("Fraction 1 of 2", "Дробь 1 из 2"));
    }
    messages.Clear();
    page(" 1 ", "18");
    Click(w, "cmdForward");
    page("5x", "6");
    Click(w, "cmdFinish");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              Pick("The numerator of fraction 2 is no number: \"5x\".", "Числитель дроби 2 — не число: «5x»."));
    EXPECT_FALSE(Find<QWidget>(w, "fraDrobFinish")->isVisible());
    // python3: 1*6 + 5*18 over 18*6, unreduced.
    page("5", "6");
    Click(w, "cmdFinish");
    EXPECT_EQ(Find<QLineEdit>(w, "txtResultUp")->text(), "96");
    EXPECT_EQ(Find<QLineEdit>(w, "txtResultDown")->text(), "108");
    Click(w, "cmdFinish");
    const auto task = project.Item(1);
    ASSERT_TRUE(task);
    ASSERT_EQ(task->Count(), 3u);
    EXPECT_EQ(task->Items()[0], "1/18");
    EXPECT_EQ(task->Result(), "96/108");
}

INSTANTIATE_TEST_SUITE_P(Languages, RefusedInput, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });
