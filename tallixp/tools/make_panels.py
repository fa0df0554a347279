#!/usr/bin/env python3
"""Writes the shipped panels resources/Panels/*.pnl, laid out as calculator keypads.

Buttons fill the grid row by row. Every panel starts with C (button 0, the one whose action the
keyboard uses), ends with "=" at the bottom right, and keeps the digits as a 3 x 3 keypad with 0
below: the last four rows begin with 7 8 9, 4 5 6, 1 2 3 and +/- 0 . and the next column holds
the operators. Captions are short; the tooltip names the function.
Usage: make_panels.py <output folder>
"""
import sys

G = "Global"
C = ("C", "Clear all", "Text.Clear")
CE = ("CE", "Clear entry", "Text.New")
BS = ("\u2190", "Delete the last digit (Backspace)", "Text.DelRight 1")
EQ = ("=", "Result (Enter)", "Text.ResultRight")
SIGN = ("\u00b1", "Change sign", "Text.ChangeSign")
POINT = (".", "Decimal point", "Text.Add .")
DIV = ("\u00f7", "Divide (/)", "Devide(Num,Dev)")
MUL = ("\u00d7", "Multiply (*)", "Multi(Num,Mult)")
SUB = ("\u2212", "Subtract (-)", "Minus(Num,Min)")
ADD = ("+", "Add (+)", "Summ(Num,Sum)")
MEM = [("MC", "Clear memory", "Mems.Clear"), ("MR", "Recall memory", "Mems.Show"),
       ("M+", "Add to memory", "Mems.AddNum"), ("M\u2212", "Subtract from memory", "Mems.MinNum")]
APPS = [("Cells", "List of the memory cells", "App.MemList"),
        ("Units", "Unit conversion", "App.UnitShow"),
        ("Setup", "Options", "App.OptionsShow")]
POW = ("x\u02b8", "Power: x to the power y", "Step(Num,Pow)")
ROOT = ("\u02b8\u221ax", "Root of degree y", "Radical(Num,Deg)")
PCT = ("%", "y percent of x", "MultiProcent(Num,Proc)")


def digit(d):
    return (str(d), "Digit %d" % d, "Text.Add %d" % d)


def layout(width, top, extras):
    """Top rows (full), then the keypad rows with `extras` to the right of the operators."""
    per_row = width - 4
    need = 4 * per_row - 1
    assert len(extras) == need, (len(extras), need)
    assert len(top) % width == 0, (len(top), width)
    rows = [[digit(7), digit(8), digit(9), DIV], [digit(4), digit(5), digit(6), MUL],
            [digit(1), digit(2), digit(3), SUB], [SIGN, digit(0), POINT, ADD]]
    out = list(top)
    for i, row in enumerate(rows):
        out += row + extras[i * per_row:(i + 1) * per_row]
    out.append(EQ)
    return out


def split(width, fixed, functions, bottom_count):
    """Places the functions so that the top rows come out full, padding with window commands."""
    for pad in range(len(APPS) + 1):
        items = functions + APPS[:pad]
        top = fixed + items[:len(items) - bottom_count]
        if len(items) >= bottom_count and len(top) % width == 0:
            return top, items[len(items) - bottom_count:]
    raise SystemExit("no layout for width %d" % width)


SQUARE = ("x\u00b2", "Square: x to the power 2", "Step(X,2)")
SQRT = ("\u221ax", "Square root", "Radical(X,2)")
RECIPROCAL = ("1/x", "Reciprocal: 1 divided by x", "Devide(1,X)")
PI = ("\u03c0", "Pi (the digits of the options)", "Text.Const pi")
E = ("e", "The number e (the digits of the options)", "Text.Const e")

