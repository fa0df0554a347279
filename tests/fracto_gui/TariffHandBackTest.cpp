// The tariff calculator's cost end to end: fracto writes calcs.ini, the classic window shows it.
#include <QLineEdit>
#include <QPushButton>

#include "tallixp_gui/MainWindowFixture.h"
#include "components/fracto/app/Startup.h"
#include "components/fracto/tariffs/gui/frmTelefoneTarif.h"
#include "platform/Folders.h"

using namespace tallixp_test;

namespace {

// Carries one call price from the fracto calculator to the main window's display. The constructor
// sets the main window's data folder, then builds and starts the fracto Program on the same
// settings. The test fills in the call, clicks Calculate and OK in that order, and reads the
// display back through Shown().
class TariffHandBack : public MainWindowTest {
protected:
    TariffHandBack() : MainWindowTest(false) {
        g.DataFolder = platform::DataDir();
        fracto = std::make_unique<fracto::Program>(env.settings);
        fracto::Start(*fracto);
    }
    std::unique_ptr<fracto::Program> fracto;
};

TEST_F(TariffHandBack, TheCallCostReachesTheDisplay) {
    // A display that starts at 7 shows that the 2.4 read at the end really came from the
    // calculator.
    panels.DisplayText = "7";
    fracto::frmTelefoneTarif w(*fracto);
    int ended = 0;
    w.EndProcess = [&] { ++ended; };
    w.Rest = fracto::RestDays::Weekend();
    w.Form_Load();
    for (const char* d : {"txtDateBegin", "txtDateEnds"}) w.findChild<QLineEdit*>(d)->setText("15.05.2024");
    w.findChild<QLineEdit*>("txtHourBegin")->setText("10");
    w.findChild<QLineEdit*>("txtHourEnds")->setText("12");
    QTest::mouseClick(w.findChild<QPushButton*>("cmdCalc"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(ended, 1);
    Shown();
    // Two hours of the shipped tariff's day band at 1.2.
    EXPECT_EQ(Shown(), "2.4");
}

}  // namespace
