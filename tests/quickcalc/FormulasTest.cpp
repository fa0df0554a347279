/*
 * Runs the calculator's formulas through Calculate and compares the Outcome with known answers,
 * refusals and errors. Mode 0 computes in doubles, while modes 1 and 2 compute exactly on decimal
 * text; the same inputs are often run in more than one mode to hold the paths together. Tests put
 * box texts and list entries, keyed by control name, into FormulaInputs and pass them to
 * FormulaTest::Run, which sets the digit counts for that one calculation. A second group of tables
 * gives the double path a separate model of its intermediate rounding and a list of high-precision
 * values. Those two tables are matched by row position, so they must change together.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "QuickCalcEnvironment.h"
#include "components/quickcalc/app/Conversions.h"
#include "components/quickcalc/app/Program.h"
#include "components/quickcalc/formulas/Formulas.h"
#include "components/quickcalc/formulas/FrameTable.h"
#include "numcore/engine/NumCore.h"
#include "platform/RuntimeError.h"

using namespace quickcalc;
using quickcalc_test::QuickCalcEnvironment;

namespace {

// One calculation and the texts it must give on the exact and the double path. The two texts
// differ where a division does not end or is cut short: 1 * 1 / 3 is 0.33333 with five digits of
// division and 0.333333333333333 in doubles.
struct Case {
    const char* key;
    std::map<std::string, std::string> texts;
    std::map<std::string, int> entries;
    // Given to PiText. The rows show its effect: with 2 a circle of radius 2 gives 4 * 3.14 =
    // 12.56, with 5 the circumference for radius 1 is 2 * 3.14159 = 6.28318.
    int piCount;
    // Digits of division on the exact path. With 0 the gravity row at distance 2 comes out as 0
    // there, while the double path still gives 0.0000000000166825, a quarter of the constant.
    int devCount;
    // Compared as text, so a trailing zero, a lost digit or an exponent fails the row even when
    // the number is equal.
    const char* exact;
    const char* dbl;
};

// The table is a local static, built at the first call, so the returned reference stays valid for
// the whole run.
const std::vector<Case>& KnownValues() {
    // Most rows can be checked by hand. The 3-4-5 triangle with area 6 has the inscribed radius 12
    // / 12 = 1 and the circumscribed radius 60 / 24 = 2.5. The scalar product at 90 degrees is not
    // 0 because pi is 3.14 in that row: cos(1.57) is about 0.000796. The two heating rows with
    // temperatures 10 and 0 exchanged give 2600 and -2600, so the sign follows the order of the
    // boxes.
    static const std::vector<Case> cases = {
        {"PiR", {{"txtPiR", "2"}}, {{"cboTypePiR", 0}}, 2, 5, "12.56", "12.56"},
        {"PiR", {{"txtPiR", "1"}}, {{"cboTypePiR", 1}}, 5, 5, "6.28318", "6.28318"},
        {"CircleIn", {{"txtSideAVpis", "3"}, {"txtSideBVpis", "4"}, {"txtSideCVpis", "5"}, {"txtSVpis", "6"}}, {}, 2, 5,
         "1", "1"},
        {"CircleOut", {{"txtOpisSideA", "3"}, {"txtOpisSideB", "4"}, {"txtOpisSideC", "5"}, {"txtOpisS", "6"}}, {}, 2, 5,
         "2.5", "2.5"},
        {"SCube", {{"txtSCubeR", "2"}}, {}, 2, 5, "24", "24"},
        {"LineThree", {{"txtCatet1", "3"}, {"txtCatet2", "4"}}, {{"cboLineThreeType", 0}}, 2, 5, "5", "5"},
        {"LineThree", {{"txtCatet1", "5"}, {"txtCatet2", "4"}}, {{"cboLineThreeType", 1}}, 2, 5, "3", "3"},
        {"LineThree", {{"txtCatet1", "5"}, {"txtCatet2", "3"}}, {{"cboLineThreeType", 2}}, 2, 5, "4", "4"},
        {"VolumeCube", {{"txtVolumCubeR", "3"}}, {}, 2, 5, "27", "27"},
        {"VLinePiramide", {{"txtSVLinePiramide", "1"}, {"txtHVLinePiramide", "1"}}, {}, 2, 5, "0.33333",
         "0.333333333333333"},
        {"SLineParalip", {{"txtSLineParalipA", "1"}, {"txtSLineParalipB", "2"}, {"txtSLineParalipC", "3"}}, {}, 2, 5, "22",
         "22"},
        {"SBokPiramide", {{"txtSBokPiramideAp", "3"}, {"txtSBokPiramidePr", "4"}}, {}, 2, 5, "6", "6"},
        {"VCilindre", {{"txtVCilindreR", "2"}, {"txtVCilindreH", "3"}}, {}, 2, 5, "37.68", "37.68"},
        {"SCilindre", {{"txtSCilindreR", "1"}, {"txtSCilindreH", "2"}}, {}, 2, 5, "18.84", "18.84"},
        {"SConus", {{"txtSConusL", "2"}, {"txtSConusR", "1"}}, {}, 2, 5, "9.42", "9.42"},
        {"SBokUcshPiramide",
         {{"txtSBokUcshPiramideR1", "2"}, {"txtSBokUcshPiramideR2", "4"}, {"txtSBokUcshPiramideL", "3"}}, {}, 2, 5, "9",
         "9"},
        {"VUcshPiramide", {{"txtVUcshPiramideS1", "4"}, {"txtVUcshPiramideS2", "9"}, {"txtVUcshPiramideH", "3"}}, {}, 2, 5,
         "19", "19"},
        {"SBokCilindre", {{"txtSBokCilindreR", "1"}, {"txtSBokCilindreH", "2"}}, {}, 2, 5, "12.56", "12.56"},
        {"SBokConus", {{"txtSBokConusR", "2"}, {"txtSBokConusL", "3"}}, {}, 2, 5, "18.84", "18.84"},
        {"SBokUschConus", {{"txtSBokUschConusR1", "1"}, {"txtSBokUschConusR2", "2"}, {"txtSBokUschConusL", "2"}}, {}, 2,
         5, "18.84", "18.84"},
        {"VSphere", {{"txtVSphereR", "3"}}, {}, 2, 5, "113.04", "113.04"},
        {"SUschConus", {{"txtSUschConusR1", "1"}, {"txtSUschConusR2", "2"}, {"txtSUschConusL", "1"}}, {}, 2, 5, "25.12",
         "25.12"},
        {"VUschConus", {{"txtVUschConusR1", "1"}, {"txtVUschConusR2", "2"}, {"txtVUschConusH", "3"}}, {}, 2, 5, "21.98",
         "21.98"},
        {"SSphere", {{"txtSSphereR", "2"}}, {}, 2, 5, "50.24", "50.24"},
        {"SSegmSphere", {{"txtSSegmSphereR", "2"}, {"txtSSegmSphereH", "1"}}, {}, 2, 5, "12.56", "12.56"},
        {"VSegmSphere", {{"txtVSegmSphereR", "1"}, {"txtVSegmSphereH", "3"}}, {}, 2, 5, "18.84", "18.84"},
        {"SSectSphere", {{"txtSSectSphereRSf", "2"}, {"txtSSectSphereRSc", "1"}, {"txtSSectSphereH", "1"}}, {}, 2, 5,
         "18.84", "18.84"},
        {"VSectSphere", {{"txtVSectSphereR", "3"}, {"txtVSectSphereH", "1"}}, {}, 2, 5, "18.84", "18.84"},
        {"SBokSloySphere", {{"txtSBokSloySphereR", "2"}, {"txtSBokSloySphereH", "1"}}, {}, 2, 5, "12.56", "12.56"},
        {"VBokSloySphere",
         {{"txtVBokSloySphereR1", "1"}, {"txtVBokSloySphereR2", "1"}, {"txtVBokSloySphereH", "3"}}, {}, 2, 5, "23.55",
         "23.55"},
        {"Vectors", {{"txtVectorsX1", "3"}, {"txtVectorsY1", "4"}}, {{"cboActVectors", 1}}, 2, 5, "5", "5"},
        {"Vectors",
         {{"txtVectorsX1", "1"}, {"txtVectorsY1", "0"}, {"txtVectorsX2", "0"}, {"txtVectorsY2", "1"},
          {"txtUgolVectors", "90"}},
         {{"cboActVectors", 3}}, 2, 2, "0.000796326710733263", "0.000796326710733263"},
        {"GravS", {{"txtGravSTp1", "2"}, {"txtGravSTp2", "3"}}, {{"cboGraviSType", 0}}, 2, 5, "6", "6"},
        {"GravS", {{"txtGravSTp1", "2"}, {"txtGravSTp2", "3"}}, {{"cboGraviSType", 1}}, 2, 5, "6", "6"},
        {"GravS", {{"txtGravSTp1", "1"}, {"txtGravSTp2", "1"}, {"txtGravSTp3", "1"}}, {{"cboGraviSType", 2}}, 2, 5,
         "0.00000000006673", "0.00000000006673"},
        {"GravS", {{"txtGravSTp1", "1"}, {"txtGravSTp2", "1"}, {"txtGravSTp3", "2"}}, {{"cboGraviSType", 2}}, 2, 0, "0",
         "0.0000000000166825"},
        {"CountJar", {{"txtCountJarTp1", "2"}, {"txtCountJarTp2", "10"}, {"txtCountJarTp3", "0"}},
         {{"cboCountJarType", 2}, {"cboCountJarVes", 0}}, 2, 5, "2600", "2600"},
        {"CountJar", {{"txtCountJarTp1", "2"}, {"txtCountJarTp2", "0"}, {"txtCountJarTp3", "10"}},
         {{"cboCountJarType", 2}, {"cboCountJarVes", 0}}, 2, 5, "-2600", "-2600"},
        {"CountJar", {{"txtCountJarTp1", "2"}}, {{"cboCountJarType", 0}, {"cboCountJarVes", 0}}, 2, 5, "20000000",
         "20000000"},
        // RULED: mercury's heat of fusion is 12000 J/kg; the table had none for it, which gave 0.
        {"CountJar", {{"txtCountJarTp1", "2"}}, {{"cboCountJarType", 1}, {"cboCountJarVes", 7}}, 2, 5, "24000", "24000"},
        {"CountJar", {{"txtCountJarTp1", "3"}}, {{"cboCountJarType", 3}, {"cboCountJarVes", 0}}, 2, 5, "6900000",
         "6900000"},
    };
    return cases;
}

// Calls Calculate without a window. GoogleTest builds a new fixture object for each test, so digit
// settings made in one test do not reach the next; within a test the calls of Run share the
// engine.
class FormulaTest : public QuickCalcEnvironment {
protected:
    // Computes one formula with the given digit counts. The context is built anew for each call
    // and refers to the fixture's engine and heat table, which outlive it. DevExact comes first
    // because the engine keeps its setting between calls: a row with 20 digits would otherwise
    // leave them to a row that expects five.
    Outcome Run(const std::string& key, const FormulaInputs& in, int mode, int piCount, int devCount) {
        engine.DevExact(devCount);
        // The gravitational constant is handed over as text, so the exact path can use its digits
        // as written. With both masses and the distance 1 the expected result is this very text.
        FormulaContext c{engine, mode, PiText(piCount), "0.00000000006673", &heat, nullptr};
        return Calculate(key, in, c);
    }
    // Takes the environment's settings, which the base class must therefore have ready when the
    // members are constructed.
    numcore::NumCore engine{settings};
    HeatTable heat = LoadHeatTable();
};

// Leaves out the digit counts and the expected texts, which the test passes to Run or compares
// itself.
FormulaInputs Inputs(const Case& c) { return FormulaInputs{c.texts, c.entries}; }

}  // namespace

// Runs each row first in mode 1, then in mode 0. EXPECT rather than ASSERT lets the loop go on
// after a wrong row, and the key in the output tells which formula it was.
TEST_F(FormulaTest, KnownValuesOnBothPaths) {
    for (const auto& c : KnownValues()) {
        // The kind is checked apart from the text, so a refused or failed calculation shows up as
        // such and not just as a different result.
        const Outcome exact = Run(c.key, Inputs(c), 1, c.piCount, c.devCount);
        EXPECT_EQ(exact.kind, Outcome::Result) << c.key;
        EXPECT_EQ(exact.result, c.exact) << c.key << " exact";
        const Outcome dbl = Run(c.key, Inputs(c), 0, c.piCount, c.devCount);
        EXPECT_EQ(dbl.kind, Outcome::Result) << c.key;
        EXPECT_EQ(dbl.result, c.dbl) << c.key << " double";
    }
    // Checked after all rows: none of the calculations on either path may have put up a message.
    EXPECT_TRUE(messages.Messages().empty());
}

// RULED: the scalar product without an angle is refused on both paths, naming the angle's box;
// taken as 0 degrees it gave |A| |B| for a product never asked for.
TEST_F(FormulaTest, TheScalarProductNeedsItsAngle) {
    // A box of blanks counts as one without an angle, the same as an empty one.
    for (const char* angle : {"", "  "})
        for (int mode : {0, 1}) {
            // The four coordinates are valid numbers, so the angle is the one box that can cause
            // the refusal, and the field name checked below can come from nowhere else.
            const FormulaInputs in{{{"txtVectorsX1", "1"}, {"txtVectorsY1", "2"}, {"txtVectorsX2", "3"},
                                    {"txtVectorsY2", "4"}, {"txtUgolVectors", angle}},
                                   {{"cboActVectors", 3}}};
            const Outcome o = Run("Vectors", in, mode, 2, 5);
            EXPECT_EQ(o.kind, Outcome::Refused) << mode;
            EXPECT_EQ(o.field, "txtUgolVectors");
        }
    // The length needs no angle.
    const FormulaInputs length{{{"txtVectorsX1", "3"}, {"txtVectorsY1", "4"}}, {{"cboActVectors", 1}}};
    // Here the angle's box is missing from the inputs altogether, and 3 and 4 still give the
    // length 5.
    EXPECT_EQ(Run("Vectors", length, 0, 2, 5).result, "5");
}

// Every formula with fractional inputs: with 20 digits of division and the whole pi text the
// exact path and the double path agree to 12 significant digits.
TEST_F(FormulaTest, ExactAndDoublePathsAgree) {
    // Handed out in turn to the text boxes of a frame; a fifth box starts again with 1.5. All four
    // are exact in binary, so the operands are the same number on both paths and any difference
    // comes from the calculation.
    const char* values[] = {"1.5", "2.25", "3.75", "1.125"};
    for (const auto& frame : Frames()) {
        FormulaInputs in;
        // Counts text boxes, since it advances only when a value is given out, and starts again at
        // 0 for each frame.
        std::size_t n = 0;
        for (const auto& control : frame.controls)
            if (control.kind == ControlDef::Text) in.texts[control.name] = values[n++ % 4];
        // One empty map, not an empty list: a formula without a choice still runs once in the loop
        // below. The frames that follow replace it, because without an entry such a formula
        // selects nothing.
        std::vector<std::map<std::string, int>> choices = {{}};
        if (frame.key == "PiR") choices = {{{"cboTypePiR", 0}}, {{"cboTypePiR", 1}}};
        if (frame.key == "LineThree")
            choices = {{{"cboLineThreeType", 0}}, {{"cboLineThreeType", 1}}, {{"cboLineThreeType", 2}}};
        // Actions 0 and 2 are left out because they give Outcome::Vector, with coordinates in
        // place of a single result.
        if (frame.key == "Vectors") choices = {{{"cboActVectors", 1}}, {{"cboActVectors", 3}}};
        if (frame.key == "GravS") choices = {{{"cboGraviSType", 0}}, {{"cboGraviSType", 2}}};
        if (frame.key == "CountJar")
            choices = {{{"cboCountJarType", 0}, {"cboCountJarVes", 3}}, {{"cboCountJarType", 2}, {"cboCountJarVes", 4}}};
        // Larger than each of the four values, so the kinds that subtract squares stay above 0.
        // Even with the largest leg, 4.5^2 - 3.75^2 = 20.25 - 14.0625 = 6.1875.
        if (frame.key == "LineThree") in.texts["txtCatet1"] = "4.5";  // the hypotenuse, longer than a leg
        for (const auto& entries : choices) {
            // Replaces the whole map, so no entry of the previous choice remains.
            in.entries = entries;
            // 31 and 20 digits keep the error of pi and of division on the exact path far below
            // the tolerance; what remains is the rounding of the double path.
            const Outcome exact = Run(frame.key, in, 1, 31, 20);
            const Outcome dbl = Run(frame.key, in, 0, 31, 20);
            // Stops the test here, as the result text of another kind of outcome is no number to
            // compare.
            ASSERT_EQ(exact.kind, Outcome::Result) << frame.key;
            ASSERT_EQ(dbl.kind, Outcome::Result) << frame.key;
            const double e = TextToDouble(exact.result), d = TextToDouble(dbl.result);
            // A double result of 0 would make the tolerance below 0 as well, and two zeros would
            // then agree without showing anything about the formula.
            EXPECT_NE(d, 0) << frame.key;
            // The tolerance is relative to the result: a gravity force near 1E-10 must agree to
            // about 1E-22, while an absolute limit of 1E-12 would pass nearly any value of that
            // size.
            EXPECT_LE(std::fabs(e - d), 1e-12 * std::fabs(d)) << frame.key << ": " << exact.result << " / " << dbl.result;
        }
    }
}

// Two vector actions give a file name and two coordinates instead of a result. Entry 0 adds the
// vectors, (1 + 3, 2 + 4) = (4, 6); entry 2 multiplies the first by the number, (1 * 3, 2 * 3) =
// (3, 6). Both modes must give the same texts.
TEST_F(FormulaTest, VectorActionsGiveTheFileContents) {
    FormulaInputs in{{{"txtVectorsX1", "1"}, {"txtVectorsY1", "2"}, {"txtVectorsX2", "3"}, {"txtVectorsY2", "4"},
                      {"txtNumVectors", "3"}},
                     {{"cboActVectors", 0}}};
    for (int mode : {0, 1}) {
        // Set again on each pass, because the second half of the previous pass left the entry at
        // 2.
        in.entries["cboActVectors"] = 0;
        Outcome o = Run("Vectors", in, mode, 2, 5);
        EXPECT_EQ(o.kind, Outcome::Vector);
        EXPECT_EQ(o.vectorFile, "vectors.txt");
        EXPECT_EQ(o.x, "4");
        EXPECT_EQ(o.y, "6");
        // The boxes stay as they are: the second vector is still filled in, but the expected (3,
        // 6) depends on the first vector and the number.
        in.entries["cboActVectors"] = 2;
        o = Run("Vectors", in, mode, 2, 5);
        EXPECT_EQ(o.kind, Outcome::Vector);
        EXPECT_EQ(o.vectorFile, "vectors-x.txt");
        EXPECT_EQ(o.x, "3");
        EXPECT_EQ(o.y, "6");
    }
}

// An unknown key or an entry outside the formula's choices gives Outcome::Nothing, which is
// neither a refusal nor an error. Keys are case-sensitive: "pir" finds nothing where "PiR" is a
// formula. The names of the two groups are no formula keys either.
TEST_F(FormulaTest, KeysAndEntriesThatSelectNothing) {
    const FormulaInputs in{{{"txtPiR", "2"}}, {}};
    for (const char* key : {"", "Geometric", "Phisics", "pir", "Nothing"})
        EXPECT_EQ(Run(key, in, 0, 2, 5).kind, Outcome::Nothing) << key;
    // The radius is filled in, but without an entry for cboTypePiR there is no choice between area
    // and circumference.
    EXPECT_EQ(Run("PiR", in, 1, 2, 5).kind, Outcome::Nothing);  // no kind selected
    // No box is filled in here, and the outcome is still Nothing rather than Refused: the entry
    // decides first, before a missing number can be reported. The same holds for entry 3 below,
    // one past the last gravity formula.
    EXPECT_EQ(Run("Vectors", FormulaInputs{{}, {{"cboActVectors", -1}}}, 0, 2, 5).kind, Outcome::Nothing);
    EXPECT_EQ(Run("GravS", FormulaInputs{{}, {{"cboGraviSType", 3}}}, 0, 2, 5).kind, Outcome::Nothing);
}

// Arithmetic that has no result comes back as Outcome::Failed with a runtime error code, so the
// caller gets an outcome to show and no exception leaves Calculate. The inputs themselves are
// valid numbers, otherwise the outcome would be Refused.
TEST_F(FormulaTest, DoublePathFailuresAreTheUsersErrors) {
    // The area stays 6, so the division is 12 / 0 and not 0 / 0.
    const std::map<std::string, std::string> zeroSides = {
        {"txtSideAVpis", "0"}, {"txtSideBVpis", "0"}, {"txtSideCVpis", "0"}, {"txtSVpis", "6"}};
    // All sides 0: the perimeter is 0.
    Outcome o = Run("CircleIn", FormulaInputs{zeroSides, {}}, 0, 2, 5);
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_EQ(o.error, platform::errDivisionByZero);
    // A leg longer than the hypotenuse.
    o = Run("LineThree", FormulaInputs{{{"txtCatet1", "3"}, {"txtCatet2", "5"}}, {{"cboLineThreeType", 1}}}, 0, 2, 5);
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_EQ(o.error, platform::errInvalidArgument);
    // Both masses are 1 and the distance is 0, so the divisor, the square of the distance, is 0.
    o = Run("GravS", FormulaInputs{{{"txtGravSTp1", "1"}, {"txtGravSTp2", "1"}, {"txtGravSTp3", "0"}},
                                   {{"cboGraviSType", 2}}},
            0, 2, 5);
    EXPECT_EQ(o.error, platform::errDivisionByZero);
    // 1E200 is itself a valid double, but its cube, 1E600, lies beyond the largest double of about
    // 1.8E308.
    o = Run("VolumeCube", FormulaInputs{{{"txtVolumCubeR", "1E200"}}, {}}, 0, 2, 5);
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_EQ(o.error, platform::errOverflow);
}

// The same triangle with sides 0 as on the double path. Mode 1 divides in its own engine and must
// report the same error code, so that the caller can treat both paths alike.
TEST_F(FormulaTest, ExactDivisionByZeroIsTheUsersError) {
    const Outcome o = Run("CircleIn",
                          FormulaInputs{{{"txtSideAVpis", "0"}, {"txtSideBVpis", "0"}, {"txtSideCVpis", "0"},
                                         {"txtSVpis", "6"}},
                                        {}},
                          1, 2, 5);
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_EQ(o.error, platform::errDivisionByZero);
}

// RULED: both paths read "2,5" as 2.5 (the double path read 2, another number than the one typed).
TEST_F(FormulaTest, BothPathsReadTheCommaAsThePoint) {
    const FormulaInputs in{{{"txtVolumCubeR", "2,5"}}, {}};
    // 2.5^3 = 15.625; dropping the part after the comma would give 8.
    EXPECT_EQ(Run("VolumeCube", in, 1, 2, 5).result, "15.625");
    EXPECT_EQ(Run("VolumeCube", in, 0, 2, 5).result, "15.625");
}

// RULED: a box a formula reads that is empty or holds no number is refused by name on both paths
// (the empty edge of a cube gave the surface 0, "0ab" was read as 0). An exponent is a number of
// the double path only; boxes an action does not read are not looked at.
TEST_F(FormulaTest, ABoxWithoutANumberIsRefused) {
    // Where two boxes are unusable, the first one read is named: the heating row with "1O" (a
    // letter O) also lacks the second temperature, and the vector row with "y" also lacks Y2. The
    // sign rule depends on the box: an edge of -.5 is refused and -0 is taken, while temperatures
    // of -10 and -20 are computed.
    const struct {
        const char* key;
        std::map<std::string, std::string> texts;
        std::map<std::string, int> entries;
        int mode;
        const char* field;  // nullptr: computed
        // Tells a box with nothing in it (true) from one whose text is no number (false). A
        // malformed exponent such as "2E", a lone point and an edge below 0 belong to the second
        // kind.
        bool empty;
    } cases[] = {
        {"SCube", {}, {}, 0, "txtSCubeR", true},
        {"SCube", {}, {}, 1, "txtSCubeR", true},
        {"SCube", {{"txtSCubeR", "abc"}}, {}, 0, "txtSCubeR", false},
        {"SCube", {{"txtSCubeR", "0ab"}}, {}, 1, "txtSCubeR", false},
        // RULED: an exponent is a number of the exact path too (written out), as TextToDouble reads it.
        {"SCube", {{"txtSCubeR", "2E1"}}, {}, 1, nullptr, false},
        {"SCube", {{"txtSCubeR", "2E1"}}, {}, 0, nullptr, false},
        {"SCube", {{"txtSCubeR", "2E"}}, {}, 1, "txtSCubeR", false},
        {"SCube", {{"txtSCubeR", "2E1.5"}}, {}, 0, "txtSCubeR", false},
        {"SCube", {{"txtSCubeR", "1e200000"}}, {}, 1, "txtSCubeR", false},
        // RULED: an edge below 0 is refused as no length (it was taken).
        {"SCube", {{"txtSCubeR", "-.5"}}, {}, 0, "txtSCubeR", false},
        {"SCube", {{"txtSCubeR", "-0"}}, {}, 0, nullptr, false},
        {"CountJar", {{"txtCountJarTp1", "2"}, {"txtCountJarTp2", "-10"}, {"txtCountJarTp3", "-20"}},
         {{"cboCountJarType", 2}, {"cboCountJarVes", 0}}, 0, nullptr, false},  // temperatures below 0
        {"SCube", {{"txtSCubeR", "."}}, {}, 0, "txtSCubeR", false},
        {"CircleIn", {{"txtSideAVpis", "3"}, {"txtSideBVpis", "4"}, {"txtSideCVpis", "5"}}, {}, 0, "txtSVpis", true},
        {"GravS", {{"txtGravSTp1", "2"}, {"txtGravSTp2", "3"}}, {{"cboGraviSType", 0}}, 1, nullptr, false},
        {"GravS", {{"txtGravSTp1", "2"}, {"txtGravSTp2", "3"}}, {{"cboGraviSType", 2}}, 1, "txtGravSTp3", true},
        {"CountJar", {{"txtCountJarTp1", "2"}}, {{"cboCountJarType", 0}, {"cboCountJarVes", 0}}, 0, nullptr, false},
        {"CountJar", {{"txtCountJarTp1", "2"}, {"txtCountJarTp2", "1O"}}, {{"cboCountJarType", 2}, {"cboCountJarVes", 0}},
         0, "txtCountJarTp2", false},
        {"Vectors", {{"txtVectorsX1", "3"}, {"txtVectorsY1", "4"}}, {{"cboActVectors", 1}}, 1, nullptr, false},
        {"Vectors", {{"txtVectorsX1", "3"}, {"txtVectorsY1", "4"}}, {{"cboActVectors", 2}}, 0, "txtNumVectors", true},
        {"Vectors", {{"txtVectorsX1", "3"}, {"txtVectorsY1", "4"}, {"txtVectorsX2", "y"}}, {{"cboActVectors", 0}}, 0,
         "txtVectorsX2", false},
    };
    for (const auto& c : cases) {
        const Outcome o = Run(c.key, FormulaInputs{c.texts, c.entries}, c.mode, 2, 5);
        // The mode is part of the label because several rows share a key and differ only in mode
        // or text.
        const std::string what = std::string(c.key) + " mode " + std::to_string(c.mode);
        // For these rows it is enough that nothing was refused; their values are the business of
        // other tests. The continue also keeps the null field away from the text comparison below.
        if (!c.field) {
            EXPECT_NE(o.kind, Outcome::Refused) << what;
            continue;
        }
        EXPECT_EQ(o.kind, Outcome::Refused) << what;
        EXPECT_EQ(o.field, c.field) << what;
        EXPECT_EQ(o.empty, c.empty) << what;
    }
}

// The forms TextToDouble reads, on both paths and in every mode: the surface of a cube, 6 a^2
// (python3: Fraction(text) for the exact digits).
TEST_F(FormulaTest, ExponentFormsAreNumbersInEveryMode) {
    // Covers a sign in the exponent, a leading plus, D as the exponent letter, and a comma
    // together with an exponent: "2,5e1" is 25, and 6 * 625 = 3750. Results are written out
    // without an exponent on both paths, so 1.5E-7 gives 6 * 2.25E-14 = 0.000000000000135 and 1e20
    // gives 6E40 with all its zeros.
    const struct {
        const char* text;
        const char* exact;
        const char* dbl;
    } cases[] = {
        {"1e2", "60000", "60000"},
        {"1E+2", "60000", "60000"},
        {"1.5E-7", "0.000000000000135", "0.000000000000135"},
        {"3", "54", "54"},
        {"+2", "24", "24"},
        {"2D1", "2400", "2400"},
        {"2,5e1", "3750", "3750"},
        {"1e20", "60000000000000000000000000000000000000000", "60000000000000000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        const FormulaInputs in{{{"txtSCubeR", c.text}}, {}};
        // Both exact modes must give the same digits, so they share one expected text.
        for (int mode : {1, 2}) {
            const Outcome o = Run("SCube", in, mode, 2, 30);
            EXPECT_EQ(o.kind, Outcome::Result) << c.text << " mode " << mode;
            EXPECT_EQ(o.result, c.exact) << c.text << " mode " << mode;
        }
        const Outcome o = Run("SCube", in, 0, 2, 30);
        EXPECT_EQ(o.kind, Outcome::Result) << c.text;
        EXPECT_EQ(o.result, c.dbl) << c.text;
    }
}

// Mode 2 must give the texts that mode 1 gives for the same inputs: 2 * 3 = 6, and 6 * 2^2 = 24.
TEST_F(FormulaTest, BaseTwoFiftySixModeComputesExactly) {
    const FormulaInputs in{{{"txtGravSTp1", "2"}, {"txtGravSTp2", "3"}}, {{"cboGraviSType", 0}}};
    EXPECT_EQ(Run("GravS", in, 2, 2, 5).result, "6");
    EXPECT_EQ(Run("SCube", FormulaInputs{{{"txtSCubeR", "2"}}, {}}, 2, 2, 5).result, "24");
}

// The first index is the quantity, the second the substance, and both count from 1; index 0 is
// blank. The list entries count from 0, so a calculation with type 1 and substance 7 matches
// t[2][8]: 2 kg * 12000 = 24000 in the known values. A substance without a value for a quantity
// has an empty text, as t[2][9] does.
TEST(HeatTable, ColumnsAndRows) {
    const HeatTable t = LoadHeatTable();
    EXPECT_EQ(t[1][1], "10000000");
    EXPECT_EQ(t[1][12], "140000000");
    EXPECT_EQ(t[2][7], "25000");
    EXPECT_EQ(t[2][8], "12000");
    EXPECT_EQ(t[2][9], "");
    EXPECT_EQ(t[3][14], "4200");
    EXPECT_EQ(t[4][5], "300000");
    EXPECT_EQ(t[4][6], "");
    for (const auto& row : t[0]) EXPECT_EQ(row, "");
    for (const auto& column : t) EXPECT_EQ(column[0], "");
}

namespace {

// The double path as the formula tables give it, written apart from the branches: r(x) rounds
// x through its 15-digit text, the operations between the marks are plain doubles.
using Round = double (*)(double);
using DoubleModel = double (*)(const std::vector<double>& v, Round r, double pi);

// Writes x with 15 significant digits and reads it back, which drops the last bits of a double:
// 0.1 + 0.2 is 0.30000000000000004 and becomes 0.3. The longest text this format gives for a
// double fits easily in 40 characters.
double RoundThroughText(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15G", x);
    return std::strtod(text, nullptr);
}
// Takes the place of RoundThroughText to run the same model with plain doubles throughout, which
// shows whether a row depends on the rounding at all.
double NoRounding(double x) { return x; }
// The last step of a model, its result as text. %G changes to an exponent below 1E-4 and from 1E15
// on, so a row has to stay between these to be compared with a written-out result.
std::string Text15(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15G", x);
    return text;
}
double Sq(double x) { return std::pow(x, 2); }

// One row serves two tests: one compares the result with the model's text, the other with the
// value at the same position in Definitions.
struct RoundingCase {
    const char* key;
    std::map<std::string, int> entries;
    // Kept as pairs and not as a map, which would sort by name: for CircleIn txtSVpis would come
    // before the sides, and the area would be v[0] where the model expects v[3].
    std::vector<std::pair<std::string, std::string>> boxes;  // in the model's operand order
    int piCount;
    DoubleModel model;
};

// The models are lambdas without captures, as they must convert to the plain function pointer
// DoubleModel; all they need comes in through v, r and pi. The place of each r( ) and the grouping
// of the operations are what is being tested: an algebraically equal form may differ in the last
// digit.
const std::vector<RoundingCase>& RoundingCases() {
    static const std::vector<RoundingCase> cases = {
        {"PiR", {{"cboTypePiR", 0}}, {{"txtPiR", "9.8"}}, 14,
         [](const auto& v, Round r, double pi) { return r(Sq(v[0])) * pi; }},
        {"PiR", {{"cboTypePiR", 1}}, {{"txtPiR", "7.38"}}, 14,
         [](const auto& v, Round r, double pi) {
             // Doubling a double is exact short of overflow, so w + w adds no rounding of its own.
             // The rounding happens in w and in the final text.
             const double w = r(v[0] * pi);
             return w + w;
         }},
        {"CircleIn", {},
         {{"txtSideAVpis", "1.6"}, {"txtSideBVpis", "5.7"}, {"txtSideCVpis", "7.24"}, {"txtSVpis", "5.84"}}, 2,
         [](const auto& v, Round r, double) { return r(v[3] + v[3]) / r((v[0] + v[1]) + v[2]); }},
        {"CircleOut", {}, {{"txtOpisSideA", "5"}, {"txtOpisSideB", "9.13"}, {"txtOpisSideC", "5.28"}, {"txtOpisS", "8.2"}},
         2, [](const auto& v, Round r, double) { return r((v[0] * v[1]) * v[2]) / r(v[3] * 4); }},
        {"SCube", {}, {{"txtSCubeR", "0.346601881"}}, 2, [](const auto& v, Round r, double) { return r(Sq(v[0])) * 6; }},
        {"LineThree", {{"cboLineThreeType", 0}}, {{"txtCatet1", "4.79"}, {"txtCatet2", "9.48"}}, 2,
         [](const auto& v, Round r, double) { return std::pow(r(r(Sq(v[0])) + r(Sq(v[1]))), 0.5); }},
        {"LineThree", {{"cboLineThreeType", 1}}, {{"txtCatet1", "2.62"}, {"txtCatet2", "2.55"}}, 2,
         [](const auto& v, Round r, double) { return std::pow(r(r(Sq(v[0])) - r(Sq(v[1]))), 0.5); }},
        {"VLinePiramide", {}, {{"txtSVLinePiramide", "9.7"}, {"txtHVLinePiramide", "2.69"}}, 2,
         [](const auto& v, Round r, double) { return r(v[0] * v[1]) / 3; }},
        {"SLineParalip", {},
         {{"txtSLineParalipA", "0.675687455"}, {"txtSLineParalipB", "86.5216646"}, {"txtSLineParalipC", "0.980413292"}},
         2,
         [](const auto& v, Round r, double) {
             // Each of the three face products is rounded, then each partial sum, and the doubling
             // comes last.
             const double s = r(r(r(v[0] * v[1]) + r(v[1] * v[2])) + r(v[0] * v[2]));
             return s + s;
         }},
        {"SBokPiramide", {}, {{"txtSBokPiramideAp", "97.486027"}, {"txtSBokPiramidePr", "36.7863351"}}, 2,
         [](const auto& v, Round r, double) { return r(v[0] * v[1]) / 2; }},
        {"VCilindre", {}, {{"txtVCilindreR", "2.34"}, {"txtVCilindreH", "2.55"}}, 14,
         [](const auto& v, Round r, double pi) { return pi * r(r(Sq(v[0])) * v[1]); }},
        {"SCilindre", {}, {{"txtSCilindreR", "9.3"}, {"txtSCilindreH", "4.51"}}, 14,
         [](const auto& v, Round r, double pi) {
             // The inner sum R + H carries no mark: it goes into the product as a plain double,
             // and the product is rounded.
             const double w = r(r(v[0] * (v[0] + v[1])) * pi);
             return w + w;
         }},
        {"SConus", {}, {{"txtSConusL", "7.38"}, {"txtSConusR", "2.4"}}, 14,
         [](const auto& v, Round r, double pi) { return pi * r(r(v[0] + v[1]) * v[1]); }},
        {"SBokUcshPiramide", {},
         {{"txtSBokUcshPiramideR1", "23.4"}, {"txtSBokUcshPiramideR2", "0.15956395"}, {"txtSBokUcshPiramideL", "0.741927"}},
         2, [](const auto& v, Round r, double) { return r(r(v[0] + v[1]) * v[2]) / 2; }},
        {"VUcshPiramide", {},
         {{"txtVUcshPiramideS1", "3.4"}, {"txtVUcshPiramideS2", "3.3"}, {"txtVUcshPiramideH", "2.5"}}, 14,
         [](const auto& v, Round r, double) {
             return r(r(r(v[0] + v[1]) + r(std::pow(r(v[0] * v[1]), 0.5))) * v[2]) / 3;
         }},
        {"SBokCilindre", {}, {{"txtSBokCilindreR", "2.2"}, {"txtSBokCilindreH", "6.4"}}, 14,
         [](const auto& v, Round r, double pi) {
             const double w = r(r(v[1] * v[0]) * pi);
             return w + w;
         }},
        {"SBokConus", {}, {{"txtSBokConusR", "2.13"}, {"txtSBokConusL", "6.47"}}, 14,
         [](const auto& v, Round r, double pi) { return r(v[1] * v[0]) * pi; }},
        {"SBokUschConus", {},
         {{"txtSBokUschConusR1", "5.21"}, {"txtSBokUschConusR2", "3.25"}, {"txtSBokUschConusL", "0.4"}}, 14,
         [](const auto& v, Round r, double pi) { return r(v[2] * r(v[0] + v[1])) * pi; }},
        {"VSphere", {}, {{"txtVSphereR", "59.81831"}}, 2,
         [](const auto& v, Round r, double pi) { return r(r(pi * r(std::pow(v[0], 3))) * 4) / 3; }},
        {"SUschConus", {}, {{"txtSUschConusR1", "2.06"}, {"txtSUschConusR2", "8.85"}, {"txtSUschConusL", "2.8"}}, 14,
         [](const auto& v, Round r, double pi) {
             return r((v[0] + v[2]) * (v[0] * pi)) + r((v[1] + v[2]) * (v[1] * pi));
         }},
        {"VUschConus", {}, {{"txtVUschConusR1", "8.15"}, {"txtVUschConusR2", "0.9"}, {"txtVUschConusH", "9.62"}}, 14,
         [](const auto& v, Round r, double pi) {
             // The sum of the two squares and the product stays a plain double; rounding begins
             // once it is multiplied by the height.
             const double w = r(v[2] * ((Sq(v[0]) + Sq(v[1])) + v[1] * v[0]));
             return r(w * pi) / 3;
         }},
        {"VBokSloySphere", {},
         {{"txtVBokSloySphereR1", "20.3555612"}, {"txtVBokSloySphereR2", "3.987"}, {"txtVBokSloySphereH", "8.211602"}},
         2,
         [](const auto& v, Round r, double pi) {
             // Every step from a to e is rounded: the sum of the squared radii, three times it,
             // the squared height, their sum, and that times the height. The factor (1 / 6) * pi
             // is formed separately in plain doubles and multiplied in last.
             const double a = r(Sq(v[1]) + Sq(v[0])), b = r(a * 3), c = r(Sq(v[2])), d = r(b + c), e = r(v[2] * d);
             return ((1.0 / 6.0) * pi) * e;
         }},
        {"Vectors", {{"cboActVectors", 1}}, {{"txtVectorsX1", "6.96"}, {"txtVectorsY1", "4.2"}}, 2,
         [](const auto& v, Round r, double) { return std::pow(r(r(Sq(v[0])) + r(Sq(v[1]))), 0.5); }},
        {"Vectors", {{"cboActVectors", 3}},
         {{"txtVectorsX1", "0.8"}, {"txtVectorsY1", "3.74"}, {"txtVectorsX2", "2.2"}, {"txtVectorsY2", "6.6"},
          {"txtUgolVectors", "3.04"}},
         2,
         [](const auto& v, Round r, double pi) {
             // a and b are the lengths of the two vectors. The angle in degrees is multiplied by
             // pi before the division by 180, and the quotient is rounded before the cosine is
             // taken.
             const double a = r(std::pow(r(r(Sq(v[0])) + r(Sq(v[1]))), 0.5));
             const double b = r(std::pow(r(r(Sq(v[2])) + r(Sq(v[3]))), 0.5));
             const double m = r(a * b);
             return m * std::cos(r((pi * v[4]) / 180));
         }},
        {"GravS", {{"cboGraviSType", 2}},
         {{"txtGravSTp1", "1480000000"}, {"txtGravSTp2", "42531.8"}, {"txtGravSTp3", "2.84822"}}, 2,
         [](const auto& v, Round r, double) {
             // Squared distance, product of the masses, and their quotient, about 6.29E13 / 8.11 =
             // 7.76E12. The literal below must equal the constant text that Run passes; together
             // they give about 517.785.
             const double S = r(Sq(v[2])), P = r(v[0] * v[1]), Q = r(P / S);
             return Q * 0.00000000006673;
         }},
        // The second substance of the specific heats: 380 J/(kg K).
        {"CountJar", {{"cboCountJarType", 2}, {"cboCountJarVes", 1}},
         {{"txtCountJarTp1", "5.14"}, {"txtCountJarTp2", "8.36"}, {"txtCountJarTp3", "8.71"}}, 2,
         [](const auto& v, Round r, double) {
             // Here the difference is 8.36 - 8.71 = -0.35 and the mass times it -1.799; times 380
             // this is -683.62.
             const double D = r(v[1] - v[2]), M = r(v[0] * D);
             return 380 * M;
         }},
    };
    return cases;
}

// The quantity of each row above by its textbook definition, apart from any order of operations:
// circle pi R^2 and 2 pi R, inscribed radius 2S/(a+b+c), circumscribed radius abc/(4S), cube 6a^2,
// legs sqrt(a^2 + b^2) and sqrt(c^2 - b^2), pyramid SH/3, box 2(ab + bc + ac), lateral pyramid
// Pa/2, cylinder pi R^2 H and 2 pi R (R + H), cone pi R (L + R), frustum of a pyramid
// (P1 + P2) L / 2 and H/3 (S1 + S2 + sqrt(S1 S2)), lateral cylinder 2 pi R H, lateral cone pi R L,
// lateral frustum pi (R1 + R2) L, ball 4/3 pi R^3, frustum surface pi (R1^2 + R2^2 + L (R1 + R2)),
// frustum volume pi H/3 (R1^2 + R2^2 + R1 R2), spherical layer pi H/6 (3 R1^2 + 3 R2^2 + H^2),
// |(x, y)|, |A| |B| cos(pi g / 180), G m1 m2 / R^2, c m (t2 - t1); with the row's pi text, by
// mpmath at 40 digits. The double path, which rounds to 15 digits at its points, lies within
// 1E-12 of them: a formula written wrongly in the code and in the model alike does not.
const std::vector<std::pair<const char*, const char*>>& Definitions() {
    // In the order of RoundingCases, with the two rows for PiR, LineThree and Vectors one after
    // the other as there. A row added to one table needs its partner at the same position in the
    // other.
    static const std::vector<std::pair<const char*, const char*>> values = {
        {"PiR", "301.7185584507634316"},
        {"PiR", "46.3699075669853004"},
        {"CircleIn", "0.80330123796423658872"},
        {"CircleOut", "7.3485365853658536585"},
        {"SCube", "0.720797183476428966"},
        {"LineThree", "10.621417042937349986"},
        {"LineThree", "0.60158124970780131521"},
        {"VLinePiramide", "8.6976666666666666667"},
        {"SLineParalip", "287.90209267572621612"},
        {"SBokPiramide", "1793.07682839482385"},
        {"VCilindre", "43.865367071690448016"},
        {"SCilindre", "806.96833855699499814"},
        {"SConus", "73.73946276505955088"},
        {"SBokUcshPiramide", "8.739738301365825"},
        {"VUcshPiramide", "8.3746890374073710223"},
        {"SBokCilindre", "88.4672491250884864"},
        {"SBokConus", "43.294602518386254969"},
        {"SBokUschConus", "10.63114953974784936"},
        {"VSphere", "896129.55713174432088"},
        {"SUschConus", "355.35842557742086504"},
        {"VUschConus", "751.19601069695837508"},
        {"VBokSloySphere", "5836.5874015726011404"},
        {"Vectors", "8.1290589861311745805"},
        {"Vectors", "26.570409597887050474"},
        {"GravS", "517.78508928107958822"},
        {"CountJar", "-683.62"},
    };
    return values;
}

}  // namespace

// Each row's result against the quantity's own definition.
TEST_F(FormulaTest, TheDoublePathGivesTheQuantityItsFormulaDefines) {
    const auto& cases = RoundingCases();
    // Must come before the loop, which indexes Definitions by the row number of the other table.
    ASSERT_EQ(cases.size(), Definitions().size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // Catches rows that have slipped against each other. Two rows with the same key are not
        // told apart by this, so their order needs care.
        ASSERT_STREQ(c.key, Definitions()[i].first);
        FormulaInputs in{{}, c.entries};
        for (const auto& [box, text] : c.boxes) in.texts[box] = text;
        const Outcome o = Run(c.key, in, 0, c.piCount, 5);
        ASSERT_EQ(o.kind, Outcome::Result) << c.key;
        const double expected = std::strtod(Definitions()[i].second, nullptr);
        // fabs keeps the tolerance positive for the heating row, whose expected value is -683.62;
        // a negative tolerance could never be met.
        EXPECT_NEAR(std::strtod(o.result.c_str(), nullptr), expected, 1e-12 * std::fabs(expected))
            << c.key << " row " << i << ": " << o.result;
    }
}

// Decimal operands, each row chosen so that rounding at the formula's points gives another text
// than rounding only at the end: the double path rounds exactly where its formula says.
TEST_F(FormulaTest, TheDoublePathRoundsAtTheFormulasPoints) {
    for (const auto& c : RoundingCases()) {
        FormulaInputs in{{}, c.entries};
        // Filled in the same pass as the boxes, so v[i] is the number of the i-th box, as the
        // models expect.
        std::vector<double> v;
        std::string label = c.key;
        for (const auto& [box, text] : c.boxes) {
            in.texts[box] = text;
            v.push_back(std::strtod(text.c_str(), nullptr));
            label += " " + text;
        }
        // Read from the text that Run gives to Calculate for the same count, so model and formula
        // start from the same pi.
        const double pi = std::strtod(PiText(c.piCount).c_str(), nullptr);
        const std::string expected = Text15(c.model(v, RoundThroughText, pi));
        // A model text with an exponent could not match a result that is written out in full, so
        // such a row is rejected here as unsuitable.
        ASSERT_EQ(expected.find('E'), std::string::npos) << label;
        // If both texts were equal, the row would also pass for code that rounds only at the end.
        // Operands changed in the table therefore have to be chosen so that this still holds.
        ASSERT_NE(expected, Text15(c.model(v, NoRounding, pi))) << label << ": the row shows no rounding";
        const Outcome o = Run(c.key, in, 0, c.piCount, 5);
        EXPECT_EQ(o.kind, Outcome::Result) << label;
        // Compared as text: a difference of one unit in the 15th digit is exactly what this test
        // looks for, and a tolerance would hide it.
        EXPECT_EQ(o.result, expected) << label;
    }
}
