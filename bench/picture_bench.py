#!/usr/bin/python3
"""The picture bench: recall and precision of `enummern --ingredients-image` per picture form,
next to what a user can script today (the `tesseract` command with the German model piped into
`enummern --ingredients`), and the CPU time per picture against the `tesseract` command alone.

  picture_bench.py ENUMMERN PICTURES_DIR [--labels N]

PICTURES_DIR holds the pictures and pictures.tsv of render_label_pictures.py. Exits 1 when a
form misses its goal (recall per form, precision 0.97, 30 points above the plain pipeline on
phone photos, time at most 1.5 x)."""

import argparse
import json
import os
import resource
import subprocess
import sys
from pathlib import Path

RECALL_GOAL = {"scan": 0.98, "webshop": 0.97, "pack": 0.95, "phone": 0.92}
PRECISION_GOAL = 0.97
PHONE_LEAD_GOAL = 0.30
TIME_GOAL = 1.5
FORM_NAMES = {"scan": "sauberer Scan", "phone": "Handyfoto (schief, JPEG)", "webshop": "Webshop, klein",
              "pack": "farbige Packung"}


def cpu_of(command, stdin=None):
    """Runs the command; gives its standard output and the CPU seconds it and its children took."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, input=stdin, capture_output=True, env=ENV)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return done.stdout, cpu


def numbers(json_out):
    try:
        rows = json.loads(json_out or b"[]")
    except json.JSONDecodeError:
        return []
    return [row["Nummer"] for row in rows if "Nummer" in row]


# One thread each, so that the times compare the work and not how many cores were free.
ENV = dict(os.environ, OMP_THREAD_LIMIT="1", LC_ALL="C.UTF-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("enummern")
    parser.add_argument("pictures", type=Path)
    parser.add_argument("--labels", type=int, default=0, help="only the first N labels")
    parser.add_argument("--verbose", action="store_true", help="name every additive missed or found wrongly")
    args = parser.parse_args()

    per_form = {}
    for line in (args.pictures / "pictures.tsv").read_text(encoding="utf-8").splitlines():
        name, form, product, additives, also_right = line.split("\t")
        if args.labels and int(name[:3]) >= args.labels:
            continue
        picture = str(args.pictures / name)
        expected = additives.split()
        # Right, though not asked for: what the list names in another way ("Soya Lecithin").
        right = set(expected) | set(also_right.split())
        ours, our_cpu = cpu_of([args.enummern, "--json", "--ingredients-image", picture])
        text, tess_cpu = cpu_of(["tesseract", picture, "-", "-l", "deu"])
        plain, _ = cpu_of([args.enummern, "--json", "--ingredients"], stdin=text)
        f = per_form.setdefault(form, {"pictures": 0, "expected": 0, "ours": [0, 0, 0], "plain": [0, 0, 0],
                                       "our_cpu": 0.0, "tess_cpu": 0.0})
        f["pictures"] += 1
        f["expected"] += len(expected)
        f["our_cpu"] += our_cpu
        f["tess_cpu"] += tess_cpu
        for key, found in (("ours", numbers(ours)), ("plain", numbers(plain))):
            # [asked for and found, found, found and right]
            hits = sum(1 for n in found if n in expected)
            right_hits = sum(1 for n in found if n in right)
            f[key][0] += hits
            f[key][1] += len(found)
            f[key][2] += right_hits
            if args.verbose and key == "ours" and (hits < len(expected) or right_hits < len(found)):
                print(f"{name} ({product}): erwartet {expected}, gefunden {found}", file=sys.stderr)

    missed = False
    print(f"{'Bildform':26} {'Bilder':>6} {'Recall':>7} {'Präz.':>7} {'tesseract+':>11} {'Präz.':>7}"
          f" {'CPU/Bild':>9} {'tesseract':>10} {'Verh.':>6}")
    for form in ("scan", "webshop", "pack", "phone"):
        if form not in per_form:
            continue
        f = per_form[form]
        recall = f["ours"][0] / f["expected"] if f["expected"] else 1.0
        precision = f["ours"][2] / f["ours"][1] if f["ours"][1] else 1.0
        plain_recall = f["plain"][0] / f["expected"] if f["expected"] else 1.0
        plain_precision = f["plain"][2] / f["plain"][1] if f["plain"][1] else 1.0
        ratio = f["our_cpu"] / f["tess_cpu"] if f["tess_cpu"] else 0.0
        ok = recall >= RECALL_GOAL[form] and precision >= PRECISION_GOAL and ratio <= TIME_GOAL
        if form == "phone":
            ok = ok and recall - plain_recall >= PHONE_LEAD_GOAL
        missed = missed or not ok
        print(f"{FORM_NAMES[form]:26} {f['pictures']:6d} {recall:7.3f} {precision:7.3f} {plain_recall:11.3f}"
              f" {plain_precision:7.3f} {f['our_cpu'] / f['pictures']:8.2f}s {f['tess_cpu'] / f['pictures']:9.2f}s"
              f" {ratio:5.2f}x {'' if ok else ' verfehlt'}")
    print("(Ziele: Recall ≥ 0,98 Scan, 0,97 Webshop, 0,95 Packung, 0,92 Handyfoto; Präzision ≥ 0,97;"
          " Handyfoto ≥ 30 Punkte über tesseract+--ingredients; CPU-Zeit ≤ 1,5 × tesseract)")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
