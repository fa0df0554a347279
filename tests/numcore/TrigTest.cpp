#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>

#include "EngineTestSupport.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

using TrigTest = EngineTest;

constexpr const char* kPi15 = "3.14159265358979";
constexpr const char* kPi20 = "3.14159265358979323846";
constexpr double kPi = std::numbers::pi;

struct Reference {
    std::string function;
    std::string angle;
    fnDegreezType unit;
    std::string value;
};

struct References {
    std::string pi;
    std::vector<Reference> cases;
};

References LoadReferences() {
    References r;
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/trig_cases.txt");
    std::getline(in, r.pi);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Reference c;
        int unit = 0;
        fields >> c.function >> c.angle >> unit >> c.value;
        c.unit = static_cast<fnDegreezType>(unit);
        r.cases.push_back(c);
    }
    return r;
}

// |a - b| of two number texts, exactly, read back as a double (the differences here are far
// inside the double's range).
double Distance(NumCore& e, const std::string& a, const std::string& b) {
    return std::fabs(platform::Val(e.MinusIn(a, b)));
}

// The engine's text of a double: 15 significant digits, written out.
std::string AsDoubleText(double v) { return ToExtNum(platform::FormatGeneral(v)); }

// The first left-out term of the series bounds its error once the terms decrease.
double TailBound(const std::string& function, double x, int terms) {
    const int k = function == "sin" ? 2 * terms + 1 : 2 * terms;
    double t = 1;
    for (int i = 1; i <= k; ++i) t *= std::fabs(x) / i;
    return t;
}

TEST_F(TrigTest, DoublePathFormatsTheDoubleFunctions) {
    auto e = MakeEngine();
    e->PiValue(kPi20);
    struct Case {
        std::string (NumCore::*f)(std::string, fnDegreezType);
        const char* num;
        fnDegreezType unit;
        const char* expected;
    } cases[] = {
        {&NumCore::SinusIn, "30", fvDegreez, "0.5"},
        {&NumCore::SinusIn, "1", fvRadians, "0.841470984807897"},
        {&NumCore::CosinusIn, "60", fvDegreez, "0.5"},
        {&NumCore::CosinusIn, "0", fvRadians, "1"},
        {&NumCore::TangensIn, "45", fvDegreez, "1"},
        {&NumCore::CotangensIn, "45", fvDegreez, "1"},
        {&NumCore::SecantIn, "60", fvDegreez, "2"},
        {&NumCore::CosecantIn, "30", fvDegreez, "2"},
        {&NumCore::SinusIn, "0,5", fvRadians, "0.479425538604203"},
        {&NumCore::SinusIn, "1E-5", fvRadians, "0.00000999999999983333"},
        {&NumCore::SinusIn, "30", fvAbsolute, ""},
        {&NumCore::TangensIn, "1", static_cast<fnDegreezType>(7), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(((*e).*c.f)(c.num, c.unit), c.expected) << c.num;
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok) << c.num;
    }
    // The angle is used as it stands on this path: no reduction, no series.
    EXPECT_EQ(e->SinusIn("1000", fvRadians), platform::FormatGeneral(std::sin(1000.0)));

    EXPECT_NEAR(e->Sinus(30, fvDegreez), 0.5, 1e-15);
    EXPECT_DOUBLE_EQ(e->Cosinus(2, fvRadians), std::cos(2.0));
    EXPECT_DOUBLE_EQ(e->Tangens(2, fvRadians), std::tan(2.0));
    EXPECT_DOUBLE_EQ(e->Cotangens(2, fvRadians), 1 / std::tan(2.0));
    EXPECT_DOUBLE_EQ(e->Secant(2, fvRadians), 1 / std::cos(2.0));
    EXPECT_DOUBLE_EQ(e->Cosecant(2, fvRadians), 1 / std::sin(2.0));
    EXPECT_EQ(e->Sinus(1, fvAbsolute), 0);
    EXPECT_EQ(e->Cosecant(1, fvAbsolute), 0);
}

TEST_F(TrigTest, ResultsThatAreNoNumberMarkTheStatus) {
    auto e = MakeEngine();
    e->PiValue(kPi15);
    EXPECT_EQ(e->CosecantIn("0", fvRadians), "INF");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->CotangensIn("0", fvRadians), "INF");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->SinusIn("1", fvRadians), "0.841470984807897");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
}