# The top rows: trigonometric and hyperbolic families side by side, six to a row; the keypad's
# right-hand block holds the powers, roots, logarithms and constants.
SCIENTIFIC = [
    ("hex", "To hexadecimal (clipboard in the ordinary mode)", "ToHex(X)"),
    ("sin", "Sine", "Sinus(X)"), ("cos", "Cosine", "Cosinus(X)"), ("tan", "Tangent", "Tangens(X)"),
    ("cot", "Cotangent", "Cotangens(X)"), ("sec", "Secant", "Secant(X)"), ("csc", "Cosecant", "Cosecant(X)"),
    ("nPr", "Arrangements of n by r", "Perest(X,Y)"), ("nCr", "Combinations of n by r", "CountCombin(X,Y)"),
    ("asin", "Arcsine", "ArcSinus(X)"), ("acos", "Arccosine", "ArcCosinus(X)"),
    ("atan", "Arctangent", "ArcTangens(X)"), ("acot", "Arccotangent", "ArcCotangens(X)"),
    ("asec", "Arcsecant", "ArcSecant(X)"), ("acsc", "Arccosecant", "ArcCosecant(X)"),
    ("min", "Smaller of x and y", "Min(X,Y)"), ("max", "Larger of x and y", "Max(X,Y)"),
    ("sinh", "Hyperbolic sine", "HSinus(X)"), ("cosh", "Hyperbolic cosine", "HCosinus(X)"),
    ("tanh", "Hyperbolic tangent", "HTangens(X)"), ("coth", "Hyperbolic cotangent", "HCotangens(X)"),
    ("sech", "Hyperbolic secant", "HSecant(X)"), ("csch", "Hyperbolic cosecant", "HCosecant(X)"),
    ("Fisher", "Fisher transformation", "Fiser(X)"), ("Fish⁻¹", "Inverse Fisher transformation", "AFiser(X)"),
    ("asinh", "Inverse hyperbolic sine", "HArcSinus(X)"), ("acosh", "Inverse hyperbolic cosine", "HArcCosinus(X)"),
    ("atanh", "Inverse hyperbolic tangent", "HArcTangens(X)"),
    ("acoth", "Inverse hyperbolic cotangent", "HArcCotangens(X)"),
    ("asech", "Inverse hyperbolic secant", "HArcSecant(X)"),
    ("acsch", "Inverse hyperbolic cosecant", "HArcCosecant(X)"),
    ("in %", "As a percentage", "InProcent(X)"), ("tower", "Tower of powers", "GiperStep(X,Y)"),
    # beside the keypad, four to a row
    SQUARE, POW, SQRT, ROOT,
    RECIPROCAL, ("eˣ", "e to the power x", "Exp(X)"), ("ln", "Natural logarithm", "Ln(X)"),
    # RULED: log is the common logarithm of the display, a key of one number as on desktop
    # calculators (100 log shows 2 at once); log(x,y) of any base stays on the formula line.
    ("log", "Common logarithm (base 10)", "Logarifm(X,10)"),
    PI, E, ("n!", "Factorial", "Factorial(X)"), PCT,
    ("n!!", "Double factorial", "DblFactorial(X)"), ("mod", "Remainder of x divided by y", "Mod(X,Y)"),
    ("round", "Round x to y digits", "Circle(X,Y)"),
]

STATISTICS = [
    ("mean", "Arithmetic mean", "Mid(List)"), ("gmean", "Geometric mean", "GMid(List)"),
    ("m(1/x)", "Mean of the reciprocals", "MiddleHarm(List)"), ("median", "Median", "Median(List)"),
    ("pmean", "Power mean", "PowMid(List)"), ("cpmean", "Central power mean", "CentrePowMid(List)"),
    ("sum", "Sum of all numbers", "SummAll(List)"), ("prod", "Product of all numbers", "MuchAll(List)"),
    ("Σx³", "Sum of cubes", "SummCube(List)"), ("Σx²", "Sum of squares", "SummQuadro(List)"),
    ("dist2", "Distance in the plane", "SquareLength(List)"), ("dist3", "Distance in space", "ThirdLength(List)"),
    ("distN", "Distance in N dimensions", "NMerLength(List)"), ("series", "Sum of a series", "SeriesSumm(List)"),
    ("hypgeo", "Hypergeometric distribution", "HyperGeoDest(List)"),
    ("var", "Variance of a sample", "DisperceInput(List)"), ("varP", "Variance of a population", "DisperceGeneral(List)"),
    ("sd", "Standard deviation of a sample", "StandartOut(List)"),
    ("sdP", "Standard deviation of a population", "StandartOutGeneral(List)"),
    ("perm", "Permutations of a multiset", "PerestMuch(List)"), ("comb", "Combinations with repetition", "NInput(List)"),
    ("split", "Ways to split into groups", "NRaspComb(List)"), ("skew", "Skewness", "AsimetryRasp(List)"),
    ("MAD", "Mean absolute deviation", "MiddleOutToMid(List)"),
    ("SSD", "Sum of squared deviations", "SummQuadroMiddle(List)"), ("Poisson", "Poisson distribution", "Puasson(List)"),
    ("det2", "Determinant 2 × 2", "OpredilDouble(List)"), ("det3", "Determinant 3 × 3", "OpredilThird(List)"),
    ("det4", "Determinant 4 × 4", "OpredilForeth(List)"), ("kurt", "Kurtosis", "ExcessDatas(List)"),
    ("gcd", "Greatest common divisor", "CalcNOD(List)"), ("lcm", "Least common multiple", "CalcNOC(List)"),
    ("multi", "Multinomial coefficient", "Multinom(List)"),
    ("AP n", "Arithmetic progression: n-th term", "ArifmeticProgrecyNum(List)"),
    ("AP Σ", "Arithmetic progression: sum", "ArifmeticProgrecySum(List)"),
    ("GP n", "Geometric progression: n-th term", "GeometricProgrecyNum(List)"),
    ("GP Σ", "Geometric progression: sum", "GeometricProgrecySum(List)"),
    ("AP d", "Arithmetic progression: difference", "ArifmeticProgrecyRZ(X,Y)"),
    ("GP q", "Geometric progression: ratio", "GeometricProgrecyRZ(X,Y)"),
    ("dens", "Probability density", "PVerotn(X,Y)"), ("cdf", "Distribution function", "IntegralRasp(X,Y)"),
    ("arr", "Arrangements with repetition", "CountRazmMorn(X,Y)"),
    ("arr2", "Arrangements with repetition (second form)", "CountRazmMornAlso(X,Y)"),
]

