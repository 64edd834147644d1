#!/usr/bin/env python3
"""Prints one table of where the core stands: each benchmark against its baseline measured in
the same run (so that the machine's speed, which moves from run to run, cancels out), with
the goal it is held to.

usage: ratios.py RESULTS_DIR   (the JSON files of `make bench`, one per benchmark program)
"""
import json
import os
import re
import sys

# What, program, benchmark, baseline (or None), figure, goal text, goal test on the value.
# Figures: "rate" bytes per second (ratio = benchmark / baseline, higher is better);
# "cpu" the processor milliseconds counter of a process benchmark; "time" the real time;
# "counter:NAME" a counter of the benchmark; "mib" the peak memory counter.
ROWS = [
    ("table reader, large set (MB/s)", "tables_load", "BM_ParseTables", "BM_ParseTablesPlainReader", "rate",
     ">= 320 MB/s", lambda v, r: v >= 320e6),
    ("table files read by the file loader", "tables_load", "BM_ReadTablesFileLoader", "BM_ReadTablesOneRead", "rate",
     "~1 of one read", lambda v, r: r is not None and r >= 0.8),
    ("start-up, large set, directory (cpu ms)", "startup", "BM_LargeSetDirectory", "BM_Help", "cpu",
     "<= 60 ms", lambda v, r: v <= 60),
    ("start-up, large set, package (cpu ms)", "startup", "BM_LargeSetPackage", "BM_Help", "cpu",
     "<= 75 ms", lambda v, r: v <= 75),
    ("key file load vs one read of it", "keys_load", "BM_LoadKeyFile", "BM_ReadKeyFileOnce", "time", "", None),
    ("start-up, sample (cpu ms)", "startup", "BM_SampleDirectory", "BM_Help", "cpu", "<= 10 ms", lambda v, r: v <= 10),
    ("peak memory, large set, directory (MiB)", "startup", "BM_LargeSetDirectory", "BM_Help", "mib", "<= 35 MiB",
     lambda v, r: v <= 35),
    ("peak memory, large set, package (MiB)", "startup", "BM_LargeSetPackage", "BM_Help", "mib", "<= 35 MiB",
     lambda v, r: v <= 35),
    ("zlib+XXTEA entity 1 MiB vs former read", "package_read", "readEntity/zlib_xxtea/1048576",
     "formerZlibRead/zlib_xxtea/1048576", "rate", ">= 2x", lambda v, r: r is not None and r >= 2),
    ("zlib entity 1 MiB vs former read", "package_read", "readEntity/zlib/1048576", "formerZlibRead/zlib/1048576",
     "rate", ">= 2x", lambda v, r: r is not None and r >= 2),
    ("zlib+XXTEA entity 4 KiB vs 1 MiB rate", "package_read", "readEntity/zlib_xxtea/4096",
     "readEntity/zlib_xxtea/1048576", "rate", ">= 0.7", lambda v, r: r is not None and r >= 0.7),
    ("libdeflate alone, 4 KiB vs 1 MiB rate", "package_read", "rawLibdeflate/4096", "rawLibdeflate/1048576", "rate",
     "", None),
    ("zlib+XXTEA entity 1 MiB vs libdeflate alone", "package_read", "readEntity/zlib_xxtea/1048576",
     "rawLibdeflate/1048576", "rate", "", None),
    ("XXTEA decode, AVX2 vs scalar", "package_cipher", "cipherBench/xxtea_decode_avx2",
     "cipherBench/xxtea_decode_scalar", "rate", "", None),
    ("QuickLZ compress script-100k vs LZO", "codec_compressors", "Compress/QuickLZ/script-100k",
     "Compress/LZO/script-100k", "rate", "", None),
    ("QuickLZ decompress script-100k vs LZO", "codec_compressors", "Decompress/QuickLZ/script-100k",
     "Decompress/LZO/script-100k", "rate", "", None),
    ("bound script call vs a plain C function", "script_binding", "BM_BoundGetInt32Bit", "BM_PlainGetInt32Bit",
     "time-inverse", "", None),
    ("idle frame of the sample (allocations)", "frame_idle", "BM_IdleFrameSample", "BM_IdleFrameEmptyScene",
     "counter:allocs_per_frame", "0", lambda v, r: v == 0),
    ("idle frame of the sample vs an empty scene (us)", "frame_idle", "BM_IdleFrameSample", "BM_IdleFrameEmptyScene",
     "time", "", None),
    ("list scroll frame, clipped (allocations)", "ui_list_scroll", "BM_ScrollClippedList", None,
     "counter:allocs_per_frame", "0", lambda v, r: v == 0),
    ("list scroll frame, unclipped (allocations)", "ui_list_scroll", "BM_ScrollUnclippedList", None,
     "counter:allocs_per_frame", "0", lambda v, r: v == 0),
    ("list scroll frame, unclipped vs clipped (us)", "ui_list_scroll", "BM_ScrollUnclippedList",
     "BM_ScrollClippedList", "time", "", None),
]

SUFFIXES = re.compile(r"(/(iterations:\d+|manual_time|real_time|repeats:\d+))+$")
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(results_dir):
    programs = {}
    for name in sorted(os.listdir(results_dir)):
        if not name.endswith(".json"):
            continue
        program = name[len("bench_"):-len(".json")] if name.startswith("bench_") else name[:-5]
        try:
            with open(os.path.join(results_dir, name)) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        runs = {}
        for run in data.get("benchmarks", []):
            if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
                continue
            runs[SUFFIXES.sub("", run["name"])] = run
        programs[program] = runs
    return programs


def figure(run, kind):
    if run is None:
        return None
    if kind == "rate":
        return run.get("bytes_per_second")
    if kind == "cpu":
        return run.get("cpu_ms")
    if kind == "mib":
        return run.get("peak_MiB")
    if kind in ("time", "time-inverse"):
        return run["real_time"] * UNITS.get(run.get("time_unit", "ns"), 1e-9)
    if kind.startswith("counter:"):
        return run.get(kind.split(":", 1)[1])
    return None


def show(value, kind):
    if value is None:
        return "-"
    if kind == "rate":
        return f"{value / 1e6:,.0f} MB/s"
    if kind in ("cpu",):
        return f"{value:.1f} ms"
    if kind == "mib":
        return f"{value:.1f} MiB"
    if kind in ("time", "time-inverse"):
        return f"{value * 1e6:,.2f} us" if value < 1e-3 else f"{value * 1e3:,.2f} ms"
    return f"{value:g}"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: ratios.py RESULTS_DIR")
    programs = load(sys.argv[1])
    rows = [("what", "figure", "baseline", "ratio", "goal", "")]
    for what, program, name, base, kind, goal, test in ROWS:
        runs = programs.get(program, {})
        value = figure(runs.get(name), kind)
        baseline = figure(runs.get(base), kind) if base else None
        ratio = None
        if value is not None and baseline:
            # Rates: higher is better; times (and their inverse): the benchmark's share.
            ratio = baseline / value if kind == "time-inverse" else value / baseline
        verdict = ""
        if test and value is not None:
            verdict = "met" if test(value, ratio) else "not met"
        rows.append((what, show(value, kind), show(baseline, kind), "-" if ratio is None else f"{ratio:.2f}",
                     goal, verdict))
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    print("\n== where the core stands (ratios within this run)")
    for i, r in enumerate(rows):
        print("  ".join(c.ljust(w) if j == 0 else c.rjust(w) for j, (c, w) in enumerate(zip(r, widths))).rstrip())
        if i == 0:
            print("  ".join("-" * w for w in widths))


if __name__ == "__main__":
    main()
