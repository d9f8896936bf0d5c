#!/usr/bin/env python3
"""Side by side, in one run: reflection-zy-convert on a 1,000,000-point .s1p
to its CSV, against scikit-rf doing the same job and against the floor (read,
parse every number, write as many doubles); then the converter's peak memory
on a 10,000,000-point file. The files are made here, seeded, once.
    touchstone.py BUILD_DIR [RUNS]"""
import pathlib
import random
import re
import statistics
import subprocess
import sys
import time

build = pathlib.Path(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
folder = build / "bench" / "touchstone"
folder.mkdir(parents=True, exist_ok=True)
here = pathlib.Path(__file__).parent
tool = build / "convert" / "reflection-zy-convert"
floor = build / "bench" / "touchstone_floor"


def make(points):
    path = folder / f"points-{points}.s1p"
    if path.exists():
        return path
    rng = random.Random(points)
    with open(path, "w") as out:
        out.write("! seeded load for the converter's benchmark\n# Hz S RI R 50\n")
        for i in range(points):
            magnitude, angle = rng.random(), rng.uniform(-3.14159, 3.14159)
            out.write(f"{1000000 + 1000 * i} {magnitude * (1 - angle * angle / 2):.8f} {magnitude * angle / 3.2:.8f}\n")
    return path


def timed(command, output):
    with open(output, "wb") as out:
        start = time.perf_counter()
        subprocess.run(command, stdout=out, check=True)
        return time.perf_counter() - start


def peak_mb(command):
    done = subprocess.run(["/usr/bin/time", "-v", *command], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, check=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1)) / 1024


small = make(1_000_000)
print(f"{small.name}: {small.stat().st_size / 1e6:.1f} MB; {runs} runs of the converter and the floor, "
      f"{max(1, runs // 2)} of scikit-rf, interleaved")
times = {"converter": [], "floor": [], "scikit-rf": []}
for run in range(runs):
    times["converter"].append(timed([str(tool), str(small)], folder / "converter.csv"))
    times["floor"].append(timed([str(floor), str(small)], folder / "floor.csv"))
    if run < max(1, runs // 2):
        # Debian's own Python, whose scikit-rf and NumPy are the yardstick.
        skrf = ["/usr/bin/python3", str(here / "touchstone_skrf.py"), str(small), str(folder / "skrf.csv")]
        times["scikit-rf"].append(timed(skrf, "/dev/null"))
median = {name: statistics.median(values) for name, values in times.items()}
for name, values in times.items():
    print(f"  {name:10} median {median[name]:7.3f} s  (runs: {', '.join(f'{v:.3f}' for v in values)})")
print(f"  scikit-rf / converter: {median['scikit-rf'] / median['converter']:.1f}x (at least 8x wanted)")
print(f"  converter / floor:     {median['converter'] / median['floor']:.2f}x (at most 1.5x wanted)")
print(f"  peak memory, 1,000,000 points: converter {peak_mb([str(tool), str(small)]):.1f} MB")

large = make(10_000_000)
print(f"{large.name}: {large.stat().st_size / 1e6:.1f} MB")
print(f"  peak memory, 10,000,000 points: converter {peak_mb([str(tool), str(large)]):.1f} MB (under 16 MB wanted)")
