#!/usr/bin/env python3
"""Writes resources/Data/pi.txt and eln.txt: pi and e with 1000 decimals, cut (not rounded).

Integer arithmetic only: pi by Machin's formula, e by the series of 1/k!, each with guard digits.
Usage: make_digits.py <output folder>
"""
import sys

DECIMALS = 1000
GUARD = 30


def arctan_inv(x, one):
    total, term, n, sign, x2 = 0, one // x, 1, 1, x * x
    while term:
        total += sign * (term // n)
        term //= x2
        n += 2
        sign = -sign
    return total


def cut(value):
    digits = str(value // 10**GUARD)
    return digits[0] + "." + digits[1:DECIMALS + 1]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    one = 10 ** (DECIMALS + GUARD)
    pi = 4 * (4 * arctan_inv(5, one) - arctan_inv(239, one))
    e, term, k = 0, one, 0
    while term:
        e += term
        k += 1
        term //= k
    # No line end: the program takes the whole file as the number text.
    with open(f"{out}/pi.txt", "w") as f:
        f.write(cut(pi))
    with open(f"{out}/eln.txt", "w") as f:
        f.write(cut(e))


if __name__ == "__main__":
    main()
