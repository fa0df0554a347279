// Pictures of the call-tariff windows on a virtual X server, in Russian.
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "fracto/FractoHome.h"
#include "components/fracto/app/Startup.h"
#include "components/fracto/tariffs/gui/TarifSession.h"
#include "components/fracto/tariffs/gui/frmAddTarif.h"
#include "components/fracto/tariffs/gui/frmEditTarif.h"
#include "components/fracto/tariffs/gui/frmNewTarif.h"
#include "components/fracto/tariffs/gui/frmTelefoneTarif.h"
#include "support/Screenshot.h"

using namespace fracto;

namespace {

// Renders the tariff windows and compares each with a named picture. SetUp stores the language
// choice, then starts the Program and opens one calculator, whose session the later dialogs share.
// Save waits until a window is exposed before the comparison, and a failed wait leaves that
// helper, not the whole test.
class TariffScreenshot : public fracto_test::FractoHome {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so program and calc
        // may stay null here.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                    "russian.lng");
        program = std::make_unique<Program>(settings);
        Start(*program);
        calc = std::make_unique<frmTelefoneTarif>(*program);
        calc->Form_Load();
        calc->show();
    }
    void Save(QWidget& w, const char* name, std::initializer_list<const char*> filled = {}) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(100);
        tallix_test::CheckScreenshot(w, name, filled);
    }
    std::unique_ptr<Program> program;
    std::unique_ptr<frmTelefoneTarif> calc;
};

}  // namespace

TEST_F(TariffScreenshot, TariffCalculator) {
    for (const char* d : {"txtDateBegin", "txtDateEnds"}) calc->findChild<QLineEdit*>(d)->setText("15.05.2024");
    // The call crosses 08:00, where the week-day price changes: 0.5 h at 0.6 and 1.75 h at 1.2
    // give 0.3 + 2.1 = 2.4.
    calc->findChild<QLineEdit*>("txtHourBegin")->setText("07");
    calc->findChild<QLineEdit*>("txtMinuteBegin")->setText("30");
    calc->findChild<QLineEdit*>("txtHourEnds")->setText("09");
    calc->findChild<QLineEdit*>("txtMinuteEnds")->setText("45");
    calc->cmdCalc_Click();
    Save(*calc, "fracto-tariff-calculator", {"txtResult"});
}

TEST_F(TariffScreenshot, TariffEditorAndDialogs) {
    TarifSession& s = calc->Session();
    frmEditTarif editor(s, calc.get());
    editor.Form_Load();
    editor.findChild<QListWidget*>("lstIsTarifs")->setCurrentRow(0);
    Save(editor, "fracto-tariff-editor");
    // The dialogs are opened here without the clicks that lead to them, so the session fields they
    // work from are filled by hand, each set before the dialog's Form_Load.
    s.TarifEditMode = "EDIT";
    s.CurrentTarifName = "Standard";
    frmAddTarif dialog(s, calc.get());
    dialog.Form_Load();
    dialog.findChild<QListWidget*>("lstTimeTarif")->setCurrentRow(1);
    Save(dialog, "fracto-tariff-dialog");
    dialog.findChild<QTabBar*>("tabMain")->setCurrentIndex(2);
    Save(dialog, "fracto-tariff-dialog-holidays");
    s.TimeEditMode = "EDIT";
    s.TimeDayKind = DayKind::WeekDay;
    s.SelectedWeekTime = 2;
    frmNewTarif band(s, calc.get());
    band.Form_Load();
    Save(band, "fracto-tariff-band");
}
