#!/usr/bin/python3
"""Runs every benchmark and prints each figure as a ratio to its baseline of the same run.

The benchmarks measure their own baselines in the same iterations (reading, decoding and
splitting a file for the loaders, curl's command-line tool for the exchange, one reference
download for the bytes of a placing, a 16 ms frame for the longest stall of the screen); this
prints those ratios side by side, so a figure that went backwards shows before it lands.

  bench/ratios.py                      every program in build/dev/bench, 3 repetitions (medians)
  bench/ratios.py --only bench_order   some programs only (repeat --only)
  bench/ratios.py --repetitions 5 --build build/dev

Counters named x_<something> are ratios already; worst_stall_ms is set against a 16 ms frame, and a
report's first_screen_ms is shown beside it; a synchronisation with the deflated archive is set
against the same with the stored one; reference_memory's peaks, with the references loaded
and during a reload, are set against the files' bytes. A benchmark without a baseline shows its
time alone. The exit status is 1 when a program failed or skipped a benchmark.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

PROGRAMS = [
    "bench_reference", "reference_memory", "bench_order", "bench_order_writer", "bench_exchange",
    "bench_login", "bench_payment", "bench_reports", "bench_search", "bench_shell", "bench_layout",
    "bench_placing", "bench_placing_bytes", "bench_gaps", "bench_own_lists",
]
FRAME_MS = 16.0


def run(path, args, env):
    done = subprocess.run([path] + args, env=env, capture_output=True, text=True, check=False)
    return done.returncode, done.stdout


def memory_rows(path, env):
    rows = []
    for extra, name in (([], "large"), (["--huge"], "large, huge numbers")):
        code, out = run(path, extra, env)
        loaded = re.search(r"^above the empty .*=\s*([0-9.]+)\s*x the files", out, re.M)
        reload = re.search(r"^during a reload .*=\s*([0-9.]+)\s*x the files", out, re.M)
        if code != 0 or not loaded or not reload:
            return rows, False
        rows.append((f"peak memory / file bytes, loaded ({name})", "", float(loaded.group(1))))
        rows.append((f"peak memory / file bytes, during a reload ({name})", "", float(reload.group(1))))
    return rows, True


def benchmark_rows(path, repetitions, env):
    # The report goes to a file of its own: the data generator a program starts writes to stdout.
    with tempfile.NamedTemporaryFile(suffix=".json") as report_file:
        args = [f"--benchmark_out={report_file.name}", "--benchmark_out_format=json"]
        if repetitions > 1:
            args += [f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true"]
        code, _ = run(path, args, env)
        try:
            with open(report_file.name, encoding="utf-8") as f:
                report = json.load(f)
        except ValueError:
            return [], False
    rows = []
    times = {}
    ok = code == 0
    for b in report.get("benchmarks", []):
        if b.get("error_occurred"):
            rows.append((b["name"], "failed: " + b.get("error_message", ""), None))
            ok = False
            continue
        if repetitions > 1 and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        time = f'{b["real_time"]:.3g} {b.get("time_unit", "ns")}'
        ratios = [(k, v) for k, v in b.items() if k.startswith("x_") and isinstance(v, (int, float))]
        if isinstance(b.get("worst_stall_ms"), (int, float)):
            ratios.append(("worst_stall / 16 ms frame", b["worst_stall_ms"] / FRAME_MS))
        if not ratios:
            rows.append((name, time, None))
        for key, value in ratios:
            rows.append((f"{name} {key}", time, value))
        # A report's first screen stands beside its stall: the time until the agent sees a page.
        if isinstance(b.get("first_screen_ms"), (int, float)):
            rows.append((f"{name} first screen", f'{b["first_screen_ms"]:.3g} ms', None))
        times[name] = b["real_time"]
    # A synchronisation with the deflated archive against the same with the stored one: what
    # inflating costs.
    # The run's name goes on after the argument ("/iterations:10/manual_time").
    for name, deflated in times.items():
        stored = name.replace("/stored:0", "/stored:1")
        if stored != name and stored in times:
            rows.append((f"{name.split('/stored:0')[0]} deflated / stored", "", deflated / times[stored]))
    return rows, ok


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default="build/dev", help="the build folder (default build/dev)")
    p.add_argument("--repetitions", type=int, default=3)
    p.add_argument("--only", action="append", help="run this program only (repeatable)")
    args = p.parse_args()

    env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    failed = []
    for program in args.only or PROGRAMS:
        path = os.path.join(args.build, "bench", program)
        if not os.access(path, os.X_OK):
            print(f"{program}: not built ({path})")
            failed.append(program)
            continue
        print(f"== {program}", flush=True)
        if program == "reference_memory":
            rows, ok = memory_rows(path, env)
        else:
            rows, ok = benchmark_rows(path, args.repetitions, env)
        if not ok:
            failed.append(program)
        for name, time, ratio in rows:
            shown = f"{ratio:6.2f}x" if ratio is not None else "   -   "
            print(f"  {shown}  {name}  {time}")
    if failed:
        print("failed or skipped: " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
