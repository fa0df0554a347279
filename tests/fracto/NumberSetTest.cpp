// The number-set window's work: files and typed lists, the aggregates in every mode, the view
// of a long result, the formula over each number and the powers of a number.
#include "FractoHome.h"

#include <algorithm>
#include <cstdint>

#include "components/fracto/calc/NumberSet.h"
#include "platform/Files.h"
#include "components/shared/NumberText.h"
#include "numcore/bound/Bound.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalMessages.h"

using namespace fracto;
using commonkit::StringList;
using fracto_test::FractoHome;

namespace {

std::vector<std::string> Items(const StringList& l) {
    std::vector<std::string> v;
    for (std::size_t i = 1; i <= l.Count(); ++i) v.push_back(l.Item(static_cast<long long>(i)));
    return v;
}

using Member = std::function<std::string(numcore::NumCore&, const StringList&, bool exact)>;

// The engine member each aggregate stands for, called directly.
const Member kMembers[kAggregates] = {
    [](auto& e, auto& s, bool x) {
        (x ? e.iSumm : e.iSummAll) = true;
        std::string r = e.SummAll(s);
        e.iSumm = e.iSummAll = false;
        return r;
    },
    [](auto& e, auto& s, bool) { return e.MidIn(s); },
    [](auto& e, auto& s, bool x) { return s.Item(x ? e.MinNumIn(s) : e.MinNum(s)); },
    [](auto& e, auto& s, bool x) { return s.Item(x ? e.MaxNumIn(s) : e.MaxNum(s)); },
    [](auto& e, auto& s, bool x) { return x ? e.GeoMIDIn(s) : e.GeoMid(s); },
    [](auto& e, auto& s, bool x) { return x ? e.MultinomIn(s) : e.Multinom(s); },
    [](auto& e, auto& s, bool x) { return x ? e.CalcNOCIn(s) : e.CalcNOC(s); },
    [](auto& e, auto& s, bool x) { return x ? e.CalcNODIn(s) : e.CalcNOD(s); },
    [](auto& e, auto& s, bool) { return e.MuchAll(s); },
    [](auto& e, auto& s, bool) { return e.MiddleOutToMid(s); },
    [](auto& e, auto& s, bool) { return e.SummQuadroMiddle(s); },
    [](auto& e, auto& s, bool) { return e.Median(s); },
    // RULED: the harmonic mean is n / sum(1/x), not the engine's mean of the reciprocals;
    // python3: 4 / (1/12 + 1/18 + 1/6 + 1/24) = 288/25 = 11.52.
    [](auto&, auto&, bool) { return std::string("11.52"); },
};

}  // namespace

TEST_F(FractoHome, AggregatesOfTheFixtureFilesInEveryModeAreTheEnginesOwn) {
    SetPro("DevCount", "30");
    SetPro("RadCount", "30");
    SetPro("LogCount", "30");
    numcore::NumCore engine(settings), reference(settings);
    for (const char* name : {"set.txt", "set.num"}) {
        StringList set;
        ASSERT_EQ(ReadNumberSet(std::filesystem::path(TALLIX_TEST_FIXTURES) / name, set).kind, SetRead::Read);
        ASSERT_EQ(Items(set), (std::vector<std::string>{"12", "18", "6", "24"})) << name;
        for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
            engine.NumberType(mode);
            reference.NumberType(mode);
            for (int i = 0; i < kAggregates; ++i) {
                const Aggregate got = CalcOperation(engine, i, set);
                std::string expected = kMembers[i](reference, set, mode != numcore::Normal);
                if (mode == numcore::Normal) {
                    components::ToPoint(expected);
                    // RULED: an ordinary result of more than 15 whole digits takes the exponent
                    // form, as on the formula line (the multinomial showed
                    // 6073774983176220000000000000000, zeros its double does not hold).
                    expected = numcore::bound::DisplayForm(components::ToExtNum(expected));
                }
                EXPECT_EQ(got.kind, Aggregate::Done) << name << " mode " << mode << " index " << i;
                // RULED: the exact modes show the member's text rounded to the digits its bound
                // leaves right, as the formula line does, and at least 28 places of a long one.
                if (mode != numcore::Normal && got.text != expected) {
                    const auto places = static_cast<std::size_t>(numcore::bound::FractionDigits(got.text));
                    EXPECT_GE(places, 28u) << got.text;
                    expected = numcore::bound::RoundedAt(expected, static_cast<std::int64_t>(places));
                }
                EXPECT_EQ(got.text, expected) << name << " mode " << mode << " index " << i;
                EXPECT_FALSE(got.text.empty()) << name << " mode " << mode << " index " << i;
            }
        }
    }
    // A few values that do not depend on how the engine words them.
    StringList set;
    ReadNumberSet(std::filesystem::path(TALLIX_TEST_FIXTURES) / "set.txt", set);
    engine.NumberType(numcore::Extrem10);
    EXPECT_EQ(CalcOperation(engine, 0, set).text, "60");
    EXPECT_EQ(CalcOperation(engine, 2, set).text, "6");
    EXPECT_EQ(CalcOperation(engine, 3, set).text, "24");
    EXPECT_EQ(CalcOperation(engine, 7, set).text, "6");
    EXPECT_EQ(CalcOperation(engine, 8, set).text, "31104");
    engine.NumberType(numcore::Normal);
    EXPECT_EQ(CalcOperation(engine, 0, set).text, "60");
}

