#!/usr/bin/env python3
"""The converter as a user runs it: every corpus file's table against the
rows computed beside it in 60 digits, JSON against CSV, and the exit status
and message of each bad command line and bad file.
    convert_test.py PATH/TO/reflection-zy-convert"""
import json
import math
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

TOOL = sys.argv.pop(1)
CORPUS = pathlib.Path(__file__).parent / "corpus"


def run(*args, stdin=b""):
    done = subprocess.run([TOOL, *map(str, args)], input=stdin, capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def close(got, want, column):
    if want in ("", "inf", "-inf") or got in ("", "inf", "-inf"):
        return got == want
    g, w = float(got), float(want)
    # Every figure holds ten digits, the mismatch loss of a nearly matched
    # load too.
    return abs(g - w) <= 1e-10 * abs(w) + 1e-300


class Corpus(unittest.TestCase):
    def test_every_table_matches_the_independent_rows(self):
        expected = sorted(CORPUS.glob("*.csv"))
        self.assertGreater(len(expected), 20)
        for path in expected:
            source, port, zo = re.fullmatch(r"(.*)\.port(\d)(?:\.zo(\d+))?\.csv", path.name).groups()
            args = ["--port", port] + (["--zo", zo] if zo else [])
            with self.subTest(path.name):
                status, out, err = run(*args, CORPUS / source)
                self.assertEqual((status, err), (0, ""))
                want = path.read_text().splitlines()
                got = out.splitlines()
                self.assertEqual(got[0], want[0])
                self.assertEqual(len(got), len(want))
                for row, (g, w) in enumerate(zip(got[1:], want[1:]), 1):
                    for column, gc, wc in zip(want[0].split(","), g.split(","), w.split(",")):
                        self.assertTrue(close(gc, wc, column), f"row {row} {column}: {gc} against {wc}")

    def test_json_holds_the_csv_numbers(self):
        for name in ("hz_ri_r50.s1p", "v2_two_port.ts"):
            _, csv, _ = run(CORPUS / name)
            status, out, _ = run("--format", "json", CORPUS / name)
            self.assertEqual(status, 0)
            rows = json.loads(out)
            header, *lines = csv.splitlines()
            self.assertEqual(len(rows), len(lines))
            for row, line in zip(rows, lines):
                self.assertEqual(list(row), header.split(","))
                for value, cell in zip(row.values(), line.split(",")):
                    self.assertEqual("" if value is None else value if isinstance(value, str) else float(value),
                                     cell if cell in ("", "inf") else float(cell))

    def test_standard_input_reads_as_a_file(self):
        path = CORPUS / "khz_db.s1p"
        self.assertEqual(run("-", stdin=path.read_bytes()), run(path))


class Refusals(unittest.TestCase):
    def test_bad_command_lines_give_status_2_and_the_usage(self):
        for args in ([], ["--zo"], ["--zo", "0", "f"], ["--zo", "-50", "f"], ["--zo", "abc", "f"],
                     ["--port", "3", "f"], ["--format", "xml", "f"], ["--frobnicate", "f"], ["a", "b"]):
            with self.subTest(args):
                status, out, err = run(*args)
                self.assertEqual((status, out), (2, ""))
                self.assertIn("usage: reflection-zy-convert [--zo OHMS] [--port 1|2] [--format csv|json] FILE", err)

    def test_help_and_version(self):
        status, out, _ = run("--help")
        self.assertEqual(status, 0)
        self.assertTrue(out.startswith("usage: reflection-zy-convert"))
        self.assertEqual(run("--version"), (0, "reflection-zy-convert 1.00\n", ""))

    def test_a_bad_file_keeps_the_rows_before_it_and_names_its_line(self):
        cases = [  # file name, text, rows before the fault, message
            ("bad.s1p", "# MHz S RI\n1 0 0\n2 0.5 x\n", 1, "bad.s1p:3: expected a number, found 'x'\n"),
            ("h.s2p", "# GHz H RI\n", 0, "h.s2p:1: expected S, Y or Z parameters, found H parameters\n"),
            ("four.s4p", "1 0 0 0 0 0 0 0 0\n", 0,
             "four.s4p:1: expected a one- or two-port file (.s1p or .s2p), found 4 ports\n"),
            ("down.s1p", "1 0 0\n2 0 0\n1.5 0 0\n", 2,
             "down.s1p:3: expected a frequency above the previous one (2), found '1.5'\n"),
            ("r0.s1p", "# R 0\n1 0 0\n", 0, "r0.s1p:1: expected a reference resistance above 0, found '0'\n"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for name, text, rows, message in cases:
                with self.subTest(name):
                    path = pathlib.Path(folder) / name
                    path.write_text(text)
                    status, out, err = run(path)
                    self.assertEqual(status, 1)
                    self.assertEqual(err, f"{folder}/{message}")
                    self.assertEqual(len(out.splitlines()), 1 + rows)
            status, out, err = run(pathlib.Path(folder) / "missing.s1p")
            self.assertEqual((status, out), (1, ""))
            self.assertIn("missing.s1p: cannot open", err)
        status, out, err = run("--format", "json", "-", stdin=b"1 0.5 0\n2 0.5 0\n2 0.5 0\n")
        self.assertEqual((status, err), (1, "stdin:3: expected a frequency above the previous one (2), found '2'\n"))
        self.assertEqual([row["frequency_hz"] for row in json.loads(out)], [1e9, 2e9])


if __name__ == "__main__":
    unittest.main()
