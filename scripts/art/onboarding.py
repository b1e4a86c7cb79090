"""Draws the introduction's two pictures:

- assets/images/splash1.png (285 x 254, transparent): the brand emblem, a disc with
  nested diamonds, over the product's name in capitals, in the primary colour;
- assets/images/umugongo-onboard.png (393 x 484): a header pattern of nested diamonds
  and chevron bands in brown and peach tones.

Run with a Python that has Pillow, from the repository root after `npm ci` (the name is
set in the Outfit face that the application ships):
    /usr/bin/python3 scripts/art/onboarding.py
The output is deterministic (no randomness, fixed palette).
"""
from pathlib import Path

from PIL import ImageFont

from palette import BROWN, BROWN_DARK, PEACH, PEACH_LIGHT, PRIMARY, TAN, WHITE
from supersample import Canvas

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "images"
FONT = ROOT / "node_modules" / "@expo-google-fonts" / "outfit" / "Outfit_800ExtraBold.ttf"
SCALE = 4  # the drawing's size over the picture's


def diamond(d, cx, cy, rx, ry, fill):
    d.polygon([(cx, cy - ry), (cx + rx, cy), (cx, cy + ry), (cx - rx, cy)], fill=fill)


def nested_diamond(d, cx, cy, rx, ry, colours, rings):
    for i in range(rings):
        k = 1 - i / rings
        diamond(d, cx, cy, rx * k, ry * k, colours[i % len(colours)])


def splash():
    w, h = 285, 254
    canvas = Canvas(w, h, SCALE)
    d = canvas.draw
    cx, cy, r = w / 2 * SCALE, 92 * SCALE, 84 * SCALE
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=PRIMARY)
    ring = r - 7 * SCALE
    d.ellipse([cx - ring, cy - ring, cx + ring, cy + ring], outline=WHITE, width=3 * SCALE)
    # Three nested diamonds in a row inside the disc, and a chevron band under them.
    rx, ry = 26 * SCALE, 40 * SCALE
    for dx in (-48, 0, 48):
        nested_diamond(d, cx + dx * SCALE, cy - 6 * SCALE, rx, ry, [WHITE, PRIMARY], 6)
    band_y = cy + 46 * SCALE
    step = 14 * SCALE
    x = cx - 56 * SCALE
    points = []
    i = 0
    while x <= cx + 56 * SCALE + 1:
        points.append((x, band_y + (0 if i % 2 == 0 else 10 * SCALE)))
        x += step
        i += 1
    d.line(points, fill=WHITE, width=4 * SCALE, joint="curve")

    font = ImageFont.truetype(str(FONT), 44 * SCALE)
    text = "LUMASO"
    box = d.textbbox((0, 0), text, font=font)
    tx = (w * SCALE - (box[2] - box[0])) / 2 - box[0]
    ty = 190 * SCALE - box[1]
    d.text((tx, ty), text, font=font, fill=PRIMARY)
    canvas.result().save(OUT / "splash1.png", optimize=True)


def chevron_band(d, y, height, width, colours, step):
    # Stacked zigzag stripes, each `height / len(colours)` thick.
    stripe = height / len(colours)
    for i, colour in enumerate(colours):
        top = y + i * stripe
        x = -step
        while x < width + step:
            d.polygon(
                [
                    (x, top),
                    (x + step / 2, top + stripe),
                    (x + step, top),
                    (x + step, top + stripe),
                    (x + step / 2, top + 2 * stripe),
                    (x, top + stripe),
                ],
                fill=colour,
            )
            x += step


def umugongo():
    w, h = 393, 484
    s = SCALE
    canvas = Canvas(w, h, s, background=PEACH)
    d = canvas.draw
    row_h = 121 * s  # four rows of diamonds fill the height
    cols = 4
    col_w = w * s / cols
    for row in range(4):
        cy = row * row_h + row_h / 2
        shift = col_w / 2 if row % 2 else 0
        for col in range(-1, cols + 1):
            cx = col * col_w + col_w / 2 + shift
            colours = [BROWN, PEACH_LIGHT, TAN, PEACH] if (row + col) % 2 else [TAN, PEACH_LIGHT, BROWN, PEACH]
            nested_diamond(d, cx, cy, col_w / 2 - 4 * s, row_h / 2 - 14 * s, colours, 6)
        if row < 3:
            chevron_band(d, (row + 1) * row_h - 9 * s, 18 * s, w * s, [BROWN_DARK, TAN, BROWN], 24 * s)
    canvas.result(mode="RGB").save(OUT / "umugongo-onboard.png", optimize=True)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    splash()
    umugongo()


if __name__ == "__main__":
    main()