// The mean deviation and the sum of squared deviations of 3, 10, 7 in the exact modes: 22/9 and
// 74/3 (python fractions), every digit shown right and at least 28 places, where the engine's own
// texts end in wrong digits.
TEST_F(FractoHome, ExactAggregatesShowOnlyRightDigits) {
    SetPro("DevCount", "30");
    SetPro("RadCount", "30");
    SetPro("LogCount", "30");
    numcore::NumCore engine(settings);
    StringList set;
    for (const char* v : {"3", "10", "7"}) set.Add(v);
    const struct {
        int index;
        const char* truth;  // the value's first 40 places
    } cases[] = {{9, "2.4444444444444444444444444444444444444444"}, {10, "24.6666666666666666666666666666666666666667"}};
    for (auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        engine.NumberType(mode);
        for (const auto& c : cases) {
            const Aggregate got = CalcOperation(engine, c.index, set);
            ASSERT_EQ(got.kind, Aggregate::Done);
            const auto places = numcore::bound::FractionDigits(got.text);
            EXPECT_GE(places, 28) << got.text;
            // within one unit of the last place shown
            std::string d = engine.MinusIn(got.text, c.truth);
            if (!d.empty() && d[0] == '-') d.erase(0, 1);
            EXPECT_EQ(engine.CompareIt(d, "0." + std::string(static_cast<std::size_t>(places - 1), '0') + "1"),
                      numcore::MinToFirst)
                << got.text << " mode " << mode;
        }
    }
}

// 7 and -7: the sum, the mean and the median are 0; 5, 5: the deviations are 0.
TEST_F(FractoHome, AResultOfZeroIsTheNumberZero) {
    SetPro("DevCount", "30");
    numcore::NumCore engine(settings);
    StringList opposite, equal;
    for (const char* v : {"7", "-7"}) opposite.Add(v);
    for (const char* v : {"5", "5"}) equal.Add(v);
    const struct {
        const StringList& set;
        int index;
    } cases[] = {{opposite, 0}, {opposite, 1}, {opposite, 11}, {equal, 9}, {equal, 10}};
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        engine.NumberType(mode);
        for (const auto& c : cases) {
            const Aggregate got = CalcOperation(engine, c.index, c.set);
            EXPECT_EQ(got.kind, Aggregate::Done);
            EXPECT_EQ(got.text, "0") << "index " << c.index << " mode " << mode;
        }
    }
}

TEST_F(FractoHome, AnOrdinaryOverflowIsToldApartFromAResult) {
    numcore::NumCore engine(settings);
    engine.NumberType(numcore::Normal);
    StringList set;
    set.Add("1E+300");
    set.Add("1E+300");
    const Aggregate a = CalcOperation(engine, 8, set);
    EXPECT_EQ(a.kind, Aggregate::Overflow);
    EXPECT_TRUE(a.text.empty());
}

