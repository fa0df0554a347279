// The bound rules on their own, each case against values worked out beside it (mpmath, 60
// digits): a result's bound covers its true error, and the text shown with it holds only right
// digits, and all those the rule asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineTestSupport.h"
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
        const b::Bound u = mb::OfMember(*e, false, numcore::fvRadians, "", run, c.args, bounds, r);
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

struct CircularCase {
    const char* member;
    numcore::fnDegreezType unit;
    const char* x;
    const char* value;  // the function of x in that unit
    bool whole;         // the double's 15 digits lie within one unit of it
};

// A circular function or its inverse in doubles, measured against long doubles: the 15 digits
// stay where the last lies within one unit of the value (a worst-case slope bound took it from
// the first four), and go where it does not (the tangent of 23.2 lands 1.03 units off).
TEST_F(BoundRules, CircularFromDoubles) {
    using numcore::fvDegreez;
    using numcore::fvRadians;
    const CircularCase cases[] = {
        {"ArcCosinusIn", fvRadians, "0.8", "0.643501108793284386802809228717322638041510591115312382865606", true},
        {"ArcSecantIn", fvRadians, "1.106", "0.441389067200903399309330542145008100905025269487882962671904", true},
        {"ArcCosinusIn", fvDegreez, "0.998", "3.62430749400794837502199099287676594443477847611193498129953", true},
        {"CosinusIn", fvDegreez, "114.7", "-0.417867073801076757129212204250593169777631066813544040736187", true},
        {"CosinusIn", fvRadians, "190", "0.0663068583517112667804879285213562516908744521281427829244046", true},
        {"TangensIn", fvRadians, "23.2", "2.64113614142822033245050936644205910647993070711874602866331", false},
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
        const b::Bound u = mb::OfMember(*e, true, c.unit, c.member, run, {c.x}, {}, r);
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

}  // namespace
