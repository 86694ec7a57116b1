#!/usr/bin/env python3
"""Whole-process measures: start of the window to its first entry on screen against an empty Qt
window with one line of text (and that against the empty window), the peak resident size against
the empty window, the first start that builds the index against a start
with the index current, a search from the terminal that finds nothing, less the program's own
start, against grep over a file of just the same first lines, and the look-up of one entry on the
shipped database against grep -A5 over its decoded text, in CPU time. Each figure is the median of
several runs (the look-up's CPU time the sum of all its runs), measured side by side in the same
run. Prints rows for bench/run: label, value, baseline, goal, unit.

Usage: process_timing.py BUILD_DIR RUNS SPREAD_FILE. SPREAD_FILE receives how far the start's
ratio spreads between neighbouring runs."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

def run(argv, env, quiet=False, ok=(0,)):
    """Wall time in ns, peak resident size in KiB and CPU time (user and system) in ns of one run.
    quiet sends its output to /dev/null; ok are the exit codes that are no failure (1 is "nothing
    found" for a search)."""
    silence = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_WRONLY, 0) for fd in (1, 2)] if quiet else []
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=silence)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) not in ok:
        sys.exit(f"{argv[0]} endete mit {os.waitstatus_to_exitcode(status)}")
    return elapsed, usage.ru_maxrss, round((usage.ru_utime + usage.ru_stime) * 1e9)


def lookup_cpu(program, data_tool, shipped_data, work, env, runs):
    """CPU time of `enummern E330` on the shipped database and of grep -A5 over its decoded text,
    each summed over `runs` runs: what a look-up and every Tab of the bash completion cost. A
    look-up lasts about a millisecond, so the CPU time, which the machine's other work does not
    stretch, says more than the wall time."""
    folder = os.path.join(work, "shipped")
    os.mkdir(folder)
    for name in ("enummern", "enummern-window"):
        shutil.copy(os.path.join(os.path.dirname(program), name), folder)
    shutil.copy(shipped_data, os.path.join(folder, "enummern.dat"))
    lookup = [os.path.join(folder, "enummern"), "E330"]
    decoded = os.path.join(folder, "enummern.txt")
    with open(decoded, "wb") as out:
        subprocess.run([data_tool, "decode", shipped_data], stdout=out, check=True)
    grep = [shutil.which("grep"), "-A5", "^E330 ", decoded]
    grep_env = dict(env, LC_ALL="C")
    run(lookup, env, quiet=True)  # builds the index, and warms the caches
    run(grep, grep_env, quiet=True)
    ours = theirs = 0
    for _ in range(runs):
        ours += run(lookup, env, quiet=True)[2]
        theirs += run(grep, grep_env, quiet=True)[2]
    return ours, theirs


def main():
    build, runs, spread_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    work = tempfile.mkdtemp(prefix="enummern-bench-")
    try:
        # The program the user calls and the window program it becomes without arguments.
        program = os.path.join(work, "enummern")
        shutil.copy(os.path.join(build, "bin", "enummern"), program)
        shutil.copy(os.path.join(build, "bin", "enummern-window"), work)
        first_lines = os.path.join(work, "first-lines.txt")
        subprocess.run([os.path.join(build, "bin", "enummern_make_database"), os.path.join(work, "enummern.dat"),
                        first_lines], check=True)
        index = os.path.join(work, "enummern.idx")
        empty = os.path.join(build, "bin", "enummern_empty_window")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ENUMMERN_EXIT_AFTER_START="1",
                   XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_RUNTIME_DIR=work)
        run([program], env)  # builds the index once, and warms the caches
        # The lines are Windows-1252: grep takes them as bytes in the C locale.
        grep = [shutil.which("grep"), "-ci", "xyzzy", first_lines]
        grep_env = dict(env, LC_ALL="C")
        search, version = [program, "--search", "xyzzy"], [program, "--version"]
        run(grep, grep_env, quiet=True, ok=(1,))  # brings the lines' file into the page cache

        current, baseline, texted, missing = [], [], [], []
        searched, started, grepped = [], [], []
        for _ in range(runs):
            # Interleaved, so that a busy moment of the machine hits both sides alike.
            current.append(run([program], env))
            baseline.append(run([empty], env))
            texted.append(run([empty, "--text"], env))
            os.remove(index)
            missing.append(run([program], env))
            searched.append(run(search, env, quiet=True, ok=(1,)))
            started.append(run(version, env, quiet=True))
            grepped.append(run(grep, grep_env, quiet=True, ok=(1,)))
        median = lambda runs, k: statistics.median(r[k] for r in runs)
        # Any Qt window that shows text reads the font configuration and loads a font first; the
        # empty window does neither. The start is judged against the window with one line of
        # text, and the row below shows what that floor costs over the empty window.
        print(f"Start bis erster Eintrag / leeres Qt-Fenster mit Text\t{median(current, 0)}\t{median(texted, 0)}"
              "\t1.5\tns")
        print(f"  (Boden) leeres Qt-Fenster mit Text / ohne Text\t{median(texted, 0)}\t{median(baseline, 0)}\t-\tns")
        print(f"Spitzen-RSS / leeres Qt-Fenster\t{median(current, 1)}\t{median(baseline, 1)}\t1.3\tKiB")
        print(f"Erststart ohne Index / mit Index\t{median(missing, 0)}\t{median(current, 0)}\t1.5\tns")
        print(f"Suche von außen ohne Programmstart / grep -ci\t{median(searched, 0) - median(started, 0)}"
              f"\t{median(grepped, 0)}\t1.5\tns")
        ours, theirs = lookup_cpu(program, os.path.join(build, "bin", "enummern-data"),
                                  os.path.join(build, "bin", "enummern.dat"), work, env, 10 * runs)
        print(f"enummern E330 / grep -A5 über den Klartext (CPU-Zeit, {10 * runs} Läufe)\t{ours}\t{theirs}\t2\tns")
        # Each start against the empty window started right after it: the middle half of these
        # ratios shows how much of a close verdict is the machine's changing speed.
        low, _, high = statistics.quantiles((c[0] / t[0] for c, t in zip(current, texted)), n=4)
        empty_low, _, empty_high = statistics.quantiles((c[0] / b[0] for c, b in zip(current, baseline)), n=4)
        with open(spread_path, "w") as notes:
            print(f"Start je Paar (Lauf neben Lauf): mittlere Hälfte {low:.2f} × bis {high:.2f} × gegen das Fenster "
                  f"mit Text, {empty_low:.2f} × bis {empty_high:.2f} × gegen das leere", file=notes)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