// RULED: every line but the empty ones must be a number, or the whole file is refused with its
// first offending lines; one piece that is no number was passed over, which took random bytes
// for numbers.
TEST_F(FractoHome, TextFilesAreNumbersOnlyOrRefusedNamingTheLines) {
    using Lines = std::vector<std::pair<std::size_t, std::string>>;
    const struct {
        const char* bytes;
        SetRead::Kind kind;
        std::vector<std::string> items;
        Lines offending;
        bool ordinary = false;
    } cases[] = {
        {"5\r\n7\r\n9\r\n", SetRead::Read, {"5", "7", "9"}, {}},
        {"5\r\n7\r\n9", SetRead::Read, {"5", "7", "9"}, {}},
        {"5\r\n\r\n\r\n7\n", SetRead::Read, {"5", "7"}, {}},
        {"", SetRead::Read, {}, {}},
        {"-1.5\r\n.25\r\n5.\r\n", SetRead::Read, {"-1.5", ".25", "5."}, {}},
        // Exponent forms, written out in digits.
        {"1e3\r\n-1.6E-19\r\n2.5e+2\r\n", SetRead::Read, {"1000", "-0.00000000000000000016", "250"}, {}},
        {"1e300\r\n", SetRead::Read, {"1" + std::string(300, '0')}, {}, true},
        {"5\nx\n9\n", SetRead::TooFewNumbers, {}, {{2, "x"}}},
        {"5\r\nabc\r\n9\r\nNaN\r\n", SetRead::TooFewNumbers, {}, {{2, "abc"}, {4, "NaN"}}},
        {"letters", SetRead::TooFewNumbers, {}, {{1, "letters"}}},
        {"Inf\r\n-inf\r\n1E\r\n1e5.5\r\n+3\r\n3 4\r\n", SetRead::TooFewNumbers, {},
         {{1, "Inf"}, {2, "-inf"}, {3, "1E"}, {4, "1e5.5"}, {5, "+3"}}},
        // Beyond a double: refused in the ordinary mode only.
        {"1E999\r\n", SetRead::TooFewNumbers, {}, {{1, "1E999"}}, true},
        {"1E999\r\n", SetRead::Read, {"1" + std::string(999, '0')}, {}},
        {"1E99999999\r\n", SetRead::TooFewNumbers, {}, {{1, "1E99999999"}}},
    };
    for (const auto& c : cases) {
        StringList set;
        const SetRead r = ReadNumberSet(Write("n.TXT", c.bytes), set, {}, c.ordinary);
        EXPECT_EQ(r.kind, c.kind) << c.bytes;
        EXPECT_EQ(Items(set), c.items) << c.bytes;
        EXPECT_EQ(r.count, c.items.size()) << c.bytes;
        EXPECT_EQ(r.offending, c.offending) << c.bytes;
    }
}

// Random bytes and a program's binary are no set of numbers; the message names five lines at most.
TEST_F(FractoHome, BinaryFilesAreRefused) {
    std::string noise;
    std::uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        noise += static_cast<char>(x >> 24);
    }
    const auto binary = platform::ReadFileBytes("/proc/self/exe").value();
    for (const std::string& bytes : {noise, binary.substr(0, 1 << 20)}) {
        for (const char* name : {"r.txt", "r.num"}) {
            StringList set;
            const SetRead r = ReadNumberSet(Write(name, bytes), set);
            EXPECT_EQ(r.kind, SetRead::TooFewNumbers) << name;
            EXPECT_EQ(set.Count(), 0u) << name;
            EXPECT_EQ(r.offending.size(), kNamedOffending) << name;
            const std::string named = OffendingLines(r);
            EXPECT_EQ(std::count(named.begin(), named.end(), '\n'), 4) << name;
        }
    }
}

// RULED: a ".num" line is its key and its number, nothing else; a line without a number, with a
// third field or with text in place of the number refuses the file.
TEST_F(FractoHome, NumberFilesGiveTheSecondFieldKeyedByTheFirst) {
    StringList set;
    SetRead r = ReadNumberSet(Write("n.num", "header line\r\na 12\r\nb  13\r\n\r\nc -1.5e2\r\n"), set);
    EXPECT_EQ(r.kind, SetRead::Read);
    EXPECT_EQ(Items(set), (std::vector<std::string>{"12", "13", "-150"}));
    EXPECT_EQ(set.Key(1), "a");
    EXPECT_EQ(set.Key(2), "b");
    EXPECT_EQ(set.Key(3), "c");
    r = ReadNumberSet(Write("n.num", "header line\r\na 12\r\nc\r\nd 1 2\r\ne NaN\r\nf 1E999\r\n"), set, {}, true);
    EXPECT_EQ(r.kind, SetRead::TooFewNumbers);
    EXPECT_EQ(r.offending, (std::vector<std::pair<std::size_t, std::string>>{{3, "c"}, {4, "d 1 2"}, {5, "NaN"}, {6, "1E999"}}));
    EXPECT_EQ(set.Count(), 0u);

    StringList numbers;
    ReadFormulaNumbers(Write("m.num", "header\r\na 12\r\nname    7  \r\n"), numbers);
    EXPECT_EQ(Items(numbers), (std::vector<std::string>{"12", "7"}));
    EXPECT_EQ(numbers.Key(1), "0");
    EXPECT_EQ(ReadFormulaNumbers(Write("m.num", "header\r\na x\r\n"), numbers).kind, SetRead::TooFewNumbers);

    EXPECT_EQ(ReadNumberSet(Write("n.csv", "1\r\n"), set).kind, SetRead::OtherForm);
    EXPECT_EQ(ReadNumberSet(home / "none.txt", set).kind, SetRead::Unreadable);
    EXPECT_EQ(ReadNumberSet(home, set).kind, SetRead::Unreadable);
}

TEST_F(FractoHome, ALongNumberFileIsReadWhole) {
    std::string bytes = "header\r\n";
    for (int i = 0; i < 40000; ++i) bytes += "n " + std::to_string(i) + "\r\n";
    StringList set;
    EXPECT_EQ(ReadNumberSet(Write("long.num", bytes), set).count, 40000u);
    EXPECT_EQ(set.Item(40000), "39999");
}

