#!/usr/bin/env python3
"""The converter's job done with Debian's scikit-rf: read a one-port file,
compute the same eighteen columns, write them with numpy.savetxt.
    touchstone_skrf.py FILE OUT"""
import sys

import numpy

# scikit-rf 0.15 still calls the aliases that NumPy 1.24 removed.
for name, alias in (("complex", complex), ("float", float), ("int", int), ("bool", bool), ("object", object)):
    if name not in numpy.__dict__:
        setattr(numpy, name, alias)

import skrf  # noqa: E402

network = skrf.Network(sys.argv[1])
f = network.f
gamma = network.s[:, 0, 0]
z = network.z[:, 0, 0]
y = network.y[:, 0, 0]
r, x = z.real, z.imag
magnitude = numpy.abs(gamma)
omega = 2 * numpy.pi * f
with numpy.errstate(divide="ignore", invalid="ignore"):
    xp = (r * r + x * x) / x
    table = numpy.column_stack([
        f, magnitude, numpy.angle(gamma, deg=True), r, x, 1000 * y.real, 1000 * y.imag,
        -network.s_db[:, 0, 0], network.s_vswr[:, 0, 0], -10 * numpy.log10(1 - magnitude ** 2),
        numpy.abs(z), numpy.angle(z, deg=True), numpy.abs(x) / r,
        numpy.where(x > 0, x / omega, numpy.nan), numpy.where(x < 0, -1 / (omega * x), numpy.nan),
        (r * r + x * x) / r,
        numpy.where(xp > 0, xp / omega, numpy.nan), numpy.where(xp < 0, -1 / (omega * xp), numpy.nan),
    ])
header = ("frequency_hz,gamma_magnitude,gamma_angle_deg,r_ohm,x_ohm,g_ms,b_ms,return_loss_db,vswr,mismatch_loss_db,"
          "z_magnitude_ohm,z_angle_deg,q,series_l_h,series_c_f,parallel_r_ohm,parallel_l_h,parallel_c_f")
numpy.savetxt(sys.argv[2], table, delimiter=",", header=header, comments="")
