#!/usr/bin/env python3
"""Formulas and key sequences of the calculator judged against mpmath at 140 digits.

A seeded generator makes formulas over every built-in function and operator and key sequences
over every calculating key of the shipped panels, in every number mode and both angle units; the
driver runs them as the formula line and the panel buttons do, and each result is judged:

- ordinary mode: within one unit of the 15th significant digit of the true value, a true zero
  shown 0, an error where the reference has no value or the doubles' moves reach the 15th digit
  (--ordinary13: the older judge, within 1E-13 relative plus what the rounding of the typed
  decimals to doubles may move it by);
  its own families ordinary:* (cancelling sums, frac and round of typed decimals, magnitudes past
  the doubles, whole results of more than 15 digits by formula and keys) within one unit of the
  15th digit with no error allowed, no digit shown past the 15 known, and more than 15 whole
  digits in the exponent form;
- exact modes: every shown digit right (|shown - true| < one unit of the last shown digit), and no
  more than about one digit fewer than a plain computation justifies: each operation rounded to
  the digits its setting asks for, each constant with its own digits, each function computed in
  doubles with 15 significant digits, errors carried through the chain.

Wrong results of the known-faults file are reported, not failed; a listed entry with no wrong
result left fails ("remove from known faults"), so the list only shrinks.
"""
import argparse
import math
import os
import random
import re
import subprocess
import sys
import time
from decimal import Decimal, InvalidOperation
from fractions import Fraction

try:
    import mpmath
    from mpmath import mp, mpf
except ImportError:
    sys.exit("difftest: python3 has no mpmath (Debian: apt-get install python3-mpmath; ./test.sh installs it)")

mp.dps = 140

MODES = {0: "ordinary", 1: "decimal", 2: "base256"}
UNITS = {0: "deg", 1: "rad"}


class NoValue(Exception):
    """The reference has no value here (a domain error)."""


# ---------------------------------------------------------------------------------------------
# Settings of a new user: the shipped machine-wide defaults.

def shipped_settings(resources):
    text = open(os.path.join(resources, "HKEY_LOCAL_MACHINE.reg"), encoding="utf-8", errors="replace").read()
    values = dict(re.findall(r'^"(\w+)"="([^"]*)"', text, re.M))
    return {
        "DevCount": int(values["DevCount"]), "LogCount": int(values["LogCount"]),
        "RadCount": int(values["RadCount"]), "ExpCount": int(values["ExpCount"]),
        "ExpValue": values["ExpValue"], "PiValue": values["PiValue"],
        # the decimal mode cuts products and powers to these fraction digits when asked to
        "DelMoreExist": int(values.get("DelMoreExist", "0")) != 0,
        "DelMoreMuch": int(values.get("DelMoreMuch", "0")), "DelMoreStep": int(values.get("DelMoreStep", "0")),
    }


S = {}  # filled in main()
STRICT_ORDINARY = True  # the ordinary mode judged to its 15th digit
TRUE = {}  # the true constants and the shipped ones


def num(text):
    return mpf(Fraction(Decimal(text)).numerator) / Fraction(Decimal(text)).denominator


# ---------------------------------------------------------------------------------------------
# The functions: name -> (argument maker, reference, kind). The reference takes the argument
# values and a context c with c.E, c.PI, c.unit. Kinds of the exact modes:
#   "exact"   whole or terminating results of exact operations: no error of its own
#   "div"     one division or root at the setting's fraction digits, on exact operands
#   "chain"   divisions, roots or powers whose results are computed on (a few digits of slack)
#   "log"     a logarithm at ExpCount digits
#   "pow"     a power at DelMoreStep fraction digits
#   "double"  computed in doubles: 15 significant digits

def need(cond):
    if not cond:
        raise NoValue()


def is_int(x):
    return x == mpmath.floor(x)


def fact(n):
    need(n >= 0 and is_int(n))
    return mpmath.factorial(n)


def dfact(n):
    need(n >= 0 and is_int(n))
    r = mpf(1)
    k = int(n)
    while k > 1:
        r *= k
        k -= 2
    return r


def comb(n, k):
    need(is_int(n) and is_int(k) and 0 <= k and 0 <= n)
    return mpmath.binomial(n, k) if k <= n else mpf(0)


def ang_in(c, x):
    return x * c.PI / 180 if c.unit == 0 else x


def ang_out(c, x):
    return x * 180 / c.PI if c.unit == 0 else x


def trig(f):
    def ref(a, c):
        x = a[0]
        if c.unit == 0:
            q = x / 90
            if is_int(q):
                # exact multiples of 90 degrees
                k = int(q) % 4
                table = {"sin": [0, 1, 0, -1], "cos": [1, 0, -1, 0]}
                s, co = mpf(table["sin"][k]), mpf(table["cos"][k])
                return {"sin": lambda: s, "cos": lambda: co, "tg": lambda: div(s, co), "ctg": lambda: div(co, s),
                        "sec": lambda: div(1, co), "cosec": lambda: div(1, s)}[f]()
        r = ang_in(c, x)
        return {"sin": mpmath.sin, "cos": mpmath.cos, "tg": mpmath.tan, "ctg": mpmath.cot, "sec": mpmath.sec,
                "cosec": mpmath.csc}[f](r)
    return ref


def div(a, b):
    need(b != 0)
    return a / b


def arc(f):
    def ref(a, c):
        x = a[0]
        if f == "asin":
            need(-1 <= x <= 1); v = mpmath.asin(x)
        elif f == "acos":
            need(-1 <= x <= 1); v = mpmath.acos(x)
        elif f == "atg":
            v = mpmath.atan(x)
        elif f == "actg":
            v = mpmath.pi / 2 - mpmath.atan(x)
        elif f == "asec":
            need(abs(x) >= 1); v = mpmath.acos(1 / x)
        else:
            need(abs(x) >= 1); v = mpmath.asin(1 / x)
        return ang_out(c, v * c.PI / mpmath.pi)
    return ref


def hyp(f):
    def ref(a, c):
        x = a[0]
        if f == "sh": return mpmath.sinh(x)
        if f == "ch": return mpmath.cosh(x)
        if f == "th": return mpmath.tanh(x)
        if f == "cth": need(x != 0); return mpmath.coth(x)
        if f == "sch": return mpmath.sech(x)
        if f == "csch": need(x != 0); return mpmath.csch(x)
        if f == "ash": return mpmath.asinh(x)
        if f == "ach": need(x >= 1); return mpmath.acosh(x)
        if f == "ath": need(abs(x) < 1); return mpmath.atanh(x)
        if f == "acth": need(abs(x) > 1); return mpmath.acoth(x)
        if f == "acsh": need(0 < x <= 1); return mpmath.asech(x)
        need(x != 0); return mpmath.acsch(x)
    return ref


def mean(xs):
    need(len(xs) > 0)
    return mpmath.fsum(xs) / len(xs)


def var(xs, sample):
    n = len(xs)
    need(n > (1 if sample else 0))
    m = mean(xs)
    return mpmath.fsum((x - m) ** 2 for x in xs) / (n - 1 if sample else n)


def excess(xs):
    n = len(xs)
    need(n > 3)
    m, s = mean(xs), mpmath.sqrt(var(xs, True))
    need(s != 0)
    q = mpf(n * (n + 1)) / ((n - 1) * (n - 2) * (n - 3))
    return q * mpmath.fsum(((x - m) / s) ** 4 for x in xs) - mpf(3 * (n - 1) ** 2) / ((n - 2) * (n - 3))


# RULED: the sample skewness n/((n-1)(n-2)) * sum(((x-m)/s)^3), as the members compute it now;
# a sum of first powers of the deviations is always 0.
def skew(xs):
    n = len(xs)
    need(n >= 3)
    m, s = mean(xs), mpmath.sqrt(var(xs, True))
    need(s != 0)
    return mpf(n) / ((n - 1) * (n - 2)) * mpmath.fsum(((x - m) / s) ** 3 for x in xs)


def moment(xs, central):
    k, data = xs[0], xs[1:]
    need(len(data) > 0 and is_int(k))
    m = mean(data) if central else 0
    return mpmath.fsum((x - m) ** k for x in data) / len(data)


def median(xs):
    need(len(xs) > 0)
    s = sorted(xs)
    n = len(s)
    return s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2


def det(xs, n):
    need(len(xs) == n * n)
    return mpmath.det(mpmath.matrix([[xs[i * n + j] for j in range(n)] for i in range(n)]))


def dist(xs):
    need(len(xs) % 2 == 0 and xs)
    return mpmath.sqrt(mpmath.fsum((xs[i + 1] - xs[i]) ** 2 for i in range(0, len(xs), 2)))


def gcd_list(xs):
    need(all(is_int(x) for x in xs) and xs)
    g = 0
    for x in xs:
        g = math.gcd(g, int(x))
    return mpf(g)


def lcm_list(xs):
    need(all(is_int(x) and x != 0 for x in xs) and xs)
    g = 1
    for x in xs:
        g = abs(g * int(x)) // math.gcd(g, int(x))
    return mpf(g)


def real_root(x, n):
    need(n != 0)
    if x < 0:
        need(is_int(n) and int(n) % 2 == 1)
        return -((-x) ** (1 / n))
    return x ** (1 / n)


def power(x, y):
    if x == 0:
        need(y > 0)
        return mpf(0)
    if x < 0:
        need(is_int(y))
    return x ** y


# RULED: the Poisson probability of k (mode 0) and of at most k (mode 1), lambda^i e^-lambda / i!;
# the quotient the other way round is no probability.
def puasson(a, c):
    mode, k, lam = a
    need(is_int(k) and k >= 0 and mode in (0, 1))
    if mode == 0:
        return lam ** k * mpmath.exp(-lam) / fact(k)
    return mpmath.fsum(lam ** i * mpmath.exp(-lam) / fact(i) for i in range(int(k) + 1))


# Items: one unused, the first exponent e, the last exponent plus the count check, then the terms,
# each raised to the next exponent from e on.
def series(a, c):
    n = len(a)
    need(n >= 4 and a[1] - a[2] - 1 == n - 3)
    return mpmath.fsum(a[j] ** (a[1] + j - 3) for j in range(3, n))


# The remainder takes the dividend's sign in every mode.
def mod(a, c):
    x, d = a
    need(d != 0)
    return mpmath.sign(x) * (abs(x) % abs(d)) if x != 0 else mpf(0)


def rng_num(r, lo, hi, frac=0, neg=False, nonzero=False):
    """A number text between lo and hi with up to `frac` fraction digits."""
    while True:
        f = r.randint(0, frac) if frac else 0
        v = Decimal(r.randint(int(lo * 10 ** f), int(hi * 10 ** f))).scaleb(-f)
        if neg and r.random() < 0.4:
            v = -v
        if nonzero and v == 0:
            continue
        t = format(v.normalize(), "f") if v != 0 else "0"
        return t


def gen(*specs):
    """An argument maker: one spec per argument, (lo, hi, frac, neg)."""
    def make(r):
        return [rng_num(r, *s) for s in specs]
    return make


def gen_list(lo, hi, frac, nmin, nmax, neg=False):
    def make(r):
        return [rng_num(r, lo, hi, frac, neg) for _ in range(r.randint(nmin, nmax))]
    return make


A = {}  # name -> (maker, ref, kind, angle-dependent)


def fn(name, maker, ref, kind="chain", angle=False):
    A[name] = (maker, ref, kind, angle)


fn("log", gen((0.01, 1000, 3), (0.1, 20, 2)), lambda a, c: (need(a[0] > 0 and a[1] > 0 and a[1] != 1),
                                                           mpmath.log(a[0]) / mpmath.log(a[1]))[1], "log")
fn("ln", gen((0.001, 500, 4)), lambda a, c: (need(a[0] > 0), mpmath.log(a[0]) / mpmath.log(c.E))[1], "log")
fn("exp", gen((-20, 20, 2, True)), lambda a, c: c.E ** a[0], "pow")
fn("min", gen((-1000, 1000, 3, True), (-1000, 1000, 3, True)), lambda a, c: min(a), "exact")
fn("max", gen((-1000, 1000, 3, True), (-1000, 1000, 3, True)), lambda a, c: max(a), "exact")
fn("mid", gen_list(-100, 100, 3, 1, 6, True), lambda a, c: mean(a), "div")
fn("mod", gen((-100000, 100000, 0, True), (1, 97, 0, True)), mod, "exact")
fn("factorial", gen((0, 40, 0)), lambda a, c: fact(a[0]), "exact")
fn("factorialdbl", gen((0, 40, 0)), lambda a, c: dfact(a[0]), "exact")
fn("gstep", gen((1, 3, 0), (0, 3, 0)), None, "exact")
fn("multinom", gen_list(0, 8, 0, 1, 4), lambda a, c: fact(sum(a)) / mpmath.fprod(fact(x) for x in a), "exact")
fn("countcombin", lambda r: (lambda n: [str(n), str(r.randint(0, n))])(r.randint(0, 40)),
   lambda a, c: comb(a[0], a[1]), "exact")
fn("arphn", gen((-100, 100, 2, True), (-10, 10, 2, True), (1, 50, 0)), lambda a, c: a[0] + a[1] * (a[2] - 1), "exact")
fn("geomn", gen((-100, 100, 2, True), (-3, 3, 1, True), (1, 12, 0)), lambda a, c: a[0] * a[1] ** (a[2] - 1), "exact")
fn("arphsum", gen((-100, 100, 2, True), (-100, 100, 2, True), (1, 50, 0)), lambda a, c: (a[0] + a[1]) * a[2] / 2, "exact")
fn("geosum", gen((-100, 100, 2, True), (-100, 100, 2, True), (2, 9, 1)),
   lambda a, c: div(a[1] * a[2] - a[0], a[2] - 1), "div")
fn("arphd", gen((-1000, 1000, 3, True), (-1000, 1000, 3, True)), lambda a, c: a[0] - a[1], "exact")
fn("geod", gen((-1000, 1000, 3, True), (-50, 50, 2, True, True)), lambda a, c: div(a[0], a[1]), "div")
fn("rad", gen((0, 10000, 3), (2, 5, 0)), lambda a, c: real_root(a[0], a[1]), "div")
fn("gmid", gen_list(0.5, 100, 2, 1, 5), lambda a, c: mpmath.fprod(a) ** (mpf(1) / len(a)), "div")
fn("noc", gen_list(1, 60, 0, 1, 4), lambda a, c: lcm_list(a), "exact")
fn("nod", gen_list(1, 600, 0, 1, 4), lambda a, c: gcd_list(a), "exact")
fn("perest", lambda r: (lambda n: [str(n), str(r.randint(0, n - 1))])(r.randint(1, 30)),
   lambda a, c: fact(a[0]) / fact(a[0] - a[1]), "exact")
for _f in ("sin", "cos", "tg", "ctg", "sec", "cosec"):
    fn(_f, gen((-400, 400, 3, True)), trig(_f), "double", True)
fn("asin", gen((-1, 1, 4, True)), arc("asin"), "double", True)
fn("acos", gen((-1, 1, 4, True)), arc("acos"), "double", True)
fn("atg", gen((-50, 50, 3, True)), arc("atg"), "double", True)
fn("actg", gen((-50, 50, 3, True)), arc("actg"), "double", True)
fn("asec", gen((1, 50, 3, True)), arc("asec"), "double", True)
fn("acosec", gen((1, 50, 3, True)), arc("acosec"), "double", True)
for _f in ("sh", "ch", "th", "sch", "ash"):
    fn(_f, gen((-10, 10, 3, True)), hyp(_f), "chain")
fn("cth", gen((-10, 10, 3, True, True)), hyp("cth"), "chain")
fn("csch", gen((-10, 10, 3, True, True)), hyp("csch"), "chain")
fn("ach", gen((1, 50, 3)), hyp("ach"), "chain")
fn("ath", gen((-0.99, 0.99, 3, True)), hyp("ath"), "chain")
fn("acth", gen((1.01, 30, 3, True)), hyp("acth"), "chain")
fn("acsh", gen((0.01, 1, 3)), hyp("acsh"), "chain")
fn("acsch", gen((-20, 20, 3, True, True)), hyp("acsch"), "chain")
# The names of the calculator's keys, each the function of its formula-line twin.
for _f, _twin in (("tan", "tg"), ("cot", "ctg")):
    fn(_f, gen((-400, 400, 3, True)), trig(_twin), "double", True)
fn("atan", gen((-50, 50, 3, True)), arc("atg"), "double", True)
for _f, _twin in (("sinh", "sh"), ("cosh", "ch"), ("tanh", "th"), ("asinh", "ash")):
    fn(_f, gen((-10, 10, 3, True)), hyp(_twin), "chain")
fn("coth", gen((-10, 10, 3, True, True)), hyp("cth"), "chain")
fn("acosh", gen((1, 50, 3)), hyp("ach"), "chain")
fn("atanh", gen((-0.99, 0.99, 3, True)), hyp("ath"), "chain")
fn("sqrt", gen((0, 10000, 3)), lambda a, c: real_root(a[0], 2), "div")
fn("cbrt", gen((-10000, 10000, 3, True)), lambda a, c: real_root(a[0], mpf(3)), "div")
fn("log10", gen((0.01, 1000, 3)), lambda a, c: (need(a[0] > 0), mpmath.log(a[0]) / mpmath.log(10))[1], "log")
fn("abs", gen((-1000, 1000, 3, True)), lambda a, c: abs(a[0]), "exact")
fn("sgn", gen((-1000, 1000, 3, True)), lambda a, c: mpmath.sign(a[0]), "exact")
fn("standartout", gen_list(-100, 100, 2, 2, 6, True), lambda a, c: mpmath.sqrt(var(a, True)), "chain")
fn("standoutgen", gen_list(-100, 100, 2, 1, 6, True), lambda a, c: mpmath.sqrt(var(a, False)), "chain")
fn("disperse", gen_list(-100, 100, 2, 2, 6, True), lambda a, c: var(a, True), "div")
fn("dispersegen", gen_list(-100, 100, 2, 1, 6, True), lambda a, c: var(a, False), "div")
# RULED: the moments divide by the count of the data (items 2 on), as the members do now.
fn("midinpow", lambda r: [str(r.randint(1, 4))] + gen_list(-20, 20, 2, 1, 5, True)(r), lambda a, c: moment(a, False), "div")
fn("midincentre", lambda r: [str(r.randint(1, 4))] + gen_list(-20, 20, 2, 1, 5, True)(r), lambda a, c: moment(a, True), "chain")
fn("hypergeodest", lambda r: (lambda N: (lambda K, m: [str(r.randint(max(0, m - (N - K)), min(K, m))), str(m), str(K), str(N)])(
    r.randint(0, N), r.randint(0, N)))(r.randint(1, 30)),
   lambda a, c: comb(a[2], a[0]) * comb(a[3] - a[2], a[1] - a[0]) / comb(a[3], a[1]), "div")
fn("incumdist", gen((0, 10, 2), (0.01, 5, 2)), lambda a, c: 1 - c.E ** (-a[1] * a[0]), "chain")
fn("intrasp", gen((0, 10, 2), (0.01, 5, 2)), lambda a, c: 1 - c.E ** (-a[1] * a[0]), "chain")
fn("dencityprob", gen((0, 10, 2), (0.01, 5, 2)), lambda a, c: a[1] * c.E ** (-a[1] * a[0]), "chain")
fn("multinp", gen_list(0, 6, 0, 1, 5), lambda a, c: fact(len(a)) / mpmath.fprod(fact(x) for x in a), "div")
fn("mperest", gen_list(0, 4, 0, 1, 5),
   lambda a, c: fact(len(a)) / mpmath.fprod(((i + 1) ** x if i else 1) * fact(x) for i, x in enumerate(a)), "div")
fn("afiser", gen((-3, 3, 3, True)), lambda a, c: (c.E ** (2 * a[0]) - 1) / (c.E ** (2 * a[0]) + 1), "chain")
fn("fiser", gen((-0.99, 0.99, 3, True)), lambda a, c: (need(abs(a[0]) < 1),
                                                       mpmath.log((1 + a[0]) / (1 - a[0])) / mpmath.log(c.E) / 2)[1], "log")
