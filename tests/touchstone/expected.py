#!/usr/bin/env python3
"""Writes corpus/NAME.portN.expected for every file of corpus/: one line per
frequency, "frequency_hz re im reference_ohm", the load at port N computed
from the file's text in exact decimals and 60-digit complex arithmetic, then
rounded once to a double. Run once after changing the corpus:
    python3 tests/touchstone/expected.py"""
import pathlib
from fractions import Fraction

import mpmath

mpmath.mp.dps = 60
corpus = pathlib.Path(__file__).parent / "corpus"


def rows(text, ports):
    version, unit, param, fmt, r = 1, 9, "s", "ma", Fraction(50)
    refs, order, matrix, seen_option, nports = None, "21_12", "full", False, ports
    numbers, info, want_refs = [], False, 0
    lines = text.lstrip("\ufeff").splitlines()
    data = []
    for line in lines:
        line = line.split("!")[0].strip()
        if not line:
            continue
        low = line.lower()
        if info:
            info = not low.startswith("[end information]")
            continue
        if low.startswith("["):
            key, rest = low[1:].split("]", 1)
            key, rest = " ".join(key.split()), rest.strip()
            if key == "version":
                version = 2
            elif key == "number of ports":
                nports = int(rest)
            elif key == "two-port data order":
                order = rest
            elif key == "matrix format":
                matrix = rest
            elif key == "reference":
                refs, want_refs = [Fraction(t) for t in rest.split()], nports
            elif key == "begin information":
                info = True
            elif key in ("noise data", "end"):
                break
            continue
        if want_refs and len(refs) < want_refs:
            refs += [Fraction(t) for t in line.split()]
            continue
        if line.startswith("#"):
            if seen_option:
                continue
            seen_option = True
            tokens = low[1:].split()
            i = 0
            while i < len(tokens):
                t = tokens[i]
                if t in ("hz", "khz", "mhz", "ghz"):
                    unit = {"hz": 0, "khz": 3, "mhz": 6, "ghz": 9}[t]
                elif t in ("s", "y", "z"):
                    param = t
                elif t in ("ma", "db", "ri"):
                    fmt = t
                elif t == "r":
                    i += 1
                    r = Fraction(tokens[i])
                i += 1
            continue
        numbers += [Fraction(t) for t in line.split()]
    assert nports in (1, 2), "the corpus names its ports by the extension or [Number of Ports]"
    size = 3 if nports == 1 else (9 if matrix == "full" else 7)
    records = [numbers[i:i + size] for i in range(0, len(numbers), size)]
    out = []
    last = None
    for rec in records:
        if len(rec) < size or (last is not None and rec[0] < last):
            break  # the noise parameters
        last = rec[0]
        out.append(rec)
    if refs is None:
        refs = [r] * nports
    return version, unit, param, fmt, refs, order, matrix, nports, out


def to_complex(a, b, fmt):
    a, b = mpmath.mpf(a.numerator) / a.denominator, mpmath.mpf(b.numerator) / b.denominator
    if fmt == "ri":
        return mpmath.mpc(a, b)
    mag = a if fmt == "ma" else mpmath.power(10, a / 20)
    return mag * mpmath.mpc(mpmath.cospi(b / 180), mpmath.sinpi(b / 180))


def load(version, param, fmt, refs, order, matrix, nports, rec, port):
    pairs = [to_complex(rec[i], rec[i + 1], fmt) for i in range(1, len(rec), 2)]
    if nports == 1:
        m = {(1, 1): pairs[0]}
    elif matrix == "lower":
        m = {(1, 1): pairs[0], (2, 1): pairs[1], (1, 2): pairs[1], (2, 2): pairs[2]}
    elif matrix == "upper":
        m = {(1, 1): pairs[0], (1, 2): pairs[1], (2, 1): pairs[1], (2, 2): pairs[2]}
    elif version == 2 and order == "12_21":
        m = {(1, 1): pairs[0], (1, 2): pairs[1], (2, 1): pairs[2], (2, 2): pairs[3]}
    else:
        m = {(1, 1): pairs[0], (2, 1): pairs[1], (1, 2): pairs[2], (2, 2): pairs[3]}
    ref = [mpmath.mpf(x.numerator) / x.denominator for x in refs]
    if version == 1 and param == "z":
        m = {k: v * ref[0] for k, v in m.items()}
    if version == 1 and param == "y":
        m = {k: v / ref[0] for k, v in m.items()}
    p, q = port, 3 - port
    value = m[(p, p)]
    if nports == 2 and param != "s":
        term = ref[q - 1] if param == "z" else 1 / ref[q - 1]
        value = m[(p, p)] - m[(p, q)] * m[(q, p)] / (m[(q, q)] + term)
    return value, ref[p - 1]


def ports_from_name(name):
    ext = name.rsplit(".", 1)[-1].lower()
    return int(ext[1:-1]) if ext.startswith("s") and ext.endswith("p") else 0


for path in sorted(corpus.iterdir()):
    if path.suffix == ".expected":
        continue
    text = path.read_bytes().decode("utf-8")
    version, unit, param, fmt, refs, order, matrix, nports, records = rows(text, ports_from_name(path.name))
    for port in range(1, nports + 1):
        lines = []
        for rec in records:
            value, ref = load(version, param, fmt, refs, order, matrix, nports, rec, port)
            freq = float(rec[0] * Fraction(10) ** unit)
            lines.append(f"{freq!r} {float(value.real)!r} {float(value.imag)!r} {float(ref)!r}")
        (corpus / f"{path.name}.port{port}.expected").write_text("\n".join(lines) + "\n")
