#!/usr/bin/env python3
"""Writes figure_cases.txt: the figures of each load below, computed in
50-digit arithmetic (mpmath) straight from their definitions, and written as
the details show them. Run it again after changing a load:

    python3 tests/figures/figure_cases.py > tests/figures/figure_cases.txt
"""
from decimal import Decimal, ROUND_HALF_UP, getcontext
import mpmath as mp

mp.mp.dps = 50
getcontext().prec = 120

# name, Zo, R, X (as the boxes hold them after a press), the frequency box's
# text and the frequency it means in hertz (None for an empty box).
LOADS = [
    ("Half_At30", "50", "97.66", "65.11", "2400", 2400e6),
    ("MatchedLoad", "50", "50", "0", "", None),
    ("SlightlyHigh", "50", "60", "0", "10 MHz", 10e6),
    ("PureReactance", "50", "0", "50", "1 GHz", 1e9),
    ("PureCapacitance", "50", "0", "-50", "1g", 1e9),
    ("Capacitive_DecimalComma", "50", "25", "-40", "2,45 GHz", 2.45e9),
    ("Zo75", "75", "30", "-20", "144.5MHz", 144.5e6),
    ("NegativeR", "50", "-20", "10", "100 kHz", 100e3),
    ("NegativeZo", "-50", "30", "40", "1 M", 1e6),
    ("NegativeZoAndR", "-50", "-30", "40", "", None),
    ("NearlyOpen", "50", "10000000000000000000000", "0", "", None),
    ("TinyLoad", "50", "0.01", "0.01", "1k", 1e3),
    ("HugeReactance", "50", "1", "1000000000000000", "1 Hz", 1),
    ("NoFrequencyYet", "50", "10", "20", "", None),
]


def fixed(value, decimals):
    """Half away from zero, judged on the value's 15 significant digits, as
    the window's two-decimal texts round."""
    exact = Decimal(mp.nstr(value, 60, min_fixed=-mp.inf, max_fixed=mp.inf))
    if exact != 0:
        exact = exact.quantize(Decimal(1).scaleb(exact.adjusted() - 14), rounding=ROUND_HALF_UP)
    text = str(exact.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP))
    return text[1:] if text.startswith("-") and set(text[1:]) <= set("0.") else text


PREFIXES = {-15: "f", -12: "p", -9: "n", -6: "\u00b5", -3: "m", 0: "", 3: "k", 6: "M", 9: "G", 12: "T"}


def si(value, unit):
    if value == mp.inf:
        return "\u221e " + unit
    sign = "-" if value < 0 else ""
    value = abs(value)
    if value == 0:
        return "0.00 " + unit
    exponent = int(mp.floor(mp.log10(value)))
    digits = Decimal(mp.nstr(value / mp.mpf(10) ** exponent, 40, min_fixed=-mp.inf, max_fixed=mp.inf)) \
        .quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    if digits >= 10:
        digits, exponent = digits / 10, exponent + 1
        digits = digits.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    group = (exponent // 3) * 3
    if group not in PREFIXES:
        return f"{sign}{digits}e{exponent:+d} {unit}"
    shifted = digits.scaleb(exponent - group)
    text = str(shifted.quantize(Decimal(1).scaleb(-(2 - (exponent - group)))))
    return f"{sign}{text} {PREFIXES[group]}{unit}"


def element(x, omega):
    if x > 0:
        return si(x / omega, "H")
    return si(1 / (omega * -x), "F")


def figures(zo, r, x, hertz):
    zo, r, x = mp.mpf(zo), mp.mpf(r), mp.mpf(x)
    z = mp.mpc(r, x)
    gamma = (z - zo) / (z + zo)
    m = abs(gamma)
    out = {}
    if m > 1:
        out["vswr"] = out["mismatch_loss"] = "active load"
    elif m == 1:
        out["vswr"] = out["mismatch_loss"] = "\u221e"
    else:
        out["vswr"] = fixed((1 + m) / (1 - m), 2)
        out["mismatch_loss"] = fixed(-10 * mp.log10(1 - m * m), 2) + " dB"
    out["reflected_power"] = "100 %" if m == 1 else fixed(100 * m * m, 2) + " %"
    out["z_magnitude"] = fixed(abs(z), 2) + " \u03a9"
    out["z_angle"] = fixed(mp.degrees(mp.arg(z)), 2) + "\u00b0"
    zn = z / zo
    imaginary = fixed(zn.imag, 3)
    out["z_normalised"] = fixed(zn.real, 3) + (" - j" + imaginary[1:] if imaginary.startswith("-") else " + j" + imaginary)
    if r < 0:
        out["q"] = "active load"
    elif r == 0:
        out["q"] = "\u221e" if x != 0 else "none"
    else:
        out["q"] = fixed(abs(x) / r, 2)
    if x == 0:
        out["series"] = "none"
        out["parallel"] = si(r, "\u03a9") + ", none"
    elif hertz is None:
        out["series"] = out["parallel"] = "give a frequency"
    else:
        omega = 2 * mp.pi * mp.mpf(hertz)
        out["series"] = element(x, omega)
        rp = mp.inf if r == 0 else (r * r + x * x) / r
        out["parallel"] = si(rp, "\u03a9") + ", " + element((r * r + x * x) / x, omega)
    return out


print("""# The figures of a load, checked alike by the core's tests and the page's:
# with the load's Zo, R and X in the window's boxes (a press from impedance)
# and the frequency box holding its text, each figure must show exactly the
# text given. Written by figure_cases.py (50-digit arithmetic); do not edit.
#
#   name | Zo R X frequency | figures""")
for name, zo, r, x, box, hertz in LOADS:
    texts = " ".join(f'{key}="{value}"' for key, value in figures(zo, r, x, hertz).items())
    print(f'{name} | Zo="{zo}" R="{r}" X="{x}" frequency="{box}" | {texts}')