fn("multiall", gen_list(-20, 20, 2, 1, 6, True), lambda a, c: mpmath.fprod(a), "exact")
fn("puasson", lambda r: [str(r.randint(0, 1)), str(r.randint(0, 12)), rng_num(r, 0.1, 10, 2)], puasson, "chain")
# RULED: the mean of the absolute deviations; the signed ones always sum to 0.
fn("midout", gen_list(-100, 100, 2, 1, 6, True), lambda a, c: mean([abs(x - mean(a)) for x in a]), "div")
fn("midharm", gen_list(-100, 100, 2, 1, 6, True), lambda a, c: (need(all(x != 0 for x in a)), mean([1 / x for x in a]))[1], "chain")
fn("midoutqd", gen_list(-100, 100, 2, 1, 6, True), lambda a, c: mpmath.fsum((x - mean(a)) ** 2 for x in a), "div")
fn("summqd", gen_list(-100, 100, 3, 1, 6, True), lambda a, c: mpmath.fsum(x ** 2 for x in a), "exact")
fn("summcubs", gen_list(-100, 100, 3, 1, 6, True), lambda a, c: mpmath.fsum(x ** 3 for x in a), "exact")
fn("summdegri", lambda r: (lambda n, e3: ["0", str(e3 + 1 + n - 3), str(e3)] + [rng_num(r, -5, 5, 1, True) for _ in range(n - 3)])(
    r.randint(4, 7), r.randint(0, 3)), series, "exact")
fn("multin", lambda r: (lambda n: [str(n), str(r.randint(0, n))])(r.randint(0, 25)),
   lambda a, c: fact(a[0]) / fact(a[0] - a[1]), "exact")
fn("multinalso", gen((1, 15, 0), (0, 15, 0)), lambda a, c: fact(a[0] + a[1] - 1) / (fact(a[1]) * fact(a[0] - 1)), "exact")
fn("asimrasp", gen_list(-100, 100, 2, 3, 6, True), lambda a, c: skew(a), "chain")
fn("exess", gen_list(-100, 100, 2, 4, 7, True), lambda a, c: excess(a), "chain")
fn("yearamort", gen((100, 10000, 2), (0, 99, 2), (2, 20, 0), (1, 2, 0)),
   lambda a, c: 2 * (a[0] - a[1]) * (a[2] - a[3] + 1) / (a[2] * (a[2] + 1)), "div")
# The numerator A - (r + s) of the exact steps in both modes.
fn("incvalpap", gen((1, 100, 2), (1, 100, 2), (1, 100, 2), (1, 100, 2), (1, 100, 2), (1, 100, 2), (1, 100, 2)),
   lambda a, c: (lambda A_, r_, s_: (A_ - (r_ + s_)) / (r_ + s_) * (a[3] * a[6] / a[5]))(
       a[1] / 100 + a[2] / a[3], (a[2] / a[3]) * (a[4] / a[6]), a[0] / 100), "chain")
fn("incexchcheck", gen((1, 99, 2), (1, 360, 0)), lambda a, c: ((100 - a[0]) / a[0]) * (360 / a[1]), "chain")
# Three items: the fourth (the days of the year) defaults to 356.
fn("standdiscval", gen((50, 200, 2), (50, 200, 2), (1, 360, 0)), lambda a, c: ((a[0] - a[1]) / a[1]) * (a[2] / 356), "chain")
fn("rateinvpap", gen((50, 200, 2), (50, 200, 2), (1, 360, 0), (360, 365, 0)),
   lambda a, c: ((a[0] - a[1]) / a[1]) * (a[2] / a[3]), "chain")
fn("actuanrate", gen((0.001, 0.5, 3), (1, 365, 0)), lambda a, c: (1 + a[0] / a[1]) ** a[1] - 1, "chain")
fn("pricedenomval", gen((0.01, 1, 2), (0.01, 1, 2), (1, 360, 0), (1, 360, 0), (1, 360, 0), (360, 365, 0)),
   lambda a, c: 100 * (1 + a[0] * a[2] / a[5]) / (1 + a[1] * a[3] / a[5]) - 100 * a[0] * a[4] / a[5], "chain")
fn("pricenomvalmade", gen((100, 10000, 2), (0.01, 0.5, 2), (1, 360, 0), (360, 365, 0)),
   lambda a, c: a[0] - a[1] * (a[0] * (a[2] / a[3])), "chain")
fn("pricenomval", gen((0.01, 0.5, 3), (1, 360, 0)), lambda a, c: (1 - a[0] * a[1] / 360) * 100, "chain")
fn("currvolcontr", gen_list(1, 20, 1, 2, 5), lambda a, c: mpmath.fsum(a[i] / a[i] ** i for i in range(1, len(a))), "chain")
fn("distance", lambda r: [rng_num(r, -50, 50, 2, True) for _ in range(2 * r.randint(1, 4))],
   lambda a, c: dist(a), "div")
fn("distarea", gen(*[(-50, 50, 2, True)] * 4), lambda a, c: dist(a), "div")
fn("distvolume", gen(*[(-50, 50, 2, True)] * 6), lambda a, c: dist(a), "div")
fn("continuantarea", gen(*[(-20, 20, 2, True)] * 4), lambda a, c: det(a, 2), "exact")
fn("continuantvol", gen(*[(-20, 20, 1, True)] * 9), lambda a, c: det(a, 3), "exact")
fn("continuantfour", gen(*[(-9, 9, 1, True)] * 16), lambda a, c: det(a, 4), "exact")
fn("circle", gen((-1000, 1000, 6, True), (0, 5, 0)), None, "exact")
fn("summall", gen_list(-1000, 1000, 3, 1, 7, True), lambda a, c: mpmath.fsum(a), "exact")
# RULED: the middle of the sorted items, or the mean of the two middle ones (the members sort).
fn("median", gen_list(-100, 100, 2, 1, 7, True), lambda a, c: median(a), "exact")
fn("nraspcomb", gen_list(1, 6, 0, 2, 4),
   lambda a, c: mpmath.fprod(comb(a[0] + a[i] - 1, i) for i in range(1, len(a))), "exact")
fn("mprocent", gen((-1000, 1000, 2, True), (-100, 100, 2, True)), lambda a, c: a[0] * a[1] / 100, "exact")
fn("inprocent", gen((-10, 10, 4, True)), lambda a, c: a[0] * 100, "exact")
fn("nomintrate", gen((0.001, 0.5, 3), (1, 365, 0)), lambda a, c: a[1] * ((1 + a[0]) ** (1 / a[1]) - 1), "chain")
fn("summincenn", gen((100, 10000, 2), (0.01, 0.5, 2), (1, 180, 0), (356, 365, 0)),
   lambda a, c: a[0] / (1 - a[1] * (a[2] / a[3])), "chain")


def gstep_ref(a, c):
    x, n = a
    r = mpf(1)
    for _ in range(int(n)):
        r = x ** r
    return r


def circle_ref(a, c):
    # rounded to n fraction digits, halves away from zero
    x, n = a
    q = abs(x) * mpf(10) ** int(n)
    r = mpmath.floor(q + mpf(1) / 2)
    return mpmath.sign(x) * r / mpf(10) ** int(n)


A["gstep"] = (A["gstep"][0], gstep_ref, "exact", False)
A["circle"] = (A["circle"][0], circle_ref, "exact", False)

# Script functions of scripts/*.tds, called from the formula line as any function is; the driver
# installs them as a user's list of script functions.
SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts")


def count_arg(x):
    """A script function's integer count: a formula of a whole value is that value, though its
    decimals at 140 digits (or the doubles' moves of them) leave it a hair below: -3.73+7.73 is 4."""
    # RULED: int() of 3.99…9 counted one term short, a sum the calculator never computes.
    n = mpmath.nint(x)
    return int(n) if abs(x - n) < mpf(10) ** -9 else int(x)


def script_functions():
    fn("Third", gen((-1000, 1000, 3, True)), lambda a, c: a[0] / 3, "div")
    fn("Mean3", gen(*[(-100, 100, 2, True)] * 3), lambda a, c: mpmath.fsum(a) / 3, "div")
    fn("SquaresOver", gen((1, 30, 0), (-50, 50, 2, True, True)),
       lambda a, c: div(mpmath.fsum(mpf(i) ** 2 for i in range(1, count_arg(a[0]) + 1)), a[1]), "div")
    # a numeric variable holds a double, in every mode
    fn("HarmSumNumeric", gen((1, 12, 0)), lambda a, c: mpmath.fsum(mpf(1) / i for i in range(1, count_arg(a[0]) + 1)),
       "double")
    fn("CToF", gen((-50, 150, 1, True)), lambda a, c: a[0] * 9 / 5 + 32, "div")
    fn("Root", gen((0, 10000, 2)), lambda a, c: mpmath.sqrt(a[0]), "div")
    fn("LnOf", gen((0, 500, 3)), lambda a, c: mpmath.log(2 * a[0] + 1) / mpmath.log(c.E), "log")
    fn("QuotientOf", gen((-1000, 1000, 3, True), (-50, 50, 2, True, True)), lambda a, c: div(a[0], a[1]), "div")
    # an extnumber loop: a chain of cut quotients and exact sums
    fn("HarmSumExt", gen((1, 12, 0)), lambda a, c: mpmath.fsum(mpf(1) / i for i in range(1, count_arg(a[0]) + 1)), "chain")
    # loop ends written as formulas ("$i-1"), calculated on each entry
    fn("PrimeCount", gen((2, 120, 0)),
       lambda a, c: sum(1 for k in range(2, count_arg(a[0]) + 1) if all(k % d for d in range(2, k))), "exact")
    # a quoted text keeps its blanks, and one that holds a number is that number
    fn("TextTimes", gen((-100, 100, 2, True)), lambda a, c: mpf("2.5") * a[0], "div")
    fn("TextLength", gen((0, 100, 0)), lambda a, c: 11 + a[0], "exact")


# The script functions' numeric parameters (by position): a double holds each argument to its 15
# significant digits. And the numeric variables a loop rounds so on each pass, by the arguments.
NUMERIC_PARAMETERS = {"Third": [0], "Mean3": [0, 1, 2], "CToF": [0], "Root": [0], "LnOf": [0], "TextTimes": [0]}
NUMERIC_ROUNDINGS = {"HarmSumNumeric": lambda vals: vals[0]}


def unit15(x):
    return mpf(10) ** (mpmath.floor(mpmath.log10(abs(x))) - 14) if x != 0 else mpf(0)


def numeric_moves(node, vals, v, ct):
    """How far the exact modes' script function may move as its numeric parameters round their
    arguments: nothing where an argument has at most 15 significant digits."""
    moved_by = mpf(0)
    for i in NUMERIC_PARAMETERS.get(node[1], []):
        x = vals[i]
        if x == 0 or mpmath.nint(x / unit15(x)) * unit15(x) == x:
            continue
        worst = mpf(0)
        for sign in (1, -1):
            moved = list(vals)
            moved[i] = x + sign * unit15(x)
            try:
                worst = max(worst, abs(apply(node, moved, ct) - v))
            except (NoValue, ZeroDivisionError, ValueError):
                worst = mpf("inf")
        moved_by += worst
    return moved_by


script_functions()

# "unit" has no computation in formulas (it fails as an unknown function); "pi" and "e" are run
# as the constants they are in formulas, not as calls.
NOT_FUNCTIONS = {"unit"}

# The panel's function keys and the formula name each computes.
PANEL_FUNCTIONS = {
    "Sinus": "sin", "Cosinus": "cos", "Tangens": "tg", "Cotangens": "ctg", "Secant": "sec", "Cosecant": "cosec",
    "ArcSinus": "asin", "ArcCosinus": "acos", "ArcTangens": "atg", "ArcCotangens": "actg", "ArcSecant": "asec",
    "ArcCosecant": "acosec", "HSinus": "sh", "HCosinus": "ch", "HTangens": "th", "HCotangens": "cth",
    "HSecant": "sch", "HCosecant": "csch", "HArcSinus": "ash", "HArcCosinus": "ach", "HArcTangens": "ath",
    "HArcCotangens": "acth", "HArcSecant": "acsh", "HArcCosecant": "acsch", "Exp": "exp", "Ln": "ln",
    "Logarifm": "log", "Factorial": "factorial", "DblFactorial": "factorialdbl", "GiperStep": "gstep",
    "Max": "max", "Min": "min", "Mod": "mod", "Perest": "perest", "CountCombin": "countcombin", "Circle": "circle",
    "Fiser": "fiser", "AFiser": "afiser", "InProcent": "inprocent", "MultiProcent": "mprocent",
    "CennaNomKazn": "pricenomval", "DohodKazn": "incexchcheck", "FactYearProc": "actuanrate",
    "NomonProcStav": "nomintrate", "CennaNomSkidk": "pricenomvalmade", "CleanInVolumeTeach": "currvolcontr",
    "CnNarForce": "pricedenomval", "DohodCenn": "incvalpap", "NormSkid": "standdiscval",
    "ProcFullInvPpr": "rateinvpap", "SummInCenn": "summincenn", "YearAmortMatr": "yearamort",
    "ArifmeticProgrecyNum": "arphn", "ArifmeticProgrecyRZ": "arphd", "ArifmeticProgrecySum": "arphsum",
    "AsimetryRasp": "asimrasp", "CalcNOC": "noc", "CalcNOD": "nod", "CentrePowMid": "midincentre",
    "CountRazmMorn": "multin", "CountRazmMornAlso": "multinalso", "DisperceGeneral": "dispersegen",
    "DisperceInput": "disperse", "ExcessDatas": "exess", "GMid": "gmid", "GeometricProgrecyNum": "geomn",
    "GeometricProgrecyRZ": "geod", "GeometricProgrecySum": "geosum", "HyperGeoDest": "hypergeodest",
    "IntegralRasp": "intrasp", "Median": "median", "Mid": "mid", "MiddleHarm": "midharm",
    "MiddleOutToMid": "midout", "MuchAll": "multiall", "Multinom": "multinom", "NInput": "multinp",
    "NMerLength": "distance", "NRaspComb": "nraspcomb", "OpredilDouble": "continuantarea",
    "OpredilForeth": "continuantfour", "OpredilThird": "continuantvol", "PVerotn": "dencityprob",
    "PerestMuch": "mperest", "PowMid": "midinpow", "Puasson": "puasson", "SeriesSumm": "summdegri",
    "SquareLength": "distarea", "StandartOut": "standartout", "StandartOutGeneral": "standoutgen",
    "SummAll": "summall", "SummCube": "summcubs", "SummQuadro": "summqd", "SummQuadroMiddle": "midoutqd",
    "ThirdLength": "distvolume",
}
OPERATOR_KEYS = {"Summ(Num,Sum)": "+", "Minus(Num,Min)": "-", "Multi(Num,Mult)": "*", "Devide(Num,Dev)": "/",
                 "Step(Num,Pow)": "^", "Radical(Num,Deg)": "rad"}
PANELS = ["standard.pnl", "scientific.pnl", "statistics.pnl", "finance.pnl"]


# ---------------------------------------------------------------------------------------------
# Expression trees: ("num", text) | ("const", "e"/"pi") | ("op", sym, left, right) | ("fn", name, [args])

class Ctx:
    def __init__(self, unit, true):
        self.unit = unit
        self.E = TRUE["e"] if true else TRUE["e50"]
        self.PI = mpmath.pi if true else TRUE["pi50"]


def op_ref(sym, x, y):
    if sym == "+": return x + y
    if sym == "-": return x - y
    if sym == "*": return x * y
    if sym == "/": return div(x, y)
    if sym == "^": return power(x, y)
    if sym == "\\":
        need(y != 0)
        return mpmath.sign(x / y) * mpmath.floor(abs(x / y))
    if sym == "rad": return real_root(x, y)
    raise ValueError(sym)


def op_kind(sym, y, mode):
    if mode == 1 and S["DelMoreExist"] and sym in "*^":
        return "cut"
    if sym in "+-*": return "exact"
    if sym == "^": return "exact" if is_int(y) and y >= 0 else "div"
    if sym == "\\": return "exact"
    return "div"


def apply(node, vals, c):
    if node[0] == "neg":
        return -vals[0]
    if node[0] == "op":
        return op_ref(node[1], vals[0], vals[1])
    return A[node[1]][1](vals, c)


def leaf_value(node, c):
    if node[0] == "num":
        return num(node[1])
    return c.E if node[1] == "e" else c.PI


def render(node):
    if node[0] == "num":
        return "(" + node[1] + ")" if node[1].startswith("-") else node[1]
    if node[0] == "const":
        return node[1]
    if node[0] == "op":
        return "(" + render(node[2]) + node[1] + render(node[3]) + ")"
    return node[1] + "(" + ",".join(render(a) for a in node[2]) + ")"


def children(node):
    if node[0] == "op": return [node[2], node[3]]
    if node[0] == "neg": return [node[1]]
    if node[0] == "fn": return node[2]
    return []


def exact_rational(node):
    """The value of a tree of typed numbers and the operators + - * / (and whole powers) as a
    Fraction, None where it has another node or no value."""
    if node[0] == "num":
        return Fraction(Decimal(node[1]))
    if node[0] == "neg":
        x = exact_rational(node[1])
        return None if x is None else -x
    if node[0] != "op" or node[1] not in "+-*/^":
        return None
    x, y = exact_rational(node[2]), exact_rational(node[3])
    if x is None or y is None:
        return None
    if node[1] == "+": return x + y
    if node[1] == "-": return x - y
    if node[1] == "*": return x * y
    if node[1] == "/": return x / y if y != 0 else None
    if y.denominator != 1 or abs(y) > 64 or (x == 0 and y <= 0):
        return None
    r = x ** int(y)
    return r if max(r.numerator.bit_length(), r.denominator.bit_length()) < 20000 else None


def true_value(node, c):
    if node[0] in ("num", "const"):
        return leaf_value(node, c)
    exact = exact_rational(node) if node[0] in ("op", "neg") else None
    if exact is not None:
        return mpf(exact.numerator) / exact.denominator
    return apply(node, [true_value(ch, c) for ch in children(node)], c)


def residue(node, c, v):
    """Whether v, a value the reference gives below 1E-100, is a zero that its 140 digits leave a
    residue of (sin(pi), a cancelling sum), not a true tiny value (6.05E-219 from a power of a
    small quotient): at twice the digits a residue shrinks far below itself, a value stays."""
    if v == 0:
        return True
    with mp.workdps(2 * mp.dps):
        try:
            w = true_value(node, c)
        except (NoValue, ZeroDivisionError, ValueError, OverflowError):
            return False
        return abs(w) < abs(v) * mpf(10) ** -50


