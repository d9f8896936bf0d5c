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
    if path.suffix in (".expected", ".csv"):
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


# The converter's rows, each figure from its definition in 60 digits:
# corpus/NAME.portN.csv at the file's R, and NAME.port1.zo75.csv on 75 ohms.
INF = mpmath.inf


def figures(freq, z, zo):
    """The eighteen cells of a load z (None: an open circuit) on zo."""
    if z is None:
        cells = [freq, 1, 0, INF, None, 0, 0, 0, INF, INF, INF, None, None, None, None,
                 INF if freq > 0 else None, None, None]
        return cells
    r, x = z.real, z.imag
    cells = [freq]
    den = z + zo
    gamma = (z - zo) / den if den != 0 else None
    mag = abs(gamma) if gamma is not None else INF
    cells += [mag, mpmath.degrees(mpmath.arg(gamma)) if gamma is not None else None, r, x]
    if z == 0:
        cells += [INF, None]
    else:
        y = 1 / z
        cells += [1000 * y.real, 1000 * y.imag]
    cells.append(None if gamma is None else (INF if mag == 0 else -20 * mpmath.log10(mag)))
    if mag < 1:
        cells += [(1 + mag) / (1 - mag), -10 * mpmath.log10(1 - mag ** 2)]
    elif mag == 1:
        cells += [INF, INF]
    else:
        cells += [None, None]
    cells += [abs(z), mpmath.degrees(mpmath.arg(z)) if z != 0 else None]
    cells.append(abs(x) / r if r > 0 else (INF if r == 0 and x != 0 else None))
    omega = 2 * mpmath.pi * freq
    if freq > 0:
        cells += [x / omega if x > 0 else None, 1 / (omega * -x) if x < 0 else None]
        rp = r if x == 0 else (INF if r == 0 else (r * r + x * x) / r)
        xp = 0 if x == 0 else (x if r == 0 else (r * r + x * x) / x)
        cells += [rp, xp / omega if xp > 0 else None, 1 / (omega * -xp) if xp < 0 else None]
    else:
        cells += [None] * 5
    return cells


def impedance(param, value, ref):
    if param == "s":
        return None if value == 1 else ref * (1 + value) / (1 - value)
    if param == "y":
        return None if value == 0 else 1 / value
    return value


def text(cell):
    if cell is None:
        return ""
    if cell == INF:
        return "inf"
    return repr(float(cell))


header = ("frequency_hz,gamma_magnitude,gamma_angle_deg,r_ohm,x_ohm,g_ms,b_ms,return_loss_db,vswr,mismatch_loss_db,"
          "z_magnitude_ohm,z_angle_deg,q,series_l_h,series_c_f,parallel_r_ohm,parallel_l_h,parallel_c_f")
zo75 = ("khz_db.s1p", "v2_one_port.ts", "y_ri_normalised.s1p")
for path in sorted(corpus.iterdir()):
    if path.suffix in (".expected", ".csv"):
        continue
    text_ = path.read_bytes().decode("utf-8")
    version, unit, param, fmt, refs, order, matrix, nports, records = rows(text_, ports_from_name(path.name))
    for port in range(1, nports + 1):
        for zo in ([None, 75] if port == 1 and path.name in zo75 else [None]):
            lines = [header]
            for rec in records:
                value, ref = load(version, param, fmt, refs, order, matrix, nports, rec, port)
                freq = mpmath.mpf(float(rec[0] * Fraction(10) ** unit))
                cells = figures(freq, impedance(param, value, ref), ref if zo is None else mpmath.mpf(zo))
                lines.append(",".join(text(c) for c in cells))
            suffix = f".port{port}" + ("" if zo is None else f".zo{zo}") + ".csv"
            (corpus / (path.name + suffix)).write_text("\n".join(lines) + "\n")
