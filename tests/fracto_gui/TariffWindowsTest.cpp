// The call-tariff windows driven by clicks: the calculator, the tariff editor, the tariff
// dialog and the band dialog. Modal windows are played by scripts, one step per showing.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <deque>
#include <filesystem>
#include <map>

#include "fracto/FractoHome.h"
#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/OpenTool.h"
#include "components/fracto/tariffs/gui/TarifSession.h"
#include "components/fracto/tariffs/gui/UpDown.h"
#include "components/fracto/tariffs/gui/frmEditTarif.h"
#include "components/fracto/tariffs/gui/frmTelefoneTarif.h"

using namespace fracto;
using namespace std::chrono;
using commonkit::HKEY_LOCAL_MACHINE;

namespace {

// Drives the tariff windows by clicks and checks prices, messages and the values stored under this
// settings key. Calculator() opens a calculator whose modal windows, input boxes and file choosers
// are replaced by hooks that read queues and fields of the fixture. A test therefore queues its
// steps and answers first, then calls mnuEditTarif_Click, which runs through the queued steps and
// returns. What the hooks were asked is recorded, so that prompts, filters and folders can be
// compared afterwards.
constexpr const char* kKey = "Software\\Tallix\\Pro\\Tarifs";

class TariffWindows : public fracto_test::FractoHome {
protected:
    TariffWindows() {
        program = std::make_unique<Program>(settings);
        Start(*program);
    }
    // The calculator on the shipped tariffs; 15.05.2024 is a Wednesday.
    std::unique_ptr<frmTelefoneTarif> Calculator() {
        auto w = std::make_unique<frmTelefoneTarif>(*program);
        // A fixed date keeps the "use today" test independent of the day it runs on.
        w->Today = [] { return CallDate{year{2024}, May, day{15}}; };
        // With weekends as rest days, Wednesday 15.05.2024 takes the week-day bands and Saturday
        // 18.05.2024 the rest-day bands.
        w->Rest = RestDays::Weekend();
        // Ending the process is just counted, so a test can go on using the window after cmdOK.
        w->EndProcess = [this] { ++exits; };
        TarifSession& s = w->Session();
        // Stands in for a blocking modal loop: the window is shown, the next step queued under its
        // object name runs, and the call returns. The step is taken off the queue before it runs,
        // because its clicks may show further windows and come back here. With no step left, the
        // window is shown and the call returns at once, with no button pressed.
        s.ShowModal = [this](QWidget& window) {
            window.show();
            auto& steps = scripts[window.objectName().toStdString()];
            if (steps.empty()) return;
            auto step = std::move(steps.front());
            steps.pop_front();
            step(window);
        };
        // An exhausted queue answers nullopt, which means the box was cancelled. That differs from
        // a queued empty string, which means OK was pressed on an empty field.
        s.InputBox = [this](const std::string& prompt, const std::string& title) -> std::optional<std::string> {
            prompts.push_back(prompt + "|" + title);
            if (answers.empty()) return std::nullopt;
            auto a = answers.front();
            answers.pop_front();
            return a;
        };
        // Open and save share one hook, so chosen lists both kinds in the order they were asked
        // for. The hook returns nextFile as it stands at that moment, so a step can change it
        // between two dialogs.
        s.ChooseOpenFile = s.ChooseSaveFile = [this](const std::string&, const std::string& filter,
                                                     const std::string& dir) {
            chosen.push_back(filter + "|" + dir);
            return nextFile;
        };
        // The hooks are in place before Form_Load, so loading already runs with the fixed date and
        // rest days.
        w->Form_Load();
        w->show();
        return w;
    }
    template <class W>
    static W* Find(QWidget& w, const char* name) {
        // A missing child is reported by name but null is still returned, since ASSERT cannot be
        // used in a function that returns a value. Callers dereference the result, so a wrong name
        // ends in a crash right after the message.
        W* c = w.findChild<W*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void Click(QWidget& w, const char* name) { QTest::mouseClick(Find<QPushButton>(w, name), Qt::LeftButton); }
    static void Type(QWidget& w, const char* name, const char* text) { Find<QLineEdit>(w, name)->setText(text); }
    static void Call(QWidget& w, const char* date, const char* h1, const char* m1, const char* h2, const char* m2) {
        // Begin and end get the same date, so a call typed this way stays within one day. Tests
        // that need two dates retype the fields afterwards.
        for (const char* d : {"txtDateBegin", "txtDateEnds"}) Type(w, d, date);
        Type(w, "txtHourBegin", h1);
        Type(w, "txtMinuteBegin", m1);
        Type(w, "txtHourEnds", h2);
        Type(w, "txtMinuteEnds", m2);
        Click(w, "cmdCalc");
    }
    static QString Result(QWidget& w) { return Find<QLineEdit>(w, "txtResult")->text(); }
    // Steps for one window run in the order they were queued; different windows have separate
    // queues.
    void Script(const char* window, std::function<void(QWidget&)> step) { scripts[window].push_back(std::move(step)); }
    // The band dialog's steps: hours and price typed, then OK.
    void Band(const char* begin, const char* ends, const char* price) {
        // The lambda copies the pointers, not the text, so the arguments must live until the step
        // runs. String literals do.
        Script("frmNewTarif", [=](QWidget& d) {
            Type(d, "txtHourBegin", begin);
            Type(d, "txtHourEnds", ends);
            Type(d, "txtCena", price);
            Click(d, "cmdOK");
        });
    }
    std::string Get(const std::string& key, const std::string& name) {
        // The fallback tells an absent value from one that is stored but empty.
        return settings->GetSettingString(HKEY_LOCAL_MACHINE, key, name, "<none>");
    }

    std::unique_ptr<Program> program;
    std::map<std::string, std::deque<std::function<void(QWidget&)>>> scripts;
    std::deque<std::string> answers;
    std::vector<std::string> prompts;
    std::string nextFile;
    std::vector<std::string> chosen;  // each file dialog's filter and folder
    int exits = 0;
};

}  // namespace

TEST_F(TariffWindows, TheCalculatorPricesACallAndHandsItBack) {
    // This window just proves that the /tt switch opens the calculator. The rest of the test uses
    // one from Calculator(), which has the hooks.
    auto w = OpenTool(*program, {"/tt"});
    ASSERT_NE(dynamic_cast<frmTelefoneTarif*>(w.get()), nullptr);
    auto calc = Calculator();
    EXPECT_EQ(calc->windowTitle(), "Call tariffs");
    EXPECT_EQ(Find<QPushButton>(*calc, "cmdApply")->text(), "Apply");
    // RULED: no price before a Calculate (the box started as "0").
    EXPECT_EQ(Result(*calc), "");
    // The shipped tariff: week days 0-8 at 0.6, 8-20 at 1.2, 20-24 at 0.6.
    Call(*calc, "15.05.2024", "07", "30", "08", "30");
    // The call spans two bands: 0.5 h at 0.6 is 0.3, 0.5 h at 1.2 is 0.6, together 0.9.
    EXPECT_EQ(Result(*calc), "0.9");
    Click(*calc, "cmdApply");
    EXPECT_EQ(Read(program->DataFolder / "calcs.ini"), "Type=Tarifs\r\nResult=0.9\r\n");
    // RULED: a call that ends before it begins is refused and leaves no price (the box kept 0.9).
    Call(*calc, "15.05.2024", "10", "00", "09", "00");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The call ends before it begins!");
    EXPECT_EQ(Result(*calc), "");
    Click(*calc, "cmdOK");
    EXPECT_EQ(exits, 1);
}

TEST_F(TariffWindows, ARefusedCallHandsNothingBack) {
    auto calc = Calculator();
    const auto file = program->DataFolder / "calcs.ini";
    // No step of this test may click cmdApply or cmdOK while a price is shown. That would create
    // calcs.ini, and each later check that the file is absent would fail.
    const auto handsBackNothing = [&](const char* why) {
        EXPECT_EQ(Result(*calc), "") << why;
        EXPECT_FALSE(Find<QPushButton>(*calc, "cmdApply")->isEnabled()) << why;
        Click(*calc, "cmdApply");
        Click(*calc, "cmdOK");
        EXPECT_FALSE(std::filesystem::exists(file)) << why;
    };
    handsBackNothing("before any Calculate");
    EXPECT_EQ(exits, 1);
    // A priced call, then each refusal: the price goes with it.
    const struct {
        const char* begin;
        const char* ends;
        const char* hourEnds;
        const char* told;
    } cases[] = {
        {"12.01.2026", "11.01.2026", "23", "The call ends before it begins!"},
        {"15.05.2024", "", "10", "The field \"End of the call, Date\" holds no date: \r\n"
                                 "A date is written as day.month.year, e.g. 14.12.2007."},
        {"31.02.2024", "15.05.2024", "10", "The field \"Begin of the call, Date\" holds no date: 31.02.2024\r\n"
                                           "A date is written as day.month.year, e.g. 14.12.2007."},
    };
    // Each round first gets a price of 0.9, so the box found empty afterwards was filled before.
    // The first case ends at a later hour but on an earlier day, so the dates must count before
    // the hours. The last has the right form but names a day February does not have.
    for (const auto& c : cases) {
        Call(*calc, "15.05.2024", "07", "30", "08", "30");
        ASSERT_EQ(Result(*calc), "0.9") << c.told;
        Type(*calc, "txtDateBegin", c.begin);
        Type(*calc, "txtDateEnds", c.ends);
        Type(*calc, "txtHourEnds", c.hourEnds);
        // Cleared so that the count of one covers this Calculate alone.
        messages.Clear();
        Click(*calc, "cmdCalc");
        ASSERT_EQ(messages.Messages().size(), 1u) << c.told;
        EXPECT_EQ(messages.Messages()[0].text, c.told);
        handsBackNothing(c.told);
    }
    // A change of the call after a price leaves none until the next Calculate.
    Call(*calc, "15.05.2024", "07", "30", "08", "30");
    // No Calculate follows: typing alone must remove the price.
    Type(*calc, "txtHourEnds", "09");
    handsBackNothing("a changed call");
}

TEST_F(TariffWindows, TimeFieldsWrapAndTodaysDateIsUsed) {
    auto calc = Calculator();
    auto* hour = Find<QLineEdit>(*calc, "txtHourBegin");
    auto* minute = Find<QLineEdit>(*calc, "txtMinuteEnds");
    const struct {
        QLineEdit* field;
        const char* typed;
        const char* shown;
    } cases[] = {{hour, "25", "00"}, {hour, "-3", "23"}, {hour, "7", "07"}, {minute, "75", "00"}};
    // Out-of-range input goes to the opposite end of the range, not to a remainder: 25 gives 00,
    // not 01, and -3 gives 23, not 21. Valid hours are padded to two digits.
    for (const auto& c : cases) {
        c.field->setText(c.typed);
        EXPECT_EQ(c.field->text(), c.shown) << c.typed;
    }
    auto* up = Find<UpDown>(*calc, "upHourBegin");
    hour->setText("23");
    QTest::mouseClick(up->findChild<QWidget*>("up"), Qt::LeftButton);
    EXPECT_EQ(hour->text(), "00");
    QTest::mouseClick(up->findChild<QWidget*>("down"), Qt::LeftButton);
    EXPECT_EQ(hour->text(), "23");
    minute->setText("59");
    QTest::mouseClick(Find<UpDown>(*calc, "upMinuteEnds")->findChild<QWidget*>("up"), Qt::LeftButton);
    EXPECT_EQ(minute->text(), "00");
    auto* today = Find<QCheckBox>(*calc, "chkUseToday");
    today->setChecked(true);
    EXPECT_EQ(Find<QLineEdit>(*calc, "txtDateBegin")->text(), "15.05.2024");
    EXPECT_FALSE(Find<QLineEdit>(*calc, "txtDateEnds")->isEnabled());
    // Unticking unlocks the date field but leaves today's date in it.
    today->setChecked(false);
    EXPECT_EQ(Find<QLineEdit>(*calc, "txtDateEnds")->text(), "15.05.2024");
    EXPECT_TRUE(Find<QLineEdit>(*calc, "txtDateEnds")->isEnabled());
}

TEST_F(TariffWindows, ATariffAddedInTheEditorPricesTheNextCall) {
    auto calc = Calculator();
    // The spaces around the name must be trimmed; the editor and the settings below hold plain
    // "Night".
    answers = {"  Night  "};
    Script("frmEditTarif", [](QWidget& e) { Click(e, "cmdAddTarif"); });
    Script("frmAddTarif", [](QWidget& d) { Click(d, "cmdAddTarif"); });
    // The hours wrap at midnight: from 0 to 0 is the whole day.
    Band("0", "0", "2");
    Script("frmAddTarif", [](QWidget& d) {
        EXPECT_EQ(Find<QListWidget>(d, "lstTimeTarif")->item(0)->text(), "0-0");
        // Rest days get the week's bands.
        Click(d, "cmdCopyWeekToRest");
        EXPECT_EQ(Find<QListWidget>(d, "lstTimeTarifNW")->count(), 1);
        Click(d, "cmdOK");
    });
    Script("frmEditTarif", [](QWidget& e) {
        auto* current = Find<QComboBox>(e, "cboCurrentTarif");
        EXPECT_EQ(current->currentText(), "Night");
        Click(e, "cmdOK");
    });
    calc->mnuEditTarif_Click();
    EXPECT_TRUE(scripts["frmEditTarif"].empty());
    EXPECT_EQ(prompts.at(0), "Type the name of the tariff:|New tariff");
    // Three values joined: Past is the number of tariffs (2), the entry named 2 is the new tariff,
    // and Default is the current one.
    EXPECT_EQ(Get(kKey, "Past") + Get(kKey, "2") + Get(kKey, "Default"), "2NightNight");
    EXPECT_EQ(Get(std::string(kKey) + "\\Night\\RestDay\\Times\\0-0", "Cena"), "2");
    Call(*calc, "18.05.2024", "10", "00", "10", "30");
    // Saturday is priced by the copied rest-day band: 0.5 h at 2 is 1.
    EXPECT_EQ(Result(*calc), "1");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TariffWindows, EditingWorksOnACopyThatOkCommits) {
    auto calc = Calculator();
    // Queues one whole edit and runs it: editor, tariff dialog, band dialog, then the last two
    // windows again as each is shown once more. The close argument names the button that leaves
    // the tariff dialog, so the two runs differ just in Cancel or OK there.
    const auto editBand = [this, &calc](const char* price, const char* close) {
        Script("frmEditTarif", [](QWidget& e) {
            Find<QListWidget>(e, "lstIsTarifs")->setCurrentRow(0);
            Click(e, "cmdEditTarif");
        });
        Script("frmAddTarif", [](QWidget& d) {
            Find<QListWidget>(d, "lstTimeTarif")->setCurrentRow(1);
            // In the second run this also proves that the cancelled 6 did not stay in the
            // session's list.
            EXPECT_EQ(Find<QLineEdit>(d, "txtBuyTarif")->text(), "1.2");
            Click(d, "cmdEditTarif");
        });
        Script("frmNewTarif", [price](QWidget& b) {
            EXPECT_EQ(Find<QLineEdit>(b, "txtHourBegin")->text(), "8");
            Type(b, "txtCena", price);
            Click(b, "cmdOK");
        });
        Script("frmAddTarif", [close](QWidget& d) {
            // The dialog shows the new price even in the run that is then cancelled, since the
            // band's OK changes the working copy.
            EXPECT_EQ(Find<QLineEdit>(d, "txtBuyTarif")->text(), "6");
            Click(d, close);
        });
        Script("frmEditTarif", [](QWidget& e) { Click(e, "cmdOK"); });
        calc->mnuEditTarif_Click();
    };
    editBand("6", "cmdCancel");
    Call(*calc, "15.05.2024", "10", "00", "11", "00");
    EXPECT_EQ(Result(*calc), "1.2");
    editBand("6", "cmdOK");
    // The call fields are unchanged, so Calculate alone must pick up the new price: 1 h at 6.
    Click(*calc, "cmdCalc");
    EXPECT_EQ(Result(*calc), "6");
    EXPECT_EQ(Get(std::string(kKey) + "\\Standard\\WeekDay\\Times\\8-20", "Cena"), "6");
}

TEST_F(TariffWindows, DuplicatesAndBadNamesAreRefusedWithAMessage) {
    auto calc = Calculator();
    // The first name differs from the existing "Standard" just in case and still counts as a
    // duplicate. The second holds a backslash, which would split the settings key, because a
    // tariff's name is part of its key path.
    answers = {"standard", "a\\b", "Day"};
    Script("frmEditTarif", [](QWidget& e) {
        // Three clicks fit in one step because the two refused names open no dialog; the third
        // goes on to the tariff dialog.
        Click(e, "cmdAddTarif");
        Click(e, "cmdAddTarif");
        Click(e, "cmdAddTarif");
    });
    Script("frmAddTarif", [](QWidget& d) { Click(d, "cmdAddTarif"); });
    Band("8", "20", "1");
    Script("frmAddTarif", [](QWidget& d) { Click(d, "cmdAddTarif"); });
    // The same band again is refused; the dialog stays open and is cancelled.
    Script("frmNewTarif", [](QWidget& b) {
        Type(b, "txtHourBegin", "8");
        Type(b, "txtHourEnds", "20");
        Click(b, "cmdOK");
        EXPECT_TRUE(b.isVisible());
        Click(b, "cmdCancel");
    });
    Script("frmAddTarif", [](QWidget& d) {
        EXPECT_EQ(Find<QListWidget>(d, "lstTimeTarif")->count(), 1);
        Click(d, "cmdCancel");
    });
    calc->mnuEditTarif_Click();
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[0].text, "A tariff of this name already exists!");
    EXPECT_EQ(messages.Messages()[1].text, "A tariff name must not be empty and must not hold \"\\\" or \"/\"!");
    EXPECT_EQ(messages.Messages()[2].text, "This band is already in the list!");
    // The tariff dialog was cancelled, so "Day" is not stored and the count stays at the one
    // shipped tariff.
    EXPECT_EQ(Get(kKey, "Past"), "1");
}