def evaluate(node, mode, unit, root=True, own=None, shown=False):
    """(true value, error bound of a plain computation in that mode). Raises NoValue. own, a
    dict, gets the root's kind and its own error (the part of the bound the root adds itself).
    shown: every operation below the root is a display that the next key takes as shown."""
    ct, cs = Ctx(unit, True), Ctx(unit, False)
    if node[0] in ("num", "const"):
        v = leaf_value(node, ct)
        if node[0] == "const":
            if mode != 0:
                # RULED: a set constant is known to a unit of its last digit, as the calculator
                # bounds it: it cannot tell the shipped pi's rounding from a cut (pi*743.09 showed
                # its 46 right places where the shipped pi's own error would ask for 47).
                return v, max(abs(leaf_value(node, cs) - v), TRUE["units"][node[1] == "e"])
            return v, abs(leaf_value(node, cs) - v) + (abs(v) * mpf(2) ** -52 if mode == 0 else 0)
        return v, (abs(v - mpf(float(Decimal(node[1])))) if mode == 0 else mpf(0))
    parts = [evaluate(ch, mode, unit, False, shown=shown) for ch in children(node)]
    vals = [p[0] for p in parts]
    # RULED: a sum or product of typed decimals is taken exactly, not at 140 digits: -4.3+3.3 is
    # -1, so asin of it is -90 and acsh(2.15-1.15) is 0, where the rounded sum fell outside
    # their domains and the reference had no value
    exact = exact_rational(node) if node[0] in ("op", "neg") else None
    v = mpf(exact.numerator) / exact.denominator if exact is not None else apply(node, vals, ct)
    err = mpf(0)
    for i, (x, e) in enumerate(parts):
        if e == 0:
            continue
        worst = mpf(0)
        for sign in (1, -1):
            moved = list(vals)
            moved[i] = x + sign * e
            try:
                worst = max(worst, abs(apply(node, moved, ct) - v))
            except (NoValue, ZeroDivisionError, ValueError):
                worst = mpf("inf")
        err += worst
    # the shipped constants in place of the true ones
    try:
        err += 2 * abs(apply(node, vals, cs) - v)
    except (NoValue, ZeroDivisionError):
        err = mpf("inf")
    kind = op_kind(node[1], vals[1], mode) if node[0] == "op" else "exact" if node[0] == "neg" else A[node[1]][2]
    if mode != 0 and node[0] == "fn":
        err += numeric_moves(node, vals, v, ct)
    before = err
    if own is not None:
        own["kind"] = kind
        own["node"] = node
    if mode == 0:
        # a computation in doubles is right when it is the value of operands a few units of
        # their last bit away (cancellation inside a formula is not excused)
        for i, x in enumerate(vals):
            moved = list(vals)
            moved[i] = x * (1 + 4 * mpf(2) ** -53)
            try:
                err += abs(apply(node, moved, ct) - v)
            except (NoValue, ZeroDivisionError, ValueError):
                pass
        if not root:
            err += abs(v) * mpf("5e-15")
        return v, err
    if kind == "div":
        err += mpf(10) ** -S["DevCount"]
    elif kind == "cut":
        err += mpf(10) ** -min(S["DelMoreMuch"], S["DelMoreStep"])
    elif kind == "pow":
        err += mpf(10) ** -S["DelMoreStep"]
    elif kind == "chain":
        err += mpf(10) ** -(S["DevCount"] - 3) * max(1, abs(v))
    elif kind == "log":
        err += mpf(10) ** -(S["LogCount"] - 1) * max(1, abs(v))
    elif kind == "double":
        err += abs(v) * mpf("5e-15") + mpf("1e-300")
        # RULED: a numeric variable that a loop rounds to its 15 digits on each pass lies up to a
        # unit of its 15th digit further off each time: the passes' roundings are carried, and
        # fewer digits are right than one double's
        if node[0] == "fn" and node[1] in NUMERIC_ROUNDINGS:
            err += NUMERIC_ROUNDINGS[node[1]](vals) * abs(v) * mpf("1e-14")
        # the angle as a double: its reduction by pi
        try:
            x = vals[0]
            moved = [x * (1 + mpf(2) ** -51)] + vals[1:]
            err += 2 * abs(apply(node, moved, ct) - v)
        except (NoValue, ZeroDivisionError):
            err = mpf("inf")
    if own is not None:
        own["own"] = err - before
        own["carried"] = before
    if shown and not root and node[0] == "op" and 0 < err < mpf("inf"):
        # RULED: the exact modes' panel shows a result rounded to the digits its bound leaves right
        # and the next key takes it as shown: a plain computation keeps at worst the digit whose
        # unit holds both its error and half a unit, and goes on a unit off there.
        err = mpf(10) ** mpmath.ceil(mpmath.log10(2 * err))
    return v, err


# ---------------------------------------------------------------------------------------------
# Judging

def shown_number(text):
    t = text.strip().replace(",", ".")
    try:
        d = Decimal(t)
    except InvalidOperation:
        return None
    if not d.is_finite():
        return None
    return d


def to_mpf(d):
    f = Fraction(d)
    return mpf(f.numerator) / f.denominator


def judge(case, out):
    """None when right, else the reason."""
    mode = case["mode"]
    try:
        v, err = case["value"]
    except TypeError:
        v, err = None, None
    ok = out.startswith("OK ")
    text = out[3:] if ok else out[4:]
    if v is None or (mode == 0 and abs(v) > mpf("1.7e308")):
        return None if not ok else "a value (%s) where there is none" % text
    if not ok:
        # no digit known: the doubles' moves reach the value itself (tg(pi/2))
        if mode == 0 and err != mpf("inf") and err >= abs(v):
            return None
        return "error (%s) where the value is %s" % (text[:120], mpmath.nstr(v, 20))
    if case.get("text") and text != case["text"]:
        return "shows %s, not %s" % (text, case["text"])
    d = shown_number(text)
    if case.get("text") and (d is None or case.get("text_only")):
        return None
    if d is None:
        return "no number: %s" % text[:120]
    s = to_mpf(d)
    diff = abs(s - v)
    if diff <= abs(v) * mpf(10) ** -125 + mpf(10) ** -130:
        diff = mpf(0)  # the reference's own rounding at 140 digits
    if mode == 0:
        if abs(v) > mpf("1.7e308"):
            return "a value (%s) past the doubles' range" % text[:40]
        tol = max(abs(v) * mpf("1e-13"), err + abs(s) * mpf("5e-15"))
        if diff > tol:
            if abs(v) < mpf(10) ** -100:
                return "shows %s where the value is 0" % text[:40]
            return "off by %s relative" % mpmath.nstr(diff / abs(v), 3)
        return None
    unit = mpf(10) ** d.as_tuple().exponent if d != 0 else None
    if unit is not None and diff >= unit:
        return "wrong digits: %s, true %s" % (text[:80], mpmath.nstr(v, 40))
    if d == 0 and diff != 0 and err == 0:
        return "shows 0, true %s" % mpmath.nstr(v, 20)
    if err == 0:
        if diff != 0:
            return "not exact: %s, true %s" % (text[:80], mpmath.nstr(v, 40))
        return None
    if err == mpf("inf"):
        return None
    justified = mpf(10) ** mpmath.ceil(mpmath.log10(2 * err))
    if diff >= 10 * justified:
        return "too few digits: %s, true %s, %s justified" % (text[:80], mpmath.nstr(v, 40),
                                                               mpmath.nstr(justified, 2))
    if d == 0 and diff >= 10 * justified:
        return "shows 0, true %s" % mpmath.nstr(v, 20)
    return None


def judge_ordinary15(case, out):
    """The ordinary mode to its 15th digit: None when right, else (class, reason). A shown value
    lies within one unit of the 15th significant digit of the true value; a true zero shows 0, and
    0 is right where the value lies within what the doubles of the operands may move it by; a
    refusal is right only where those moves reach a unit of the 15th digit (no 15 digits known)."""
    try:
        v, err = case["value"]
    except TypeError:
        v, err = None, None
    ok = out.startswith("OK ")
    text = out[3:] if ok else out[4:]
    if v is None or abs(v) > mpf("1.7e308"):
        return None if not ok else ("other", "a value (%s) where there is none" % text)
    # a value the shipped constants' last digits make of a zero (sin(pi) is 1E-50) is one
    # RULED: below 1E-100 only a residue of the reference's own 140 digits is a zero; a true tiny
    # value (6.04948212383679E-219) is judged as any other. And what the doubles' moves of a
    # large operand dwarf is no zero either: (-301-274)+(1.6E+60-1.6E+60) is -575
    zero = (abs(v) <= mpf(10) ** -100 and (case.get("node") is None or residue(case["node"], Ctx(case["unit"], True), v))) or \
        (err != mpf("inf") and abs(v) < err * mpf(10) ** -20 and abs(v) < mpf(10) ** -30)
    unit = mpf(10) ** (mpmath.floor(mpmath.log10(abs(v))) - 14) if not zero else mpf(0)
    if not ok:
        if not zero and err >= unit:
            return None
        return ("other", "error (%s) where the value is %s" % (text[:120], mpmath.nstr(v, 20)))
    if case.get("text") and text != case["text"]:
        return ("other", "shows %s, not %s" % (text, case["text"]))
    d = shown_number(text)
    if case.get("text") and (d is None or case.get("text_only")):
        return None
    if d is None:
        return ("other", "no number: %s" % text[:120])
    s = to_mpf(d)
    if zero:
        return None if s == 0 else ("zero", "shows %s where the value is 0" % text[:40])
    if s == 0:
        return None if abs(v) <= err and err != mpf("inf") else ("off", "shows 0 where the value is %s" % mpmath.nstr(v, 20))
    diff = abs(s - v)
    if diff <= unit * (1 + mpf(10) ** -30):
        return None
    return ("off", "shows %s, true %s: %s units of the 15th digit" % (text[:40], mpmath.nstr(v, 20),
                                                                      mpmath.nstr(diff / unit, 3)))


def whole_tolerance(case):
    """How far a result of the exact modes may lie from the true value and still show every digit
    the rule for whole results asks: a value computed in doubles its 15 significant digits, right
    to one unit of the last; an exact operation the places of its setting, at most one short;
    both beside what the operands and the set constants carry. None where no rule applies."""
    own = case.get("own")
    if case["mode"] == 0 or not own or "own" not in own or case.get("value") is None:
        return None
    v, err = case["value"]
    kind, carried = own["kind"], own["carried"]
    if err == mpf("inf") or err == 0 or v == 0:
        return None
    if kind == "double":
        unit15 = mpf(10) ** (mpmath.floor(mpmath.log10(abs(v))) - 14)
        # the double's angle, beside the half unit the 15 digits are written to
        return unit15 + (own["own"] - abs(v) * mpf("5e-15")) + 10 * carried
    places = {"div": S["DevCount"], "cut": min(S["DelMoreMuch"], S["DelMoreStep"]), "pow": S["DelMoreStep"],
              "log": S["LogCount"]}
    node = own["node"]
    if kind == "div" and node[0] == "op" and node[1] == "rad" or node[0] == "fn" and node[1] == "rad":
        places["div"] = S["RadCount"]
    if kind in places:
        # one digit short of the setting; two of what the operands carry, whose bounds were
        # rounded between the steps
        return 10 * mpf(10) ** -places[kind] * (max(1, abs(v)) if kind == "log" else 1) + 100 * carried
    return 10 * err


def judge_whole(case, out):
    """None when a right result of the exact modes shows every digit the rule asks, else why."""
    tol = whole_tolerance(case)
    if tol is None or not out.startswith("OK "):
        return None
    d = shown_number(out[3:])
    if d is None:
        return None
    diff = abs(to_mpf(d) - case["value"][0])
    # the reference's own rounding at 140 digits
    tol = max(tol, abs(case["value"][0]) * mpf(10) ** -125)
    if diff >= tol:
        return "short: %s, true %s, right to %s asked" % (out[3:83], mpmath.nstr(case["value"][0], 40),
                                                           mpmath.nstr(tol, 2))
    return None


# ---------------------------------------------------------------------------------------------
# Generation

def arg_nodes(r, name):
    return [("num", t) for t in A[name][0](r)]


def formula_cases(r, per_function):
    cases = []
    for name in sorted(A):
        for i in range(per_function):
            args = arg_nodes(r, name)
            # now and then an argument is itself a small formula with the same value class
            if args and r.random() < 0.15 and name not in ("factorial", "factorialdbl", "mod", "noc", "nod"):
                j = r.randrange(len(args))
                t = args[j][1]
                args[j] = ("op", "+", ("op", "/", ("num", t), ("num", "4")), ("op", "*", ("num", t), ("num", "0.75")))
            node = ("fn", name, args)
            modes = [0, 1, 2]
            units = [0, 1] if A[name][3] else [r.randint(0, 1)]
            for mode in modes:
                for unit in units:
                    cases.append({"family": name, "mode": mode, "unit": unit, "node": node})
    return cases


def turn_cases(r, n):
    """Degree angles past one turn and near the zeros and poles of the six circular functions:
    whole turns come off exactly, so the value is that of the reduced angle to the last digit."""
    cases = []
    for i in range(n):
        name = ("sin", "cos", "tg", "ctg", "sec", "cosec")[i % 6]
        k = r.choice([1, 2, 3, 10, 2778, 10 ** r.randint(3, 9)])
        # a zero or a pole (a multiple of 90 degrees) nearby, or any angle
        near = 90 * r.randint(0, 3) + r.choice([1, -1]) * Decimal(r.randint(1, 999)).scaleb(-r.randint(2, 5))
        base = near if r.random() < 0.6 else Decimal(r.randint(0, 359999)).scaleb(-3)
        angle = base + 360 * k * r.choice([1, -1])
        # at most 15 significant digits: what the ordinary mode holds of a typed number
        while len(angle.as_tuple().digits) > 15:
            angle = angle.quantize(Decimal(1).scaleb(angle.as_tuple().exponent + 1))
        t = format(angle.normalize(), "f")
        node = ("fn", name, [("num", t)])
        for mode in (0, 1, 2):
            cases.append({"family": "turns:" + name, "mode": mode, "unit": 0, "node": node, "strict": True})
    return cases


# The options of the circular functions a pole family runs with: off, or the series of so many
# terms ("calculate the trigonometric functions exactly").
POLE_OPTIONS = {"off": (0, 20), "t20": (1, 20), "t40": (1, 40)}
POLE_KEYS = {"sin": "Sinus(X)", "cos": "Cosinus(X)", "tg": "Tangens(X)", "ctg": "Cotangens(X)", "sec": "Secant(X)",
             "cosec": "Cosecant(X)", "asin": "ArcSinus(X)", "acos": "ArcCosinus(X)", "atg": "ArcTangens(X)",
             "actg": "ArcCotangens(X)", "asec": "ArcSecant(X)", "acosec": "ArcCosecant(X)"}


def small(r, lo, hi):
    """d.ddd x 10^-e with e from lo to hi."""
    return Decimal(r.randint(1, 9999)).scaleb(-r.randint(lo, hi) - 3)


def pole_angle(r, unit):
    """An angle beside a zero or a pole of the circular functions (a multiple of a right angle)."""
    sign = r.choice([1, -1])
    if unit == 0:
        k = r.randint(-4, 8)
        turns = 360 * r.choice([0, 0, 0, 1, -2, 1000])
        return format((90 * k + turns + sign * small(r, 2, 12)).normalize(), "f")
    k = r.randint(-6, 6)
    if k == 0:
        return format((sign * small(r, 2, 14)).normalize(), "f")
    # k right angles to p places: p digits from the pole, with a few more of an offset now and then
    p = r.randint(3, 17)
    a = Decimal(mpmath.nstr(k * mpmath.pi / 2, 60)).quantize(Decimal(1).scaleb(-p))
    if r.random() < 0.3:
        a += sign * small(r, p, p + 4)
    return format(a.normalize(), "f")


def edge_argument(r, name):
    """An argument beside an edge or a zero of an inverse circular function."""
    sign = r.choice([1, -1])
    if name in ("asin", "acos"):
        return format((sign * (1 - small(r, 1, 12)) if r.random() < 0.7 else sign * small(r, 0, 10)).normalize(), "f")
    if name in ("asec", "acosec"):
        return format((sign * (1 + small(r, 1, 12)) if r.random() < 0.7 else sign * (1 / small(r, 0, 8)).quantize(
            Decimal(1))).normalize(), "f")
    big = Decimal(r.randint(1, 9999)).scaleb(r.randint(2, 12))
    return format((sign * (small(r, 0, 10) if r.random() < 0.5 else big)).normalize(), "f")


def pole_cases(r, per_family, keys_per_family):
    """The circular functions beside their zeros and poles and their inverses beside their edges,
    in degrees and radians, with the series option off and on: families poles:<name>:<unit>:<option>.
    The exact modes show every digit right and at least the 15 the ordinary mode shows (and the
    quotients' places with the series on); the ordinary mode runs with the option off only."""
    cases = []
    for option, (on, terms) in POLE_OPTIONS.items():
        cases.append({"trigsetting": (on, terms)})
        for name in ("sin", "cos", "tg", "ctg", "sec", "cosec", "asin", "acos", "atg", "actg", "asec", "acosec"):
            inverse = name.startswith("a")
            if inverse and option == "t40":
                continue  # the inverses take no series: t20 shows they do not change with it
            for unit in (0, 1):
                family = "poles:%s:%s:%s" % (name, UNITS[unit], option)
                for i in range(per_family + keys_per_family):
                    arg = edge_argument(r, name) if inverse else pole_angle(r, unit)
                    node = ("fn", name, [("num", arg)])
                    keys = [arg, POLE_KEYS[name]] if i >= per_family else None
                    for mode in ((0, 1, 2) if option == "off" else (1, 2)):
                        c = {"family": family, "mode": mode, "unit": unit, "node": node, "pole": on}
                        if keys:
                            c["keys"] = keys
                        cases.append(c)
    cases.append({"trigsetting": (0, 20)})
    return cases


def judge_pole(case, out):
    """None when right; else the reason, "short: ..." where every digit shown is right but fewer
    than the rule asks: 15 significant digits, and with the series on the quotients' places."""
    v = case["value"][0] if case.get("value") else None
    ok = out.startswith("OK ")
    text = out[3:] if ok else out[4:]
    if v is None:
        return None if not ok else "a value (%s) where there is none" % text
    if not ok:
        return "error (%s) where the value is %s" % (text[:120], mpmath.nstr(v, 20))
    d = shown_number(text)
    if d is None:
        return "no number: %s" % text[:120]
    diff = abs(to_mpf(d) - v)
    if diff <= abs(v) * mpf(10) ** -125:
        diff = mpf(0)
    if v == 0:
        return None if diff == 0 else "shows %s where the value is 0" % text[:40]
    if d == 0:
        return "shows 0, true %s" % mpmath.nstr(v, 20)
    if diff >= mpf(10) ** d.as_tuple().exponent:
        return "wrong digits: %s, true %s" % (text[:80], mpmath.nstr(v, 45))
    asked = mpf(10) ** (mpmath.floor(mpmath.log10(abs(v))) - 14)
    if case["pole"] and not case["node"][1].startswith("a"):
        asked = min(asked, 10 * mpf(10) ** -S["DevCount"])
    if diff > asked:
        return "short: %s, true %s" % (text[:80], mpmath.nstr(v, 45))
    return None


def strict_value(case):
    """The value with no error but a double's rounding of the result and of the angle it takes:
    in the ordinary mode the typed angle's double, in the exact modes the double of the angle
    less its whole turns (up to 180 degrees), which their bound counts."""
    v = case["value"][0]
    err = abs(v) * mpf("5e-15") + mpf("1e-300")
    name, (arg,) = case["node"][1], case["node"][2]
    x = num(arg[1])
    moved = mpf(float(Decimal(arg[1]))) if case["mode"] == 0 else x + 180 * mpf(2) ** -52
    err += 2 * abs(A[name][1]([moved], Ctx(case["unit"], True)) - v)
    return v, err


def long_list_cases(r, n):
    """Geometric means of lists whose product leaves the doubles' range."""
    cases = []
    for i in range(n):
        items = [rng_num(r, 1, 999, r.choice([0, 0, 2])) for _ in range(r.randint(100, 160))]
        cases.append({"family": "gmid:long", "mode": 0, "unit": r.randint(0, 1), "node": ("fn", "gmid", [("num", x) for x in items])})
    return cases


SIGNED = ["1E-3", "1e+3", "2.5e+7", "-1.6E-19", "5.37e+2", "1.60693804425899E+60", "7E-5", "3.25e-2"]


def arith_node(r, depth):
    if depth == 0 or r.random() < 0.25:
        k = r.random()
        if k < 0.08:
            return ("num", r.choice(SIGNED))
        if k < 0.12:
            return ("const", r.choice(["pi", "e"]))
        return ("num", rng_num(r, -1000, 1000, r.choice([0, 0, 2, 4, 6]), True, True))
    sym = r.choice("+-*/*/+-^\\")
    if sym == "^":
        return ("op", "^", arith_node(r, depth - 1), ("num", str(r.randint(0, 4))))
    if sym == "\\":
        return ("op", "\\", ("num", rng_num(r, -5000, 5000, 0, True)), ("num", rng_num(r, 1, 97, 0, True, True)))
    return ("op", sym, arith_node(r, depth - 1), arith_node(r, depth - 1))


def arith_cases(r, n):
    cases = []
    for i in range(n):
        node = arith_node(r, r.randint(1, 3))
        fam = "sigexp" if any(t in render(node) for t in ("e+", "e-", "E+", "E-")) else "arith"
        for mode in (0, 1, 2):
            cases.append({"family": fam, "mode": mode, "unit": r.randint(0, 1), "node": node})
    return cases


# ---------------------------------------------------------------------------------------------
# Formulas as users write them: a function's arguments without brackets of their own, signs,
# exponents and constants where they fall, brackets only where the priorities need them. The
# trees are the same kind as above ("neg" is the sign before a constant or a call); the text is
# written the way the formula line reads it:
#   - "^" takes its left operand as it stands (2^3^2 is 64): any operator below it, or another
#     power, is bracketed on either side;
#   - a minus right after an operator joins its number, constant or call, so -3 there is the
#     number -3 even before "^" (2*-3^2 is 18); at the start of a formula, an argument or a
#     bracket it is a sign of what follows, so a signed left operand of "^" there is bracketed;
#   - "\" rounds differently in the ordinary mode: it stands in brackets of its own.

PREC = {"+": 1, "-": 1, "*": 2, "/": 2, "\\": 4, "^": 3}


def signed(node):
    return node[0] == "neg" or (node[0] == "num" and node[1].startswith("-"))


