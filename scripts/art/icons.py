#!/usr/bin/python3
"""Draws the application icon and writes every icon file of the program.

Run with Debian's python3 (python3-pil). The output is reproducible: the same
bytes on every run, since the PNG files carry no time or text chunks.

    scripts/art/icons.py [--out DESKTOP_DIR]

writes DESKTOP_DIR/windows/icon-{16,24,32,48,64,256}.png and DESKTOP_DIR/icons/
{32x32.png, 128x128.png, 128x128@2x.png, icon.icns, icon.ico}. DESKTOP_DIR
defaults to the repository's desktop folder.
"""

import argparse
import io
import struct
from pathlib import Path

from PIL import Image

from palette import PRIMARY, WHITE
from supersample import Canvas

# The Windows icon group lists its images in this order.
RESOURCE_SIZES = (32, 16, 24, 48, 64, 256)

# PNG-based ICNS entries: (type, pixel size).
ICNS_ENTRIES = (
    (b"icp4", 16),
    (b"icp5", 32),
    (b"ic11", 32),
    (b"icp6", 64),
    (b"ic12", 64),
    (b"ic07", 128),
    (b"ic08", 256),
    (b"ic13", 256),
    (b"ic09", 512),
    (b"ic14", 512),
    (b"ic10", 1024),
)


def draw(size: int) -> Image.Image:
    """A rounded square in the brand colour with a white "L", drawn on a fine
    grid and box-filtered down so that edges are anti-aliased at every size."""
    canvas = Canvas(size, size, max(4, min(16, 4096 // size)))
    big = size * canvas.scale

    def box(x0: float, y0: float, x1: float, y1: float) -> tuple:
        return (round(x0 * big), round(y0 * big), round(x1 * big) - 1, round(y1 * big) - 1)

    inset = 1 / 32
    canvas.draw.rounded_rectangle(box(inset, inset, 1 - inset, 1 - inset), radius=round(0.2 * big), fill=PRIMARY)
    stroke = 0.17
    left, top, bottom, right = 0.33, 0.22, 0.78, 0.70
    canvas.draw.rectangle(box(left, top, left + stroke, bottom), fill=WHITE)
    canvas.draw.rectangle(box(left, bottom - stroke, right, bottom), fill=WHITE)
    return canvas.averaged()


def png_bytes(image: Image.Image) -> bytes:
    out = io.BytesIO()
    image.save(out, format="PNG", compress_level=9)
    return out.getvalue()


def ico_bytes(images: list) -> bytes:
    """An ICO file whose entries are the given PNG images, in the given order
    (256 pixels is written as 0 in the directory)."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory = b""
    for size, data in images:
        dim = 0 if size >= 256 else size
        directory += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + directory + b"".join(data for _, data in images)


def icns_bytes(pngs: dict) -> bytes:
    body = b"".join(kind + struct.pack(">I", 8 + len(pngs[size])) + pngs[size] for kind, size in ICNS_ENTRIES)
    return b"icns" + struct.pack(">I", 8 + len(body)) + body


def build() -> dict:
    """Every icon file, keyed by its path under the desktop folder."""
    sizes = sorted(set(RESOURCE_SIZES) | {128} | {size for _, size in ICNS_ENTRIES})
    pngs = {size: png_bytes(draw(size)) for size in sizes}
    files = {f"windows/icon-{size}.png": pngs[size] for size in RESOURCE_SIZES}
    files["icons/32x32.png"] = pngs[32]
    files["icons/128x128.png"] = pngs[128]
    files["icons/128x128@2x.png"] = pngs[256]
    files["icons/icon.icns"] = icns_bytes(pngs)
    files["icons/icon.ico"] = ico_bytes([(size, pngs[size]) for size in RESOURCE_SIZES])
    return files


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parents[2] / "desktop")
    args = parser.parse_args()
    for name, data in build().items():
        path = args.out / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


if __name__ == "__main__":
    main()
