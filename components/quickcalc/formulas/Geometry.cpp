// The geometry branches: each formula's engine calls in their order and its double path with
// its rounding points, as the formula tables of the calculator give them.
#include <cmath>
#include <functional>
#include <map>

#include "components/quickcalc/formulas/Formulas.h"
#include "components/quickcalc/formulas/Paths.h"

namespace quickcalc {

namespace {

using paths::Double;
using paths::Exact;
using paths::ResultOf;

// One formula in two forms that take the same boxes and return a number text. CalculateGeometry
// runs just one of them, chosen by numberMode, so a change to a formula has to be made in both.
// Neither form catches PathFailure; a failed step leaves through the caller.
struct Branch {
    // Number texts are passed from one engine call to the next. Each call is checked as it
    // returns, so the first failure throws and the later calls do not run. The text may be empty
    // for zero, which ResultOf later turns into "0".
    std::function<std::string(Exact&, const FormulaInputs&)> exact;
    // Works in doubles. Each d.r cuts a partial result to what its number text holds, so adding,
    // dropping or moving one can change the last digits shown; d.T makes the final text.
    std::function<std::string(Double&, const FormulaInputs&)> dbl;
};

// The branches that compute one result text from their boxes alone.
const std::map<std::string, Branch>& Plain() {
    // Built once, on the first call, and shared afterwards. The lambdas capture nothing: boxes,
    // engine and pi all arrive through the arguments, so no state of one calculation stays in the
    // table.
    static const std::map<std::string, Branch> b = {
        {"CircleIn",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Summ(in.Text("txtSideAVpis"), in.Text("txtSideBVpis"));
              const auto q = e.Summ(p, in.Text("txtSideCVpis"));
              const auto s = e.Much(in.Text("txtSVpis"), "2");
              // Twice S over the sum of the sides: sides 3, 4, 5 with S = 6 give 12 / 12 = 1.
              return e.Dev(s, q);
          },
          [](Double& d, const FormulaInputs& in) {
              const double a = d.V(in.Text("txtSideAVpis")), b = d.V(in.Text("txtSideBVpis")),
                           c = d.V(in.Text("txtSideCVpis")), S = d.V(in.Text("txtSVpis"));
              // Numerator and denominator are each rounded once, after their additions. Div tests
              // the rounded sum, so sides that add up to zero end the branch with the division
              // error instead of yielding an infinity.
              return d.T(Double::Div(d.r(S + S), d.r((a + b) + c)));
          }}},
        {"CircleOut",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Much(in.Text("txtOpisSideA"), in.Text("txtOpisSideB"));
              const auto q = e.Much(p, in.Text("txtOpisSideC"));
              const auto s = e.Much(in.Text("txtOpisS"), "4");
              // Product of the sides over four times S: 3, 4, 5 with S = 6 give 60 / 24 = 2.5.
              return e.Dev(q, s);
          },
          [](Double& d, const FormulaInputs& in) {
              const double a = d.V(in.Text("txtOpisSideA")), b = d.V(in.Text("txtOpisSideB")),
                           c = d.V(in.Text("txtOpisSideC")), S = d.V(in.Text("txtOpisS"));
              return d.T(Double::Div(d.r((a * b) * c), d.r(S * 4)));
          }}},
        {"SCube",
         {[](Exact& e, const FormulaInputs& in) { return e.Much(e.Step(in.Text("txtSCubeR"), "2"), "6"); },
          [](Double& d, const FormulaInputs& in) {
              // The square is rounded before it is multiplied: an edge of 2 gives 4, then 24.
              return d.T(d.r(Double::Pow(d.V(in.Text("txtSCubeR")), 2)) * 6);
          }}},
        {"VolumeCube",
         {[](Exact& e, const FormulaInputs& in) { return e.Step(in.Text("txtVolumCubeR"), "3"); },
          [](Double& d, const FormulaInputs& in) { return d.T(Double::Pow(d.V(in.Text("txtVolumCubeR")), 3)); }}},
        {"VLinePiramide",
         {[](Exact& e, const FormulaInputs& in) {
              // The product comes before the division, so a quotient with cut places is never
              // multiplied up: 10 and 3 give 30 / 3 = 10, while 10 / 3 taken first would already
              // have lost digits.
              return e.Dev(e.Much(in.Text("txtSVLinePiramide"), in.Text("txtHVLinePiramide")), "3");
          },
          [](Double& d, const FormulaInputs& in) {
              return d.T(d.r(d.V(in.Text("txtSVLinePiramide")) * d.V(in.Text("txtHVLinePiramide"))) / 3);
          }}},
        {"SLineParalip",
         {[](Exact& e, const FormulaInputs& in) {
              const auto a = in.Text("txtSLineParalipA"), b = in.Text("txtSLineParalipB"),
                         c = in.Text("txtSLineParalipC");
              // The three pairwise products are summed and then doubled: 1, 2, 3 give 2 + 6 + 3 =
              // 11, then 22.
              const auto u = e.Much(a, b);
              const auto v = e.Much(b, c);
              const auto w = e.Much(a, c);
              const auto s = e.Summ(u, v);
              const auto t = e.Summ(s, w);
              return e.Much(t, "2");
          },
          [](Double& d, const FormulaInputs& in) {
              const double a = d.V(in.Text("txtSLineParalipA")), b = d.V(in.Text("txtSLineParalipB")),
                           c = d.V(in.Text("txtSLineParalipC"));
              // Every product and every partial sum is rounded by itself, in the same order as the
              // engine calls of the exact form.
              const double s = d.r(d.r(d.r(a * b) + d.r(b * c)) + d.r(a * c));
              return d.T(s + s);
          }}},
        {"SBokPiramide",
         {[](Exact& e, const FormulaInputs& in) {
              return e.Dev(e.Much(in.Text("txtSBokPiramideAp"), in.Text("txtSBokPiramidePr")), "2");
          },
          [](Double& d, const FormulaInputs& in) {
              return d.T(d.r(d.V(in.Text("txtSBokPiramideAp")) * d.V(in.Text("txtSBokPiramidePr"))) / 2);
          }}},
        {"VCilindre",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Step(in.Text("txtVCilindreR"), "2");
              const auto q = e.Much(in.Text("txtVCilindreH"), p);
              // Pi joins last, so the factors before it stay free of pi's cut digits: R = 2 and H
              // = 3 give 4, then 12, then 12 times pi.
              return e.Much(e.pi(), q);
          },
          [](Double& d, const FormulaInputs& in) {
              const double R = d.V(in.Text("txtVCilindreR")), H = d.V(in.Text("txtVCilindreH"));
              return d.T(d.pi() * d.r(d.r(Double::Pow(R, 2)) * H));
          }}},
        {"SCilindre",
         {[](Exact& e, const FormulaInputs& in) {
              const auto R = in.Text("txtSCilindreR");
              const auto s = e.Summ(R, in.Text("txtSCilindreH"));
              const auto m = e.Much(R, s);
              const auto x = e.Much(m, e.pi());
              return e.Much(x, "2");
          },
          [](Double& d, const FormulaInputs& in) {
              const double R = d.V(in.Text("txtSCilindreR")), H = d.V(in.Text("txtSCilindreH"));
              // R + H is not rounded on its own; the first rounding falls on its product with R,
              // the second after pi. The doubling is then done by adding v to itself.
              const double v = d.r(d.r(R * (R + H)) * d.pi());
              return d.T(v + v);
          }}},
        {"SConus",
         {[](Exact& e, const FormulaInputs& in) {
              const auto L = in.Text("txtSConusL"), R = in.Text("txtSConusR");
              const auto p = e.Summ(L, R);
              const auto q = e.Much(R, p);
              // R times (L + R) times pi, which takes in the base as well as the side: L = 5 and R
              // = 3 give 24 times pi.
              return e.Much(e.pi(), q);
          },
          [](Double& d, const FormulaInputs& in) {
              const double L = d.V(in.Text("txtSConusL")), R = d.V(in.Text("txtSConusR"));
              return d.T(d.pi() * d.r(d.r(L + R) * R));
          }}},
        {"SBokUcshPiramide",
         {[](Exact& e, const FormulaInputs& in) {
              // The R1 and R2 boxes are added as they stand and no pi follows, so they act as
              // perimeters, and the double form names them P1 and P2. With 10, 6 and L = 4 the
              // result is 16 * 4 / 2 = 32.
              const auto p = e.Summ(in.Text("txtSBokUcshPiramideR1"), in.Text("txtSBokUcshPiramideR2"));
              const auto q = e.Much(in.Text("txtSBokUcshPiramideL"), p);
              return e.Dev(q, "2");
          },
          [](Double& d, const FormulaInputs& in) {
              const double P1 = d.V(in.Text("txtSBokUcshPiramideR1")), P2 = d.V(in.Text("txtSBokUcshPiramideR2")),
                           L = d.V(in.Text("txtSBokUcshPiramideL"));
              return d.T(d.r(d.r(P1 + P2) * L) / 2);
          }}},
        {"VUcshPiramide",
         {[](Exact& e, const FormulaInputs& in) {
              const auto S1 = in.Text("txtVUcshPiramideS1"), S2 = in.Text("txtVUcshPiramideS2");
              const auto p = e.Summ(S1, S2);
              const auto m = e.Much(S1, S2);
              // The middle term is the square root of S1 * S2. With S1 = 4, S2 = 9 and H = 3: 13 +
              // 6 = 19, times 3 is 57, divided by 3 is 19.
              const auto q = e.Rad(m, "2");
              const auto s = e.Summ(p, q);
              const auto t = e.Much(s, in.Text("txtVUcshPiramideH"));
              return e.Dev(t, "3");
          },
          [](Double& d, const FormulaInputs& in) {
              const double S1 = d.V(in.Text("txtVUcshPiramideS1")), S2 = d.V(in.Text("txtVUcshPiramideS2")),
                           H = d.V(in.Text("txtVUcshPiramideH"));
              // The root is a power of 0.5. If S1 and S2 have opposite signs their product is
              // negative, pow returns NaN, and Pow ends the branch with the invalid argument
              // error.
              return d.T(d.r(d.r(d.r(S1 + S2) + d.r(Double::Pow(d.r(S1 * S2), 0.5))) * H) / 3);
          }}},
        {"SBokCilindre",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Much(in.Text("txtSBokCilindreH"), in.Text("txtSBokCilindreR"));
              const auto q = e.Much(p, e.pi());
              return e.Much(q, "2");
          },
          [](Double& d, const FormulaInputs& in) {
              const double R = d.V(in.Text("txtSBokCilindreR")), H = d.V(in.Text("txtSBokCilindreH"));
              // The product H * R is rounded, then rounded again after pi; the doubling comes
              // last, as in the exact form.
              const double v = d.r(d.r(H * R) * d.pi());
              return d.T(v + v);
          }}},
        {"SBokConus",
         {[](Exact& e, const FormulaInputs& in) {
              // There is no factor of 2 here, unlike the cylinder's side: L * R * pi is the whole
              // formula.
              return e.Much(e.Much(in.Text("txtSBokConusL"), in.Text("txtSBokConusR")), e.pi());
          },
          [](Double& d, const FormulaInputs& in) {
              return d.T(d.r(d.V(in.Text("txtSBokConusL")) * d.V(in.Text("txtSBokConusR"))) * d.pi());
          }}},
        {"SBokUschConus",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Summ(in.Text("txtSBokUschConusR1"), in.Text("txtSBokUschConusR2"));
              const auto q = e.Much(p, in.Text("txtSBokUschConusL"));
              return e.Much(q, e.pi());
          },
          [](Double& d, const FormulaInputs& in) {
              const double R1 = d.V(in.Text("txtSBokUschConusR1")), R2 = d.V(in.Text("txtSBokUschConusR2")),
                           L = d.V(in.Text("txtSBokUschConusL"));
              // The sum of the radii is rounded before L multiplies it, and that product again
              // before pi.
              return d.T(d.r(L * d.r(R1 + R2)) * d.pi());
          }}},
        {"VSphere",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Step(in.Text("txtVSphereR"), "3");
              const auto q = e.Much(p, e.pi());
              const auto s = e.Much(q, "4");
              // The division by 3 stays last, after pi and 4: R = 3 gives 27 * 4 / 3 = 36 times
              // pi.
              return e.Dev(s, "3");
          },
          [](Double& d, const FormulaInputs& in) {
              const double R = d.V(in.Text("txtVSphereR"));
              return d.T(d.r(d.r(d.pi() * d.r(Double::Pow(R, 3))) * 4) / 3);
          }}},
        {"SUschConus",
         {[](Exact& e, const FormulaInputs& in) {
              const auto R1 = in.Text("txtSUschConusR1"), R2 = in.Text("txtSUschConusR2"),
                         L = in.Text("txtSUschConusL");
              // Each radius gets its own term R * (L + R) * pi, and the two are added at the end.
              // With R1 = 1, R2 = 2 and L = 3 the terms are 4 and 10 times pi, 14 times pi
              // together.
              const auto p = e.Summ(L, R1);
              const auto q = e.Much(p, R1);
              const auto u = e.Much(q, e.pi());
              const auto s = e.Summ(L, R2);
              const auto t = e.Much(s, R2);
              const auto w = e.Much(t, e.pi());
              return e.Summ(u, w);
          },
          [](Double& d, const FormulaInputs& in) {
              const double R1 = d.V(in.Text("txtSUschConusR1")), R2 = d.V(in.Text("txtSUschConusR2")),
                           L = d.V(in.Text("txtSUschConusL")), pi = d.pi();
              // Pi is multiplied into the radius first, and R + L stays unrounded; only the two
              // finished terms pass through r. This grouping differs from the exact form, so the
              // last digits may differ too.
              return d.T(d.r((R1 + L) * (R1 * pi)) + d.r((R2 + L) * (R2 * pi)));
          }}},
        {"VUschConus",
         {[](Exact& e, const FormulaInputs& in) {
              const auto R1 = in.Text("txtVUschConusR1"), R2 = in.Text("txtVUschConusR2");
              const auto a = e.Step(R1, "2");
              const auto b = e.Step(R2, "2");
              const auto m = e.Much(R1, R2);
              const auto s = e.Summ(a, b);
              const auto t = e.Summ(s, m);
              const auto u = e.Much(t, in.Text("txtVUschConusH"));
              const auto w = e.Much(u, e.pi());
              // The sum of both squares and the mixed product, times H and pi, over 3: R1 = 1, R2
              // = 2 and H = 3 give 7 * 3 / 3 = 7 times pi.
              return e.Dev(w, "3");
          },
          [](Double& d, const FormulaInputs& in) {
              const double R1 = d.V(in.Text("txtVUschConusR1")), R2 = d.V(in.Text("txtVUschConusR2")),
                           H = d.V(in.Text("txtVUschConusH"));
              // The bracket is computed at full double precision and rounded once, after H has
              // been multiplied in.
              const double v = d.r(H * ((Double::Pow(R1, 2) + Double::Pow(R2, 2)) + R2 * R1));
              return d.T(d.r(v * d.pi()) / 3);
          }}},
        {"SSphere",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Step(in.Text("txtSSphereR"), "2");
              const auto q = e.Much(p, e.pi());
              return e.Much(q, "4");
          },
          [](Double& d, const FormulaInputs& in) {
              // No partial result is rounded here; the one rounding is the final text. The
              // grouping (pi * 4) * R² fixes the order of the double operations.
              return d.T((d.pi() * 4) * Double::Pow(d.V(in.Text("txtSSphereR")), 2));
          }}},
        {"SSegmSphere",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Much(in.Text("txtSSegmSphereH"), in.Text("txtSSegmSphereR"));
              const auto q = e.Much(p, e.pi());
              return e.Much(q, "2");
          },
          [](Double& d, const FormulaInputs& in) {
              const double pi = d.pi();
              return d.T(((pi + pi) * d.V(in.Text("txtSSegmSphereH"))) * d.V(in.Text("txtSSegmSphereR")));
          }}},
        {"VSegmSphere",
         {[](Exact& e, const FormulaInputs& in) {
              const auto R = in.Text("txtVSegmSphereR"), H = in.Text("txtVSegmSphereH");
              const auto a = e.Step(R, "2");
              // Three times R squared plus H squared, then times H and pi, over 6: R = 3 and H = 1
              // give 27 + 1 = 28, so 28 / 6 times pi.
              const auto b = e.Much(a, "3");
              const auto c = e.Step(H, "2");
              const auto s = e.Summ(b, c);
              const auto t = e.Much(s, H);
              const auto u = e.Much(t, e.pi());
              return e.Dev(u, "6");
          },
          [](Double& d, const FormulaInputs& in) {
              const double R = d.V(in.Text("txtVSegmSphereR")), H = d.V(in.Text("txtVSegmSphereH"));
              // The factor is written 1.0 / 6.0 because integer 1 / 6 would be 0. One sixth has no
              // exact double, so multiplying by it first can differ in the last bits from dividing
              // by 6 at the end.
              return d.T((((1.0 / 6.0) * d.pi()) * H) * (Double::Pow(H, 2) + Double::Pow(R, 2) * 3));
          }}},
        {"SSectSphere",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Much(in.Text("txtSSectSphereH"), "2");
              const auto q = e.Summ(p, in.Text("txtSSectSphereRSc"));
              const auto s = e.Much(in.Text("txtSSectSphereRSf"), q);
              // (2H + RSc) * RSf * pi: H = 1, RSc = 3 and RSf = 5 give 5 * 5 = 25 times pi.
              return e.Much(s, e.pi());
          },
          [](Double& d, const FormulaInputs& in) {
              const double R = d.V(in.Text("txtSSectSphereRSf")), rho = d.V(in.Text("txtSSectSphereRSc")),
                           H = d.V(in.Text("txtSSectSphereH"));
              return d.T(((H + H) + rho) * (d.pi() * R));
          }}},
        {"VSectSphere",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Step(in.Text("txtVSectSphereR"), "2");
              const auto q = e.Much(p, in.Text("txtVSectSphereH"));
              const auto s = e.Much(q, e.pi());
              const auto t = e.Much(s, "2");
              // R² * H * pi * 2 / 3, with the division last: R = 3 and H = 1 give 9 * 2 / 3 = 6
              // times pi. The double form starts from the factor 2.0 / 3.0 instead.
              return e.Dev(t, "3");
          },
          [](Double& d, const FormulaInputs& in) {
              const double R = d.V(in.Text("txtVSectSphereR")), H = d.V(in.Text("txtVSectSphereH"));
              return d.T((((2.0 / 3.0) * d.pi()) * H) * Double::Pow(R, 2));
          }}},
        {"SBokSloySphere",
         {[](Exact& e, const FormulaInputs& in) {
              const auto p = e.Much(in.Text("txtSBokSloySphereH"), in.Text("txtSBokSloySphereR"));
              const auto q = e.Much(p, e.pi());
              return e.Much(q, "2");
          },
          [](Double& d, const FormulaInputs& in) {
              const double R = d.V(in.Text("txtSBokSloySphereR")), H = d.V(in.Text("txtSBokSloySphereH"));
              // H is doubled before pi and R are multiplied in, and nothing is rounded until the
              // final text.
              return d.T(((H + H) * d.pi()) * R);
          }}},
        {"VBokSloySphere",
         {[](Exact& e, const FormulaInputs& in) {
              const auto H = in.Text("txtVBokSloySphereH");
              const auto a = e.Step(in.Text("txtVBokSloySphereR1"), "2");
              const auto b = e.Step(in.Text("txtVBokSloySphereR2"), "2");
              const auto s = e.Summ(a, b);
              const auto t = e.Much(s, "3");
              const auto c = e.Step(H, "2");
              const auto u = e.Summ(t, c);
              const auto w = e.Much(H, u);
              const auto x = e.Much(w, e.pi());
              // Three times the sum of both squares plus H², times H and pi, over 6: R1 = 3, R2 =
              // 4 and H = 1 give 75 + 1 = 76, so 76 / 6 times pi.
              return e.Dev(x, "6");
          },
          [](Double& d, const FormulaInputs& in) {
              const double R1 = d.V(in.Text("txtVBokSloySphereR1")), R2 = d.V(in.Text("txtVBokSloySphereR2")),
                           H = d.V(in.Text("txtVBokSloySphereH"));
              const double a = d.r(Double::Pow(R2, 2) + Double::Pow(R1, 2));
              const double b = d.r(a * 3);
              const double c = d.r(Double::Pow(H, 2));
              // Named dd because d is already the Double parameter of this lambda. Every step up
              // to e is rounded; the factors 1/6 and pi are applied unrounded after them.
              const double dd = d.r(b + c);
              const double e = d.r(H * dd);
              return d.T(((1.0 / 6.0) * d.pi()) * e);
          }}},
    };
    return b;
}