def render_natural(node, after=False, pow_left=False):
    """The text of node; after: it stands right after an operator; pow_left: it is the left
    operand of "^"."""
    kind = node[0]
    if kind in ("num", "const", "neg"):
        t = node[1] if kind != "neg" else "-" + render_natural(node[1], True)
        return "(" + t + ")" if signed(node) and pow_left and not after else t
    if kind == "fn":
        return node[1] + "(" + ",".join(render_natural(a) for a in node[2]) + ")"
    sym, left, right = node[1], node[2], node[3]
    if sym == "\\":
        return "(" + render_natural(left) + "\\" + render_natural(right, True) + ")"
    p = PREC[sym]
    lb = left[0] == "op" and left[1] != "\\" and (PREC[left[1]] < p or sym == "^")
    rb = right[0] == "op" and right[1] != "\\" and (PREC[right[1]] < p or sym == "^" or
                                                    (PREC[right[1]] == p and sym in "-/"))
    lt = "(" + render_natural(left) + ")" if lb else render_natural(left, after, sym == "^")
    rt = "(" + render_natural(right) + ")" if rb else render_natural(right, True)
    return lt + sym + rt


def dec_text(d):
    if d == 0:
        return "0"
    return format(d.normalize(), "f")


def same_value(r, text, ints=False):
    """A small formula whose exact value is the number text, as users would write it."""
    d = Decimal(text)
    k = Decimal(r.randint(1, 9)) if ints or r.random() < 0.6 else Decimal(rng_num(r, 0.1, 9, 2, nonzero=True))
    way = r.choice(["sum", "diff", "rdiff", "prod", "quot", "pow"])
    n = lambda v: ("num", dec_text(v))
    if way == "sum":
        return ("op", "+", n(d - k), n(k))
    if way == "diff":
        return ("op", "-", n(d + k), n(k))
    if way == "rdiff":
        return ("op", "-", n(k), n(k - d))
    # powers of two keep the parts exact in doubles too
    two = Decimal(r.choice([2, 4, 8]))
    if way == "prod":
        return ("op", "*", n(d / two), n(two)) if r.random() < 0.5 else ("op", "*", n(two), n(d / two))
    if way == "quot":
        return ("op", "/", n(d * two), n(two))
    return ("op", "*", n(d / 4), ("op", "^", n(Decimal(2)), n(Decimal(2))))


# the functions whose arguments must be whole numbers or which round them
WHOLE_ARGS = {"factorial", "factorialdbl", "mod", "noc", "nod", "multinom", "countcombin", "perest", "multin",
              "multinalso", "gstep", "circle", "summdegri", "puasson", "hypergeodest", "multinp", "mperest",
              "nraspcomb", "midinpow", "midincentre", "arphn", "geomn", "arphsum", "yearamort", "incexchcheck",
              "standdiscval", "rateinvpap", "actuanrate", "pricedenomval", "pricenomvalmade", "pricenomval",
              "summincenn", "nomintrate", "rad"}


def natural_any(r, per_function):
    """Every function with one or more of its arguments written as a small formula of the same value."""
    cases = []
    for name in sorted(A):
        for _ in range(per_function):
            texts = A[name][0](r)
            if not texts:
                continue
            args = [("num", t) for t in texts]
            for j in range(len(args)):
                if r.random() < 0.5:
                    args[j] = same_value(r, texts[j], name in WHOLE_ARGS)
            if all(a[0] == "num" for a in args):
                j = r.randrange(len(args))
                args[j] = same_value(r, texts[j], name in WHOLE_ARGS)
            node = ("fn", name, args)
            units = [0, 1] if A[name][3] else [r.randint(0, 1)]
            cases += [{"family": "args:any", "mode": m, "unit": u, "node": node} for m in (0, 1, 2) for u in units]
    return cases


def natural_patterns(r, n):
    """The formulas of the first days: f(a*pi/b), ln(x*y), exp(x/y), rad(x*x+y*y,2), max(x-y,n),
    nested calls, arguments with signs, exponents and constants."""
    num_ = lambda *a, **k: ("num", rng_num(r, *a, **k))
    op = lambda s, a, b: ("op", s, a, b)
    f = lambda name, *args: ("fn", name, list(args))
    pos = lambda: num_(0.1, 40, r.choice([0, 1, 2]), nonzero=True)
    anyv = lambda: num_(-40, 40, r.choice([0, 1, 2]), True, True)
    trig = ["sin", "cos", "tg", "ctg", "sec", "cosec"]
    makers = {
        # a multiple of pi that is no multiple of a half turn: no zero or pole the doubles would miss
        "args:trig-pi": lambda: (lambda b: f(r.choice(trig), op("/", op("*", ("num", str(r.choice(
            [a for a in range(-13, 14) if (2 * a) % b]))), ("const", "pi")), ("num", str(b)))))(r.choice([3, 4, 5, 6, 7, 9, 12])),
        "args:trig": lambda: f(r.choice(trig), op(r.choice("+-*/"), anyv(), num_(1, 9, 1, nonzero=True))),
        "args:ln": lambda: f("ln", op(r.choice("*/"), pos(), pos())),
        "args:log": lambda: f("log", op("*", pos(), pos()), op("+", num_(1, 5, 0), num_(1, 5, 1, nonzero=True))),
        "args:exp": lambda: f("exp", op(r.choice("/*-+"), num_(-6, 6, 1, True), num_(1, 6, 1, nonzero=True))),
        "args:rad": lambda: (lambda x, y: f("rad", op("+", op("*", x, x), op("*", y, y)), ("num", "2")))(anyv(), anyv())
        if r.random() < 0.5 else f("rad", op("+", op("^", pos(), ("num", "2")), op("^", pos(), ("num", "2"))),
                                   ("num", str(r.choice([2, 3])))),
        "args:minmax": lambda: f(r.choice(["max", "min"]), op("-", anyv(), anyv()), anyv()),
        "args:list": lambda: f(r.choice(["summall", "median", "multiall", "mid"]),
                               *[op(r.choice("+-*"), anyv(), anyv()) for _ in range(r.randint(2, 4))]),
        "args:nested": lambda: r.choice([
            lambda: f("ln", op("+", f("exp", num_(0, 5, 1)), ("num", "1"))),
            lambda: f("max", f("sin", anyv()), op("/", f("cos", anyv()), ("num", "2"))),
            lambda: f("exp", op("/", f("ln", pos()), ("num", "2"))),
            lambda: f("rad", op("+", f("sh", num_(0, 3, 1)), f("ch", num_(0, 3, 1))), ("num", "2")),
            lambda: f("min", f("max", op("-", anyv(), anyv()), anyv()), op("*", f("ln", pos()), anyv())),
            lambda: f("sin", op("*", f("atg", anyv()), ("num", "2"))),
        ])(),
        "args:signs": lambda: r.choice([
            lambda: f(r.choice(["max", "min"]), op("*", ("neg", ("const", r.choice(["pi", "e"]))), anyv()),
                      op("*", anyv(), num_(-9, -1, 1, nonzero=True))),
            lambda: f("exp", op("-", num_(-3, -0.1, 1, nonzero=True), op("*", num_(-2, -0.1, 1, nonzero=True), num_(-2, -0.1, 1, nonzero=True)))),
            lambda: f("ln", op("*", num_(-9, -0.1, 1, nonzero=True), num_(-9, -0.1, 1, nonzero=True))),
            lambda: f(r.choice(trig), op("*", num_(-9, -1, 0), op("^", num_(-3, -1, 0), ("num", "2")))),
            lambda: f("max", op("^", num_(-4, -1, 0), ("num", "2")), ("neg", f("ln", pos()))),
            lambda: f("summall", op("*", anyv(), ("neg", f("exp", num_(0, 2, 1)))), anyv()),
        ])(),
        "args:exponents": lambda: r.choice([
            lambda: f("ln", op("^", pos(), ("num", str(r.randint(2, 4))))),
            lambda: f("rad", op("/", op("^", pos(), ("num", "3")), pos()), ("num", "3")),
            lambda: f("exp", op("*", ("num", r.choice(["1E-2", "2.5e-1", "5E-1", "1e+0"])), num_(-9, 9, 0, True))),
            lambda: f("max", op("^", ("num", "2"), num_(-4, 4, 0, True)), op("*", ("num", r.choice(SIGNED)), pos())),
            lambda: f("ln", op("^", ("num", "2"), ("num", "-" + str(r.randint(1, 5))))),
        ])(),
        "args:constants": lambda: r.choice([
            lambda: f("ln", op("*", ("const", "e"), pos())),
            lambda: f("exp", op("/", ("const", "pi"), pos())),
            lambda: f("sh", op("-", ("const", "pi"), ("const", "e"))),
            lambda: f("rad", op("*", ("const", "pi"), pos()), ("num", "2")),
            lambda: f("max", op("*", ("const", "e"), anyv()), op("-", ("const", "pi"), pos())),
            lambda: f("atg", op("/", ("const", "e"), ("const", "pi"))),
        ])(),
    }
    cases = []
    for fam in makers:
        for _ in range(n):
            node = makers[fam]()
            formula = render_natural(node)
            cases += [{"family": fam, "mode": m, "unit": u, "node": node, "formula": formula}
                      for m in (0, 1, 2) for u in (0, 1)]
    return cases


def natural_cases(r, per_function, n):
    cases = natural_any(r, per_function) + natural_patterns(r, n)
    for c in cases:
        c.setdefault("formula", render_natural(c["node"]))
    return cases


def natural_rows():
    """The examples of the reports on arguments and on how a formula is read."""
    n = lambda t: ("num", t)
    op = lambda s, a, b: ("op", s, a, b)
    f = lambda name, *args: ("fn", name, list(args))
    pi = ("const", "pi")
    table = [
        ("argument sin(pi/6) in radians", "sin(pi/6)", f("sin", op("/", pi, n("6"))), 1),
        ("argument ln(2*3)", "ln(2*3)", f("ln", op("*", n("2"), n("3"))), 0),
        ("argument exp(1/2)", "exp(1/2)", f("exp", op("/", n("1"), n("2"))), 0),
        ("argument cos(2*pi) in radians", "cos(2*pi)", f("cos", op("*", n("2"), pi)), 1),
        ("argument max(3-5,2)", "max(3-5,2)", f("max", op("-", n("3"), n("5")), n("2")), 0),
        ("argument max((3-5),2)", "max((3-5),2)", f("max", op("-", n("3"), n("5")), n("2")), 0),
        ("nested ln(exp(2)+1)", "ln(exp(2)+1)", f("ln", op("+", f("exp", n("2")), n("1"))), 0),
        ("nested max(sin(30),cos(30)/2)", "max(sin(30),cos(30)/2)",
         f("max", f("sin", n("30")), op("/", f("cos", n("30")), n("2"))), 0),
        ("a minus after an operator joins its number", "2*-3^2", op("*", n("2"), op("^", n("-3"), n("2"))), 0),
        ("a minus first is a sign", "-3^2", op("-", n("0"), op("^", n("3"), n("2"))), 0),
        ("powers from the left", "2^3^2", op("^", op("^", n("2"), n("3")), n("2")), 0),
    ]
    return [{"family": "row:" + name, "name": name, "mode": m, "unit": unit, "node": node, "formula": formula}
            for name, formula, node, unit in table for m in (0, 1, 2)]


# Texts the formula line refuses with one message, nothing calculated: (text, what the message
# names). The message is the language table's, in either language.
REFUSED = [
    ("5!", "!"), ("100!/98!", "!"), ("2+3!", "!"), ("2#3", "#"), ("1..2", ".."), ("2.3.4", "2.3.4"),
    ("(1..2)", ".."), ("2*(1.2.3)", "1.2.3"), ("sin(1..2)", ".."), ("max(2,3!)", "!"), ("x=2", "="),
    ("5%", "%"), ("2;3", ";"), ("3x+1", "3x"), ("2 @ 3", "@"), ("\u00e9+1", "\u00e9"), ("2E*3", "2E"),
]
# Texts the formula line refuses with the message of a key that names the place: (text, key,
# what the message puts in). No empty argument, missing operand or name without a value is 0.
REFUSED_NAMED = [
    ("max(,2)", "eval_empty_argument", ("1", "max")), ("max(2,)", "eval_empty_argument", ("2", "max")),
    ("min(,2)", "eval_empty_argument", ("1", "min")), ("min(2,)", "eval_empty_argument", ("2", "min")),
    ("max(,-2)", "eval_empty_argument", ("1", "max")), ("mid(,)", "eval_empty_argument", ("1", "mid")),
    ("*2", "eval_no_left_operand", ("*",)), ("/2", "eval_no_left_operand", ("/",)),
    # RULED: a sign is read as users write it ("+5" is 5); a sign with nothing to sign is refused.
    ("+", "eval_no_right_operand", ("+",)),
    ("2*PI", "eval_no_value", ("PI",)), ("PI*2", "eval_no_value", ("PI",)), ("E^2", "eval_no_value", ("E",)),
    ("2*E", "eval_no_value", ("E",)), ("sin(Pi/6)", "eval_no_value", ("Pi",)), ("cos(PI)", "eval_no_value", ("PI",)),
    ("Pi+1", "eval_no_value", ("Pi",)), ("2*x", "eval_no_value", ("x",)), ("PI", "eval_no_value", ("PI",)),
    ("sin 30", "eval_no_value", ("sin30",)),
    ("2(3)", "eval_bracket_after_number", ("2", "2*(3)")), ("2**3", "eval_operator_after_operator", ("*", "*")),
    ("1,5+1", "eval_comma_outside", ("1,5",)), (")(", "eval_unopened_bracket", ()),
    ("2+*3", "eval_operator_after_operator", ("+", "*")), ("2^", "eval_no_right_operand", ("^",)),
    ("5 * +", "eval_no_right_operand", ("+",)), ("2*", "eval_no_right_operand", ("*",)),
    ("2+", "eval_no_right_operand", ("+",)), ("(2)(3)", "eval_bracket_after_bracket", (")*(",)),
    ("(2)3", "eval_operand_after_bracket", ("3",)), ("()", "eval_empty_brackets", ()),
]
# Texts that keep their own messages: the in-band text the error names.
KEPT = [("sin(1", "Ошибка: скобки в формуле не закрыты"), ("foo(2*3)", "Функция не определена!"),
        ("2+3)", "Ошибка: скобки в формуле не закрыты")]


def language_text(resources, key):
    """The text of message key in each language table."""
    out = []
    for lang in ("english.lng", "russian.lng"):
        text = open(os.path.join(resources, "Languages", lang), encoding="utf-8").read().replace("\r\n", "\n")
        m = re.search(r"^/Message %s\n(?:.*\n)*?/Text\n((?:.*\n)*?)\\Text" % re.escape(key), text, re.M)
        if m:
            out.append(" ".join(m.group(1).strip().splitlines()))
    return out


def refused_cases(resources):
    texts = language_text(resources, "eval_unreadable")
    cases = []
    for formula, named in REFUSED:
        for m in (0, 1, 2):
            cases.append({"family": "refused", "mode": m, "unit": 0, "formula": formula, "node": None,
                          "expect": [t.replace("%1", named) for t in texts] or ["eval_unreadable missing"]})
    for formula, key, args in REFUSED_NAMED:
        texts = language_text(resources, key)
        for i, a in reversed(list(enumerate(args, 1))):
            texts = [t.replace("%%%d" % i, a) for t in texts]
        for m in (0, 1, 2):
            cases.append({"family": "refused:named", "mode": m, "unit": 0, "formula": formula, "node": None,
                          "expect": texts or [key + " missing"]})
    for formula, kept in KEPT:
        for m in (0, 1, 2):
            cases.append({"family": "refused:kept", "mode": m, "unit": 0, "formula": formula, "node": None,
                          "expect": [kept]})
    return cases


def judge_refused(case, out):
    if not out.startswith("ERR "):
        return "calculated (%s) where the text is refused" % out[3:60]
    if not any(e in out for e in case["expect"]):
        return "message %s, not %s" % (out[4:160], case["expect"][0])
    return None


def key_cases(r, n):
    """Key sequences with the expression each computes."""
    cases = []
    # keys of one number: each shows its result at once (log is the common logarithm)
    fixed = {"Devide(1,X)": lambda x: ("op", "/", ("num", "1"), x), "Radical(X,2)": lambda x: ("op", "rad", x, ("num", "2")),
             "Step(X,2)": lambda x: ("op", "^", x, ("num", "2")), "Logarifm(X,10)": lambda x: ("fn", "log10", [x])}
    # every function key of the shipped panels, by what it takes
    functions = sorted({a for p in PANELS for a in PANEL_KEYS[p]
                        if re.fullmatch(r"\w+\([\w,]*\)", a) and a not in OPERATOR_KEYS and a not in fixed})
    ops = list(OPERATOR_KEYS)
    for i in range(n):
        kind = r.random()
        mode = r.randint(0, 2)
        unit = r.randint(0, 1)
        keys, node, fam = [], None, None
        if kind < 0.25:
            # a chain of operators, "=" repeated now and then
            a = rng_num(r, -500, 500, r.choice([0, 2, 3]), True, True)
            keys, node = [a], ("num", a)
            for _ in range(r.randint(1, 3)):
                opk = r.choice(ops)
                sym = OPERATOR_KEYS[opk]
                b = rng_num(r, 1, 9, 0) if sym in ("^", "rad") else rng_num(r, -500, 500, r.choice([0, 1, 3]), True, True)
                if sym == "rad":
                    b = "3"  # an odd root: any sign has one
                keys += [opk, b]
                node = ("op", sym, node, ("num", b))
            keys.append("Text.ResultRight")
            for _ in range(r.choice([0, 0, 1, 3]) if node[1] in "+-*/" else 0):
                keys.append("Text.ResultRight")
                node = ("op", node[1], node, node[3])
            fam = "keys:chain"
        elif kind < 0.35:
            # memory: M+ and M- of several entries, then recall and one more operation
            vals = [rng_num(r, -500, 500, r.choice([0, 2, 3]), True, True) for _ in range(r.randint(1, 3))]
            node = None
            for v in vals:
                k = r.choice(["Mems.AddNum", "Mems.MinNum"])
                keys += [v, k, "Text.New"]
                term = ("num", v) if k == "Mems.AddNum" else ("op", "-", ("num", "0"), ("num", v))
                node = term if node is None else ("op", "+", node, term)
            keys += ["Text.Clear", "Mems.Show"]
            b = rng_num(r, 1, 50, 2)
            opk = r.choice(ops[:4])
            keys += [opk, b, "Text.ResultRight"]
            node = ("op", OPERATOR_KEYS[opk], node, ("num", b))
            fam = "keys:memory"
        elif kind < 0.42:
            # editing: a digit deleted, an entry cleared, the sign changed, a constant
            a = rng_num(r, 10, 99999, 2)
            b = rng_num(r, 1, 999, 1)
            keys = [a + "9", "Text.DelRight 1", "Text.ChangeSign"]
            node = ("op", "-", ("num", "0"), ("num", a))
            opk = r.choice(ops[:4])
            c = r.choice(["Text.Const pi", "Text.Const e", b])
            keys += [opk, "77", "Text.DelRight 1", "Text.DelRight 1", c, "Text.ResultRight"]
            right = ("const", "pi") if c == "Text.Const pi" else ("const", "e") if c == "Text.Const e" else ("num", b)
            node = ("op", OPERATOR_KEYS[opk], node, right)
            fam = "keys:edit"
        elif kind < 0.5:
            fk = r.choice(list(fixed))
            a = rng_num(r, 0.1, 900, 3)
            keys = [a, fk, "Text.ResultRight"]
            node = fixed[fk](("num", a))
            if r.random() < 0.5:
                # pressed while a sum, a difference or a product waits: the key works on the last
                # number and the operation goes on waiting (2 + 100 log = gives 4)
                b = rng_num(r, -500, 500, r.choice([0, 2]), True, True)
                opk = r.choice(ops[:3])
                keys = [b, opk] + keys
                node = ("op", OPERATOR_KEYS[opk], ("num", b), node)
            fam = "keys:" + fk
        else:
            action = r.choice(functions)
            key, params = action[:-1].split("(")
            if key == "ToHex":
                a = rng_num(r, 0, 100000, 0)
                keys = [a, action, "Text.ResultRight"]
                cases.append({"family": "keys:ToHex", "mode": r.randint(1, 2), "unit": unit, "node": ("num", a),
                              "keys": keys, "text": format(int(a), "X"), "text_only": True})
                continue
            name = PANEL_FUNCTIONS[key]
            args = A[name][0](r)
            if params == "List":
                # the key after every item but the last, whose display "=" takes
                while len(args) < 2 and name not in ("summdegri",):
                    args = A[name][0](r)
                for a in args[:-1]:
                    keys += [a, action]
                keys += [args[-1]]
            elif "," in params:
                keys = [args[0], action, args[1]]
            else:
                keys = [args[0], action]
            keys.append("Text.ResultRight")
            node = ("fn", name, [("num", a) for a in args])
            fam = "keys:" + key
        cases.append({"family": fam, "mode": mode, "unit": unit, "node": node, "keys": keys})
    return cases


