"""Draws assets/images/brandlogo.png (48 x 48): an orange disc with a white "L" lettering.

Run with a Python that has Pillow: /usr/bin/python3 scripts/art/brandlogo.py
The output is deterministic (no randomness, fixed palette, no metadata).
"""
from pathlib import Path

from palette import PRIMARY, WHITE
from supersample import Canvas

SIZE = 48


def main():
    canvas = Canvas(SIZE, SIZE, 8)
    d, s = canvas.draw, canvas.s
    d.ellipse([0, 0, s(SIZE) - 1, s(SIZE) - 1], fill=PRIMARY)

    # A thin white ring inside the edge.
    d.ellipse([s(3), s(3), s(45) - 1, s(45) - 1], outline=WHITE, width=s(1.5))

    # The letter: a stem and a foot with rounded ends.
    stroke = 5.5
    d.rounded_rectangle([s(16), s(12), s(16 + stroke), s(35)], radius=s(stroke / 2), fill=WHITE)
    d.rounded_rectangle([s(16), s(35 - stroke), s(32), s(35)], radius=s(stroke / 2), fill=WHITE)
    # A small dot beside the foot, like a full stop.
    d.ellipse([s(28), s(15), s(33), s(20)], fill=WHITE)

    target = Path(__file__).resolve().parents[2] / "assets" / "images" / "brandlogo.png"
    canvas.result().save(target, format="PNG", optimize=True)


if __name__ == "__main__":
    main()