TEST_F(TrigTest, NoTraceLineOfTheirOwn) {
    auto e = MakeEngine();
    e->PiValue(kPi15);
    e->WriteRunHistory(true);
    const auto before = TraceEntries().size();
    e->SinusIn("1", fvRadians);
    e->ArcTangensIn("1", fvDegreez);
    e->TangensIn("1", fvRadians);
    EXPECT_EQ(TraceEntries().size(), before);
    EXPECT_TRUE(messages_.Messages().empty());
}

// Whole multiples of 90 degrees have the exact values 0, 1 and -1, and none where the function
// has no value (tan 90, cot 180): pi cut to digits would leave sin 180 at 1.2E-16 and tan 90 at
// 1.6E16. Radians and other angles keep their computed values.
TEST_F(TrigTest, QuarterTurnsInDegreesAreExact) {
    using Text = std::string (NumCore::*)(std::string, fnDegreezType);
    using Double = double (NumCore::*)(double, fnDegreezType);
    const double none = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        Text text;
        Double value;
        double at[4];  // at 0, 90, 180 and 270 degrees
    } functions[] = {
        {"sin", &NumCore::SinusIn, &NumCore::Sinus, {0, 1, 0, -1}},
        {"cos", &NumCore::CosinusIn, &NumCore::Cosinus, {1, 0, -1, 0}},
        {"tan", &NumCore::TangensIn, &NumCore::Tangens, {0, none, 0, none}},
        {"cot", &NumCore::CotangensIn, &NumCore::Cotangens, {none, 0, none, 0}},
        {"sec", &NumCore::SecantIn, &NumCore::Secant, {1, none, -1, none}},
        {"cosec", &NumCore::CosecantIn, &NumCore::Cosecant, {none, 1, none, -1}},
    };
    const struct {
        const char* text;
        int turn;
    } angles[] = {{"0", 0}, {"90", 1}, {"180", 2}, {"270", 3}, {"360", 0}, {"-90", 3}, {"-180", 2},
                  {"450.000", 1}, {"-630", 1}, {"3600000000000000000090", 1}};
    for (const bool series : {false, true}) {
        auto e = MakeEngine();
        e->PiValue(kPi15);
        e->DevExact(30);
        e->UsingTrigonometryExact(series);
        e->TrigonometryExact(20);
        for (const auto& f : functions)
            for (const auto& a : angles) {
                SCOPED_TRACE(std::string(f.name) + "(" + a.text + ")" + (series ? " series" : ""));
                const double want = f.at[a.turn];
                const std::string got = (e.get()->*f.text)(a.text, fvDegreez);
                if (std::isnan(want)) {
                    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
                    EXPECT_EQ(e->LastErrorNumber(), platform::errInvalidArgument);
                } else {
                    EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
                    EXPECT_EQ(got, want == 0 ? "0" : want == 1 ? "1" : "-1");
                }
                // The double forms, where the double holds the angle exactly.
                if (std::string(a.text).size() < 16) {
                    const double v = (e.get()->*f.value)(platform::Val(a.text), fvDegreez);
                    if (std::isnan(want)) EXPECT_TRUE(std::isnan(v)) << v;
                    else EXPECT_EQ(v, want);
                }
            }
        // Not a whole multiple: computed as before.
        EXPECT_NE(e->SinusIn("180.5", fvDegreez), "0");
        EXPECT_NE(e->SinusIn("3.14159265358979", fvRadians), "0");
    }
}