TEST_F(TariffWindows, DeletingTheCurrentTariffLeavesNone) {
    auto calc = Calculator();
    Script("frmEditTarif", [](QWidget& e) {
        Find<QListWidget>(e, "lstIsTarifs")->setCurrentRow(0);
        Click(e, "cmdDeleteTarif");
        EXPECT_EQ(Find<QListWidget>(e, "lstIsTarifs")->count(), 0);
        Click(e, "cmdCancel");
    });
    calc->mnuEditTarif_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Delete the selected tariff?");
    // The editor was left with Cancel, yet the tariff is gone from the settings: a confirmed
    // deletion is stored at once and does not wait for OK.
    EXPECT_EQ(Get(kKey, "Past") + Get(kKey, "1"), "0<none>");
    Call(*calc, "15.05.2024", "10", "00", "11", "00");
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[1].text, "There is no current tariff. Choose one in the tariff editor (Ctrl+T).");
}

TEST_F(TariffWindows, ATariffFileIsExportedAndImported) {
    auto calc = Calculator();
    nextFile = (home / "standard.tsc").string();
    Script("frmEditTarif", [this](QWidget& e) {
        // The cast holds because steps queued under this name run on the editor window. It gives
        // access to the menu handlers, which are called directly.
        auto& editor = static_cast<frmEditTarif&>(e);
        Find<QListWidget>(e, "lstIsTarifs")->setCurrentRow(0);
        editor.mnuSave_Click();
        // Imported back under another name, it is appended.
        std::string text = Read(home / "standard.tsc");
        // Replaces the first "Standard" alone, the one in the Name line; 8 is its length.
        Write("night.tsc", text.replace(text.find("Standard"), 8, "Night"));
        nextFile = (home / "night.tsc").string();
        editor.mnuOpen_Click();
        EXPECT_EQ(Find<QListWidget>(e, "lstIsTarifs")->count(), 2);
        // The same again is a duplicate; a damaged file is told.
        editor.mnuOpen_Click();
        // The header is right but the file stops after the section line, with no bands, which must
        // be reported as damage and not as a foreign file.
        Write("bad.tsc", "Tallix Script Settings\r\nTarif Savers\r\nName=X\r\n/WeekDay\r\n");
        nextFile = (home / "bad.tsc").string();
        editor.mnuOpen_Click();
        Write("other.tsc", "Tallix Script\r\nTarif Savers\r\n");
        nextFile = (home / "other.tsc").string();
        editor.mnuOpen_Click();
        // Cancel at the question stores nothing.
        nextFile = (home / "standard.tsc").string();
        messages.SetAnswer(platform::MessageAnswer::Cancel);
        editor.mnuOpen_Click();
        Click(e, "cmdCancel");
    });
    calc->mnuEditTarif_Click();
    const std::string head = "Tallix Script Settings\r\nTarif Savers\r\nName=Standard\r\n/WeekDay\r\n0-8=0.6\r\n";
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
    EXPECT_EQ(Read(home / "standard.tsc").rfind(head, 0), 0u);
    // The two imports of "Night" each ask the question, and the second adds the duplicate message
    // (0 to 2). The damaged and the foreign file are refused before the question (3 and 4). The
    // cancelled import asks once more (5).
    ASSERT_EQ(messages.Messages().size(), 6u);
    EXPECT_EQ(messages.Messages()[0].text,
              "Add the tariff to the list (Yes)\r\nor put it in place of the selected tariff (No)?");
    EXPECT_EQ(messages.Messages()[2].text, "A tariff of this name already exists!");
    EXPECT_EQ(messages.Messages()[3].text, "The tariff file is damaged!");
    EXPECT_EQ(messages.Messages()[3].title, "Error in the file");
    EXPECT_EQ(messages.Messages()[4].text, "This file is not a Tallix settings file!");
    EXPECT_EQ(messages.Messages()[5].title, "Import a tariff");
    // The import is kept although the editor was closed with Cancel, so it too is stored at once.
    EXPECT_EQ(Get(kKey, "Past") + Get(kKey, "2"), "2Night");
    EXPECT_EQ(Get(std::string(kKey) + "\\Night\\WeekDay\\Times\\8-20", "Cena"), "1.2");
}

