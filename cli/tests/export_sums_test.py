#!/usr/bin/env python3
"""The export read back with Python's csv module adds up to the report's totals.

Usage: export_sums_test.py PATH_TO_TALLIMO

Writes two series with the same categories (a caption with a comma and a Windows-1252 letter
among them) over a period with a month that has no data file, then compares, per category,
the sum of the exported counts with the period total of `tallimo report --format csv`, for
each series alone and for both summed.
"""
import csv
import io
import os
import struct
import subprocess
import sys
import tempfile

CAPTIONS = ["Calls", "Walk-ins", "Caf\xe9, bar"]


def write_series(directory, number, name):
    lines = [c.encode("cp1252") for c in CAPTIONS] + [b""] * (12 - len(CAPTIONS))
    data = name.encode("cp1252") + b"\n" + struct.pack("<h", len(CAPTIONS))
    data += b"".join(line + b"\n" for line in lines)
    with open(os.path.join(directory, "ser%03d.ini" % number), "wb") as f:
        f.write(data)


def write_month(directory, number, year, month, seed):
    counts = [0] * 372
    for day in range(31):
        for category in range(len(CAPTIONS)):
            counts[day * 12 + category] = (day * 31 + category * 7 + seed) % 53
    name = "s%03d%02d%02d.dat" % (number, year % 100, month)
    with open(os.path.join(directory, name), "wb") as f:
        f.write(struct.pack("<372i", *counts))


def run(tallimo, directory, *arguments):
    done = subprocess.run([tallimo, *arguments, "--dir", directory], capture_output=True)
    if done.returncode != 0:
        sys.exit("%s failed (%d): %s" % (" ".join(arguments), done.returncode, done.stderr))
    return done.stdout


def exported_sums(tallimo, directory, series, first, last):
    text = run(tallimo, directory, "export", "--series", series, "--from", first, "--to", last)
    rows = list(csv.DictReader(io.StringIO(text.decode("utf-8"), newline="")))
    names = {row["name"] for row in rows}
    if names != set(CAPTIONS):
        sys.exit("export names %r, expected %r" % (sorted(names), CAPTIONS))
    sums = [0] * len(CAPTIONS)
    for row in rows:
        if row["count"] != "":  # a day without data
            sums[int(row["category"]) - 1] += int(row["count"])
    return sums, len(rows)


def report_totals(tallimo, directory, series, first, last):
    text = run(tallimo, directory, "report", "--series", series, "--from", first, "--to", last,
               "--format", "csv", "--period", "--missing", "zero")
    lines = text.decode("cp1252").split("\r\n")
    if len(lines) != 2 or lines[1] != "":
        sys.exit("the report is not one line of totals: %r" % text)
    return [int(value) for value in next(csv.reader([lines[0]]))]


def main():
    tallimo = sys.argv[1]
    with tempfile.TemporaryDirectory() as directory:
        write_series(directory, 7, "Front Desk")
        write_series(directory, 8, "Annex")
        for seed, (year, month) in enumerate([(1999, 11), (1999, 12), (2000, 2), (2000, 3)]):
            write_month(directory, 7, year, month, seed)
            write_month(directory, 8, year, month, seed * 3 + 1)
        first, last = "1999-11-15", "2000-03-10"  # January 2000 has no data file
        days = 16 + 31 + 31 + 29 + 10

        alone = {}
        for series in ("7", "8"):
            sums, rows = exported_sums(tallimo, directory, series, first, last)
            if rows != days * len(CAPTIONS):
                sys.exit("%d rows for series %s, expected %d" % (rows, series, days * 3))
            totals = report_totals(tallimo, directory, series, first, last)
            if sums != totals:
                sys.exit("series %s: export sums %r, report totals %r" % (series, sums, totals))
            alone[series] = totals
        summed, _ = exported_sums(tallimo, directory, "7,8", first, last)
        expected = [a + b for a, b in zip(alone["7"], alone["8"])]
        if summed != expected:
            sys.exit("series 7+8: export sums %r, reports' totals %r" % (summed, expected))
    print("export sums match the report totals")


if __name__ == "__main__":
    main()