// RULED: typed lines are numbers as a file's lines are (taken as typed, 2 and "abc" summed to
// 5453 in the exact mode and "1,5" counted as 1 in the ordinary one); blanks around a line go and
// a decimal comma is the point.
TEST(FractoNumberSet, TypedLinesAreNumbers) {
    StringList set;
    set.Add("old");
    SetRead r = TakeTypedList("1\r\n\r\n 2 \r\n-2,5\r\n1e3\r\n", set);
    EXPECT_EQ(r.kind, SetRead::Read);
    EXPECT_EQ(r.count, 4u);
    EXPECT_EQ(Items(set), (std::vector<std::string>{"1", "2", "-2.5", "1000"}));
    r = TakeTypedList("1\r\nabc\r\n2\r\n1,5,5\r\n", set);
    EXPECT_EQ(r.kind, SetRead::TooFewNumbers);
    EXPECT_TRUE(Items(set).empty());
    EXPECT_EQ(OffendingLines(r), "2: abc\r\n4: 1,5,5");
    // Sums as typed (python fractions: 1 + 2 - 2.5 + 1000 = 1000.5).
    TakeTypedList("1\r\n 2 \r\n-2,5\r\n1e3", set);
    numcore::NumCore engine;
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        engine.NumberType(mode);
        EXPECT_EQ(CalcOperation(engine, 0, set).text, "1000.5") << mode;
    }
}

TEST(FractoNumberSet, ALongResultScrollsInAWindowOf94) {
    EXPECT_EQ(ViewResult(std::string(94, '1'), 5).scrollMax, 0);
    EXPECT_EQ(ViewResult(std::string(94, '1'), 5).shown.size(), 94u);
    const std::string r = std::string(94, '1') + "2";
    EXPECT_EQ(ViewResult(r, 0).scrollMax, 1);
    EXPECT_EQ(ViewResult(r, 1).shown, std::string(93, '1') + "2");
    EXPECT_EQ(ViewResult(r, 50).scroll, 1);
    // No 16-bit cap: the whole of a result longer than 32767 characters can be reached.
    const std::string big = std::string(40000, '3') + "4";
    EXPECT_EQ(ViewResult(big, 1 << 30).shown.back(), '4');
}

TEST(FractoNumberSet, ProgressStaysOnTheBarsScale) {
    EXPECT_EQ(Progress(1, 2), 500);
    EXPECT_EQ(Progress(5, 3), 1000);
    EXPECT_EQ(Progress(-1, 3), 0);
    EXPECT_EQ(Progress(1, 0), 0);
    EXPECT_EQ(Progress(40000, 40000), 1000);
}

TEST_F(FractoHome, FormulaResultsBelongToTheLastCalculation) {
    numcore::EquationCalc evaluator(store);
    StringList numbers, results;
    ReadFormulaNumbers(Write("f.txt", "1\r\n2\r\n3\r\n"), numbers);
    std::vector<int> progress;
    FormulaOverNumbers(evaluator, "2*X", numbers, results, [&](int p) { progress.push_back(p); });
    EXPECT_EQ(Items(results), (std::vector<std::string>{"2", "4", "6"}));
    EXPECT_EQ(progress.back(), 1000);
    EXPECT_EQ(FormulaOverNumbers(evaluator, "2*X", numbers, results), "");
    EXPECT_EQ(Items(results), (std::vector<std::string>{"2", "4", "6"}));
    // A formula that cannot be read gives no list of empty results, and says why.
    EXPECT_EQ(FormulaOverNumbers(evaluator, "2*Y", numbers, results), numcore::Refusal("eval_no_value", {"Y"}));
    EXPECT_TRUE(Items(results).empty());
}

TEST_F(FractoHome, PowersOfANumberExactly) {
    numcore::NumCore engine(settings);
    const struct {
        const char* base;
        const char* highest;
        const char* text;
    } cases[] = {
        {"2", "3", "1\r\n2\r\n4\r\n8\r\n"},
        {"2", "0", "1\r\n"},
        {"2", "-1", ""},
        {"2", "3.9", "1\r\n2\r\n4\r\n8\r\n"},
        {"1.5", "2", "1\r\n1.5\r\n2.25\r\n"},
        {"10", "25", nullptr},
    };
    for (const auto& c : cases) {
        const Powers p = PowerList(engine, c.base, c.highest);
        EXPECT_TRUE(p.done) << c.base << "^" << c.highest;
        if (c.text) EXPECT_EQ(p.text, c.text) << c.base << "^" << c.highest;
    }
    EXPECT_NE(PowerList(engine, "10", "25").text.find("\r\n10000000000000000000000000\r\n"), std::string::npos);
}
