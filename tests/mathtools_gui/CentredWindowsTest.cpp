// The fractal, integral and XML editor windows open in the middle of the screen, in either
// language.
#include "MathToolsFixture.h"
#include "components/mathtools/gui/frmFractals.h"
#include "components/mathtools/gui/frmIntegrals.h"
#include "components/mathtools/gui/frmXML.h"
#include "support/Centred.h"

using namespace mathtools_test;

namespace {

// Each test builds one window on the fixture's program, runs Form_Load and hands it to the shared
// helper that shows it and expects it centred. The language file is the test parameter, passed to
// the base fixture on construction, so the three tests run once per language, six cases in all.
class CentredWindows : public MathToolsTest, public ::testing::WithParamInterface<const char*> {
protected:
    CentredWindows() : MathToolsTest(GetParam()) {}
};

TEST_P(CentredWindows, FractalWindow) {
    mathtools::frmFractals w(*program);
    w.Form_Load();
    tallix_test::ShowAndExpectCentred(w);
}

TEST_P(CentredWindows, IntegralWindow) {
    mathtools::frmIntegrals w(*program);
    w.Form_Load();
    tallix_test::ShowAndExpectCentred(w);
}

TEST_P(CentredWindows, XmlEditor) {
    mathtools::frmXML w(*program);
    w.Form_Load();
    tallix_test::ShowAndExpectCentred(w);
}

INSTANTIATE_TEST_SUITE_P(Languages, CentredWindows, ::testing::Values("english.lng", "russian.lng"));

}  // namespace