# ---------------------------------------------------------------------------------------------
# Whole values reached through a cut quotient, a root or a power, under every operation that needs
# a whole number: each takes the value as it is shown, the whole number k, in every mode. Judged
# by python fractions: the shown result is the exact value, digit for digit.

def whole_roads(r, k):
    """Formulas (and key sequences where the panel has the road) whose value is the whole k >= 0."""
    b, c = r.choice([3, 6, 7, 9, 11]), r.choice([3, 7, 13])
    roads = [("k/b*b", "%d/%d*%d" % (k, b, b), [str(k), "Devide(Num,Dev)", str(b), "Multi(Num,Mult)", str(b),
                                                 "Text.ResultRight"]),
             ("k/b/c*c*b", "%d/%d/%d*%d*%d" % (k, b, c, c, b),
              [str(k), "Devide(Num,Dev)", str(b), "Devide(Num,Dev)", str(c), "Multi(Num,Mult)", str(c),
               "Multi(Num,Mult)", str(b), "Text.ResultRight"]),
             ("rad(k,2)^2", "rad(%d,2)^2" % k, [str(k), "Radical(X,2)", "Text.ResultRight", "Step(X,2)",
                                                 "Text.ResultRight"]),
             ("(k^0.5)^2", "(%d^0.5)^2" % k, None)]
    return roads


def _trunc_div(a, d):
    q = abs(a) // abs(d)
    return q if (a >= 0) == (d > 0) else -q


def _mod(a, d):
    return a - d * _trunc_div(a, d)


def _dfact(n):
    p = 1
    while n > 1:
        p, n = p * n, n - 2
    return p


def _gstep(a, n):
    x = 1
    for _ in range(n):
        x = a ** x
    return x


def whole_operations(r, k):
    """(name, formula with X for the value, reference of k, keys after the value or None)."""
    d = r.choice([2, 3, 4, 5, 7])
    j = r.randint(0, 3)
    ops = [("\\", "X\\%d" % d, lambda k: _trunc_div(k, d), None),
           ("\\-", "X\\-%d" % d, lambda k: _trunc_div(k, -d), None),
           ("mod", "mod(X,%d)" % d, lambda k: _mod(k, d), ["Mod(X,Y)", str(d), "Text.ResultRight"]),
           ("factorial", "factorial(X)", math.factorial, ["Factorial(X)", "Text.ResultRight"]),
           ("factorialdbl", "factorialdbl(X)", _dfact, ["DblFactorial(X)", "Text.ResultRight"]),
           ("countcombin", "countcombin(X,%d)" % j, lambda k: math.comb(k, j),
            ["CountCombin(X,Y)", str(j), "Text.ResultRight"]),
           ("perest", "perest(X,%d)" % j, lambda k: math.perm(k, j), ["Perest(X,Y)", str(j), "Text.ResultRight"]),
           ("multinom", "multinom(X,%d)" % j, lambda k: math.comb(k + j, j), None),
           ("nod", "nod(X,%d)" % (d * 6), lambda k: math.gcd(k, d * 6), None),
           ("noc", "noc(X,%d)" % d, lambda k: math.lcm(k, d), None),
           ("floor", "floor(X)", lambda k: k, None), ("ceil", "ceil(X)", lambda k: k, None),
           ("round", "round(X)", lambda k: k, None), ("trunc", "trunc(X)", lambda k: k, None),
           ("frac", "frac(X)", lambda k: 0, None)]
    if k > 0:
        ops += [("mod:right", "mod(%d,X)" % (k * d + j), lambda k: _mod(k * d + j, k), None),
                ("\\:right", "%d\\X" % (k * d + j), lambda k: _trunc_div(k * d + j, k), None),
                ("rad:degree", "rad(%d,X)" % (2 ** k), lambda k: 2, None)]
    if k >= j:
        ops.append(("multin", "multin(X,%d)" % j, lambda k: math.perm(k, j), None))
    if k >= 1:
        ops.append(("multinalso", "multinalso(X,%d)" % j, lambda k: math.comb(k + j - 1, j), None))
    if 1 <= k <= 3:
        ops.append(("gstep", "gstep(2,X)", lambda k: _gstep(2, k), None))
    return ops


def whole_cases(r, n):
    cases = []
    for _ in range(n):
        k = r.randint(0, 12)
        for road, formula, keys in whole_roads(r, k):
            for name, pattern, ref, after in whole_operations(r, k):
                want = Fraction(ref(k))
                text = pattern.replace("X", "(%s)" % formula)
                # every mode: the ordinary one keeps its doubles whole between the steps and takes
                # a double shown whole as that whole number (rad(2,2)^2 is 2)
                for mode in (0, 1, 2):
                    cases.append({"family": "whole:%s" % name, "mode": mode, "unit": 0, "formula": text, "node": None,
                                  "whole": want, "covers": re.match(r"\w*", pattern).group(0)})
                    # the panel's operands are the shown results (in the ordinary mode the whole
                    # doubles behind them): the same value by the keys
                    if keys is not None and after is not None:
                        cases.append({"family": "whole:keys:%s" % name, "mode": mode, "unit": 0, "node": None,
                                      "keys": keys + after, "whole": want, "formula": text})
    return cases


# ---------------------------------------------------------------------------------------------
# The ordinary mode's own families: where a double's 15 digits are not the value's

def _dec(r, lo, hi, places):
    """A typed decimal of so many places between lo and hi, as text and as a fraction."""
    text = ("%." + str(places) + "f") % r.uniform(lo, hi)
    return text, Fraction(Decimal(text))


def _round_half_away(x, k):
    q = Fraction(10) ** k
    y = abs(x) * q
    w = int(y)
    if y - w >= Fraction(1, 2):
        w += 1
    return (w if x >= 0 else -w) / q


def _sci(r, exp_lo, exp_hi):
    """A typed number mEp of up to four digits: text and value."""
    m = Decimal(r.randint(1, 9999)).scaleb(-r.randint(0, 3))
    p = r.randint(exp_lo, exp_hi)
    return "%sE%d" % (m, p), Fraction(m) * Fraction(10) ** p


def ordinary_cases(r, n):
    """Families ordinary:<kind> of the ordinary mode, each judged to a unit of its 15th digit with
    no digit shown past those it knows (judge_ordinary_exact): sums of a large and small typed
    decimals that cancel, frac and round of typed decimals (halves among them), magnitudes past the
    doubles (below the normal ones, above the largest: refused), and whole results of more than 15
    digits (the exponent form), by formula and by keys."""
    cases = []
    add = lambda fam, formula, ref, keys=None: cases.append(
        {"family": "ordinary:" + fam, "mode": 0, "unit": 1 if fam == "circular" else 0, "node": None,
         "formula": formula, "ordref": ref,
         **({"keys": keys} if keys else {})})
    for _ in range(n):
        big = str(r.randint(10 ** 12, 9 * 10 ** 17)) if r.random() < 0.5 else \
            "%d.%dE%d" % (r.randint(1, 9), r.randint(1, 9), r.randint(14, 18))
        a, av = _dec(r, -999, 999, r.randint(1, 4))
        b, bvv = _dec(r, 0, 99, r.randint(1, 3))
        add("cancel", "%s+%s-%s" % (big, a, big), av)
        add("cancel", "%s+%s+%s-%s" % (big, a, b, big), av + bvv)
        add("cancel", "(%s+%s)-(%s-%s)" % (big, a, big, b), av + bvv)
        add("cancel", "%s-%s+%s" % (a, big, big), av)
        x, xv = _dec(r, -1e6, 1e6, r.randint(1, 4))
        add("frac", "frac(%s)" % x, xv - int(xv))
        k = r.randint(0, 4)
        # a half at the place kept, and any other decimal
        h = "%d.%s5" % (r.randint(-999, 999), "".join(str(r.randint(0, 9)) for _ in range(k)))
        if h.startswith("0.") and r.random() < 0.5:
            h = "-" + h
        add("round", "round(%s,%d)" % (h, k), _round_half_away(Fraction(Decimal(h)), k))
        y, yv = _dec(r, -1e4, 1e4, r.randint(1, 6))
        add("round", "round(%s,%d)" % (y, k), _round_half_away(yv, k))
        # below the normal doubles, and past the largest
        p, pv = _sci(r, -320, -160)
        q, qv = _sci(r, -320, -160)
        add("tiny", "%s*%s" % (p, q), pv * qv)
        add("tiny", "%s/%s" % (p, _sci(r, 160, 300)[0]), None)
        t = r.randint(709, 1100)
        add("tiny", "exp(-%d)" % t, mpmath.exp(-t))
        add("cancel", "1/3-0.%s" % ("3" * r.randint(15, 17)), None)
        u, uv = _sci(r, 155, 300)
        w, wv = _sci(r, 155, 300)
        add("huge", "%s*%s" % (u, w), uv * wv)
        # whole results of more than 15 digits: the exponent form, 15 digits of it
        e = r.randint(50, 1023)
        add("whole", "2^%d" % e, Fraction(2) ** e)
        e3 = r.randint(34, 646)
        add("whole", "3^%d" % e3, Fraction(3) ** e3)
        f = r.randint(18, 171)
        add("whole", "factorial(%d)" % f, Fraction(math.factorial(f)))
        m1, m2 = r.randint(10 ** 7, 10 ** 10), r.randint(10 ** 7, 10 ** 10)
        add("whole", "%d*%d" % (m1, m2), Fraction(m1 * m2))
        add("whole:keys", None, Fraction(math.factorial(f)), [str(f), "Factorial(X)"])
        add("whole:keys", None, Fraction(m1 * m2), [str(m1), "Multi(Num,Mult)", str(m2), "Text.ResultRight"])
        # the circular functions beside their zeros and poles, the angle built from pi; the
        # difference with the value it cancels against; a divisor the doubles make zero
        dt = "1E-%d" % r.randint(3, 14)
        dv = mpf(dt)
        k = r.randint(1, 6)
        add("circular", "sin(%d*pi-%s)" % (k, dt), mpmath.sin(k * mp.pi - dv))
        add("circular", "cos(%d*pi/2+%s)" % (2 * k - 1, dt), mpmath.cos((2 * k - 1) * mp.pi / 2 + dv))
        add("circular", "tg(pi/2-%s)" % dt, mpmath.tan(mp.pi / 2 - dv))
        add("circular", "ctg(%d*pi+%s)" % (k, dt), mpmath.cot(k * mp.pi + dv))
        add("circular", "cos(%s)-1" % dt, mpmath.cos(dv) - 1)
        add("circular", "sin(%s)-%s" % (dt, dt), mpmath.sin(dv) - dv)
        add("circular", "atan(1E%d)-pi/2" % r.randint(3, 20), None)
        add("circular", "acos(1-%s)" % dt, mpmath.acos(1 - dv))
        add("cancel", "1/(1-0.%s)" % ("9" * r.randint(15, 19)), None)
        # powers of a long exponent: the base's rounding moves the power by |y| times it
        k = r.randint(5, 15)
        y = r.choice(["1E%d" % k, "-1E%d" % k, "%d*1E%d" % (r.randint(2, 9), k)])
        yv = mpf(eval(y.replace("E", "e")))
        add("power", "(1+1E-%d)^(%s)" % (k, y), (1 + mpf(10) ** -k) ** yv)
        add("power", "(1-1E-%d)^(%s)" % (k, y), (1 - mpf(10) ** -k) ** yv)
        # a difference that is 0, found without the cost of 2400 places (some rounds: each costs
        # a second)
        if r.random() < 0.1:
            add("cancel", "ch(%d/%d)^2-sh(%d/%d)^2-1" % ((k, k + 2) * 2), 0)
    for c in cases:
        if c["formula"] is None:
            c.pop("formula")
        elif c["ordref"] is None and "atan" in c["formula"]:
            c["ordref"] = mpmath.atan(mpf(c["formula"][5:c["formula"].index(")")])) - mp.pi / 2
        elif c["ordref"] is None:
            # the reference from the formula's own decimals
            c["ordref"] = _ordinary_ref(c["formula"])
    return cases


def _ordinary_ref(formula):
    """The exact value of a formula of typed decimals and + - * /."""
    expr = re.sub(r"[0-9.]+(?:E-?[0-9]+)?", lambda m: "Fraction(Decimal('%s'))" % m.group(0), formula)
    return eval(expr, {"Fraction": Fraction, "Decimal": Decimal})


def judge_ordinary_exact(case, out):
    """None when the ordinary result lies within a unit of its 15th significant digit of the true
    value and shows no digit past them (more than 15 whole digits in the exponent form); a value
    past the largest double is refused."""
    v = case["ordref"]
    v = mpf(v.numerator) / v.denominator if isinstance(v, Fraction) else mpf(v)
    ok = out.startswith("OK ")
    text = out[3:] if ok else out[4:]
    if abs(v) > mpf("1.7976931348623157e308"):
        return None if not ok else "a value (%s) past the doubles" % text[:40]
    if not ok:
        return "error (%s) where the value is %s" % (text[:120], mpmath.nstr(v, 20))
    d = shown_number(text)
    if d is None:
        return "no number: %s" % text[:120]
    if v == 0:
        return None if d == 0 else "shows %s where the value is 0" % text[:40]
    if d == 0:
        return "shows 0 where the value is %s" % mpmath.nstr(v, 20)
    digits = d.normalize().as_tuple().digits
    if len(digits) > 15:
        return "shows %d digits (%s), past the 15 known" % (len(digits), text[:60])
    whole = abs(v) >= 1 and v == mpmath.floor(v)
    if whole and abs(v) >= mpf(10) ** 15 and "E+" not in text:
        return "shows %s: more than 15 whole digits in plain digits" % text[:60]
    unit = mpf(10) ** (mpmath.floor(mpmath.log10(abs(v))) - 14)
    diff = abs(to_mpf(d) - v)
    if diff > unit * (1 + mpf(10) ** -30):
        return "shows %s, true %s: %s units of the 15th digit" % (text[:40], mpmath.nstr(v, 20), mpmath.nstr(diff / unit, 3))
    return None


def judge_whole_value(case, out):
    if not out.startswith("OK "):
        return "error (%s) where the value is %s" % (out[4:120], case["whole"])
    d = shown_number(out[3:])
    if d is None or Fraction(d) != case["whole"]:
        return "shows %s, not %s" % (out[3:80], case["whole"])
    return None


def panel_for(keys):
    """The first shipped panel that has every key (digits and editing keys are on all)."""
    need_keys = {k for k in keys if not re.fullmatch(r"-?[0-9.]+", k)}
    for p in PANELS:
        if need_keys <= PANEL_KEYS[p]:
            return p
    return None


PANEL_KEYS = {}


def load_panel_keys(resources):
    for p in PANELS:
        text = open(os.path.join(resources, "Panels", p), encoding="utf-8", errors="replace").read()
        PANEL_KEYS[p] = {m.strip() for m in re.findall(r"^Function=(.*)$", text, re.M)}


# ---------------------------------------------------------------------------------------------
# Unit conversions (the unit chooser's hand-back): each unit's defined size in the SI unit of its
# kind. A conversion multiplies by a factor of 15 significant digits, so it must come within
# 1E-14 relative of the defined ratio. Where two definitions are in use, either is right.

_LB, _FT, _IN, _G = Fraction("0.45359237"), Fraction("0.3048"), Fraction("0.0254"), Fraction("9.80665")
_GAL = 231 * _IN ** 3 * 1000  # litres
_HP = 550 * _FT * _LB * _G  # mechanical horsepower, watts
UNITS_SI = {
    "MASS": [[Fraction(1, 1000)], [Fraction(1)], [_LB * _G / _FT], [_LB], [_LB / 16], [Fraction(16)]],
    "LONG": [[Fraction(1)], [Fraction("1609.344")], [Fraction(1852)], [_IN], [_FT], [3 * _FT], [_IN / 72]],
    "VOLUME": [[Fraction(1)], [_GAL / 768], [_GAL / 256], [_GAL / 128], [_GAL / 16], [_GAL / 8],
               [Fraction("4.54609") / 8], [_GAL / 4], [_GAL]],
    "ENERGY": [[Fraction(1)], [Fraction(1, 10 ** 7)], [Fraction("4.184")], [Fraction("4.1868")],
               [Fraction("1.602176634E-19")], [_HP * 3600], [Fraction(3600)], [_FT * _LB * _FT],
               [Fraction("1055.05585262")]],
    # RULED: the millimetre of mercury as the torr (101325/760 Pa) or the conventional 133.322387415 Pa.
    "PRESSURE": [[Fraction(1)], [Fraction(101325)], [Fraction(101325, 760), Fraction("133.322387415")]],
    "STRONG": [[Fraction(1)], [Fraction(1, 10 ** 5)], [_LB * _G]],
    "CAPACITY": [[Fraction(1)], [_HP]],
    "MAGNET": [[Fraction(1)], [Fraction(1, 10 ** 4)]],
}


def unit_case(kind, a, b, value, name=None, mode=0):
    units = UNITS_SI[kind]
    truths = [to_mpf(Decimal(value)) * (mpf(x.numerator) / x.denominator) / (mpf(y.numerator) / y.denominator)
              for x in units[a] for y in units[b]]
    exact = [Fraction(Decimal(value)) * x / y for x in units[a] for y in units[b]]
    c = {"family": "row:" + name if name else "units:" + kind, "mode": mode, "unit": 0,
         "unitcase": (kind, a, b, value), "truths": truths, "exact": exact}
    if name:
        c["name"] = name
    return c


def unit_rows():
    return [unit_case("VOLUME", 8, 0, "1", "gallon in litres"), unit_case("ENERGY", 0, 4, "1", "joule in electronvolts"),
            unit_case("ENERGY", 0, 1, "1", "joule in ergs"), unit_case("MASS", 2, 1, "1", "slug in kilograms"),
            unit_case("MASS", 3, 4, "1", "pound in ounces"), unit_case("MASS", 4, 3, "1", "ounce in pounds")]


def unit_cases(r):
    """Every pair of units of every kind, three values each, in the three modes."""
    cases = unit_rows()
    for kind, units in UNITS_SI.items():
        for a in range(len(units)):
            for b in range(len(units)):
                for value in ("1", rng_num(r, 0.001, 100000, 3), rng_num(r, 0.001, 100, 6, True)):
                    cases += [unit_case(kind, a, b, value, mode=m) for m in (0, 1, 2)]
    return cases


def round_trips(runnable, outs):
    """a -> b -> a of 1 gives 1 to 15 digits: (family, case line, product or None) per pair."""
    ones = {}
    for c, out in zip(runnable, outs):
        if "unitcase" in c and not c.get("name") and c["unitcase"][3] == "1" and c["mode"] == 0:
            d = shown_number(out[3:]) if out.startswith("OK ") else None
            ones[c["unitcase"][:3]] = d
    for (kind, a, b), d in sorted(ones.items()):
        if a < b:
            back = ones.get((kind, b, a))
            product = to_mpf(d) * to_mpf(back) if d is not None and back is not None else None
            yield "units:%s round trip" % kind, "%s %d -> %d -> %d" % (kind, a, b, a), product


# The exact modes show a conversion truncated at 30 fraction places or 20 significant digits,
# whichever is longer, or whole where it ends.
UNIT_DIGITS = 20


def judge_units(case, out):
    if not out.startswith("OK "):
        return "error (%s)" % out[4:120]
    d = shown_number(out[3:])
    if d is None:
        return "no number: %s" % out[3:80]
    s = to_mpf(d)
    if case["mode"] == 0:
        if any(abs(s - t) <= abs(t) * mpf("1e-14") for t in case["truths"]):
            return None
        return "off by %s relative" % mpmath.nstr(min(abs(s - t) / abs(t) for t in case["truths"]), 3)
    f = Fraction(d)
    unit = Fraction(10) ** d.as_tuple().exponent
    if any(f == t for t in case["exact"]):
        return None
    if not any(abs(f - t) < unit for t in case["exact"]):
        return "wrong digits: %s, true %s" % (out[3:80], mpmath.nstr(case["truths"][-1], 40))
    digits = len(d.normalize().as_tuple().digits) if d != 0 else 0
    if digits < UNIT_DIGITS and -d.as_tuple().exponent < S["DevCount"]:
        return "short: %d digits of %s" % (digits, out[3:80])
    return None


