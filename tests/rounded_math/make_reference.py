#!/usr/bin/env python3
"""Writes OUTPUT: arguments and the correctly
rounded results of sin, cos, atan, log and pow, with mpmath at 400 bits
(1600 for huge angles), and the exact value as a double-double, to measure
the fast estimates by. Lines: FUNCTION X Y RESULT HI LO, in hexadecimal
bits (Y is 0 but for pow). The build runs it for the unit tests.
  make_reference.py OUTPUT"""
import random
import sys
import struct
from fractions import Fraction

import mpmath


def bits(d):
    return struct.unpack("<Q", struct.pack("<d", d))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def exact(v):
    sign, man, exp, _ = v._mpf_
    f = Fraction(man) * (Fraction(2) ** exp if exp >= 0 else Fraction(1, 2 ** -exp))
    return -f if sign else f


def rounded(f):
    # float(Fraction) rounds to nearest, ties to even, subnormals included.
    try:
        return float(f)
    except OverflowError:
        return float("inf") if f > 0 else float("-inf")


def line(function, x, y, value):
    f = value if isinstance(value, Fraction) else exact(value)
    result = rounded(f)
    hi = result if abs(result) != float("inf") else 0.0
    lo = rounded(f - Fraction(hi)) if hi != 0 or f == 0 else rounded(f)
    return "%s %016x %016x %016x %016x %016x" % (function, bits(x), bits(y), bits(result), bits(hi), bits(lo))


def value(function, x, y):
    huge = abs(x) > 2**40
    with mpmath.workprec(1600 if huge else 400):
        a = mpmath.mpf(x)
        if function == "sin":
            return mpmath.sin(a)
        if function == "cos":
            return mpmath.cos(a)
        if function == "atan":
            return mpmath.atan(a)
        if function == "log":
            return mpmath.log(a)
        return mpmath.power(a, mpmath.mpf(y))


rng = random.Random(21)


def any_finite():
    while True:
        d = from_bits(rng.getrandbits(64))
        if d == d and abs(d) != float("inf"):
            return d


lines = []
# The hard arguments of sine and cosine: the double nearest a multiple of
# pi/2 of all, pi/2, pi, angles a 64-bit pi reduces wrongly, the largest
# and the smallest doubles.
hard = [float.fromhex(h) for h in ("0x1.6ac5b262ca1ffp+849", "0x1.921fb54442d18p+0", "0x1.921fb54442d18p+1")]
hard += [1e21, 1e19, 5.7222e307, 1.7976931348623157e308, float.fromhex("0x1p-1074")]
# The angles of two presses that glibc's sine and cosine misround.
for degrees in (205.9199642708063, 673.80983578062887):
    hard.append(degrees * 3.141592653589793 / 180)
for x in hard:
    lines.append(line("sin", x, 0.0, value("sin", x, 0)))
    lines.append(line("cos", x, 0.0, value("cos", x, 0)))
lines.append(line("log", 10.0, 0.0, value("log", 10.0, 0)))  # a constant of the commands
# Next to 1, log x = -e - e^2/2 - ... lies within 2^-100 of a midpoint for
# x = 1 - e: the fast estimate must leave these to the slow path.
for k in range(1, 9):
    for x in (1 - k * 2.0**-53, 1 + k * 2.0**-52):
        lines.append(line("log", x, 0.0, value("log", x, 0)))
for _ in range(300):
    for x in (rng.uniform(-12.6, 12.6), rng.uniform(-1e6, 1e6), rng.uniform(-1e-6, 1e-6) * rng.random(), any_finite()):
        lines.append(line("sin", x, 0.0, value("sin", x, 0)))
        lines.append(line("cos", x, 0.0, value("cos", x, 0)))
    for x in (rng.uniform(-4, 4), rng.uniform(-1, 1) * 10 ** rng.uniform(-9, 9), any_finite()):
        lines.append(line("atan", x, 0.0, value("atan", x, 0)))
    for x in (rng.uniform(0, 2), 1 + rng.uniform(-1e-9, 1e-9), abs(any_finite())):
        lines.append(line("log", x, 0.0, value("log", x, 0)))
    for x, y in ((10.0, rng.uniform(-300, 300)), (10.0, rng.uniform(-2, 0)), (rng.uniform(0, 100), rng.uniform(-60, 60)),
                 (rng.uniform(0.999, 1.001), rng.uniform(-1e5, 1e5))):
        lines.append(line("pow", x, y, value("pow", x, y)))
# Powers exactly on a double or halfway between two (ties to even), and
# beyond the doubles.
w = 2**18 - 1  # w^3 has 54 bits
for x, y, v in ((10.0, 22.0, Fraction(10) ** 22), (10.0, 23.0, Fraction(10) ** 23), (10.0, -1.0, None),
                (float(w * w), 1.5, Fraction(w) ** 3), (float(w * w), -1.5, None), (2.0**-43, 25.0, Fraction(1, 2**1075)),
                (2.0**-43, 24.0, Fraction(1, 2**1032)), (3.0, 33.0, Fraction(3) ** 33), (10.0, 308.5, None),
                (10.0, -323.5, None), (10.0, -400.0, None)):
    lines.append(line("pow", x, y, v if v is not None else value("pow", x, y)))

with open(sys.argv[1], "w") as out:
    out.write("\n".join(lines) + "\n")
