#!/usr/bin/env python3
"""Draws the frame's shared pictures and favicon (run with Debian's python3 + Pillow).

Outputs, relative to the repository root:
  assets/images/background2.png  416x416  light chevron and diamond bands on an orange-to-green gradient
  assets/images/success.png      297x182  pale card with a faint diamond pattern and a ticked orange disc
  assets/images/favicon.png      48x48    the letter "L" on the primary colour (the export
                                          turns it into favicon.ico with 16, 32 and 48 pixels)
"""
import os

from PIL import Image, ImageDraw

from palette import CARD, CARD_PATTERN, GRADIENT_BOTTOM, GRADIENT_TOP, PATTERN_TINT, PRIMARY, TRANSPARENT, WHITE

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def background2():
    size = 416
    img = Image.new("RGBA", (size, size))
    top, bottom = GRADIENT_TOP, GRADIENT_BOTTOM
    px = img.load()
    for y in range(size):
        for x in range(size):
            px[x, y] = lerp(top, bottom, (x + y) / (2 * size - 2)) + (255,)
    # The pattern is a light tint over the gradient, so dark text on it stays legible.
    pattern = Image.new("RGBA", (size, size), TRANSPARENT)
    draw = ImageDraw.Draw(pattern)
    tint = PATTERN_TINT
    band = 52
    for row, y0 in enumerate(range(-band, size + band, band * 2)):
        # a band of chevrons
        for x0 in range(-band, size + band, band):
            draw.polygon(
                [(x0, y0 + band // 2), (x0 + band // 2, y0), (x0 + band, y0 + band // 2),
                 (x0 + band, y0 + band), (x0 + band // 2, y0 + band // 2), (x0, y0 + band)],
                fill=tint,
            )
        # a band of diamonds under it
        yd = y0 + band + band // 2
        offset = (row % 2) * band // 2
        for x0 in range(-band + offset, size + band, band):
            r = band // 4
            draw.polygon([(x0, yd - r), (x0 + r, yd), (x0, yd + r), (x0 - r, yd)], fill=tint)
    img = Image.alpha_composite(img, pattern)
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, size - 1, size - 1), radius=28, fill=255)
    img.putalpha(mask)
    return img


def success():
    w, h = 297, 182
    img = Image.new("RGBA", (w, h), TRANSPARENT)
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=16, fill=CARD)
    step = 22
    for y in range(0, h + step, step):
        for x in range((y // step % 2) * step // 2, w + step, step):
            r = 4
            draw.polygon([(x, y - r), (x + r, y), (x, y + r), (x - r, y)], fill=CARD_PATTERN)
    cx, cy, r = w // 2, h // 2, 46
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=PRIMARY)
    draw.line([(cx - 22, cy + 2), (cx - 6, cy + 18), (cx + 24, cy - 16)], fill=WHITE, width=9,
              joint="curve")
    return img


def favicon():
    size = 48
    img = Image.new("RGBA", (size, size), TRANSPARENT)
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle((0, 0, size - 1, size - 1), radius=10, fill=PRIMARY)
    # a block letter L, drawn as rectangles so no font file is needed
    draw.rectangle((14, 9, 21, 38), fill=WHITE)
    draw.rectangle((14, 31, 35, 38), fill=WHITE)
    return img


def main():
    images = os.path.join(ROOT, "assets", "images")
    os.makedirs(images, exist_ok=True)
    background2().save(os.path.join(images, "background2.png"), optimize=True)
    success().save(os.path.join(images, "success.png"), optimize=True)
    favicon().save(os.path.join(images, "favicon.png"), optimize=True)


if __name__ == "__main__":
    main()
