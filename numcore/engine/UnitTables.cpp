#include "numcore/engine/UnitTables.h"

#include <cstdlib>
#include <string>

namespace numcore {

namespace {

// Every unit's size in the kind's first unit, exactly as defined: pound 0.45359237 kg, ounce
// 1/16 pound, slug 1 pound-force s^2/ft; yard 0.9144 m, foot 0.3048 m, inch 0.0254 m, mile
// 1609.344 m, nautical mile 1852 m, point 1/72 in; US gallon 231 in^3 (3.785411784 L), quart,
// pint, cup, fluid ounce, tablespoon and teaspoon 1/4, 1/8, 1/16, 1/128, 1/256 and 1/768 of it,
// imperial pint 4.54609/8 L; erg 1E-7 J, calories 4.184 J and 4.1868 J, electronvolt
// 1.602176634E-19 J, horsepower 550 ft pound-force/s, watt-hour 3600 J, foot-poundal 1 ft pound
// ft/s^2, British thermal unit 1055.05585262 J; standard gravity 9.80665 m/s^2, pound-force
// 0.45359237 kg times it, atmosphere 101325 Pa, millimetre of mercury 133.322387415 Pa, dyne
// 1E-5 N, gauss 1E-4 T. The mass unit 5 is the table's own unit of 16 kg. Every factor between
// two units is the exact quotient of their sizes.
// RULED: the sizes as defined, not the shipped factors (several of which were other values).
constexpr std::string_view kPoundForce = "0.45359237*9.80665";
constexpr std::string_view kHorsepower = "550*0.3048*0.45359237*9.80665";
constexpr std::string_view kHorsepowerHour = "550*0.3048*0.45359237*9.80665*3600";

// MASS: 0 gram; 1 kilogram; 2 slug; 3 pound; 4 ounce; 5 a unit of 16 kilograms.
const UnitSize kMass[] = {{"0.001", ""}, {"1", ""}, {kPoundForce, "0.3048"}, {"0.45359237", ""},
                          {"0.45359237", "16"}, {"16", ""}};

// LONG: 0 metre; 1 mile; 2 nautical mile; 3 inch; 4 foot; 5 yard; 6 point (1/72 inch).
const UnitSize kLong[] = {{"1", ""},      {"1609.344", ""}, {"1852", ""},       {"0.0254", ""},
                          {"0.3048", ""}, {"0.9144", ""},   {"0.0254", "72"}};

// VOLUME: 0 litre; 1 teaspoon; 2 tablespoon; 3 fluid ounce; 4 cup; 5 pint; 6 imperial pint; 7 quart; 8
// gallon.
const UnitSize kVolume[] = {{"1", ""},
                            {"3.785411784", "768"},
                            {"3.785411784", "256"},
                            {"3.785411784", "128"},
                            {"3.785411784", "16"},
                            {"3.785411784", "8"},
                            {"4.54609", "8"},
                            {"3.785411784", "4"},
                            {"3.785411784", ""}};

// ENERGY: 0 joule; 1 erg; 2 calorie of 4.184 joules; 3 calorie of 4.1868 joules; 4 electronvolt; 5
// horsepower-hour; 6 watt-hour; 7 foot-poundal; 8 British thermal unit.
const UnitSize kEnergy[] = {{"1", ""},
                            {"0.0000001", ""},
                            {"4.184", ""},
                            {"4.1868", ""},
                            {"0.0000000000000000001602176634", ""},
                            {kHorsepowerHour, ""},
                            {"3600", ""},
                            {"0.3048*0.45359237*0.3048", ""},
                            {"1055.05585262", ""}};

// PRESSURE: 0 pascal; 1 atmosphere; 2 millimetre of mercury.
const UnitSize kPressure[] = {{"1", ""}, {"101325", ""}, {"133.322387415", ""}};

// STRONG: 0 newton; 1 dyne; 2 pound-force.
const UnitSize kStrong[] = {{"1", ""}, {"0.00001", ""}, {kPoundForce, ""}};

// CAPACITY: 0 watt; 1 horsepower.
const UnitSize kCapacity[] = {{"1", ""}, {kHorsepower, ""}};

// MAGNET: 0 tesla; 1 gauss.
const UnitSize kMagnet[] = {{"1", ""}, {"0.0001", ""}};

long double ProductOf(std::string_view factors) {
    long double p = 1;
    while (!factors.empty()) {
        const std::size_t star = factors.find('*');
        const std::string piece(factors.substr(0, star));
        p *= std::strtold(piece.c_str(), nullptr);
        factors = star == std::string_view::npos ? std::string_view{} : factors.substr(star + 1);
    }
    return p;
}

long double SizeOf(const UnitSize& u) { return ProductOf(u.times) / ProductOf(u.per); }

template <std::size_t N>
UnitMatrix Matrix(std::string_view key, const UnitSize (&sizes)[N]) {
    return UnitMatrix{key, N, std::vector<UnitSize>(sizes, sizes + N)};
}

}  // namespace

double UnitMatrix::Factor(std::size_t from, std::size_t to) const {
    return from == to ? 1.0 : static_cast<double>(SizeOf(Sizes[from]) / SizeOf(Sizes[to]));
}

UnitMatrices BuildUnitMatrices() {
    return {Matrix("MASS", kMass),         Matrix("LONG", kLong),         Matrix("VOLUME", kVolume),
            Matrix("ENERGY", kEnergy),     Matrix("PRESSURE", kPressure), Matrix("STRONG", kStrong),
            Matrix("CAPACITY", kCapacity), Matrix("MAGNET", kMagnet)};
}

const UnitMatrix* FindUnitMatrix(const UnitMatrices& matrices, std::string_view key) {
    for (const UnitMatrix& m : matrices)
        if (m.Key == key) return &m;
    return nullptr;
}

}  // namespace numcore