# ---------------------------------------------------------------------------------------------
# Script loops (scripts/loops.tds) of n passes: the value of the recurrence as written, every
# shown digit right, and no more than ceil(log10 n) + 1 digits short of what n roundings leave
# (a numeric's 15 significant digits, an extnumber's 30 fraction places).

def newton_sqrt2(n):
    x = mpf(1)
    for _ in range(n):
        step = (x * x - 2) / (2 * x)
        x = x - step
        if abs(step) < mpf(10) ** (5 - mp.dps):
            break  # converged: the steps left move x by about step^2, below the working precision
    return x


LOOPS = {
    "SumInvSq": ("numeric", lambda n: mpmath.fsum(mpf(1) / (i * i) for i in range(1, n + 1))),
    "SumInvSqExt": ("extnumber", lambda n: mpmath.fsum(mpf(1) / (i * i) for i in range(1, n + 1))),
    "ProdNum": ("numeric", lambda n: mpmath.fprod(1 + mpf(1) / (i * i) for i in range(1, n + 1))),
    "ProdExt": ("extnumber", lambda n: mpmath.fprod(1 + mpf(1) / (i * i) for i in range(1, n + 1))),
    "NewtonNum": ("numeric", newton_sqrt2),
    "NewtonExt": ("extnumber", newton_sqrt2),
}


def loop_cases(r):
    cases = []
    for name, (kind, ref) in LOOPS.items():
        # Newton's steps of an extnumber keep more places than the reference's working digits
        for n in (10, r.randint(11, 99), 100, r.randint(101, 999), 1000) + ((62, 663) if name == "NewtonExt" else ()):
            v = ref(n)
            cases += [{"family": "loops:" + name, "mode": m, "unit": 0, "loop": (kind, n), "value_loop": v,
                       "formula": "%s(%d)" % (name, n)} for m in (0, 1, 2)]
    return cases


def judge_loop(case, out):
    kind, n = case["loop"]
    v = case["value_loop"]
    if not out.startswith("OK "):
        return "error (%s)" % out[4:120]
    d = shown_number(out[3:])
    if d is None:
        return "no number: %s" % out[3:80]
    s = to_mpf(d)
    places = -d.as_tuple().exponent
    if case["mode"] != 0 and places > mp.dps - 20:
        # RULED: an extnumber's Newton steps keep thousands of places, more than the reference's
        # working digits: the recurrence and the shown value are taken again at more than they show.
        with mp.workdps(places + 30):
            v = LOOPS[case["formula"].split("(")[0]][1](n)
            s = to_mpf(d)
            return None if abs(s - v) < mpf(10) ** -places else \
                "wrong digits: %s, true %s" % (out[3:80], mpmath.nstr(v, 40))
    if case["mode"] == 0:
        # n passes, each rounded to a double
        if abs(s - v) > abs(v) * max(mpf("1e-13"), n * mpf("5e-16")):
            return "off by %s relative" % mpmath.nstr(abs(s - v) / abs(v), 3)
        return None
    # RULED: a result of more digits than the reference's 140 is judged against the reference
    # taken to its digits (NewtonExt shows 200 right digits of its iterate)
    shown_digits = len(d.as_tuple().digits)
    if shown_digits > mp.dps - 20:
        with mp.workdps(shown_digits + 30):
            v = LOOPS[case["formula"].split("(")[0]][1](n)
            s = to_mpf(d)
            wrong = abs(s - v) >= mpf(10) ** d.as_tuple().exponent
    else:
        wrong = abs(s - v) >= mpf(10) ** d.as_tuple().exponent
    if wrong:
        return "wrong digits: %s, true %s" % (out[3:80], mpmath.nstr(v, 40))
    allowed = math.ceil(math.log10(n)) + 1
    if kind == "numeric":
        digits = len(d.normalize().as_tuple().digits)
        if digits < 15 - allowed:
            return "short: %d digits of %s, %d allowed" % (digits, out[3:80], 15 - allowed)
    elif -d.as_tuple().exponent < 30 - allowed and s != v:
        return "short: %d places of %s, %d allowed" % (-d.as_tuple().exponent, out[3:80], 30 - allowed)
    return None


# ---------------------------------------------------------------------------------------------
# Values the calculator's other roads show (script calls, the component programs), each against
# its exact value: the ordinary mode to one unit of the 15th digit and no more than 15 digits
# shown (past them a double knows none); the exact modes every shown digit right and at least 15
# of them, unless the value is shown whole.

def shown_digits(text):
    """The significant digits a number text shows, zeros past the point's left included."""
    t = text.strip().lstrip("-")
    mantissa = re.split("[Ee]", t)[0].replace(".", "").lstrip("0")
    return len(mantissa)


def judge_shown(case, out):
    v = case["ref"]
    if not out.startswith("OK "):
        return "error (%s) where the value is %s" % (out[4:120], mpmath.nstr(v, 20))
    d = shown_number(out[3:].split(";")[0])
    if d is None:
        return "no number: %s" % out[3:80]
    s = to_mpf(d)
    diff = abs(s - v)
    if diff <= abs(v) * mpf(10) ** -120:
        diff = mpf(0)  # the reference's own rounding
    if case["mode"] == 0:
        if shown_digits(out[3:]) > 15:
            return "%d digits shown, a double knows 15: %s, true %s" % (shown_digits(out[3:]), out[3:60],
                                                                       mpmath.nstr(v, 25))
        unit = mpf(10) ** (mpmath.floor(mpmath.log10(abs(v))) - 14) if v != 0 else mpf(0)
        if diff > unit * (1 + mpf(10) ** -30):
            return "shows %s, true %s: %s units of the 15th digit" % (out[3:40], mpmath.nstr(v, 20),
                                                                      mpmath.nstr(diff / unit, 3) if unit else "inf")
        return None
    if diff >= mpf(10) ** d.as_tuple().exponent:
        return "wrong digits: %s, true %s" % (out[3:80], mpmath.nstr(v, 40))
    if diff != 0 and len(d.normalize().as_tuple().digits) < case.get("least", 15):
        return "short: %s, true %s" % (out[3:80], mpmath.nstr(v, 40))
    return None


def component_cases():
    """The component programs' ordinary computations: the sample plug-in's (1 + 1/n)^n, the
    integral window's sums (step times the sum of f at begin + i*step, i = 1..n)."""
    cases = []
    for n in (1, 2, 3, 7, 12, 100, 1000, 9999, 10000, 65537, 123457, 999999, 10 ** 9 + 7, -3, -1000, -77777):
        v = (1 + mpf(1) / n) ** n
        modes = (0, 1, 2) if abs(n) <= 10000 else (0,)
        cases += [{"family": "components:sampleplug", "mode": m, "unit": 0, "line": "S %d 0 %d" % (m, n), "ref": v,
                   "shown": True} for m in modes]
    deg = lambda x: x * mpmath.pi / 180
    sums = [
        ("cos(x)", 1, "0", "90", "1", lambda x: mpmath.cos(x)),
        ("sin(x)", 1, "0", "90", "0.5", lambda x: mpmath.sin(x)),
        ("cos(x)", 1, "0", "33", "0.25", lambda x: mpmath.cos(x)),
        ("exp(x)", 1, "0", "1", "0.001", lambda x: mpmath.exp(x)),
        ("x^2", 1, "0", "1", "0.01", lambda x: x * x),
        ("1/x", 1, "0", "1", "0.1", lambda x: 1 / x),
        ("ln(x)", 1, "0", "10", "0.01", lambda x: mpmath.log(x)),
        ("sin(x)", 0, "0", "180", "0.01", lambda x: mpmath.sin(deg(x))),
        ("x^3-3*x", 1, "-2", "2", "0.001", lambda x: x ** 3 - 3 * x),
    ]
    for formula, unit, begin, end, step, f in sums:
        b, h = mpf(begin), mpf(step)
        n = int(mpmath.floor((mpf(end) - b) / h + mpf("1e-9")))
        v = h * mpmath.fsum(f(b + i * h) for i in range(1, n + 1))
        # the exact modes' circular functions are doubles of 15 digits: their sums show fewer
        cases += [{"family": "components:integral", "mode": m, "unit": unit, "ref": v, "shown": True,
                   "least": 15 if m == 0 else 0,
                   "line": "I %d %d %s %s %s %s" % (m, unit, begin, end, step, formula)} for m in (0, 1)]
    return cases


def script_call_cases():
    """scripts/calls.tds: loops whose passes a double holds, and recursion direct and by turns."""
    fib = [0, 1]
    while len(fib) < 40:
        fib.append(fib[-1] + fib[-2])
    refs = {
        "SumThird": (lambda n: Fraction(n, 3), (3, 30, 299, 300, 1000)),
        "SumTenth": (lambda n: Fraction(n, 10), (10, 100, 777, 1000)),
        "HalveDouble": (lambda n: Fraction(1, 10), (20, 50, 100)),
        "HalveDoubleExt": (lambda n: Fraction(1, 10), (20, 50, 100)),
        "RFact": (lambda n: Fraction(math.factorial(n)), (5, 12, 17, 20, 25, 30)),
        "RSumInv": (lambda n: sum(Fraction(1, i) for i in range(1, n + 1)), (10, 30, 60)),
        "EvenSum": (lambda n: Fraction(sum(i * (1 if (n - i) % 2 == 0 else 2) for i in range(1, n + 1))), (6, 7, 40)),
        "RFib": (lambda n: Fraction(fib[n]), (10, 15)),
    }
    family = {"SumThird": "loops", "SumTenth": "loops", "HalveDouble": "loops", "HalveDoubleExt": "loops"}
    cases = []
    for name, (ref, ns) in refs.items():
        for n in ns:
            v = ref(n)
            cases += [{"family": "scripts:" + family.get(name, "recursion"), "mode": m, "unit": 0,
                       "formula": "%s(%d)" % (name, n), "ref": mpf(v.numerator) / v.denominator, "shown": True}
                      for m in (0, 1, 2)]
    return cases


# ---------------------------------------------------------------------------------------------
# The solver's polynomial roots: products of (x - r)^k with double and triple roots at 0 and
# elsewhere, expanded, on an interval; every root found once, to the digits shown.

def poly_text(coefficients):
    """Coefficients (highest power first, Fractions) as the wizard takes them."""
    terms = []
    degree = len(coefficients) - 1
    for k, a in enumerate(coefficients):
        p = degree - k
        if a == 0:
            continue
        text = dec_text(Decimal(a.numerator) / Decimal(a.denominator))
        mag = text.lstrip("-")
        x = "" if p == 0 else "x" if p == 1 else "x^%d" % p
        body = mag if p == 0 else x if mag == "1" else mag + "*" + x
        terms.append(("-" if text.startswith("-") else "+") + body)
    s = "".join(terms)
    return s[1:] if s.startswith("+") else s


def expand(factors):
    c = [Fraction(1)]
    for root, k in factors:
        for _ in range(k):
            c = [a - root * b for a, b in zip(c + [Fraction(0)], [Fraction(0)] + c)]
    return c


def root_cases(r):
    cases = []
    fixed = [
        ([(Fraction(0), 2), (Fraction(8), 1)], None),       # x^3-8*x^2
        ([(Fraction(0), 3), (Fraction(8), 1)], None),       # x^4-8*x^3
        ([(Fraction(2), 3)], None),
        ([(Fraction(1), 2), (Fraction(-2), 1)], None),
        ([(Fraction(-3, 2), 2), (Fraction(0), 1), (Fraction(5), 1)], None),
    ]
    for _ in range(40):
        roots = r.sample(range(-9, 10), r.randint(1, 3))
        fixed.append(([(Fraction(x, r.choice((1, 2, 4))), r.randint(1, 3)) for x in roots], None))
    for factors, _ in fixed:
        c = expand(factors)
        if len(c) > 7:
            continue
        truths = sorted({root for root, _ in factors})
        formula = poly_text(c)
        cases += [{"family": "roots:multiple", "mode": m, "unit": 0, "rootcase": ("-10.5", "10.5", 60, formula),
                   "roots": truths} for m in (0, 1, 2)]
    # a minimum just above 0 holds no root, a minimum just below two
    cases += [{"family": "roots:near zero", "mode": m, "unit": 0, "rootcase": ("-10.5", "10.5", 60, f), "roots": t}
              for m in (0, 1, 2) for f, t in (("x^2+0.0000000001", []),
                                              ("x^2-0.0000000001", [Fraction(-1, 10 ** 5), Fraction(1, 10 ** 5)]))]
    return cases


def judge_roots(case, out):
    if not out.startswith("OK"):
        return "error (%s)" % out[4:120]
    shown = [t for t in out[3:].split(";") if t.strip()] if out.startswith("OK ") else []
    truths = case["roots"]
    if len(shown) != len(truths):
        return "%d roots (%s), not %d" % (len(shown), out[3:120], len(truths))
    for text, t in zip(shown, truths):
        d = shown_number(text)
        if d is None:
            return "no number: %s" % text[:60]
        s, v = to_mpf(d), mpf(t.numerator) / t.denominator
        if case["mode"] == 0:
            if abs(s - v) > mpf("1e-9") * max(1, abs(v)):
                return "root %s, true %s" % (text, mpmath.nstr(v, 20))
        elif s != v and abs(s - v) >= mpf(10) ** d.as_tuple().exponent:
            return "wrong digits: %s, true %s" % (text, mpmath.nstr(v, 30))
        elif s != v and -d.as_tuple().exponent < S["DevCount"] - 2:
            return "short: %s, true %s" % (text, mpmath.nstr(v, 30))
    return None


# ---------------------------------------------------------------------------------------------
# Named rows: every example of the reports, beside the random ones.

