#!/usr/bin/python3
"""Renders label texts to pictures as a user meets them, for the picture bench and the test
fixtures: a clean scan, a tilted, blurred and noisy phone photo (JPEG), a small web-shop
screenshot and dark text on a coloured pack, each in several fonts (sans, serif, condensed).

Input: JSON lines {"product": ..., "text": ..., "additives": [...], "alsoRight": [...]} on
standard input or in a file. Output: one picture per label and form in OUT, and OUT/pictures.tsv
with the columns file, form, product, additives, also right (both space-separated). Deterministic: the same input gives the same
pictures. Needs python3-pil and the fonts in scripts/packages.sh (PICTURE_PACKAGES)."""

import argparse
import json
import random
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
]

FORMS = ["scan", "phone", "webshop", "pack"]

# The column width against the bench's pictures; --fixture halves it for the tests' small files.
COLUMN = {"width": 1.0}


def wrap(text, font, width):
    """The text's words broken into lines no wider than width pixels."""
    lines, line = [], ""
    for word in text.split():
        candidate = word if not line else line + " " + word
        if font.getlength(candidate) <= width or not line:
            line = candidate
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


def paragraph(text, font, width, ink, paper, margin, spacing=1.25):
    """The text set ragged-right in a box of the given width, on its own paper colour."""
    width = int(width * COLUMN["width"])
    lines = wrap(text, font, width)
    ascent, descent = font.getmetrics()
    step = int((ascent + descent) * spacing)
    picture = Image.new("RGB", (width + 2 * margin, step * len(lines) + 2 * margin), paper)
    draw = ImageDraw.Draw(picture)
    for k, line in enumerate(lines):
        draw.text((margin, margin + k * step), line, font=font, fill=ink)
    return picture


def scan(text, font_path, rnd):
    # 300 dpi, 8 to 9 pt: letters of about 35 pixels, a page column of 1500 pixels.
    font = ImageFont.truetype(font_path, rnd.choice([34, 36, 38]))
    return paragraph(text, font, 1500, (20, 20, 20), (250, 250, 248), 60), "png"


def phone(text, font_path, rnd):
    font = ImageFont.truetype(font_path, rnd.choice([30, 34, 38]))
    picture = paragraph(text, font, 1400, (35, 30, 30), (236, 232, 222), 70)
    # Light from one side: the far edge half as bright.
    w, h = picture.size
    shade = Image.linear_gradient("L").rotate(90 * rnd.choice([0, 1, 2, 3]), expand=True).resize((w, h))
    dark = Image.new("RGB", (w, h), (110, 105, 95))
    picture = Image.composite(dark, picture, shade.point(lambda v: int(v * 0.5)))
    # Held by hand: tilted by 2 to 6 degrees either way and seen a little from the side, slightly
    # out of focus, with sensor noise.
    angle = rnd.choice([-1, 1]) * rnd.uniform(2.0, 6.0)
    picture = picture.rotate(angle, resample=Image.BICUBIC, expand=True, fillcolor=(120, 115, 105))
    w, h = picture.size
    d = int(w * rnd.uniform(0.01, 0.03))
    quad = (0, 0, d, h, w, h - d, w - d, 0) if rnd.random() < 0.5 else (d, 0, 0, h, w - d, h, w, d)
    picture = picture.transform((w, h), Image.QUAD, quad, resample=Image.BICUBIC, fillcolor=(120, 115, 105))
    picture = picture.filter(ImageFilter.GaussianBlur(rnd.uniform(1.2, 1.8)))
    noise = Image.effect_noise(picture.size, 24).convert("RGB")
    picture = Image.blend(picture, noise, 0.15)
    return picture, "jpg"


def webshop(text, font_path, rnd):
    # A product picture shrunk to the shop's column: letters of 9 to 11 pixels.
    font = ImageFont.truetype(font_path, rnd.choice([12, 13, 14]))
    return paragraph(text, font, 460, (40, 40, 40), (255, 255, 255), 10), rnd.choice(["png", "jpg"])


PACK_COLOURS = [
    ((250, 215, 60), (60, 30, 10)),    # yellow pack, brown text
    ((170, 215, 120), (20, 50, 20)),   # light green, dark green
    ((235, 120, 60), (40, 10, 10)),    # orange, near black
    ((150, 190, 235), (10, 30, 80)),   # light blue, navy
    ((215, 40, 45), (20, 0, 0)),       # red, black
]


def pack(text, font_path, rnd):
    paper, ink = rnd.choice(PACK_COLOURS)
    font = ImageFont.truetype(font_path, rnd.choice([26, 28, 30]))
    picture = paragraph(text, font, 1100, ink, paper, 40, spacing=1.15)
    return picture, "png"


RENDER = {"scan": scan, "phone": phone, "webshop": webshop, "pack": pack}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=Path)
    parser.add_argument("labels", nargs="?", type=argparse.FileType("r", encoding="utf-8"), default=sys.stdin)
    parser.add_argument("--forms", default=",".join(FORMS))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--fixture", action="store_true", help="small files for the tests: half the column, grey")
    args = parser.parse_args()
    if args.fixture:
        COLUMN["width"] = 0.5
    args.out.mkdir(parents=True, exist_ok=True)
    rnd = random.Random(args.seed)
    rows = []
    for n, line in enumerate(args.labels):
        if not line.strip():
            continue
        label = json.loads(line)
        for form in args.forms.split(","):
            font = FONTS[(n + FORMS.index(form)) % len(FONTS)]
            picture, ext = RENDER[form](label["text"], font, rnd)
            name = f"{n:03d}-{form}.{ext}"
            if args.fixture and form != "pack":
                picture = picture.convert("L")
            if ext == "jpg":
                picture.save(args.out / name, quality=rnd.choice([60, 75]) if form == "phone" else 85)
            elif args.fixture and form == "pack":
                picture.quantize(16).save(args.out / name, optimize=True)
            else:
                picture.save(args.out / name, optimize=True)
            rows.append("\t".join([name, form, label["product"], " ".join(label["additives"]),
                                     " ".join(label.get("alsoRight", []))]))
    (args.out / "pictures.tsv").write_text("\n".join(rows) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
