#include "numcore/engine/UnitTables.h"

namespace numcore {

namespace {

// Rows are the unit converted from, columns the unit converted to. Each factor is the quotient
// of the two units' defined values, computed in exact fractions and written with 15 significant
// digits, so that a -> b -> a gives 1 to 15 digits. The defined values: pound 0.45359237 kg,
// ounce 1/16 pound, slug 1 pound-force s^2/ft; yard 0.9144 m, foot 0.3048 m, inch 0.0254 m, mile
// 5280 ft, nautical mile 1852 m, point 1/72 in; US gallon 231 in^3, quart, pint, cup, fluid
// ounce, tablespoon and teaspoon 1/4, 1/8, 1/16, 1/128, 1/256 and 1/768 of it, imperial pint
// 4.54609/8 L; erg 1E-7 J, calories 4.184 J and 4.1868 J, electronvolt 1.602176634E-19 J,
// horsepower 550 ft pound-force/s (745.69987158227022 W), watt-hour 3600 J, foot-poundal 1 ft
// pound ft/s^2, British thermal unit 1055.05585262 J; standard gravity 9.80665 m/s^2, pound-force
// 0.45359237 kg times it, atmosphere 101325 Pa, millimetre of mercury 133.322387415 Pa, dyne
// 1E-5 N, gauss 1E-4 T. The mass unit 5 is the table's own unit of 16 kg.

// MASS: 0 gram; 1 kilogram; 2 slug; 3 pound; 4 ounce; 5 a unit of 16 kilograms.
constexpr double kMass[6][6] = {
    // RULED: to units 2, 3, 4: defined values, not the shipped factors.
    {1.0, 0.001, 6.85217658567918E-05, 0.00220462262184878, 0.0352739619495804, 6.25E-05},
    // RULED: to units 2, 3, 4: defined values, not the shipped factors.
    {1000.0, 1.0, 0.0685217658567918, 2.20462262184878, 35.2739619495804, 0.0625},
    // RULED: to units 0, 1, 3, 4, 5: defined values, not the shipped factors.
    {14593.9029372064, 14.5939029372064, 1.0, 32.1740485564304, 514.784776902887, 0.912118933575398},
    // RULED: to units 0, 1, 2, 4, 5: defined values, not the shipped factors.
    {453.59237, 0.45359237, 0.0310809501715673, 1.0, 16.0, 0.028349523125},
    // RULED: to units 0, 1, 2, 3, 5: defined values, not the shipped factors.
    {28.349523125, 0.028349523125, 0.00194255938572295, 0.0625, 1.0, 0.0017718451953125},
    // RULED: to units 2, 3, 4: defined values, not the shipped factors.
    {16000.0, 16.0, 1.09634825370867, 35.2739619495804, 564.383391193287, 1.0},
};

// LONG: 0 metre; 1 mile; 2 nautical mile; 3 inch; 4 foot; 5 yard; 6 point (1/72 inch).
constexpr double kLong[7][7] = {
    // RULED: to units 5, 6: defined values, not the shipped factors.
    {1.0, 0.000621371192237334, 0.000539956803455724, 39.3700787401575, 3.28083989501312,
     1.09361329833771, 2834.64566929134},
    // RULED: to units 5, 6: defined values, not the shipped factors.
    {1609.344, 1.0, 0.868976241900648, 63360.0, 5280.0, 1760.0, 4561920.0},
    // RULED: to units 5, 6: defined values, not the shipped factors.
    {1852.0, 1.15077944802354, 1.0, 72913.3858267717, 6076.1154855643, 2025.37182852143,
     5249763.77952756},
    // RULED: to units 5, 6: defined values, not the shipped factors.
    {0.0254, 1.57828282828283E-05, 1.37149028077754E-05, 1.0, 0.0833333333333333,
     0.0277777777777778, 72.0},
    // RULED: to units 5, 6: defined values, not the shipped factors.
    {0.3048, 0.000189393939393939, 0.000164578833693305, 12.0, 1.0, 0.333333333333333, 864.0},
    // RULED: to units 0, 1, 2, 3, 4, 6: defined values, not the shipped factors.
    {0.9144, 0.000568181818181818, 0.000493736501079914, 36.0, 3.0, 1.0, 2592.0},
    // RULED: to units 0, 1, 2, 3, 4, 5: defined values, not the shipped factors.
    {0.000352777777777778, 2.19205948372615E-07, 1.90484761219102E-07, 0.0138888888888889,
     0.00115740740740741, 0.000385802469135802, 1.0},
};

// VOLUME: 0 litre; 1 teaspoon; 2 tablespoon; 3 fluid ounce; 4 cup; 5 pint; 6 imperial pint; 7 quart; 8
// gallon.
constexpr double kVolume[9][9] = {
    // RULED: to units 1, 2, 3, 4, 5, 6, 7, 8: defined values, not the shipped factors.
    {1.0, 202.884136211058, 67.628045403686, 33.814022701843, 4.22675283773037, 2.11337641886519,
     1.7597539863927, 1.05668820943259, 0.264172052358148},
    // RULED: to units 0, 6: defined values, not the shipped factors.
    {0.00492892159375, 1.0, 0.333333333333333, 0.166666666666667, 0.0208333333333333,
     0.0104166666666667, 0.00867368942321863, 0.00520833333333333, 0.00130208333333333},
    // RULED: to units 0, 6: defined values, not the shipped factors.
    {0.01478676478125, 3.0, 1.0, 0.5, 0.0625, 0.03125, 0.0260210682696559, 0.015625, 0.00390625},
    // RULED: to units 0, 6: defined values, not the shipped factors.
    {0.0295735295625, 6.0, 2.0, 1.0, 0.125, 0.0625, 0.0520421365393118, 0.03125, 0.0078125},
    // RULED: to units 0, 6: defined values, not the shipped factors.
    {0.2365882365, 48.0, 16.0, 8.0, 1.0, 0.5, 0.416337092314494, 0.25, 0.0625},
    // RULED: to units 0, 6: defined values, not the shipped factors.
    {0.473176473, 96.0, 32.0, 16.0, 2.0, 1.0, 0.832674184628989, 0.5, 0.125},
    // RULED: to units 0, 1, 2, 3, 4, 5, 7, 8: defined values, not the shipped factors.
    {0.56826125, 115.291192848466, 38.4303976161554, 19.2151988080777, 2.40189985100971,
     1.20094992550485, 1.0, 0.600474962752427, 0.150118740688107},
    // RULED: to units 0, 6: defined values, not the shipped factors.
    {0.946352946, 192.0, 64.0, 32.0, 4.0, 2.0, 1.66534836925798, 1.0, 0.25},
    // RULED: to units 0, 6: defined values, not the shipped factors.
    {3.785411784, 768.0, 256.0, 128.0, 16.0, 8.0, 6.66139347703191, 4.0, 1.0},
};

// ENERGY: 0 joule; 1 erg; 2 calorie of 4.184 joules; 3 calorie of 4.1868 joules; 4 electronvolt; 5
// horsepower-hour; 6 watt-hour; 7 foot-poundal; 8 British thermal unit.
constexpr double kEnergy[9][9] = {
    // RULED: to units 1, 2, 3, 4, 5, 6, 7, 8: defined values, not the shipped factors.
    {1.0, 10000000.0, 0.239005736137667, 0.238845896627496, 6.24150907446076E+18,
     3.72506135998619E-07, 0.000277777777777778, 23.7303604042319, 0.000947817120313317},
    // RULED: to units 0, 2, 3, 4, 5, 6, 7, 8: defined values, not the shipped factors.
    {1E-07, 1.0, 2.39005736137667E-08, 2.38845896627496E-08, 624150907446.076, 3.72506135998619E-14,
     2.77777777777778E-11, 2.37303604042319E-06, 9.47817120313317E-11},
    // RULED: to units 0, 1, 3, 4, 5, 6, 7, 8: defined values, not the shipped factors.
    {4.184, 41840000.0, 1.0, 0.999331231489443, 2.61144739675438E+19, 1.55856567301822E-06,
     0.00116222222222222, 99.2878279313064, 0.00396566683139092},
    // RULED: to units 0, 1, 2, 4, 5, 6, 7, 8: defined values, not the shipped factors.
    {4.1868, 41868000.0, 1.00066921606119, 1.0, 2.61319501929523E+19, 1.55960869019902E-06,
     0.001163, 99.3542729404383, 0.0039683207193278},
    // RULED: to units 0, 1, 2, 3, 5, 6, 7, 8: defined values, not the shipped factors.
    {1.602176634E-19, 1.602176634E-12, 3.8292940583174E-20, 3.82673314703353E-20, 1.0,
     5.96820627118613E-26, 4.45049065E-23, 3.80202289560592E-18, 1.51857044347116E-22},
    // RULED: to units 0, 1, 2, 3, 4, 6, 7, 8: defined values, not the shipped factors.
    {2684519.53769617, 26845195376961.7, 641615.568283024, 641186.475995073, 1.67554530550979E+25,
     1.0, 745.69987158227, 63704616.1417323, 2544.43357764402},
    // RULED: to units 0, 1, 2, 3, 4, 5, 7, 8: defined values, not the shipped factors.
    {3600.0, 36000000000.0, 860.420650095602, 859.845227858985, 2.24694326680587E+22,
     0.00134102208959503, 1.0, 85429.297455235, 3.41214163312794},
    // RULED: to units 0, 1, 2, 3, 4, 5, 6, 8: defined values, not the shipped factors.
    {0.0421401100938048, 421401.100938048, 0.0100717280338922, 0.0100649923793362,
     2.63017879549258E+17, 1.56974495815996E-08, 1.1705586137168E-05, 1.0, 3.99411177987962E-05},
    // RULED: to units 0, 1, 2, 3, 4, 5, 6, 7: defined values, not the shipped factors.
    {1055.05585262, 10550558526.2, 252.164400721797, 251.995761111111, 6.58514067819067E+21,
     0.000393014778922205, 0.293071070172222, 25036.8556292668, 1.0},
};

// PRESSURE: 0 pascal; 1 atmosphere; 2 millimetre of mercury.
constexpr double kPressure[3][3] = {
    // RULED: to units 1, 2: defined values, not the shipped factors.
    {1.0, 9.86923266716013E-06, 0.00750061575845656},
    // RULED: to units 0, 2: defined values, not the shipped factors.
    {101325.0, 1.0, 759.999891725611},
    // RULED: to units 0, 1: defined values, not the shipped factors.
    {133.322387415, 0.0013157896611399, 1.0},
};

// STRONG: 0 newton; 1 dyne; 2 pound-force.
constexpr double kStrong[3][3] = {
    // RULED: to unit 2: defined values, not the shipped factors.
    {1.0, 100000.0, 0.22480894309971},
    // RULED: to unit 2: defined values, not the shipped factors.
    {1E-05, 1.0, 2.2480894309971E-06},
    // RULED: to units 0, 1: defined values, not the shipped factors.
    {4.4482216152605, 444822.16152605, 1.0},
};

// CAPACITY: 0 watt; 1 horsepower.
constexpr double kCapacity[2][2] = {
    // RULED: to unit 1: defined values, not the shipped factors.
    {1.0, 0.00134102208959503},
    // RULED: to unit 0: defined values, not the shipped factors.
    {745.69987158227, 1.0},
};

// MAGNET: 0 tesla; 1 gauss.
constexpr double kMagnet[2][2] = {
    {1.0, 10000.0},
    {0.0001, 1.0},
};

template <std::size_t N>
UnitMatrix Matrix(std::string_view key, const double (&rows)[N][N]) {
    UnitMatrix m;
    m.Key = key;
    m.Count = N;
    m.Factors.resize(N * N);
    for (std::size_t from = 0; from < N; ++from)
        for (std::size_t to = 0; to < N; ++to) m.Factors[from + to * N] = rows[from][to];
    return m;
}

}  // namespace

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