TEST_F(TariffWindows, TheBandDialogKeepsHoursWithinTheDay) {
    auto calc = Calculator();
    Script("frmEditTarif", [](QWidget& e) { Click(e, "cmdAddTarif"); });
    answers = {"Night"};
    Script("frmAddTarif", [](QWidget& d) {
        Find<QTabBar>(d, "tabMain")->setCurrentIndex(2);
        EXPECT_TRUE(Find<QWidget>(d, "frxHoliday")->isVisible());
        EXPECT_FALSE(Find<QWidget>(d, "frxAll")->isVisible());
        Click(d, "cmdAddTarifGD");
    });
    Script("frmNewTarif", [](QWidget& b) {
        auto* begin = Find<QLineEdit>(b, "txtHourBegin");
        EXPECT_EQ(begin->text(), "");
        const struct {
            const char* typed;
            const char* shown;
        } cases[] = {{"25", "0"}, {"-1", "23"}, {"24", "0"}, {"7.5", "8"}};
        // The begin hour runs from 0 to 23 without padding. 24 is out of range and becomes 0, and
        // a fraction is rounded to a whole hour.
        for (const auto& c : cases) {
            begin->setText(c.typed);
            EXPECT_EQ(begin->text(), c.shown) << c.typed;
        }
        auto* up = Find<UpDown>(b, "upHourBegin");
        begin->setText("23");
        QTest::mouseClick(up->findChild<QWidget*>("up"), Qt::LeftButton);
        EXPECT_EQ(begin->text(), "0");
        QTest::mouseClick(up->findChild<QWidget*>("down"), Qt::LeftButton);
        EXPECT_EQ(begin->text(), "23");
        // An end before the begin is accepted: the band runs over midnight and is listed as 23-6.
        Type(b, "txtHourEnds", "6");
        Type(b, "txtCena", "0.5");
        Click(b, "cmdOK");
    });
    Script("frmAddTarif", [this](QWidget& d) {
        EXPECT_EQ(Find<QListWidget>(d, "lstTimeTarifGD")->item(0)->text(), "23-6");
        // The queue is refilled for the first click alone. The second finds it empty, and the
        // cancelled box still adds a row.
        answers = {"07.01."};
        Click(d, "cmdAddGoodDay");
        Click(d, "cmdAddGoodDay");  // cancelled: an empty date
        EXPECT_EQ(Find<QListWidget>(d, "lstGoodDay")->count(), 2);
        Click(d, "cmdOK");
    });
    calc->mnuEditTarif_Click();
    EXPECT_EQ(prompts.at(1), "Type the holiday date (dd.mm.):|Holiday date");
    const std::string days = std::string(kKey) + "\\Night\\HolyDay\\Days";
    EXPECT_EQ(Get(days, "Past") + "|" + Get(days, "1") + "|" + Get(days, "2"), "2|07.01.|");
}

