// The bound rules on their own, each case against values worked out beside it (mpmath, 60
// digits): a result's bound covers its true error, and the text shown with it holds only right
// digits, and all those the rule asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineTestSupport.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/bound/Bound.h"
#include "numcore/eval/MemberBound.h"
#include "support/RightDigits.h"

namespace {

namespace b = numcore::bound;
using numcore::testing::EngineTest;
namespace mb = numcore::memberbound;
using righttest::LastPlace;
using righttest::Within;

constexpr const char* kPi60 = "3.141592653589793238462643383279502884197169399375105820974944";

class BoundRules : public EngineTest {
protected:
    // An exact-mode engine with the shipped digit settings.
    std::unique_ptr<numcore::NumCore> Exact() {
        auto e = MakeEngine();
        e->DevExact(30);
        e->RadExact(30);
        e->LogrExact(30);
        e->DelMoreExist(false);
        return e;
    }
};

// |r - value| < 10^log10 of the bound.
bool Covers(numcore::NumCore& e, const std::string& r, const b::Bound& u, const std::string& value) {
    if (u.exact) return e.MinusIn(r, value).find_first_not_of("0.-") == std::string::npos;
    return Within(e, r, value, static_cast<long long>(std::floor(-u.log10)));
}

struct MemberCase {
    const char* name;
    const char* pi;          // the constant as a user may keep it
    const char* factor;      // the member: pi times this
    long long least;         // places the shown text must reach
};

// A member on a typed constant: pi truncated after 13 places lies 0.93 of a unit of its last
// digit away, more than the nudge of nine tenths alone covers (the margin takes it).
TEST_F(BoundRules, MemberWithNudgedConstant) {
    const MemberCase cases[] = {
        {"13 places, truncated", "3.1415926535897", "1000000", 6},
        {"15 places", "3.14159265358979", "1000", 11},
        // the member's own cut after 30 places (its settings) bounds it too
        {"50 places", "3.14159265358979323846264338327950288419716939937510", "7", 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Exact();
        e->PiValue(c.pi);
        const mb::Run run = [&](const mb::Args&) { return e->MuchIn(e->PiValue(), c.factor); };
        const std::string r = run({});
        const std::string value = e->MuchIn(kPi60, c.factor);
        const b::Bound u = mb::Of(*e, false, run, {}, {}, r);
        EXPECT_TRUE(Covers(*e, r, u, value)) << r << " bound 1E" << u.log10;
        const std::string shown = b::Shown(r, u);
        EXPECT_TRUE(righttest::RightDigits(*e, shown, value, c.least)) << shown;
    }
}

struct ExactMemberCase {
    const char* name;
    std::string (*member)(numcore::NumCore&, const mb::Args&);
    mb::Args args;
    double argLog10;    // the first argument's bound: below 10^argLog10, or exact where 0
    const char* value;  // the member on the arguments meant
    long long least;    // places the shown text must reach
};

// Exact members on the formula line, one place short of their 30 at most: a logarithm of a
// small cut quotient (0.1 / 1.9 keeps 29 significant digits), whose finer value shows how far the
// cut moved it; and a sum of a cut product, 8.98 times exp(0.7) to 28 places, whose move is the
// member's own at the edges of that bound, not ten times the result's size. (exp(0.7) cut after
// 30 places, within 1E-30, times 8.98: within 9E-30.)
TEST_F(BoundRules, ExactMemberPlaces) {
    const ExactMemberCase cases[] = {
        {"fisher of -0.9", [](numcore::NumCore& e, const mb::Args& a) { return e.Fiser(a[0]); }, {"-0.9"}, 0,
         "-1.47221948958322023000451371594392676861868963064956440926898", 29},
        {"sum with a cut product", [](numcore::NumCore& e, const mb::Args& a) { return e.SummIn(a[0], a[1]); },
         {"18.08349931308487916418845350947534", "-20"}, -29.05,
         "-1.91650068691512083581154649052407387524246930057011154211048", 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Exact();
        e->ExpValue("2.71828182845904523536028747135266249775724709369995");
        const mb::Run run = [&](const mb::Args& a) { return c.member(*e, a); };
        const std::string r = run(c.args);
        std::vector<b::Bound> bounds(c.args.size());
        if (c.argLog10 != 0) bounds[0] = b::Bound::Below(c.argLog10);
        const b::Bound u = mb::OfMember(*e, false, "", run, c.args, bounds, r);
        EXPECT_TRUE(Covers(*e, r, u, c.value)) << r << " bound 1E" << u.log10;
        const std::string shown = b::Shown(r, u);
        EXPECT_TRUE(righttest::RightDigits(*e, shown, c.value, c.least)) << shown;
    }
}

struct ShortECase {
    const char* name;
    const char* e;  // e as a user may keep it
    std::string (*member)(numcore::NumCore&, const mb::Args&);
    const char* value;  // the member on 1.5 with e itself
    long long least;    // places the shown text must reach
};

// e kept to 15 places, rounded up (0.48 of a unit above e) or truncated (0.52 below): the
// hyperbolic functions take it for e itself and keep 29 of their 30 places; a power of e as set
// moves with it, and its bound still covers the value meant.
TEST_F(BoundRules, ShortE) {
    const auto sh = [](numcore::NumCore& e, const mb::Args& a) { return e.HyperBSinusIn(a[0]); };
    const auto ch = [](numcore::NumCore& e, const mb::Args& a) { return e.HyperBCosinusIn(a[0]); };
    const auto power = [](numcore::NumCore& e, const mb::Args& a) { return e.StepIn(e.ExpValue(), a[0]); };
    const char* sinh15 = "2.12927945509481749683438749467763164883178911950429386401441";
    const ShortECase cases[] = {
        {"sh, e rounded up", "2.71828182845905", sh, sinh15, 28},
        {"sh, e truncated", "2.71828182845904", sh, sinh15, 28},
        {"ch, e rounded up", "2.71828182845905", ch, "2.35240961524324732576766796544164417017396074886537319275824", 28},
        {"e^1.5 as set", "2.71828182845905", power, "4.48168907033806482260205546011927581900574986836966705677265", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Exact();
        e->ExpValue(c.e);
        const mb::Run run = [&](const mb::Args& a) { return c.member(*e, a); };
        const std::string r = run({"1.5"});
        const b::Bound u = mb::OfMember(*e, false, "", run, {"1.5"}, {}, r);
        EXPECT_TRUE(Covers(*e, r, u, c.value)) << r << " bound 1E" << u.log10;
        const std::string shown = b::Shown(r, u);
        EXPECT_TRUE(righttest::RightDigits(*e, shown, c.value, c.least)) << shown;
    }
}

// Two long products, each cut after five places: the first cut goes on times the third factor.
TEST_F(BoundRules, CutProduct) {
    auto e = Exact();
    e->DelMoreExist(true);
    e->DelMoreMuch(5);
    const mb::Run run = [&](const mb::Args&) { return e->MuchIn(e->MuchIn("1.234567", "7.654321"), "8.88888"); };
    const std::string r = run({});
    // 1.234567 * 7.654321 * 8.88888, exactly.
    const std::string value = "83.99789034875454216";
    const b::Bound u = mb::Of(*e, false, run, {}, {}, r);
    EXPECT_TRUE(Covers(*e, r, u, value)) << r << " bound 1E" << u.log10;
    const std::string shown = b::Shown(r, u);
    EXPECT_TRUE(righttest::RightDigits(*e, shown, value, 3)) << shown;
}

struct DoubleCase {
    const char* x;
    const char* value;  // sin(x), x in radians
};

// A circular function in doubles keeps the 15 significant digits of its text: one unit of the
// last is its bound, and they are all right.
TEST_F(BoundRules, DoubleComputedValue) {
    const DoubleCase cases[] = {
        {"1", "0.841470984807896506652502321630298999622563060798371065672751"},
        {"2.5", "0.598472144103956494049436191149702474563271002508203428968738"},
        {"0.001", "0.000999999833333341666666468253970878969096190973426430796569"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        auto e = Exact();
        const mb::Run run = [&](const mb::Args& a) { return e->SinusIn(a[0], numcore::fvRadians); };
        const std::string r = run({c.x});
        const b::Bound u = mb::Of(*e, true, run, {c.x}, {}, r);
        EXPECT_TRUE(Covers(*e, r, u, c.value)) << r;
        const std::string shown = b::Shown(r, u);
        EXPECT_EQ(shown, r) << "the 15th digit went";
        EXPECT_TRUE(Within(*e, shown, c.value, LastPlace(shown))) << shown;
    }
}

// A value from doubles written with 15 digits: the writing is half a unit of the 15th digit off,
// the double itself `error` off. Within half a unit more the 15th digit stays (one unit in all);
// past it both halves count and the 15th digit goes.
TEST_F(BoundRules, ValueFromDoublesKeepsItsFifteenthDigitOnlyWithinHalfAUnit) {
    const struct {
        double units;  // the double's error, in units of the 15th digit
        double bound;  // the bound, in units
        const char* shown;
    } cases[] = {
        {0.4, 1.0, "1.23456789012345"},
        {0.5, 1.0, "1.23456789012345"},
        {0.6, 1.1, "1.2345678901235"},
        {0.8, 1.3, "1.2345678901235"},
    };
    const std::string r = "1.23456789012345";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        const b::Bound u = b::OfDouble(r, c.units * 1e-14);
        ASSERT_FALSE(u.exact);
        EXPECT_NEAR(u.log10, std::log10(c.bound * 1e-14), 1e-6);
        EXPECT_EQ(b::Shown(r, u), c.shown);
        // Scaled by a power of ten the rule is the same.
        EXPECT_NEAR(b::OfDouble("123456789012345000", c.units * 1e3).log10, std::log10(c.bound * 1e3), 1e-6);
    }
}

// A cut value is shown as it stands where its bound is the cut's own unit; past it, by even the
// slack of a tiny move, last digits 9999 are rounded: the value may have moved to just below a
// round one and been cut a whole unit short of it.
TEST_F(BoundRules, ACutOfAMovedValueEndingInNinesIsRounded) {
    const b::Bound tiny = b::Bound::Below(-52);
    const struct {
        const char* r;
        b::Bound u;
        const char* shown;
    } cases[] = {
        // the cube root of 452.002^12 cut after 30 places, itself cut after 31: value …016
        {"41740863184.1673104640159999999999999999999", b::Through(tiny, 0, b::Cut(31)), "41740863184.167310464016"},
        // the same cut of an exact value: its digits are right as they stand
        {"41740863184.1673104640159999999999999999999", b::Cut(31), "41740863184.1673104640159999999999999999999"},
        // no run of nines: the slack keeps the cut's last digit
        {"1.0881461340820391163957858667062", b::Through(tiny, 0, b::Cut(31)), "1.0881461340820391163957858667062"},
        // 97/3 * 360/128 of two quotients cut after 30 places
        {"90.937499999999999999999999999999", b::Bound::Below(-30 + 1e-11), "90.9375"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(b::Shown(c.r, c.u), c.shown);
    }
}

// A quotient by an inexact divisor: the bound covers the quotient by the divisor at the low edge
// of its bound, where a/b moves most.
TEST_F(BoundRules, QuotientCoversTheDivisorAtTheLowEdgeOfItsBound) {
    const struct {
        const char* a;
        const char* b;
        double ub;  // the divisor's bound
        const char* q;
    } cases[] = {
        {"1", "1", 0.4, "1"},
        {"3", "2", 0.5, "1.5"},
        {"10", "4", 0.1, "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b);
        const b::Bound u = b::Quotient(c.a, {}, c.b, b::Bound::Below(std::log10(c.ub)), c.q, 30);
        const double a = std::stod(c.a), d = std::stod(c.b), q = std::stod(c.q);
        const double farthest = a / (d - c.ub) - q;  // above q / (d + ub) - q in size
        EXPECT_GT(std::pow(10.0, u.log10), farthest);
    }
}

// A product moves by both factors' bounds at once: its bound covers the farthest corner, also
// where each factor is known to one digit only, and its shown text keeps no digit more than that.
TEST_F(BoundRules, ProductCoversBothFactorsAtTheEdgesOfTheirBounds) {
    const struct {
        const char* a;
        double ua;  // 0: exact
        const char* b;
        double ub;
        const char* p;
        const char* shown;
    } cases[] = {
        {"3", 0.5, "7", 0.5, "21", "2E+1"},             // each known to one digit
        {"0.3", 0.05, "0.7", 0.05, "0.21", "0.2"},       // the same below 1
        {"12.5", 0.001, "4", 0, "50", "50"},             // an exact factor moves nothing
        {"-2.5", 0.0001, "1.5", 0.0001, "-3.75", "-3.75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "*" + c.b);
        const auto of = [](double x) { return x > 0 ? b::Bound::Below(std::log10(x)) : b::Bound{}; };
        const b::Bound u = b::Product(c.a, of(c.ua), c.b, of(c.ub));
        const double a = std::fabs(std::stod(c.a)), d = std::fabs(std::stod(c.b));
        const double farthest = (a + c.ua) * (d + c.ub) - a * d;
        EXPECT_GT(std::pow(10.0, u.log10), farthest);
        EXPECT_EQ(b::Shown(c.p, u), c.shown);
    }
}

struct CircularCase {
    const char* member;
    numcore::fnDegreezType unit;
    const char* x;
    const char* value;  // the function of x in that unit
    bool whole;         // its 15 digits are shown as they stand
};

// A circular function or its inverse of the exact modes, from its decimal computation: its 15
// digits, rounded, are shown as they stand and are all right (a worst-case slope bound of the
// doubles took them from the first four).
TEST_F(BoundRules, CircularOfTheExactModes) {
    using numcore::fvDegreez;
    using numcore::fvRadians;
    const CircularCase cases[] = {
        {"ArcCosinusIn", fvRadians, "0.8", "0.643501108793284386802809228717322638041510591115312382865606", true},
        {"ArcSecantIn", fvRadians, "1.106", "0.441389067200903399309330542145008100905025269487882962671904", true},
        {"ArcCosinusIn", fvDegreez, "0.998", "3.62430749400794837502199099287676594443477847611193498129953", true},
        {"CosinusIn", fvDegreez, "114.7", "-0.417867073801076757129212204250593169777631066813544040736187", true},
        {"CosinusIn", fvRadians, "190", "0.0663068583517112667804879285213562516908744521281427829244046", true},
        // The tangent from the angle's text, its quarter turns off exactly: its 15 digits hold
        // (the doubles landed 1.03 units off).
        {"TangensIn", fvRadians, "23.2", "2.64113614142822033245050936644205910647993070711874602866331", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.x);
        auto e = Exact();
        e->PiValue("3.14159265358979323846264338327950288419716939937510");
        using Member = std::string (numcore::NumCore::*)(std::string, numcore::fnDegreezType);
        const Member m = std::string_view(c.member) == "ArcCosinusIn" ? &numcore::NumCore::ArcCosinusIn
                         : std::string_view(c.member) == "ArcSecantIn" ? &numcore::NumCore::ArcSecantIn
                         : std::string_view(c.member) == "CosinusIn"   ? &numcore::NumCore::CosinusIn
                                                                       : &numcore::NumCore::TangensIn;
        const mb::Run run = [&](const mb::Args& a) { return ((*e).*m)(a[0], c.unit); };
        const std::string r = run({c.x});
        const b::Bound u = mb::OfMember(*e, false, c.member, run, {c.x}, {}, r);
        EXPECT_TRUE(Covers(*e, r, u, c.value)) << r << " bound 1E" << u.log10;
        const std::string shown = b::Shown(r, u);
        EXPECT_EQ(shown == r, c.whole) << shown << " of " << r;
        EXPECT_TRUE(Within(*e, shown, c.value, LastPlace(shown))) << shown;
    }
}

// "=" pressed again and again: each quotient by 3.7 cut after 30 places and its operand's bound
// carried on. 6.235 / 3.7^k stays right, and keeps at least 29 of the 30 places.
TEST_F(BoundRules, ChainOfEquals) {
    auto e = Exact();
    const char* values[] = {
        "1.6851351351351351351351351351351351351351351351351351351351351",
        "0.45544192841490138787436084733382030679327976625273922571219868",
        "0.12309241308510848320928671549562710994412966655479438532762126",
        "0.033268219752732022488996409593412732417332342312106590629086828",
        "0.0089914107439816276997287593495710087614411735978666461159694131",
    };
    std::string q = "6.235";
    b::Bound u;
    for (const char* v : values) {
        const std::string value = v;
        const std::string next = e->DevideIn(q, "3.7", 30);
        u = b::Quotient(q, u, "3.7", {}, next, 30);
        q = next;
        const std::string shown = b::Shown(q, u);
        const long long places = LastPlace(shown);
        EXPECT_GE(places, 29) << shown;
        EXPECT_TRUE(Within(*e, shown, value, places)) << shown << " against " << value;
    }
}

enum class Op { Quotient, Root, QuickRoot, Logarithm };

struct EngineCutCase {
    const char* name;
    Op op;
    const char* a;
    const char* b;
    int places;        // the digit setting handed to the call
    bool exact;        // the engine's bound says none
    long long least;   // places the shown text must reach: those the cut leaves right
    const char* value;  // mpmath, 60 digits and more
};

// The engine hands back the bound of its quotients, roots and logarithms (LastBound): a unit of
// the last place it cut at, none where the operation ended. It covers the true error, and the
// text shown by it keeps every place cut: a bound dropped fails "exact", one loosened by a
// place fails "least".
TEST_F(BoundRules, EngineCuts) {
    const EngineCutCase cases[] = {
        {"1 / 3", Op::Quotient, "1", "3", 30, false, 30, "0.333333333333333333333333333333333333333333333333333333333333"},
        {"2 / 0.7", Op::Quotient, "2", "0.7", 30, false, 30,
         "2.857142857142857142857142857142857142857142857142857142857142857"},
        {"1 / 8 ends", Op::Quotient, "1", "8", 30, true, 3, "0.125"},
        {"22 / 7 whole", Op::Quotient, "22", "7", 0, false, 0, "3.142857142857142857142857142857142857142857"},
        {"21 / 7 whole, ends", Op::Quotient, "21", "7", 0, true, 0, "3"},
        {"square root of 2", Op::Root, "2", "2", 30, false, 31,
         "1.414213562373095048801688724209698078569671875376948073176679737990732"},
        {"cube root of 10", Op::Root, "10", "3", 30, false, 31,
         "2.154434690031883721759293566519350495259344942192108582489235506346411"},
        {"sixth root of 15625", Op::Root, "15625", "6", 30, true, 0, "5"},
        {"root of degree 2.5 of 2", Op::Root, "2", "2.5", 10, false, 11,
         "1.319507910772894259374001971229640133033469013193418681505807795980536"},
        {"square root of 0.5, long-hand", Op::QuickRoot, "0.5", "2", 30, false, 30,
         "0.7071067811865475244008443621048490392848359376884740365883398689953662"},
        {"log 2 to the base 10", Op::Logarithm, "2", "10", 30, false, 30,
         "0.3010299956639811952137388947244930267681898814621085413104274611271082"},
        {"log 0.3 to the base 2", Op::Logarithm, "0.3", "2", 30, false, 30,
         "-1.736965594166206166416580485541573667105016985332099551599003741274837"},
        {"ln 7, e to 50 places", Op::Logarithm, "7", "2.71828182845904523536028747135266249775724709369995", 30, false,
         30, "1.945910149055313305105352743443179729637084729581868042798481890985007"},
        {"log 1000 to the base 10", Op::Logarithm, "1000", "10", 30, false, 0, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Exact();
        e->IsQuickRadical(c.op == Op::QuickRoot);
        std::string r;
        switch (c.op) {
            case Op::Quotient: r = e->DevideIn(c.a, c.b, c.places); break;
            case Op::Root:
            case Op::QuickRoot: r = e->RadicalIn(c.a, c.b, c.places); break;
            case Op::Logarithm: r = e->LogarifmIn(c.a, c.b, c.places); break;
        }
        ASSERT_EQ(e->LastStatus(), numcore::OperationStatus::Ok);
        const b::Bound u = e->LastBound();
        EXPECT_EQ(u.exact, c.exact) << r;
        EXPECT_TRUE(Covers(*e, r, u, c.value)) << r << " bound 1E" << u.log10;
        const std::string shown = b::Shown(r, u);
        EXPECT_TRUE(righttest::RightDigits(*e, shown, c.value, c.least)) << shown;
        EXPECT_GE(LastPlace(shown), c.least) << shown;
    }
}

struct BinCutCase {
    const char* name;
    Op op;
    const char* a;
    const char* b;
    bool exact;
    const char* value;
};

// The base-256 engine's bound of what it wrote (LastBound): its cuts, its operands' conversion
// and its rounding to certain places. The text it wrote is its shown text: a bound loosened by
// a place takes a digit off, one dropped fails "exact".
TEST_F(BoundRules, Base256EngineCuts) {
    const BinCutCase cases[] = {
        {"1 / 3", Op::Quotient, "1", "3", false, "0.33333333333333333333333333333333333333333333333333333333333333333333333333333333333333333333333"},
        {"1 / 0.1", Op::Quotient, "1", "0.1", false, "10"},
        {"1 / 8", Op::Quotient, "1", "8", true, "0.125"},
        {"square root of 2", Op::Root, "2", "2", false,
         "1.4142135623730950488016887242096980785696718753769480731766797379907324784621070388503875343276"},
        {"log 2 to the base 10", Op::Logarithm, "2", "10", false,
         "0.30102999566398119521373889472449302676818988146210854131042746112710818927442450948692725211819"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Exact();
        numcore::NumCoreBin bin;
        bin.DevExact(30);
        bin.RadExact(30);
        bin.LogExact(30);
        bin.MaxDevConv(numcore::NumCoreBin::MaxDevConvFor(30));
        bin.FirstNum(c.a);
        bin.SecondNum(c.b);
        std::string r;
        switch (c.op) {
            case Op::Quotient: r = bin.DevideIn(30); break;
            case Op::Root:
            case Op::QuickRoot: r = bin.RadicalIn(30); break;
            case Op::Logarithm: r = bin.LogarifmIn(30); break;
        }
        ASSERT_FALSE(bin.LastFailed());
        const b::Bound u = bin.LastBound();
        EXPECT_EQ(u.exact, c.exact) << r;
        EXPECT_TRUE(Covers(*e, r, u, c.value)) << r << " bound 1E" << u.log10;
        EXPECT_EQ(b::Shown(r, u), r) << "bound 1E" << u.log10;
        EXPECT_TRUE(Within(*e, r, c.value, LastPlace(r))) << r;
    }
}

struct MemberPlacesCase {
    const char* name;
    bool cutProducts;  // long products cut after 30 places
    std::function<std::string(numcore::NumCore&)> member;
    const char* value;  // mpmath, fractions
};

// Engine members whose own cuts (a small quotient, a sum of cut squares) cost places take guard
// places: shown by their bound they keep 29 of the 30 the settings ask, all right.
TEST_F(BoundRules, MembersKeepTheirPlaces) {
    const MemberPlacesCase cases[] = {
        {"Fisher of -0.92", false, [](numcore::NumCore& e) { return e.Fiser("-0.92"); },
         "-1.58902691517397280982347080064852770443699548045175760704837"},
        {"squared deviations of six, squares cut", true,
         [](numcore::NumCore& e) {
             commonkit::StringList list;
             for (const char* x : {"-51", "60", "-4.61", "22", "-0.5", "-75.89"}) list.Add(x);
             return e.SummQuadroMiddle(list);
         },
         "12049.1275333333333333333333333333333333333333333333333333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Exact();
        e->NumberType(numcore::Extrem10);
        e->ExpValue("2.71828182845904523536028747135266249775724709369995");
        e->DelMoreExist(c.cutProducts);
        e->DelMoreMuch(30);
        e->DelMoreStep(30);
        const mb::Run run = [&](const mb::Args&) { return c.member(*e); };
        const b::Bounded shown = mb::ShownExact(*e, run, run({}));
        EXPECT_TRUE(righttest::RightDigits(*e, shown.text, c.value, 29)) << "shown: " << shown.text;
    }
}

}  // namespace