// One term: the sine is the angle, the cosine 1, shown to 15 significant digits.
// RULED: no term counts as one: a series of none left every value 0, known to nothing.
TEST_F(TrigTest, SeriesWithOneOrNoTerm) {
    auto e = MakeEngine();
    e->PiValue(kPi15);
    e->DevExact(10);
    e->UsingTrigonometryExact(true);
    for (const int terms : {1, 0}) {
        e->TrigonometryExact(terms);
        EXPECT_EQ(e->SinusIn("0.5", fvRadians), "0.5");
        // 30 degrees through pi as set: 0.523598775598298333... to 15 digits.
        EXPECT_EQ(e->SinusIn("30", fvDegreez), "0.523598775598298");
        EXPECT_EQ(e->CosinusIn("0.5", fvRadians), "1");
    }
    e->TrigonometryExact(1);
    EXPECT_DOUBLE_EQ(e->Sinus(0.5, fvRadians), 0.5);
    EXPECT_DOUBLE_EQ(e->Cosinus(0.5, fvRadians), 1.0);
    e->TrigonometryExact(0);
    EXPECT_EQ(e->Sinus(0.5, fvRadians), 0);
    EXPECT_EQ(e->Cosinus(0.5, fvRadians), 0);

    // An unknown unit leaves the angle at zero and the series runs over it.
    e->TrigonometryExact(5);
    EXPECT_EQ(e->SinusIn("0.5", fvAbsolute), "");
    EXPECT_EQ(e->CosinusIn("0.5", fvAbsolute), "1");
    EXPECT_EQ(e->Sinus(0.5, fvAbsolute), 0);
    EXPECT_EQ(e->Cosinus(0.5, fvAbsolute), 1);
}

// The double forms under the series option: a degree angle of many turns loses them before pi
// converts it, so the value is that of the angle within a turn (python3 mpmath, 30 digits).
TEST_F(TrigTest, SeriesInDoublesOfADegreeAnglePastATurn) {
    auto e = MakeEngine();
    e->PiValue("3.14159265358979323846264338328");
    e->UsingTrigonometryExact(true);
    e->TrigonometryExact(30);
    const struct {
        double degrees, sine, cosine;
    } cases[] = {
        {1000030, -0.766044443118978035202392651771, 0.642787609686539326322643408458},
        {725.5, 0.0958457525202239895885763969348, 0.995396198367178804822716519557},
        {-3610.25, -0.177943545473841764394077011636, 0.98404069764629085086869554415},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(e->Sinus(c.degrees, fvDegreez), c.sine, 4e-16);
        EXPECT_NEAR(e->Cosinus(c.degrees, fvDegreez), c.cosine, 4e-16);
    }
}

// Enough terms: the series meets the reference to the fraction digits of the division, for
// small angles, degrees and angles of many turns alike.
TEST_F(TrigTest, SeriesAgreesWithTheReferenceToDevExact) {
    const References refs = LoadReferences();
    ASSERT_EQ(refs.cases.size(), 16u) << "trig_cases.txt is missing or lost cases";
    auto e = MakeEngine();
    e->PiValue(refs.pi);
    e->DevExact(60);
    e->UsingTrigonometryExact(true);
    e->TrigonometryExact(45);  // pi^91 / 91! is far below 1e-60
    for (const auto& c : refs.cases) {
        const std::string got = c.function == "sin" ? e->SinusIn(c.angle, c.unit) : e->CosinusIn(c.angle, c.unit);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        EXPECT_LE(Distance(*e, got, c.value), 2e-60) << c.function << "(" << c.angle << ") = " << got;
        // The result carries the digits of the division (or of the angle, where pi gave it
        // more), not the thousands that exact powers of the angle would bring.
        if (c.angle == "1" || c.angle == "2.5") EXPECT_LE(got.size(), 60u + 3u) << got;
        EXPECT_LE(got.size(), 180u + 3u) << got;
    }
}

// Few terms: the error is that of the left-out terms, for the angle reduced to -pi..pi.
TEST_F(TrigTest, SeriesErrorIsThatOfItsTermCount) {
    const References refs = LoadReferences();
    auto e = MakeEngine();
    e->PiValue(refs.pi);
    e->DevExact(40);
    e->UsingTrigonometryExact(true);
    for (int terms : {4, 8, 12}) {
        e->TrigonometryExact(terms);
        for (const auto& c : refs.cases) {
            double x = c.unit == fvRadians ? std::stod(c.angle) : std::stod(c.angle) * kPi / 180;
            x = std::remainder(x, 2 * kPi);
            const std::string got =
                c.function == "sin" ? e->SinusIn(c.angle, c.unit) : e->CosinusIn(c.angle, c.unit);
            const double bound = TailBound(c.function, x, terms) * 1.0001 + 1e-39;
            EXPECT_LE(Distance(*e, got, c.value), bound)
                << c.function << "(" << c.angle << ") with " << terms << " terms = " << got;
        }
    }
    // 1000 radians is 159 turns and 0.97 rad: eight terms give it to better than 1e-14.
    e->TrigonometryExact(8);
    EXPECT_LE(Distance(*e, e->SinusIn("1000", fvRadians), "0.826879540532002560255887429109"), 1e-14);
}