// |(x, y)| on either path.
std::string LengthExact(Exact& e, const std::string& x, const std::string& y) {
    // Squares, sum and root all run on the engine: (3, 4) gives 9, 16, 25, then 5. A root that
    // does not come out even is limited to the places set for quotients.
    const auto u = e.Step(x, "2");
    const auto w = e.Step(y, "2");
    return e.Rad(e.Summ(u, w), "2");
}
// The squares and their sum are rounded, but the root is returned unrounded, so the caller has to
// pass it through T or r.
double LengthDouble(Double& d, double x, double y) {
    return Double::Pow(d.r(d.r(Double::Pow(x, 2)) + d.r(Double::Pow(y, 2))), 0.5);
}

// Packs two coordinate texts and the name of the file they are meant for; nothing is written here.
// Empty text, the engine's form of zero, becomes "0" in each coordinate separately.
Outcome VectorFile(const char* file, std::string x, std::string y) {
    Outcome o;
    o.kind = Outcome::Vector;
    o.vectorFile = file;
    o.x = x.empty() ? "0" : std::move(x);
    o.y = y.empty() ? "0" : std::move(y);
    return o;
}

// The list entry picks the action: 0 adds two vectors, 1 takes the length of the first, 2 scales
// the first by a number, 3 gives the scalar product from both lengths and the angle. Actions 0 and
// 2 return a vector with its file, 1 and 3 a plain result.
Outcome Vectors(const FormulaInputs& in, FormulaContext& c) {
    const bool exact = c.numberMode != 0;
    // Both helpers just hold a reference to the context, so creating the pair costs little. The
    // exact scalar product needs both.
    Exact e(c);
    Double d(c);
    // Each action reads the boxes it uses only.
    auto box = [&in](const char* name) { return in.Text(name); };
    switch (in.Entry("cboActVectors")) {
        case 0: {
            const auto x1 = box("txtVectorsX1"), y1 = box("txtVectorsY1"), x2 = box("txtVectorsX2"),
                       y2 = box("txtVectorsY2");
            // Added coordinate by coordinate: (1, 2) and (3, 4) give (4, 6).
            if (exact) return VectorFile("vectors.txt", e.Summ(x1, x2), e.Summ(y1, y2));
            return VectorFile("vectors.txt", d.T(d.V(x1) + d.V(x2)), d.T(d.V(y1) + d.V(y2)));
        }
        case 1: {
            const auto x1 = box("txtVectorsX1"), y1 = box("txtVectorsY1");
            if (exact) return ResultOf(LengthExact(e, x1, y1));
            return ResultOf(d.T(LengthDouble(d, d.V(x1), d.V(y1))));
        }
        case 2: {
            const auto x1 = box("txtVectorsX1"), y1 = box("txtVectorsY1"), k = box("txtNumVectors");
            // Both coordinates are multiplied by the same number, and the result goes to a
            // different file name than the sum.
            if (exact) return VectorFile("vectors-x.txt", e.Much(x1, k), e.Much(y1, k));
            return VectorFile("vectors-x.txt", d.T(d.V(x1) * d.V(k)), d.T(d.V(y1) * d.V(k)));
        }
        case 3: {
            const auto x1 = box("txtVectorsX1"), y1 = box("txtVectorsY1"), x2 = box("txtVectorsX2"),
                       y2 = box("txtVectorsY2");
            // No angle is no angle of 0 degrees: |A| |B| would pass for the product.
            const auto g = box("txtUgolVectors");
            if (exact) {
                const auto a = LengthExact(e, x1, y1);
                const auto b = LengthExact(e, x2, y2);
                const auto m = e.Much(a, b);
                // Degrees become radians, multiplying before dividing so that the cut quotient
                // comes last.
                const auto t = e.Much(e.pi(), g);
                const auto theta = e.Dev(t, "180");
                // The cosine is taken in doubles even on the exact path, so this factor has no
                // more than double precision whatever the engine's places. T turns it back into
                // text for Much. Lengths 5 and 2 at 60 degrees give 10 * 0.5 = 5.
                const auto cosine = d.T(std::cos(TextToDouble(theta)));
                return ResultOf(e.Much(m, cosine));
            } else {
                // LengthDouble leaves its root unrounded, so each length is rounded here before
                // the two are multiplied.
                const double a = d.r(LengthDouble(d, d.V(x1), d.V(y1)));
                const double b = d.r(LengthDouble(d, d.V(x2), d.V(y2)));
                const double m = d.r(a * b);
                const double theta = d.r((d.pi() * d.V(g)) / 180);
                return ResultOf(d.T(m * std::cos(theta)));
            }
        }
        default:
            return {};
    }
}