TEST_F(TariffWindows, ABandToMidnightIsWrittenToTwentyFour) {
    auto calc = Calculator();
    Script("frmEditTarif", [](QWidget& e) { Click(e, "cmdAddTarif"); });
    answers = {"Late"};
    Script("frmAddTarif", [](QWidget& d) { Click(d, "cmdAddTarif"); });
    Script("frmNewTarif", [](QWidget& b) {
        auto* ends = Find<QLineEdit>(b, "txtHourEnds");
        auto* up = Find<UpDown>(b, "upHourEnds");
        const struct {
            const char* typed;
            const char* shown;
        } cases[] = {{"24", "24"}, {"25", "0"}, {"-1", "24"}};
        // Unlike the begin, the end hour goes up to 24, so -1 wraps to 24 and 25 to 0.
        for (const auto& c : cases) {
            ends->setText(c.typed);
            EXPECT_EQ(ends->text(), c.shown) << c.typed;
        }
        ends->setText("23");
        QTest::mouseClick(up->findChild<QWidget*>("up"), Qt::LeftButton);
        EXPECT_EQ(ends->text(), "24");
        QTest::mouseClick(up->findChild<QWidget*>("up"), Qt::LeftButton);
        EXPECT_EQ(ends->text(), "0");
        // An end of 0 after the begin 7 is midnight too.
        Type(b, "txtHourBegin", "7");
        Type(b, "txtCena", "3");
        Click(b, "cmdOK");
    });
    Script("frmAddTarif", [](QWidget& d) {
        // The 0 typed as the end was turned into 24 here, whereas a band from 0 to 0 keeps its
        // form "0-0".
        EXPECT_EQ(Find<QListWidget>(d, "lstTimeTarif")->item(0)->text(), "7-24");
        Click(d, "cmdOK");
    });
    Script("frmEditTarif", [](QWidget& e) { Click(e, "cmdOK"); });
    calc->mnuEditTarif_Click();
    EXPECT_EQ(Get(std::string(kKey) + "\\Late\\WeekDay\\Times\\7-24", "Cena"), "3");
    Call(*calc, "15.05.2024", "23", "00", "23", "30");
    // The call lies in the band's last hour, so this fails if the end is taken as hour 0: 0.5 h at
    // 3 is 1.5.
    EXPECT_EQ(Result(*calc), "1.5");
    EXPECT_TRUE(messages.Messages().empty());
}