TEST_F(TrigTest, DoubleSeriesReducesTheAngleToo) {
    auto e = MakeEngine();
    e->PiValue("3.14159265358979323846");
    e->UsingTrigonometryExact(true);
    e->TrigonometryExact(30);
    EXPECT_NEAR(e->Sinus(1000, fvRadians), std::sin(1000.0), 1e-12);
    EXPECT_NEAR(e->Sinus(1, fvRadians), std::sin(1.0), 1e-15);
    EXPECT_NEAR(e->Sinus(390, fvDegreez), 0.5, 1e-14);
    // The cosine goes through its 15-digit text.
    EXPECT_EQ(e->Cosinus(1, fvRadians), platform::Val(platform::FormatGeneral(std::cos(1.0))));
    // Many terms are harmless: they vanish instead of overflowing a factorial.
    e->TrigonometryExact(100000);
    EXPECT_NEAR(e->Sinus(2, fvRadians), std::sin(2.0), 1e-15);
    EXPECT_NEAR(e->Tangens(1, fvRadians), std::tan(1.0), 1e-14);
    EXPECT_NEAR(e->Secant(1, fvRadians), 1 / std::cos(1.0), 1e-14);
}

// The quotients of the series carry their divisors' bounds: tan, cot, sec and cosec show every
// one of the 30 places right, rounded (python3 mpmath), and their bound holds the distance.
TEST_F(TrigTest, SeriesQuotientsCarryTheirDivisorsBounds) {
    const References refs = LoadReferences();
    auto e = MakeEngine();
    e->PiValue(refs.pi);
    e->DevExact(30);
    e->UsingTrigonometryExact(true);
    e->TrigonometryExact(30);
    const struct {
        const char* angle;
        const char* tan;
        const char* cot;
        const char* sec;
        const char* cosec;
    } cases[] = {
        {"1", "1.557407724654902230506974807458360173087", "0.6420926159343307030064199865942656202303",
         "1.85081571768092561791175324139865019347", "1.188395105778121216261599452374551003528"},
        {"2.5", "-0.7470222972386602793553526878252745579041", "-1.338648128304151360210887023990245130041",
         "-1.248215651468817830906433274074882991578", "1.670921545558679927946676870395998801351"},
        {"-1000", "-1.470324155702718445980208804903918569157", "-0.6801221323348698111328344221608896962166",
         "1.77816003859127141167980141268894107568", "-1.209365997079349905389328863249389609448"},
    };
    for (const auto& c : cases) {
        const std::pair<std::string (NumCore::*)(std::string, fnDegreezType), const char*> values[] = {
            {&NumCore::TangensIn, c.tan}, {&NumCore::CotangensIn, c.cot},
            {&NumCore::SecantIn, c.sec}, {&NumCore::CosecantIn, c.cosec}};
        for (const auto& [f, want] : values) {
            const std::string got = ((*e).*f)(c.angle, fvRadians);
            SCOPED_TRACE(std::string(c.angle) + ": " + got);
            const double off = Distance(*e, got, want);
            EXPECT_LE(off, 0.5e-30 * (1 + 1e-9));
            ASSERT_FALSE(e->LastBound().exact);
            EXPECT_LT(off, std::pow(10.0, e->LastBound().log10));
            EXPECT_LE(e->LastBound().log10, -29.9);
        }
    }
    // The sine of 0 is zero: the cosecant of 0 is a division by zero.
    EXPECT_EQ(e->CosecantIn("0", fvRadians), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errDivisionByZero);
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

// A bad angle fails in the first step that reads it: one report, no run of reports per term.
TEST_F(TrigTest, SeriesOverABadAngleReportsOnce) {
    auto e = MakeEngine();
    e->PiValue(kPi15);
    e->DevExact(10);
    e->UsingTrigonometryExact(true);
    e->TrigonometryExact(10);
    for (auto f : {&NumCore::SinusIn, &NumCore::CosinusIn, &NumCore::TangensIn, &NumCore::SecantIn}) {
        for (fnDegreezType unit : {fvRadians, fvDegreez}) {
            messages_.Clear();
            EXPECT_EQ(((*e).*f)("1x5", unit), "");
            EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
            EXPECT_EQ(messages_.Messages().size(), 1u);
        }
    }
}

TEST_F(TrigTest, SeriesStopsWhenCancelled) {
    auto e = MakeEngine();
    e->PiValue(kPi15);
    e->DevExact(30);
    e->UsingTrigonometryExact(true);
    e->TrigonometryExact(30);
    e->Active("STOP");
    EXPECT_EQ(e->SinusIn("1", fvRadians), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Cancelled);
}

TEST_F(TrigTest, InverseFunctions) {
    auto e = MakeEngine();
    e->PiValue(kPi20);
    EXPECT_NEAR(e->ArcSinus(1, fvDegreez), 90, 1e-12);
    EXPECT_NEAR(e->ArcSinus(-1, fvRadians), -kPi / 2, 1e-15);
    EXPECT_NEAR(e->ArcSinus(0.5, fvRadians), std::asin(0.5), 1e-15);
    EXPECT_NEAR(e->ArcCosinus(1, fvRadians), 0, 1e-15);
    EXPECT_NEAR(e->ArcCosinus(-1, fvRadians), kPi, 1e-15);
    EXPECT_NEAR(e->ArcCosinus(0.5, fvDegreez), 60, 1e-12);
    EXPECT_NEAR(e->ArcTangens(1, fvDegreez), 45, 1e-12);
    EXPECT_NEAR(e->ArcCotangens(1, fvDegreez), 45, 1e-12);
    EXPECT_NEAR(e->ArcCotangens(0, fvRadians), kPi / 2, 1e-15);
    EXPECT_NEAR(e->ArcSecant(1, fvRadians), 0, 1e-15);
    EXPECT_NEAR(e->ArcSecant(-1, fvRadians), kPi, 1e-15);
    EXPECT_NEAR(e->ArcSecant(2, fvDegreez), 60, 1e-12);
    EXPECT_NEAR(e->ArcCosecant(2, fvDegreez), 30, 1e-12);
    EXPECT_TRUE(std::isnan(e->ArcCosecant(0.5, fvRadians)));
    EXPECT_EQ(e->ArcSinus(1, fvAbsolute), 0);

    EXPECT_EQ(e->ArcSinusIn("1", fvDegreez), "90");
    EXPECT_EQ(e->ArcTangensIn("1", fvDegreez), "45");
    EXPECT_EQ(e->ArcCosinusIn("0,5", fvDegreez), "60");
    EXPECT_EQ(e->ArcCotangensIn("1", fvDegreez), "45");
    // The small angle of a large cotangent keeps its digits; below zero it lies past pi/2.
    EXPECT_EQ(e->ArcCotangensIn("32.451", fvDegreez), "1.76505049720579");
    EXPECT_EQ(e->ArcCotangensIn("100000", fvRadians), "0.00000999999999966667");
    EXPECT_EQ(e->ArcCotangensIn("-19.88", fvRadians), "3.09133320418904");
    EXPECT_EQ(e->ArcSecantIn("2", fvDegreez), "60");
    EXPECT_EQ(e->ArcCosecantIn("2", fvDegreez), "30");
    EXPECT_EQ(e->ArcSinusIn("0.5", fvAbsolute), "");
    EXPECT_EQ(e->ArcCosecantIn("0.5", fvRadians), "NAN");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
}

// No angle has a sine or cosine beyond -1..1: that is no number, not a quarter turn.
TEST_F(TrigTest, ArcSineAndArcCosineOutsideTheirDomain) {
    auto e = MakeEngine();
    e->PiValue(kPi15);
    for (double x : {2.0, -2.0, 1.0000001}) {
        EXPECT_TRUE(std::isnan(e->ArcSinus(x, fvRadians))) << x;
        EXPECT_TRUE(std::isnan(e->ArcCosinus(x, fvDegreez))) << x;
    }
    EXPECT_EQ(e->ArcSinusIn("2", fvRadians), "NAN");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errInvalidArgument);
    EXPECT_EQ(e->ArcCosinusIn("-1,5", fvRadians), "NAN");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
}