def named_rows():
    rows = []

    def row(name, formula_or_keys, value_node, modes=(0, 1, 2), unit=0, text=None, keys=False, chain=False):
        for m in modes:
            c = {"family": "row:" + name, "mode": m, "unit": unit, "node": value_node, "name": name}
            if chain:
                c["chain"] = True
            if keys:
                c["keys"] = formula_or_keys
            else:
                c["formula"] = formula_or_keys
            if text is not None:
                c["text"] = text if isinstance(text, str) else text.get(m)
                if c["text"] is None:
                    del c["text"]
            rows.append(c)

    n = lambda t: ("num", t)
    op = lambda s, a, b: ("op", s, a, b)
    f = lambda name, *args: ("fn", name, list(args))
    row("signed exponent 1E-3", "1E-3", n("0.001"))
    row("signed exponent 1e+3", "1e+3", n("1000"))
    row("signed exponent 2*1E-2", "2*1E-2", op("*", n("2"), n("0.01")))
    row("signed exponent 5.37e+2", "5.37e+2", n("537"))
    row("signed exponent ln(1E-2)", "ln(1E-2)", f("ln", n("0.01")))
    row("signed exponent in a result", "1.60693804425899E+60", n("1.60693804425899E+60"))
    row("signed exponent 2.5e+7", "2.5e+7", n("25000000"))
    row("signed exponent -1.6E-19", "-1.6E-19", n("-1.6E-19"))
    row("signed exponent after an operator", "3*(2+1E-5)", op("*", n("3"), op("+", n("2"), n("0.00001"))))
    row("signed exponent keeps its leading zero", "2.5e-1", n("0.25"), text="0.25")
    row("zero exponent keeps its leading zero", "0.5E0", n("0.5"), text="0.5")
    row("the constant e minus one", "e-1", op("-", ("const", "e"), n("1")))
    row("twice e minus one", "2*e-1", op("-", op("*", n("2"), ("const", "e")), n("1")))
    row("quotient chain", "((-654)/((-190.2052)/160706106435))",
        op("/", n("-654"), op("/", n("-190.2052"), n("160706106435"))))
    row("repeated equals of a quotient", ["6.235", "Devide(Num,Dev)", "3.7", "Text.ResultRight", "Text.ResultRight",
                                           "Text.ResultRight", "Text.ResultRight"],
        op("/", op("/", op("/", op("/", n("6.235"), n("3.7")), n("3.7")), n("3.7")), n("3.7")), keys=True)
    # the ordinary mode to its 15th digit: doubles kept whole between the steps, a true zero 0,
    # each shown as it must be (None: judged against the value alone)
    pi = ("const", "pi")
    for name, formula, node, unit, shown in [
            ("whole doubles cos(pi/3)", "cos(pi/3)", f("cos", op("/", pi, n("3"))), 1, "0.5"),
            ("whole doubles tg(pi/4)", "tg(pi/4)", f("tg", op("/", pi, n("4"))), 1, "1"),
            ("whole doubles tg(pi/3)^2", "tg(pi/3)^2", op("^", f("tg", op("/", pi, n("3"))), n("2")), 1, "3"),
            ("whole doubles rad(2,2)^2", "rad(2,2)^2", op("^", f("rad", n("2"), n("2")), n("2")), 1, "2"),
            ("whole doubles asin(1)*2", "asin(1)*2", op("*", f("asin", n("1")), n("2")), 1, "3.14159265358979"),
            ("whole doubles exp(100*1.2345678901234567)", "exp(100*1.2345678901234567)",
             f("exp", op("*", n("100"), n("1.2345678901234567"))), 1, None),
            ("whole doubles cos(pi/2)", "cos(pi/2)", f("cos", op("/", pi, n("2"))), 1, "0"),
            ("whole doubles cos(5*pi/2)", "cos(5*pi/2)", f("cos", op("/", op("*", n("5"), pi), n("2"))), 1, "0"),
            ("whole doubles cos(3*pi/2)", "cos(3*pi/2)", f("cos", op("/", op("*", n("3"), pi), n("2"))), 1, "0"),
            ("whole doubles sin(pi)", "sin(pi)", f("sin", pi), 1, "0"),
            ("whole doubles tg(pi)", "tg(pi)", f("tg", pi), 1, "0"),
            ("whole doubles cos(-4.711)", "cos(-4.711)", f("cos", n("-4.711")), 1, "-0.00138897993807101"),
            ("whole doubles sin(540.71) in degrees", "sin(540.71)", f("sin", n("540.71")), 0, "-0.0123915205480335"),
            ("whole doubles tg(pi/2)", "tg(pi/2)", f("tg", op("/", pi, n("2"))), 1, None),
            ("whole doubles ln(2)+3", "ln(2)+3", op("+", f("ln", n("2")), n("3")), 1, "3.69314718055995"),
            ("whole doubles 0.1+0.2-0.3", "0.1+0.2-0.3", op("-", op("+", n("0.1"), n("0.2")), n("0.3")), 1, "0"),
            ("whole doubles 1.1*1.1-1.21", "1.1*1.1-1.21", op("-", op("*", n("1.1"), n("1.1")), n("1.21")), 1, "0"),
            ("whole doubles sin(6.02e23)", "sin(6.02e23)", f("sin", n("602000000000000000000000")), 1,
             "0.159848303250626"),
            # typed decimals that cancel, and an angle computed from them, taken from their texts
            ("whole doubles (-743.1)+735.18", "(-743.1)+735.18", op("+", n("-743.1"), n("735.18")), 1, "-7.92"),
            ("whole doubles sec(-32.6*6)", "sec(-32.6*6)", f("sec", op("*", n("-32.6"), n("6"))), 1, "1.46777629370421"),
            ("whole doubles summall(-194.318,200.6)", "summall(-194.318,200.6)",
             f("summall", n("-194.318"), n("200.6")), 1, "6.282"),
            ("whole doubles continuantvol", "continuantvol(9,-8.4,4.5,13,16.5,7.2,12,-20,5.8)",
             f("continuantvol", *map(n, ["9", "-8.4", "4.5", "13", "16.5", "7.2", "12", "-20", "5.8"])), 1, "3.9"),
            # a difference far below its operands, from their decimal digits
            ("whole doubles 10000.15-10000.1", "10000.15-10000.1", op("-", n("10000.15"), n("10000.1")), 1, "0.05"),
            ("whole doubles 2.5e+7+(7E-5-2.5e+7)", "2.5e+7+(7E-5-2.5e+7)+((-822)/287.276758)",
             op("+", op("+", n("2.5e+7"), op("-", n("7E-5"), n("2.5e+7"))), op("/", n("-822"), n("287.276758"))), 1,
             "-2.86128225739355"),
            # a step's argument at the edge of a domain is the edge
            ("whole doubles acsh(2.15-1.15)", "acsh(2.15-1.15)", f("acsh", op("-", n("2.15"), n("1.15"))), 1, "0"),
            ("whole doubles ach(2.15-1.15)", "ach(2.15-1.15)", f("ach", op("-", n("2.15"), n("1.15"))), 1, "0"),
            ("whole doubles ln(2.15-1.15)", "ln(2.15-1.15)", f("ln", op("-", n("2.15"), n("1.15"))), 1, "0"),
            ("whole doubles ath(1.15-0.15)", "ath(1.15-0.15)", f("ath", op("-", n("1.15"), n("0.15"))), 1, None),
            ("whole doubles asin(-4.3+3.3)", "asin(-4.3+3.3)", f("asin", op("+", n("-4.3"), n("3.3"))), 0, "-90"),
            ("whole doubles acos(2.15-1.15)", "acos(2.15-1.15)", f("acos", op("-", n("2.15"), n("1.15"))), 0, "0"),
            # near the edges, 1 - x from the argument's decimal digits
            ("whole doubles ln(1.0000001)", "ln(1.0000001)", f("ln", n("1.0000001")), 1, "0.0000000999999950000003"),
            ("whole doubles ln(1+1E-17)", "ln(1+1E-17)", f("ln", op("+", n("1"), n("1E-17"))), 1, None),
            ("whole doubles log(1.000000001,10)", "log(1.000000001,10)", f("log", n("1.000000001"), n("10")), 1, None),
            ("whole doubles acos(0.9999999999)", "acos(0.9999999999)", f("acos", n("0.9999999999")), 1,
             "0.0000141421356238488"),
            ("whole doubles asin(1-1E-17)", "asin(1-1E-17)", f("asin", op("-", n("1"), n("1E-17"))), 0, None),
            ("whole doubles asec(1.0000000001)", "asec(1.0000000001)", f("asec", n("1.0000000001")), 1, None),
            ("whole doubles ach(1.0000001)", "ach(1.0000001)", f("ach", n("1.0000001")), 1, None),
            ("whole doubles ath(0.9999999999)", "ath(0.9999999999)", f("ath", n("0.9999999999")), 1, None),
            ("whole doubles acth(-1.0000000001)", "acth(-1.0000000001)", f("acth", n("-1.0000000001")), 1, None),
            ("whole doubles acsh(0.9999999999)", "acsh(0.9999999999)", f("acsh", n("0.9999999999")), 1, None),
            # a true tiny value is no zero
            ("whole doubles a power of 6.05E-219", "((-995.901*450)/(1.60693804425899E+60-879.16005))^4",
             op("^", op("/", op("*", n("-995.901"), n("450")), op("-", n("1.60693804425899E+60"), n("879.16005"))), n("4")),
             1, "0." + "0" * 218 + "604948212383679")]:
        row(name, formula, node, modes=(0,), unit=unit, text=shown)
    for name, keys, node, unit, shown in [
            ("whole doubles keys 1/3*3", ["1", "Devide(Num,Dev)", "3", "Multi(Num,Mult)", "3", "Text.ResultRight"],
             op("*", op("/", n("1"), n("3")), n("3")), 1, "1"),
            ("whole doubles keys 10/3*3", ["10", "Devide(Num,Dev)", "3", "Multi(Num,Mult)", "3", "Text.ResultRight"],
             op("*", op("/", n("10"), n("3")), n("3")), 1, "10"),
            ("whole doubles keys pi/3 cos", ["Text.Const pi", "Devide(Num,Dev)", "3", "Text.ResultRight", "Cosinus(X)",
                                             "Text.ResultRight"], f("cos", op("/", pi, n("3"))), 1, "0.5"),
            ("whole doubles keys pi sin", ["Text.Const pi", "Sinus(X)", "Text.ResultRight"], f("sin", pi), 1, "0"),
            ("whole doubles keys 2 sqrt x^2", ["2", "Radical(X,2)", "Text.ResultRight", "Step(X,2)", "Text.ResultRight"],
             op("^", op("rad", n("2"), n("2")), n("2")), 1, "2"),
            ("whole doubles keys 2 ln + 3", ["2", "Ln(X)", "Text.ResultRight", "Summ(Num,Sum)", "3", "Text.ResultRight"],
             op("+", f("ln", n("2")), n("3")), 1, "3.69314718055995"),
            ("whole doubles keys 1.0000001 ln", ["1.0000001", "Ln(X)", "Text.ResultRight"], f("ln", n("1.0000001")), 1,
             None),
            ("whole doubles keys 1.000000001 log 10", ["1.000000001", "Logarifm(X,Y)", "10", "Text.ResultRight"],
             f("log", n("1.000000001"), n("10")), 1, None),
            ("whole doubles keys 340.8 + -334 x^y 7", ["340.8", "Summ(Num,Sum)", "-334", "Step(Num,Pow)", "7",
                                                      "Text.ResultRight"],
             op("^", op("+", n("340.8"), n("-334")), n("7")), 1, "672298.8818432"),
            ("whole doubles keys 0.1 + 0.2 - 0.3", ["0.1", "Summ(Num,Sum)", "0.2", "Minus(Num,Min)", "0.3",
                                                    "Text.ResultRight"],
             op("-", op("+", n("0.1"), n("0.2")), n("0.3")), 1, "0"),
            # the memory cells and a sign change keep the whole double behind the display
            ("whole doubles keys M+ M- MR", ["182.117", "Mems.AddNum", "Text.New", "182.43", "Mems.MinNum", "Text.New",
                                             "Text.Clear", "Mems.Show", "Multi(Num,Mult)", "22.9", "Text.ResultRight"],
             op("*", op("-", n("182.117"), n("182.43")), n("22.9")), 1, "-7.1677"),
            ("whole doubles keys 1/3 M+ MR *3", ["1", "Devide(Num,Dev)", "3", "Text.ResultRight", "Mems.AddNum",
                                                 "Text.Clear", "Mems.Show", "Multi(Num,Mult)", "3", "Text.ResultRight"],
             op("*", op("/", n("1"), n("3")), n("3")), 1, "1"),
            ("whole doubles keys 1/3 +/- *3", ["1", "Devide(Num,Dev)", "3", "Text.ResultRight", "Text.ChangeSign",
                                               "Multi(Num,Mult)", "3", "Text.ResultRight"],
             op("*", op("/", n("-1"), n("3")), n("3")), 1, "-1"),
            # a key's step computes as the formula line does: the doubles' bound, else the exact
            # engine from the typed numbers of the whole chain
            ("whole doubles keys 1E16 + 1 - 1E16", ["10000000000000000", "Summ(Num,Sum)", "1", "Minus(Num,Min)",
                                                    "10000000000000000", "Text.ResultRight"],
             op("-", op("+", n("10000000000000000"), n("1")), n("10000000000000000")), 1, "1"),
            ("whole doubles keys 1/3 - 0.333333333333333", ["1", "Devide(Num,Dev)", "3", "Minus(Num,Min)",
                                                            "0.333333333333333", "Text.ResultRight"],
             op("-", op("/", n("1"), n("3")), n("0.333333333333333")), 1, "3.33333333333333E-16"),
            ("whole doubles keys a sum that cancels", ["111700668.76", "Summ(Num,Sum)", "19.34", "Summ(Num,Sum)", "88.501",
                                                       "Minus(Num,Min)", "111700668.76", "Text.ResultRight"],
             op("-", op("+", op("+", n("111700668.76"), n("19.34")), n("88.501")), n("111700668.76")), 1, "107.841"),
            ("whole doubles keys 3 sqrt x^2 - 3", ["3", "Radical(X,2)", "Step(X,2)", "Minus(Num,Min)", "3",
                                                   "Text.ResultRight"],
             op("-", op("^", op("rad", n("3"), n("2")), n("2")), n("3")), 1, "0"),
            ("whole doubles keys -745 exp", ["-745", "Exp(X)"], f("exp", n("-745")), 1, "2.82235073047194E-324")]:
        row(name, keys, node, modes=(0,), unit=unit, keys=True, text=shown)
    row("exess", "exess(3.5,-2.25,7,11.125,0.5)", f("exess", *map(n, ["3.5", "-2.25", "7", "11.125", "0.5"])))
    row("puasson", "puasson(1,4,2.5)", f("puasson", n("1"), n("4"), n("2.5")))
    row("dencityprob", "dencityprob(1.5,0.7)", f("dencityprob", n("1.5"), n("0.7")))
    row("intrasp", "intrasp(1.5,0.7)", f("intrasp", n("1.5"), n("0.7")))
    row("asimrasp", "asimrasp(1,2,6,3.5)", f("asimrasp", *map(n, ["1", "2", "6", "3.5"])))
    row("midout", "midout(1,2,6,3.5)", f("midout", *map(n, ["1", "2", "6", "3.5"])))
    row("midincentre of a zero value", "midincentre(3,1,2,3)", f("midincentre", *map(n, ["3", "1", "2", "3"])))
    row("midharm", "midharm(3,7,11)", f("midharm", *map(n, ["3", "7", "11"])))
    row("exp(2)", "exp(2)", f("exp", n("2")))
    row("ln", "ln(7)", f("ln", n("7")))
    row("hyperbolic", "sh(1.5)", f("sh", n("1.5")))
    row("panel exp", ["2", "Exp(X)", "Text.ResultRight"], f("exp", n("2")), keys=True)
    row("panel ln", ["7", "Ln(X)", "Text.ResultRight"], f("ln", n("7")), keys=True)
    # RULED: log is a key of one number, the common logarithm, shown at once; a sum waiting
    # before it goes on waiting: 2 + 100 log = is 4.
    row("panel log at once", ["100", "Logarifm(X,10)"], f("log10", n("100")), keys=True, text="2")
    row("panel log with a sum waiting", ["2", "Summ(Num,Sum)", "100", "Logarifm(X,10)", "Text.ResultRight"],
        op("+", n("2"), f("log10", n("100"))), keys=True, text="4")
    row("panel log of 2", ["2", "Logarifm(X,10)"], f("log10", n("2")), keys=True)
    row("circular in radians", "sin(1)", f("sin", n("1")), unit=1)
    row("whole part by 1", "6.1\\1", op("\\", n("6.1"), n("1")), modes=(1, 2))
    row("whole part by 1.0", "6.1\\1.0", op("\\", n("6.1"), n("1")), modes=(1, 2))
    # RULED: the ordinary mode rounds both operands first: 2.5\1 is 2 and 7\2 is 3.
    row("ordinary whole part", "2.5\\1", n("2"), modes=(0,))
    row("ordinary whole part 7\\2", "7\\2", n("3"), modes=(0,))
    row("log base below 1", "log(2,0.5)", f("log", n("2"), n("0.5")))
    row("tg(90)", "tg(90)", f("tg", n("90")))
    row("sec(90)", "sec(90)", f("sec", n("90")))
    row("ctg(180)", "ctg(180)", f("ctg", n("180")))
    row("sin(180)", "sin(180)", f("sin", n("180")), text="0")
    row("cos(90)", "cos(90)", f("cos", n("90")), text="0")
    row("actuanrate", "actuanrate(0.019,365)", f("actuanrate", n("0.019"), n("365")), modes=(0,))
    row("nomintrate", "nomintrate(0.019,365)", f("nomintrate", n("0.019"), n("365")), modes=(0,))
    row("ash of a negative", "ash(-76.8)", f("ash", n("-76.8")), modes=(0,))
    row("mod of a negative", "mod(-74423,55)", f("mod", n("-74423"), n("55")))
    row("panel mod of a negative", ["-74423", "Mod(X,Y)", "55", "Text.ResultRight"], f("mod", n("-74423"), n("55")),
        keys=True)
    row("one point zero", "0.5*2", op("*", n("0.5"), n("2")), text="1")
    row("one third times three", "1/3*3", op("*", op("/", n("1"), n("3")), n("3")), modes=(1, 2), text="1")
    row("two thirds times three", "2/3*3", op("*", op("/", n("2"), n("3")), n("3")), modes=(1, 2), text="2")
    script_rows(row, n, op, f)
    double_range_rows(row, n, op, f)
    seed_rows(row, n, op, f)
    return rows


def seed_rows(row, n, op, f):
    """What other seeds showed wrong in the exact modes, and where the reference was."""
    row("panel zero difference", ["3", "Minus(Num,Min)", "3", "Text.ResultRight"], op("-", n("3"), n("3")),
        keys=True, text="0")
    # RULED: the cut of long products keeps a power's first 15 significant digits, where it left 0
    row("panel power its cut leaves nothing of", ["0.1", "Step(Num,Pow)", "31", "Text.ResultRight"],
        op("^", n("0.1"), n("31")), modes=(1,), keys=True, text="0." + "0" * 30 + "1")
    tiny = "0." + "0" * 30 + "1"
    row("panel tiny product by 1", [tiny, "Multi(Num,Mult)", "1", "Text.ResultRight"], op("*", n(tiny), n("1")),
        modes=(1, 2), keys=True, text=tiny)
    row("panel power of a tiny number", ["0." + "0" * 15 + "1", "Step(Num,Pow)", "2", "Text.ResultRight"],
        op("^", n("0." + "0" * 15 + "1"), n("2")), modes=(1, 2), keys=True, text="0." + "0" * 31 + "1")
    row("panel tiny product keeps its digits", ["0." + "0" * 29 + "12", "Multi(Num,Mult)", "3", "Text.ResultRight"],
        op("*", n("0." + "0" * 29 + "12"), n("3")), modes=(1, 2), keys=True, text="0." + "0" * 29 + "36")
    for sym, key, other in (("*", "Multi(Num,Mult)", "2"), ("+", "Summ(Num,Sum)", "0"), ("/", "Devide(Num,Dev)", "1")):
        row("base-256 panel %s of a typed 1E-300" % sym, ["0." + "0" * 299 + "1", key, other, "Text.ResultRight"],
            op(sym, n("0." + "0" * 299 + "1"), n(other)), modes=(2,), keys=True)
    # a value within its bound of 0 shows 0, and sgn, floor and abs take it so
    for formula in ("log10(10^32.05)-32.05", "sgn(log10(10^32.05)-32.05)", "floor(log10(10^32.05)-32.05)",
                    "abs(log10(10^32.05)-32.05)", "sgn(1/3*3-1)", "sgn(sqrt(2)^2-2)"):
        row("as shown " + formula, formula, n("0"), modes=(1, 2), text="0")
    row("panel cube root of a cut power just below a round one",
        ["452.002", "Step(Num,Pow)", "2", "Step(Num,Pow)", "6", "Radical(Num,Deg)", "3", "Text.ResultRight"],
        op("rad", op("^", op("^", n("452.002"), n("2")), n("6")), n("3")), modes=(1, 2), keys=True,
        text="41740863184.167310464016")
    row("panel cube root of a cut power ending a place before the root's cut",
        ["482.51", "Step(Num,Pow)", "9", "Step(Num,Pow)", "5", "Radical(Num,Deg)", "3", "Text.ResultRight"],
        op("rad", op("^", op("^", n("482.51"), n("9")), n("5")), n("3")), modes=(1, 2), keys=True,
        text="17889358923420583310767820457622281768619.777279727035636866255150411251")
    row("finance key of two cut quotients", ["3", "DohodKazn(X,Y)", "128", "Text.ResultRight"],
        f("incexchcheck", n("3"), n("128")), keys=True, text="90.9375")
    row("finance list key of two cut quotients",
        ["50", "ProcFullInvPpr(List)", "62.72", "ProcFullInvPpr(List)", "147", "ProcFullInvPpr(List)", "360",
         "Text.ResultRight"], f("rateinvpap", n("50"), n("62.72"), n("147"), n("360")), keys=True, text="-0.0828125")
    row("mean of reciprocals that cancel", "midharm(61,-61)", f("midharm", n("61"), n("-61")), text="0")
    row("script count of a whole sum", "HarmSumNumeric(-3.73+7.73)",
        f("HarmSumNumeric", op("+", n("-3.73"), n("7.73"))))
    pi = ("const", "pi")
    row("pi times a decimal", "pi*743.09", op("*", pi, n("743.09")))
    row("panel pi times a decimal", ["78069.4", "Text.ChangeSign", "Multi(Num,Mult)", "Text.Const pi", "Text.ResultRight"],
        op("*", op("-", n("0"), n("78069.4")), pi), keys=True)
    # each "=" shows its result rounded to its right digits, and the next takes it as shown
    power = op("^", op("/", n("486"), n("-210")), n("3"))
    chain = op("*", op("*", op("*", op("*", power, n("-38.6")), n("-38.6")), n("-38.6")), n("-38.6"))
    row("repeated equals of a cut power's product",
        ["486", "Devide(Num,Dev)", "-210", "Step(Num,Pow)", "3", "Multi(Num,Mult)", "-38.6"] + ["Text.ResultRight"] * 4,
        chain, keys=True, chain=True)


def script_rows(row, n, op, f):
    """The script functions of the reports: what they gave in the exact modes was a whole number."""
    row("script quotient", "Third(1)", op("/", n("1"), n("3")))
    row("script mean", "Mean3(1,2,4)", op("/", n("7"), n("3")))
    # a script's result the formula goes on computing with: the ordinary mode's unrounded value,
    # not its 15 digits shown (Third(1)*3 showed 0.999999999999999)
    row("script quotient taken on", "Third(1)*3", n("1"))
    row("script mean taken on", "Mean3(1,2,2)*3", n("5"))
    row("script quotient taken on, less its value", "Third(2)-2/3", op("-", op("/", n("2"), n("3")), op("/", n("2"), n("3"))))
    row("script loop", "SquaresOver(10,7)", f("SquaresOver", n("10"), n("7")))
    row("script loop of a numeric", "HarmSumNumeric(10)", f("HarmSumNumeric", n("10")))
    row("script degrees", "CToF(36.6)", op("+", op("/", op("*", n("36.6"), n("9")), n("5")), n("32")))
    row("script root", "Root(2)", op("rad", n("2"), n("2")))
    row("script built-in on an expression", "LnOf(3)", f("ln", n("7")))
    # CallsOf(a) = QuotientOf(QuotientOf(a*2+1,max(1,4)),2-1+1): calls in a script line whose
    # arguments are expressions and calls
    row("script calls with expression arguments", "CallsOf(2)", op("/", n("5"), n("8")))
    row("script calls with expression arguments, fractions", "CallsOf(1.3)", op("/", n("3.6"), n("8")))
    # inexact arguments: their bounds go with them into the script, through its variables and
    # lines, and back with the result
    seventh, third = op("/", n("1"), n("7")), op("/", n("1"), n("3"))
    exact_modes = (1, 2)
    row("script numeric of an inexact argument", "Third(1/7)", f("Third", seventh), modes=exact_modes)
    row("script numeric of a large inexact argument", "Third(10^20/7)",
        f("Third", op("/", op("^", n("10"), n("20")), n("7"))), modes=exact_modes)
    row("script numeric of two inexact arguments", "Mean3(1/3,1/7,2/9)",
        f("Mean3", third, seventh, op("/", n("2"), n("9"))), modes=exact_modes)
    row("script quotient of an inexact argument", "QuotientOf(1/3,7)", f("QuotientOf", third, n("7")),
        modes=exact_modes)
    row("script quotient of two inexact arguments", "QuotientOf(2/3,1/7)",
        f("QuotientOf", op("/", n("2"), n("3")), seventh), modes=exact_modes)
    row("script quotient of a cut argument", "QuotientOf(111.73,-26*(1/7)*7)",
        f("QuotientOf", n("111.73"), op("*", op("*", n("-26"), seventh), n("7"))), modes=exact_modes)
    row("script quotients nested with inexact arguments", "QuotientOf(QuotientOf(1/3,7),1/9)",
        f("QuotientOf", f("QuotientOf", third, n("7")), op("/", n("1"), n("9"))), modes=exact_modes)
    row("script calls with an inexact argument", "CallsOf(1/7)",
        op("/", op("+", op("*", seventh, n("2")), n("1")), n("8")), modes=exact_modes)
    row("script loop of an extnumber", "HarmSumExt(12)", f("HarmSumExt", n("12")), modes=exact_modes)
    row("script loop of a numeric, times an inexact number", "HarmSumNumeric(11)/3",
        op("/", f("HarmSumNumeric", n("11")), n("3")), modes=exact_modes)


def double_range_rows(row, n, op, f):
    """Doubles at the ends of their range: an underflow, and a geometric mean of a long product."""
    row("underflow plus one", "1E-400+1", op("+", n("1E-400"), n("1")), modes=(0,))
    row("gmid of 120 times 900", "gmid(" + ",".join(["900"] * 120) + ")", n("900"), modes=(0,))


PI15, E15 = "3.14159265358979", "2.71828182845905"