// The tariff file dialogs start where the user last chose a file (before any: where the chooser
// puts Documents or home), never in the program's folder, and filter as the language table says.
TEST_F(TariffWindows, TheTariffFileDialogsStartInTheUsersFolder) {
    auto calc = Calculator();
    nextFile = (home / "kept" / "standard.tsc").string();
    std::filesystem::create_directories(home / "kept");
    Script("frmEditTarif", [this](QWidget& e) {
        auto& editor = static_cast<frmEditTarif&>(e);
        Find<QListWidget>(e, "lstIsTarifs")->setCurrentRow(0);
        editor.mnuSave_Click();
        // With no file chosen, the open dialog is asked for its folder and nothing is imported.
        nextFile.clear();
        editor.mnuOpen_Click();
        Click(e, "cmdCancel");
    });
    // Emptied before the editor opens, so that the save dialog is the first choice and gets no
    // folder.
    program->LastFolder.clear();
    calc->mnuEditTarif_Click();
    // The last bar is the separator the hook puts between filter and folder. The first entry
    // therefore ends there, and the second goes on with the folder of the file just saved.
    const std::string filter = "Tallix Script Settings|*.tsc|";
    EXPECT_EQ(chosen, (std::vector<std::string>{filter, filter + (home / "kept").string()}));
    EXPECT_TRUE(std::filesystem::exists(home / "kept" / "standard.tsc"));
}

// An empty name typed for a new tariff is told, not passed over.
TEST_F(TariffWindows, AnEmptyTariffNameIsTold) {
    auto calc = Calculator();
    // One queued empty string is an answer given with OK; an empty queue would count as Cancel and
    // test something else.
    answers = {""};
    Script("frmEditTarif", [](QWidget& e) {
        Click(e, "cmdAddTarif");
        Click(e, "cmdCancel");
    });
    calc->mnuEditTarif_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "A tariff name must not be empty and must not hold \"\\\" or \"/\"!");
}