constexpr const char* kE40 = "2.7182818284590452353602874713526624977572";

using HyperFn = std::string (NumCore::*)(std::string);

struct HyperCase {
    HyperFn f;
    const char* name;
    const char* num;
    double value;
};

const HyperCase kHyperCases[] = {
    {&NumCore::HyperBSinusIn, "sinh", "1", std::sinh(1.0)},
    {&NumCore::HyperBSinusIn, "sinh", "-0.5", std::sinh(-0.5)},
    {&NumCore::HyperBCosinusIn, "cosh", "1,5", std::cosh(1.5)},
    {&NumCore::HyperBTangensIn, "tanh", "1", std::tanh(1.0)},
    {&NumCore::HyperBCotangensIn, "coth", "2", 1 / std::tanh(2.0)},
    {&NumCore::HyperBSecantIn, "sech", "1", 1 / std::cosh(1.0)},
    {&NumCore::HyperBCosecantIn, "csch", "1", 1 / std::sinh(1.0)},
    {&NumCore::ArcHyperBSinusIn, "asinh", "1", std::asinh(1.0)},
    {&NumCore::ArcHyperBCosinusIn, "acosh", "2", std::acosh(2.0)},
    {&NumCore::ArcHyperBTangensIn, "atanh", "0.5", std::atanh(0.5)},
    {&NumCore::ArcHyperBCotangensIn, "acoth", "2", std::atanh(0.5)},
    {&NumCore::ArcHyperBSecantIn, "asech", "0.5", std::acosh(2.0)},
    {&NumCore::ArcHyperBCosecantIn, "acsch", "2", std::asinh(0.5)},
    {&NumCore::ArcHyperBCosecantIn, "acsch", "-2", -std::asinh(0.5)},
};

