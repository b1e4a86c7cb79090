"""Draws assets/images/drum.png (133 x 111): a traditional drum with a laced hide top.

Run with a Python that has Pillow: /usr/bin/python3 scripts/art/drum.py
The output is deterministic (no randomness, fixed palette).
"""
from pathlib import Path

from PIL import Image, ImageDraw

WIDTH, HEIGHT = 133, 111
SCALE = 4  # draw large, then downsample for smooth edges

WOOD = (139, 78, 40, 255)
WOOD_DARK = (96, 52, 26, 255)
HIDE = (236, 214, 178, 255)
HIDE_EDGE = (190, 160, 120, 255)
LACE = (60, 36, 20, 255)
ACCENT = (254, 134, 85, 255)


def s(v):
    return int(round(v * SCALE))


def main():
    img = Image.new("RGBA", (WIDTH * SCALE, HEIGHT * SCALE), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)

    top_y, bottom_y = 22, 104
    top_l, top_r = 24, 109
    bot_l, bot_r = 40, 93

    # Body: a tapering barrel.
    d.polygon(
        [(s(top_l), s(top_y)), (s(top_r), s(top_y)), (s(bot_r), s(bottom_y)), (s(bot_l), s(bottom_y))],
        fill=WOOD,
    )
    # Base rim.
    d.ellipse([s(bot_l), s(bottom_y - 5), s(bot_r), s(bottom_y + 5)], fill=WOOD_DARK)

    # Zigzag lacing from the hide down to a band near the base.
    band_y = 84
    steps = 8
    for i in range(steps + 1):
        t = i / steps
        xt = top_l + 4 + t * (top_r - top_l - 8)
        if i < steps:
            t2 = (i + 0.5) / steps
            xb2 = bot_l + 2 + t2 * (bot_r - bot_l - 4)
            d.line([(s(xt), s(top_y + 4)), (s(xb2), s(band_y))], fill=LACE, width=s(1.6))
        if i > 0:
            t0 = (i - 0.5) / steps
            xb0 = bot_l + 2 + t0 * (bot_r - bot_l - 4)
            d.line([(s(xt), s(top_y + 4)), (s(xb0), s(band_y))], fill=LACE, width=s(1.6))
    # Band around the lower body.
    d.rectangle([s(bot_l - 3), s(band_y - 2), s(bot_r + 3), s(band_y + 4)], fill=ACCENT)

    # Hide top.
    d.ellipse([s(top_l - 4), s(top_y - 12), s(top_r + 4), s(top_y + 12)], fill=HIDE_EDGE)
    d.ellipse([s(top_l), s(top_y - 9), s(top_r), s(top_y + 9)], fill=HIDE)

    # Two sticks resting across the top.
    d.line([(s(14), s(4)), (s(70), s(26))], fill=WOOD_DARK, width=s(3))
    d.line([(s(119), s(4)), (s(63), s(26))], fill=WOOD_DARK, width=s(3))
    d.ellipse([s(10), s(1), s(18), s(8)], fill=WOOD_DARK)
    d.ellipse([s(115), s(1), s(123), s(8)], fill=WOOD_DARK)

    out = img.resize((WIDTH, HEIGHT), Image.LANCZOS)
    target = Path(__file__).resolve().parents[2] / "assets" / "images" / "drum.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    out.save(target, optimize=True)


if __name__ == "__main__":
    main()
