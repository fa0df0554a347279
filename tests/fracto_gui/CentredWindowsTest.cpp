// fracto's windows open in the middle of the screen, in either language.
#include <QTest>

#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/frmCalcMoreNum.h"
#include "components/fracto/gui/frmFraction.h"
#include "components/fracto/gui/frmSimpleNum.h"
#include "components/fracto/tariffs/gui/frmTelefoneTarif.h"
#include "fracto/FractoHome.h"
#include "support/Centred.h"

namespace {

// Opens four fracto windows under each language file and checks that they appear in the middle of
// the screen. The fixture stores the language before it creates and starts the program, so that
// the window texts, and with them the sizes, follow it. Each test then builds a window, runs
// Form_Load and leaves showing and measuring to ShowAndExpectCentred.
class CentredWindows : public fracto_test::FractoHome, public ::testing::WithParamInterface<const char*> {
protected:
    CentredWindows() {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                    GetParam());
        program = std::make_unique<fracto::Program>(settings);
        fracto::Start(*program);
    }
    std::unique_ptr<fracto::Program> program;
};

TEST_P(CentredWindows, NumberSetWindow) {
    fracto::frmCalcMoreNum w(*program);
    w.Form_Load();
    tallix_test::ShowAndExpectCentred(w);
}

TEST_P(CentredWindows, FractionWindow) {
    fracto::frmFraction w(*program);
    // An empty callback takes the place of ending the process.
    w.EndProcess = [] {};
    w.Form_Load();
    tallix_test::ShowAndExpectCentred(w);
}

TEST_P(CentredWindows, PrimeGenerator) {
    fracto::frmSimpleNum w(*program);
    w.Form_Load();
    tallix_test::ShowAndExpectCentred(w);
}

TEST_P(CentredWindows, TariffCalculator) {
    fracto::frmTelefoneTarif w(*program);
    w.Form_Load();
    tallix_test::ShowAndExpectCentred(w);
}

// Four tests with two languages make eight cases.
INSTANTIATE_TEST_SUITE_P(Languages, CentredWindows, ::testing::Values("english.lng", "russian.lng"));

}  // namespace