TEST_F(TrigTest, HyperbolicInDoubles) {
    auto e = MakeEngine();
    e->NumberType(Normal);
    EXPECT_EQ(e->HyperBSinusIn("0"), "0");
    EXPECT_EQ(e->HyperBCosinusIn("0"), "1");
    EXPECT_EQ(e->HyperBSecantIn("1"), "0.648054273663885");
    EXPECT_EQ(e->HyperBCosecantIn("1"), "0.850918128239322");
    for (const auto& c : kHyperCases) {
        const std::string got = ((*e).*c.f)(c.num);
        EXPECT_EQ(got, AsDoubleText(c.value)) << c.name << "(" << c.num << ")";
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
    }
    EXPECT_EQ(e->ArcHyperBCosinusIn("0.5"), "NAN");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->HyperBCotangensIn("0"), "INF");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
}

// Near 0 the forms in e^x cancel and past 709 they overflow: the doubles stay right to their
// 15 digits there (the values by mpmath).
TEST_F(TrigTest, HyperbolicInDoublesNearZeroAndFarOut) {
    const struct {
        HyperFn f;
        const char* name;
        const char* num;
        double value;
    } cases[] = {
        {&NumCore::HyperBSinusIn, "sinh", "1E-10", 1e-10},
        {&NumCore::HyperBSinusIn, "sinh", "0.00001", 1.0000000000166667e-5},
        {&NumCore::HyperBTangensIn, "tanh", "1E-10", 1e-10},
        {&NumCore::HyperBCosecantIn, "csch", "1E-10", 1e10},
        {&NumCore::HyperBCotangensIn, "coth", "1E-10", 1e10},
        {&NumCore::ArcHyperBTangensIn, "atanh", "1E-10", 1e-10},
        {&NumCore::ArcHyperBCotangensIn, "acoth", "1E10", 1e-10},
        {&NumCore::ArcHyperBCosecantIn, "acsch", "1E10", 1e-10},
        {&NumCore::HyperBTangensIn, "tanh", "1000", 1},
        {&NumCore::HyperBTangensIn, "tanh", "-1000", -1},
        {&NumCore::HyperBCotangensIn, "coth", "1000", 1},
        {&NumCore::HyperBSinusIn, "sinh", "710", 1.1169973830808555e308},
        {&NumCore::HyperBCosinusIn, "cosh", "-710", 1.1169973830808555e308},
    };
    auto e = MakeEngine();
    e->NumberType(Normal);
    for (const auto& c : cases) {
        const double got = platform::Val(((*e).*c.f)(c.num));
        EXPECT_NEAR(got, c.value, std::fabs(c.value) * 1e-14) << c.name << "(" << c.num << ")";
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok) << c.name << "(" << c.num << ")";
    }
}

