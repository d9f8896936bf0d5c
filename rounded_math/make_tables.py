#!/usr/bin/env python3
"""Writes rounded_math/tables.inc: the constants and tables of the fast
paths, each a double-double (hi + lo, lo the rest rounded), computed with
mpmath at 400 bits. Run from the project folder: python3 rounded_math/make_tables.py"""
from fractions import Fraction
import mpmath

mpmath.mp.prec = 400


def exact(v):
    sign, man, exp, _ = mpmath.mpf(v)._mpf_
    f = Fraction(man) * (Fraction(2) ** exp if exp >= 0 else Fraction(1, 2 ** -exp))
    return -f if sign else f


def parts(v, n=2):
    f = exact(v)
    out = []
    for _ in range(n):
        d = float(f)  # correctly rounded
        out.append(d)
        f -= Fraction(d)
    return out


def dd(v):
    return "{%s, %s}" % tuple(x.hex() for x in parts(v))


lines = ["// Written by rounded_math/make_tables.py; do not edit.", ""]


def table(name, values):
    lines.append("constexpr DD %s[%d] = {" % (name, len(values)))
    for v in values:
        lines.append("    %s," % dd(v))
    lines.append("};")


pi = mpmath.pi
lines.append("constexpr double kHalfPi3[3] = {%s};" % ", ".join(x.hex() for x in parts(pi / 2, 3)))
lines.append("constexpr DD kHalfPi = %s;" % dd(pi / 2))
lines.append("constexpr double kLn2Over64[3] = {%s};" % ", ".join(x.hex() for x in parts(mpmath.log(2) / 64, 3)))
lines.append("constexpr DD kLn2 = %s;" % dd(mpmath.log(2)))
lines.append("constexpr double kSixtyFourOverLn2 = %s;" % float(64 / mpmath.log(2)).hex())
lines.append("constexpr double kTwoOverPi = %s;" % float(2 / pi).hex())
# sin(i/64), cos(i/64): |r| <= pi/4 + a little.
table("kSinTable", [mpmath.sin(mpmath.mpf(i) / 64) for i in range(52)])
table("kCosTable", [mpmath.cos(mpmath.mpf(i) / 64) for i in range(52)])
table("kAtanTable", [mpmath.atan(mpmath.mpf(i) / 64) for i in range(65)])
# log(i/64) for i/64 in [0.75, 1.5].
table("kLogTable", [mpmath.log(mpmath.mpf(i) / 64) for i in range(48, 97)])
table("kExp2Table", [mpmath.mpf(2) ** (mpmath.mpf(j) / 64) for j in range(64)])
# Series coefficients: 1/k! and 1/(2k+1).
table("kInverseFactorial", [1 / mpmath.factorial(k) for k in range(16)])
table("kInverseOdd", [mpmath.mpf(1) / (2 * k + 1) for k in range(12)])

with open("rounded_math/tables.inc", "w") as out:
    out.write("\n".join(lines) + "\n")