// Entry 0 gives the area R² * pi, entry 1 the circumference 2 * R * pi: R = 3 gives 9 and 6 times
// pi. Any other entry returns an Outcome with its default values.
Outcome Circle(const FormulaInputs& in, FormulaContext& c) {
    Exact e(c);
    Double d(c);
    const auto R = in.Text("txtPiR");
    switch (in.Entry("cboTypePiR")) {
        case 0:
            if (c.numberMode != 0) return ResultOf(e.Much(e.Step(R, "2"), e.pi()));
            return ResultOf(d.T(d.r(Double::Pow(d.V(R), 2)) * d.pi()));
        case 1:
            if (c.numberMode != 0) return ResultOf(e.Much(e.Much(R, e.pi()), "2"));
            {
                // The braces around this block are required: without them the jump to the default
                // label would skip the initialisation of v, which C++ rejects.
                const double v = d.r(d.V(R) * d.pi());
                return ResultOf(d.T(v + v));
            }
        default:
            return {};
    }
}

// Kind 0 finds the hypotenuse from two legs. Kinds 1 and 2 find a leg, and then the first box must
// hold the hypotenuse, since the second square is subtracted from the first.
Outcome RightTriangle(const FormulaInputs& in, FormulaContext& c) {
    const int kind = in.Entry("cboLineThreeType");
    if (kind < 0 || kind > 2) return {};
    const auto p = in.Text("txtCatet1"), q = in.Text("txtCatet2");
    if (c.numberMode != 0) {
        Exact e(c);
        const auto u = e.Step(p, "2");
        const auto w = e.Step(q, "2");
        // For kind 0, 3 and 4 give 9 + 16 = 25 and the root 5. For the other kinds, 5 and 3 give
        // 25 - 9 = 16 and the root 4.
        return ResultOf(e.Rad(kind == 0 ? e.Summ(u, w) : e.Minus(u, w), "2"));
    }
    Double d(c);
    const double u = d.r(Double::Pow(d.V(p), 2)), w = d.r(Double::Pow(d.V(q), 2));
    // If the second value is larger in kinds 1 and 2, the difference is negative: 3 and 5 give
    // -16, and Pow ends the branch with the invalid argument error.
    return ResultOf(d.T(Double::Pow(d.r(kind == 0 ? u + w : u - w), 0.5)));
}

}  // namespace

// The three keys whose formulas depend on a list box have their own functions; the rest are looked
// up in the table. An unknown key returns a default Outcome rather than an error, while a failed
// step throws PathFailure, which the caller has to catch.
Outcome CalculateGeometry(const std::string& key, const FormulaInputs& in, FormulaContext& context) {
    if (key == "PiR") return Circle(in, context);
    if (key == "LineThree") return RightTriangle(in, context);
    if (key == "Vectors") return Vectors(in, context);
    const auto& plain = Plain();
    const auto it = plain.find(key);
    if (it == plain.end()) return {};
    if (context.numberMode != 0) {
        Exact e(context);
        return ResultOf(it->second.exact(e, in));
    }
    Double d(context);
    return ResultOf(it->second.dbl(d, in));
}

}  // namespace quickcalc