def bound_rows():
    """Rows of the exact modes' bounds: the power tower, fractional powers with whole values, and
    the examples again with pi and e kept to 15 digits (set between two settings lines)."""
    rows = []

    def row(name, formula_or_keys, value_node, modes=(0, 1, 2), unit=1, text=None, keys=False, consts=None):
        for m in modes:
            c = {"family": "row:" + name, "mode": m, "unit": unit, "node": value_node, "name": name}
            c["keys" if keys else "formula"] = formula_or_keys
            if text is not None:
                c["text"] = text
            if consts:
                c["consts"] = consts
            rows.append(c)

    n = lambda t: ("num", t)
    op = lambda s_, a, b: ("op", s_, a, b)
    f = lambda name, *args: ("fn", name, list(args))
    # the tower b^(b^b) as the powers it is made of
    tower = op("^", n("1.5"), op("^", n("1.5"), n("1.5")))
    row("tower 1.5 of 3", "gstep(1.5,3)", tower)
    row("panel tower 1.5 of 3", ["1.5", "GiperStep(X,Y)", "3", "Text.ResultRight"], tower, keys=True)
    row("tower 1.25 of 4", "gstep(1.25,4)", op("^", n("1.25"), op("^", n("1.25"), op("^", n("1.25"), n("1.25")))))
    for b, y, whole in (("36", "0.5", "6"), ("4", "0.5", "2"), ("9", "1.5", "27"), ("1", "0.5", "1")):
        row("power %s^%s" % (b, y), "%s^%s" % (b, y), op("^", n(b), n(y)), text=whole)
        row("panel power %s^%s" % (b, y), [b, "Step(Num,Pow)", y, "Text.ResultRight"], op("^", n(b), n(y)),
            text=whole, keys=True)
    row("power 2^0.5", "2^0.5", op("^", n("2"), n("0.5")))
    row("exp(1.5)", "exp(1.5)", f("exp", n("1.5")))
    row("panel exp(1.5)", ["1.5", "Exp(X)", "Text.ResultRight"], f("exp", n("1.5")), keys=True)
    # a mean of entries that carry bounds of their own, and a double's 15th digit more than a
    # unit off (tan(23.2) is 2.641136141428220 33; the double's 15 digits end ...821)
    row("mean of cut quotients", "mid(1/3,1)", f("mid", op("/", n("1"), n("3")), n("1")))
    row("mean of inexact entries", "mid(-24/2,-3.81,-6.61/6,-11.0/2)",
        f("mid", op("/", n("-24"), n("2")), n("-3.81"), op("/", n("-6.61"), n("6")), op("/", n("-11.0"), n("2"))))
    row("mean times its count", "mid(1,2,4)*3", op("*", f("mid", n("1"), n("2"), n("4")), n("3")))
    row("tangent of 29-5.8", "tg(29-5.8)", f("tg", op("-", n("29"), n("5.8"))))
    # progressions, a geometric mean and a domain's edge on entries that carry bounds
    seventh = lambda t: op("*", op("*", n(t), op("/", n("1"), n("7"))), n("7"))
    row("progression difference, inexact term", "arphd(579.9,-67.73/3*3)",
        f("arphd", n("579.9"), op("*", op("/", n("-67.73"), n("3")), n("3"))))
    row("progression ratio, inexact term", "geod(629.08,17*(1/7)*7)", f("geod", n("629.08"), seventh("17")))
    row("progression sum, inexact ratio", "geosum(-87,51.49*(1/7)*7,8)",
        f("geosum", n("-87"), seventh("51.49"), n("8")))
    row("geometric mean, inexact entry", "gmid(35.03,1.7*(1/7)*7,33.8)",
        f("gmid", n("35.03"), seventh("1.7"), n("33.8")))
    row("domain edge within reach", "acsh(1*(1/7)*7)", f("acsh", seventh("1")))
    rows.append({"setting": (PI15, E15)})
    for consts in ((PI15, E15),):
        row("pi 15: sin(1)", "sin(1)", f("sin", n("1")), consts=consts)
        row("pi 15: cos(60)", "cos(60)", f("cos", n("60")), unit=0, consts=consts)
        row("pi 15: 2*pi", "2*pi", op("*", n("2"), ("const", "pi")), consts=consts)
        row("pi 15: pi/3", "pi/3", op("/", ("const", "pi"), n("3")), consts=consts)
        row("pi 15: e-1", "e-1", op("-", ("const", "e"), n("1")), consts=consts)
        row("pi 15: exp(2)", "exp(2)", f("exp", n("2")), consts=consts)
        row("pi 15: ln(7)", "ln(7)", f("ln", n("7")), consts=consts)
        row("pi 15: sh(1.5)", "sh(1.5)", f("sh", n("1.5")), consts=consts)
        row("pi 15: ch(1.5)", "ch(1.5)", f("ch", n("1.5")), consts=consts)
        row("pi 15: panel sh", ["1.5", "HSinus(X)", "Text.ResultRight"], f("sh", n("1.5")), keys=True, consts=consts)
        row("pi 15: panel pi times 3", ["Text.Const pi", "Multi(Num,Mult)", "3", "Text.ResultRight"],
            op("*", ("const", "pi"), n("3")), keys=True, consts=consts)
        row("pi 15: panel exp", ["2", "Exp(X)", "Text.ResultRight"], f("exp", n("2")), keys=True, consts=consts)
    rows.append({"setting": None})  # the shipped ones again
    return rows


# ---------------------------------------------------------------------------------------------

def load_known(path):
    known = {}
    if not os.path.exists(path):
        return known
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        key, _, reason = line.partition("#")
        known[key.strip()] = reason.strip()
    return known


def known_keys(case):
    """The entries of the known-faults file a wrong result of this case may fall under."""
    mode = MODES[case["mode"]]
    if case.get("name"):
        return ["row:%s/%s" % (case["name"], mode)]
    return ["%s/%s" % (case["family"], mode)]


def brief(case, out, why):
    """A short reason for a new known-faults line: the kind of fault and one example."""
    kind = why.split(":")[0].split(" (")[0]
    line = case.get("line", "")
    what = line.split(" ", 3)[3] if line[:2] in ("F ", "K ", "U ") else line
    shown = out[3:] if out.startswith("OK ") else "error"
    if len(shown) > 40:
        shown = shown[:37] + "..."
    return "%s, e.g. %s gives %s" % (kind, what[:70], shown)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--driver", required=True)
    ap.add_argument("--resources", required=True)
    ap.add_argument("--known", required=True)
    ap.add_argument("--seed", type=int, default=92)
    ap.add_argument("--per-function", type=int, default=60)
    ap.add_argument("--arith", type=int, default=3000)
    ap.add_argument("--keys", type=int, default=8000)
    ap.add_argument("--natural-per-function", type=int, default=6, help="formulas as users write them, per function")
    ap.add_argument("--natural", type=int, default=20, help="formulas as users write them, per pattern")
    ap.add_argument("--whole", type=int, default=12, help="whole values reached through a quotient or a root, per road")
    ap.add_argument("--ordinary", type=int, default=40, help="rounds of the ordinary mode's own families (some 24 cases each)")
    ap.add_argument("--show", type=int, default=3, help="wrong results shown per family and mode")
    ap.add_argument("--verbose", action="store_true", help="also one example of every known fault")
    ap.add_argument("--write-known", help="write the families and rows wrong now to this file")
    ap.add_argument("--ordinary15", action="store_true",
                    help="judge the ordinary mode to its 15th digit (the default)")
    ap.add_argument("--ordinary13", action="store_true",
                    help="judge the ordinary mode to 1E-13 relative, not to its 15th digit")
    ap.add_argument("--family-table", metavar="PREFIX",
                    help="print count, wrong and short per family and mode for the families that start so")
    ap.add_argument("--ordinary-table", action="store_true",
                    help="print the ordinary results per family: count, off, zeros not 0, other")
    args = ap.parse_args()
    global STRICT_ORDINARY
    STRICT_ORDINARY = not args.ordinary13

    S.update(shipped_settings(args.resources))
    TRUE.update({"e": mpmath.e, "e50": num(S["ExpValue"]), "pi50": num(S["PiValue"])})
    load_panel_keys(args.resources)
    started = time.time()

    r = random.Random(args.seed)
    cases = (named_rows() + bound_rows() + formula_cases(r, args.per_function) + arith_cases(r, args.arith) +
             key_cases(r, args.keys) + unit_cases(r) + turn_cases(random.Random(args.seed + 1), 240) +
             long_list_cases(random.Random(args.seed + 2), 12) + loop_cases(random.Random(args.seed + 3)) +
             root_cases(random.Random(args.seed + 4)) + pole_cases(random.Random(args.seed + 5), 16, 4) +
             script_call_cases() + component_cases())
    # formulas as users write them draw on their own numbers: the cases above stay as they were
    cases += (natural_cases(random.Random(args.seed + 1), args.natural_per_function, args.natural) +
              natural_rows() + refused_cases(args.resources) + whole_cases(random.Random(args.seed + 3), args.whole) +
              ordinary_cases(random.Random(args.seed + 6), args.ordinary))
    lines = []
    runnable = []
    for c in cases:
        if "setting" in c:
            lines.append("P 0 0 %s %s" % (c["setting"] or (S["PiValue"], S["ExpValue"])))
        elif "trigsetting" in c:
            lines.append("T 0 0 %d %d" % c["trigsetting"])
        elif "unitcase" in c:
            lines.append("U %d 0 %s %d %d %s" % ((c["mode"],) + c["unitcase"]))
        elif "rootcase" in c:
            lines.append("R %d 0 %s %s %d %s" % ((c["mode"],) + c["rootcase"]))
        elif "line" in c:
            lines.append(c["line"])
        elif "keys" in c:
            p = panel_for(c["keys"])
            if p is None:
                continue
            lines.append("K %d %d %s %s" % (c["mode"], c["unit"], p, "|".join(c["keys"])))
        else:
            lines.append("F %d %d %s" % (c["mode"], c["unit"], c.get("formula") or render(c["node"])))
        c["line"] = lines[-1]
        runnable.append(c)
    # every built-in name of the evaluator and every calculating key of the shipped panels is run
    missing = []
    table = os.path.join(os.path.dirname(os.path.abspath(args.resources)), "numcore", "eval", "EquationCalc_functions.cpp")
    if os.path.exists(table):
        text = open(table, encoding="utf-8").read()
        names = re.findall(r'"(\w+)"', text[text.index("BuiltinFunctionNames()"):text.index("return names")])
        used = {c["node"][1] for c in runnable if c.get("node") and c["node"][0] == "fn"}
        used |= {c["covers"] for c in runnable if c.get("covers")}
        used |= {"pi", "e"} if any(" pi" in l or "pi)" in l or "e)" in l for l in lines) else set()
        missing += ["function " + n for n in names if n not in used and n not in NOT_FUNCTIONS]
    pressed = {k for c in runnable for k in c.get("keys", [])}
    pressed |= {"Text.Add " + ch for c in runnable for k in c.get("keys", []) if re.fullmatch(r"-?[0-9.]+", k) for ch in k
                if ch != "-"}
    pressed |= {"Text.ChangeSign"} if any(k.startswith("-") for c in runnable for k in c.get("keys", [])) else set()
    pressed |= {"Text.Clear", "Mems.Clear"}  # the driver presses both before every sequence
    for p in PANELS:
        missing += ["key %s of %s" % (a, p) for a in sorted(PANEL_KEYS[p]) if a not in pressed and not a.startswith("App.")]
    if missing:
        print("not covered: " + ", ".join(missing))
        return 1
    proc = subprocess.run([args.driver, args.resources, SCRIPTS], input="\n".join(lines) + "\n", capture_output=True,
                          text=True, timeout=3000)
    outs = proc.stdout.splitlines()
    if len(outs) != len(lines):
        print("the driver gave %d lines for %d cases (exit %d)\n%s" % (len(outs), len(lines), proc.returncode,
                                                                       proc.stderr[-3000:]))
        return 1
    ran = time.time() - started

    known = load_known(args.known)
    counts = {}
    ordinary15 = {}  # family -> [count, off by more than a unit of the 15th digit, zeros not 0, other]
    shorts = {}  # of the wrong results, those that only show too few digits
    wrong_by = {}
    shipped = (TRUE["pi50"], TRUE["e50"])
    last_unit = lambda text: mpf(10) ** Decimal(text).as_tuple().exponent
    shipped_units = (last_unit(S["PiValue"]), last_unit(S["ExpValue"]))
    for c, out in zip(runnable, outs):
        if "setting" in c or "trigsetting" in c:
            continue
        # the constants the case ran with, in place of the shipped ones
        TRUE["pi50"], TRUE["e50"] = (num(c["consts"][0]), num(c["consts"][1])) if c.get("consts") else shipped
        TRUE["units"] = (last_unit(c["consts"][0]), last_unit(c["consts"][1])) if c.get("consts") else shipped_units
        if "unitcase" in c or "expect" in c or "whole" in c or "rootcase" in c or "loop" in c or "shown" in c or \
                "ordref" in c:
            why = (judge_ordinary_exact(c, out) if "ordref" in c else judge_units(c, out) if "unitcase" in c
                   else judge_shown(c, out) if "shown" in c
                   else judge_whole_value(c, out) if "whole" in c
                   else judge_roots(c, out) if "rootcase" in c else judge_loop(c, out) if "loop" in c
                   else judge_refused(c, out))
            key = (c["family"], MODES[c["mode"]])
            if why and why.startswith("short"):
                shorts[key] = shorts.get(key, 0) + 1
            total, bad = counts.get(key, (0, 0))
            counts[key] = (total + 1, bad + (why is not None))
            if why:
                wrong_by.setdefault(key, []).append((c, out, why))
            continue
        c["own"] = {}
        try:
            c["value"] = evaluate(c["node"], c["mode"], c["unit"], own=c["own"],
                                  shown=c.get("chain", False) or c["family"] == "keys:chain")
        except (NoValue, ZeroDivisionError):
            c["value"] = None
        except (OverflowError, ValueError) as e:
            c["value"] = None
        if c.get("strict") and c["value"] is not None:
            c["value"] = strict_value(c)
        if "pole" in c and c["mode"] != 0:
            why = judge_pole(c, out)
        elif c["mode"] == 0 and STRICT_ORDINARY:
            graded = judge_ordinary15(c, out)
            why = graded[1] if graded else None
            fam15 = ordinary15.setdefault(c["family"], [0, 0, 0, 0])
            fam15[0] += 1
            if graded:
                fam15[{"off": 1, "zero": 2, "other": 3}[graded[0]]] += 1
        else:
            why = judge(c, out) or judge_whole(c, out)
        if why and why.startswith(("short", "too few digits")):
            shorts[(c["family"], MODES[c["mode"]])] = shorts.get((c["family"], MODES[c["mode"]]), 0) + 1
        key = (c["family"], MODES[c["mode"]])
        total, bad = counts.get(key, (0, 0))
        counts[key] = (total + 1, bad + (why is not None))
        if why:
            wrong_by.setdefault(key, []).append((c, out, why))

    TRUE["pi50"], TRUE["e50"] = shipped
    for fam, line, product in round_trips(runnable, outs):
        key = (fam, MODES[0])
        total, bad = counts.get(key, (0, 0))
        wrong = product is None or abs(product - 1) > mpf("1e-14")
        counts[key] = (total + 1, bad + wrong)
        if wrong:
            c = {"family": fam, "mode": 0, "unit": 0, "line": line}
            wrong_by.setdefault(key, []).append(
                (c, "OK %s" % (mpmath.nstr(product, 17) if product is not None else "none"), "a -> b -> a is not 1"))

    failures = []
    known_hit = set()
    lines_out = []
    for key in sorted(wrong_by):
        for c, out, why in wrong_by[key]:
            hit = [k for k in known_keys(c) if k in known]
            if hit:
                known_hit.update(hit)
            else:
                failures.append((c, out, why))
    stale = [k for k in known if k not in known_hit]
    # another seed or other counts meet other cases: a listed fault they miss proves nothing
    standard = all(getattr(args, a) == ap.get_default(a) for a in ("seed", "per_function", "arith", "keys", "natural_per_function",
                                                                   "natural", "whole", "ordinary"))

    total = sum(t for t, _ in counts.values())
    bad = sum(b for _, b in counts.values())
    print("difftest: %d cases (%d formulas, %d key sequences), %d right, %d wrong, %d of them known faults; "
          "driver %.0f s, all %.0f s" % (total, sum(1 for c in runnable if "keys" not in c),
                                          sum(1 for c in runnable if "keys" in c), total - bad, bad,
                                          bad - len(failures), ran, time.time() - started))
    print("\nwrong by family and mode (wrong/total):")
    for key in sorted(counts):
        t, b = counts[key]
        if b:
            listed = any(k in known for k in known_keys(wrong_by[key][0][0]))
            print("  %-40s %-9s %5d/%-5d %s%s" % (key[0], key[1], b, t, "known" if listed else "NEW",
                                                 " (%d short)" % shorts[key] if shorts.get(key) else ""))
    by_mode = {}
    for (fam, mode), (t, b) in counts.items():
        tt, bb = by_mode.get(mode, (0, 0))
        by_mode[mode] = (tt + t, bb + b)
    print("\nby mode: " + ", ".join("%s %d/%d wrong" % (m, by_mode[m][1], by_mode[m][0]) for m in sorted(by_mode)))
    short_by_mode = {}
    for (fam, mode), k in shorts.items():
        short_by_mode[mode] = short_by_mode.get(mode, 0) + k
    print("of them short (too few digits): " + (", ".join("%s %d" % (m, short_by_mode[m]) for m in sorted(short_by_mode))
                                                or "none"))
    by_road = {}
    for (fam, mode), (t, b) in counts.items():
        road = "key sequences" if fam.startswith("keys:") else "unit conversions" if fam.startswith("units:") else \
            "fixed rows" if fam.startswith("row:") else "formulas"
        tt, bb = by_road.get((road, mode), (0, 0))
        by_road[(road, mode)] = (tt + t, bb + b)
    print("by road:  " + ", ".join("%s %s %d/%d wrong" % (road, mode, b, t) for (road, mode), (t, b) in sorted(by_road.items())))
    print("families: %d, of which %d without a wrong result" % (len(counts), sum(1 for t, b in counts.values() if not b)))

    if args.family_table:
        print("\nfamilies %s* (count, wrong, of them short):" % args.family_table)
        for key in sorted(counts):
            if key[0].startswith(args.family_table):
                print("  %-30s %-9s %5d %5d %5d" % (key[0], key[1], counts[key][0], counts[key][1], shorts.get(key, 0)))

    if args.ordinary_table and ordinary15:
        print("\nordinary mode to its 15th digit (count, >1 unit of the 15th digit off, true zeros not 0, other):")
        tot = [0, 0, 0, 0]
        for fam in sorted(ordinary15):
            row = ordinary15[fam]
            tot = [a + b for a, b in zip(tot, row)]
            if row[1] or row[2] or row[3] or not fam.startswith("row:"):
                print("  %-44s %5d %5d %5d %5d" % (fam, *row))
        print("  %-44s %5d %5d %5d %5d" % ("all", *tot))

    shown = {}
    if failures:
        print("\nNEW wrong results:")
        for c, out, why in failures:
            key = (c["family"], c["mode"])
            shown[key] = shown.get(key, 0) + 1
            if shown[key] <= args.show:
                print("  [%s %s %s] %s\n      -> %s\n      %s" % (c["family"], MODES[c["mode"]], UNITS[c["unit"]],
                                                            c["line"], out[:200], why))
    if args.verbose and known and bad - len(failures):
        print("\nknown faults still wrong (first of each):")
        done = set()
        for key in sorted(wrong_by):
            for c, out, why in wrong_by[key]:
                k = known_keys(c)[0]
                if k in known and k not in done:
                    done.add(k)
                    print("  %s: %s\n      %s -> %s" % (k, why[:160], c["line"][:160], out[:120]))
    if stale:
        print("\nright now, remove from known faults:" if standard else
              "\nnot met as wrong with these cases (the standard run decides):")
        for k in stale:
            print("  " + k)
    if not standard:
        stale = []
    if args.write_known:
        with open(args.write_known, "w", encoding="utf-8") as fh:
            for key in sorted(wrong_by):
                for k in sorted({known_keys(c)[0] for c, _, _ in wrong_by[key]}):
                    c, out, why = wrong_by[key][0]
                    fh.write("%s  # %s\n" % (k, known.get(k) or brief(c, out, why)))
    return 1 if failures or stale else 0


if __name__ == "__main__":
    sys.exit(main())