FINANCE = [
    PCT, ("T-yield", "Yield of a treasury bill", "DohodKazn(X,Y)"),
    ("nominal", "Nominal interest rate", "NomonProcStav(X,Y)"),
    ("T-price", "Price of a treasury bill", "CennaNomKazn(X,Y)"),
    ("eff %", "Effective annual rate", "FactYearProc(X,Y)"), ("amort", "Yearly amortisation", "YearAmortMatr(List)"),
    ("yield", "Income of a security", "DohodCenn(List)"),
    ("rate", "Rate of a fully invested security", "ProcFullInvPpr(List)"),
    ("volume", "Current volume of a contract", "CleanInVolumeTeach(List)"),
    ("at price", "Sum at a price", "SummInCenn(List)"), ("discount", "Standard discount", "NormSkid(List)"),
    ("face d.", "Price at face value (discounted)", "CnNarForce(List)"),
    ("face", "Price at face value", "CennaNomSkidk(List)"),
]


def panel(name, width, font, functions, fixed=None):
    fixed = fixed if fixed is not None else [C, CE, BS] + MEM
    top, extras = split(width, fixed, functions, 4 * (width - 4) - 1)
    buttons = layout(width, top, extras)
    height = len(buttons) // width
    # As many memory cells (at most ten) as the window shows beside the panel: a cell every 425
    # twips, 375 high, in the panel's height and its tab strip (33 pixels of 15 twips).
    cells = min(10, ((height * 33 + 33) * 15 - 375) // 425 + 1)
    lines = ["Tallix Pro Function Group Panel", "Version=1", "Name=" + name, "Caption=" + name, "TextLen=30",
             "ButtonSize=56,30", "GridSize=59,33", "Font=" + font, "Height=%d" % height, "Width=%d" % width,
             "MemCount=%d" % cells, "/Buttons"]
    for i, (caption, tip, function) in enumerate(buttons):
        lines += ["/Button [%d]" % i, "Caption=" + caption, "ToolTipText=" + tip, "TypeFunctions=" + G,
                  "Function=" + function, "\\Button"]
    lines.append("\\Buttons")
    return "\r\n".join(lines) + "\r\n"


def main():
    out = sys.argv[1]
    files = {
        "standard.pnl": panel("Standard", 6, "Sans,10", [PCT, POW, ROOT, MEM[3]], [C, CE, BS] + MEM[:3]),
        "scientific.pnl": panel("Scientific", 8, "Sans,9", SCIENTIFIC),
        "statistics.pnl": panel("Statistics", 7, "Sans,9", STATISTICS),
        "finance.pnl": panel("Finance", 5, "Sans,9", FINANCE),
    }
    for name, text in files.items():
        with open(out + "/" + name, "w", encoding="utf-8", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