// The exact path: e^x by StepIn over ExpValue, roots and natural logarithms of the engine.
TEST_F(TrigTest, HyperbolicExact) {
    auto e = MakeEngine();
    e->NumberType(Extrem10);
    e->ExpValue(kE40);
    e->DevExact(20);
    e->RadExact(20);
    e->LogrExact(14);
    e->WriteRunHistory(true);
    EXPECT_EQ(e->HyperBSinusIn("0"), "");
    EXPECT_EQ(e->HyperBCosinusIn("0"), "1");
    for (const auto& c : kHyperCases) {
        const std::string got = ((*e).*c.f)(c.num);
        EXPECT_EQ(e->LastStatus(), OperationStatus::Ok) << c.name << "(" << c.num << ")";
        EXPECT_NEAR(platform::Val(got), c.value, 1e-12) << c.name << "(" << c.num << ") = " << got;
    }
    for (const auto& line : TraceEntries()) EXPECT_EQ(line.find("Function: HyperB"), std::string::npos) << line;
    EXPECT_TRUE(messages_.Messages().empty());
}

// Outside the domain a step of the chain fails: that one failure is reported, and the
// result is empty instead of a number made from the steps after it.
TEST_F(TrigTest, HyperbolicExactDomainFailure) {
    auto e = MakeEngine();
    e->NumberType(Extrem10);
    e->ExpValue(kE40);
    e->DevExact(10);
    e->RadExact(10);
    e->LogrExact(8);
    EXPECT_EQ(e->ArcHyperBCosinusIn("0.5"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_TRUE(messages_.Messages().empty());  // the caller tells the user
    messages_.Clear();
    EXPECT_EQ(e->HyperBCotangensIn("0"), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errDivisionByZero);
    EXPECT_TRUE(messages_.Messages().empty());  // the caller tells the user
    EXPECT_FALSE(std::filesystem::exists(log_->ErrorsLogPath()));  // a user error is no fault
}

struct HyperReference {
    HyperFn f;
    const char* name;
    const char* num;
    const char* value;  // to 36 fraction digits
};

const HyperReference kHyperReferences[] = {
    {&NumCore::ArcHyperBSinusIn, "asinh", "0.5", "0.481211825059603447497758913424368423"},
    {&NumCore::ArcHyperBSinusIn, "asinh", "-3", "-1.818446459232066823483698963560708994"},
    {&NumCore::ArcHyperBCosinusIn, "acosh", "1.5", "0.962423650119206894995517826848736846"},
    {&NumCore::ArcHyperBCosinusIn, "acosh", "10", "2.993222846126380897912667713774182913"},
    {&NumCore::ArcHyperBTangensIn, "atanh", "0.5", "0.549306144334054845697622618461262852"},
    {&NumCore::ArcHyperBTangensIn, "atanh", "-0.25", "-0.255412811882995341602757048151830967"},
    {&NumCore::ArcHyperBTangensIn, "atanh", "0.9", "1.472219489583220230004513715943926769"},
    {&NumCore::ArcHyperBCotangensIn, "acoth", "2", "0.549306144334054845697622618461262852"},
    {&NumCore::ArcHyperBCotangensIn, "acoth", "-1.5", "-0.804718956217050187300379666613093820"},
    {&NumCore::ArcHyperBSecantIn, "asech", "0.5", "1.316957896924816708625046347307968444"},
    {&NumCore::ArcHyperBCosecantIn, "acsch", "-2", "-0.481211825059603447497758913424368423"},
    {&NumCore::HyperBSinusIn, "sinh", "0.5", "0.521095305493747361622425626411491559"},
    {&NumCore::HyperBSinusIn, "sinh", "-2", "-3.626860407847018767668213982801261705"},
    {&NumCore::HyperBCosinusIn, "cosh", "1", "1.543080634815243778477905620757061683"},
    {&NumCore::HyperBCosinusIn, "cosh", "3", "10.067661995777765841953936035115889837"},
    {&NumCore::HyperBTangensIn, "tanh", "0.5", "0.462117157260009758502318483643672549"},
    {&NumCore::HyperBTangensIn, "tanh", "-1.5", "-0.905148253644866438242303696456495597"},
    {&NumCore::HyperBCotangensIn, "coth", "2", "1.037314720727548095877809764767820712"},
    {&NumCore::HyperBSecantIn, "sech", "1", "0.648054273663885399574977353226150323"},
    {&NumCore::HyperBCosecantIn, "csch", "0.75", "1.216076435226950542354202989533365683"},
};

// e as the options carry it, rounded to 15 digits: the exact modes still give every digit
// they keep, not the 15 that e has.
TEST_F(TrigTest, HyperbolicExactToTheDigitsKept) {
    for (fnNumberType mode : {Extrem10, Extrem256}) {
        for (const char* base : {"2.71828182845905", "2,7182818284590452", kE40}) {
            auto e = MakeEngine();
            e->NumberType(mode);
            e->ExpValue(base);
            e->DevExact(30);
            e->RadExact(30);
            e->LogrExact(30);
            for (const auto& c : kHyperReferences) {
                const std::string got = ((*e).*c.f)(c.num);
                EXPECT_EQ(e->LastStatus(), OperationStatus::Ok) << c.name << "(" << c.num << ")";
                EXPECT_LE(Distance(*e, got, c.value), 1e-28)
                    << c.name << "(" << c.num << ") = " << got << " in mode " << mode << " with e " << base;
            }
            EXPECT_EQ(e->ExpValue(), base);
        }
    }
}

// A base that is no rounding of e stays the base of the logarithm and the power.
TEST_F(TrigTest, HyperbolicExactKeepsAnotherBase) {
    auto e = MakeEngine();
    e->ExpValue("3.0000");
    e->DevExact(20);
    e->RadExact(20);
    e->LogrExact(20);
    EXPECT_EQ(e->ArcHyperBTangensIn("0.5"), "0.5");  // log_3(3) / 2
    EXPECT_EQ(e->HyperBCosinusIn("1"), e->DevideIn(e->SummIn("3", e->DevideIn("1", "3", 20)), "2", 20));
    e->ExpValue("3");
    EXPECT_EQ(e->ArcHyperBTangensIn("0.5"), "0.5");
    e->ExpValue("2.7183");  // e to four digits, taken for e
    EXPECT_LE(Distance(*e, e->ArcHyperBTangensIn("0.5"), kHyperReferences[4].value), 1e-18);
}

// More digits kept than ExpValue carries: e is taken to as many as the steps need.
TEST_F(TrigTest, HyperbolicExactBeyondTheDigitsOfE) {
    auto e = MakeEngine();
    e->ExpValue(kE40);
    e->DevExact(200);
    e->LogrExact(200);
    const std::string got = e->ArcHyperBTangensIn("0.5");
    const std::string expected =
        "0.54930614433405484569762261846126285232374527891137472586734716681874714660930448343680787740686604439"
        "398501453297893287118400211296525991052640093538363870530158138459169068358968684942218047995187128";
    EXPECT_EQ(got.substr(0, expected.size()), expected);
}

TEST_F(TrigTest, SignAbsolute) {
    for (fnNumberType mode : {Normal, Extrem10}) {
        auto e = MakeEngine();
        e->NumberType(mode);
        EXPECT_EQ(e->SignAbsolute("-0.001"), -1);
        EXPECT_EQ(e->SignAbsolute("0"), 0);
        EXPECT_EQ(e->SignAbsolute(""), 0);
        EXPECT_EQ(e->SignAbsolute("1,5"), 1);
        EXPECT_EQ(e->SignAbsolute("123456789012345678901234567890"), 1);
    }
}

}  // namespace
}  // namespace numcore::testing
