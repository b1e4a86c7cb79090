"""Draws assets/images/drum.png (133 x 111): a traditional drum with a laced hide top.

Run with a Python that has Pillow: /usr/bin/python3 scripts/art/drum.py
The output is deterministic (no randomness, fixed palette).
"""
from pathlib import Path

from palette import HIDE, HIDE_EDGE, LACE, PRIMARY, WOOD, WOOD_DARK
from supersample import Canvas

WIDTH, HEIGHT = 133, 111


def main():
    canvas = Canvas(WIDTH, HEIGHT, 4)
    d, s = canvas.draw, canvas.s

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
    d.rectangle([s(bot_l - 3), s(band_y - 2), s(bot_r + 3), s(band_y + 4)], fill=PRIMARY)

    # Hide top.
    d.ellipse([s(top_l - 4), s(top_y - 12), s(top_r + 4), s(top_y + 12)], fill=HIDE_EDGE)
    d.ellipse([s(top_l), s(top_y - 9), s(top_r), s(top_y + 9)], fill=HIDE)

    # Two sticks resting across the top.
    d.line([(s(14), s(4)), (s(70), s(26))], fill=WOOD_DARK, width=s(3))
    d.line([(s(119), s(4)), (s(63), s(26))], fill=WOOD_DARK, width=s(3))
    d.ellipse([s(10), s(1), s(18), s(8)], fill=WOOD_DARK)
    d.ellipse([s(115), s(1), s(123), s(8)], fill=WOOD_DARK)

    target = Path(__file__).resolve().parents[2] / "assets" / "images" / "drum.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    canvas.result().save(target, optimize=True)


if __name__ == "__main__":
    main()
