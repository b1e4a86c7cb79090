#!/usr/bin/python3
"""The committed icon files are what scripts/art/icons.py draws, and
each is the image format its consumer expects."""

import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

DESKTOP = Path(__file__).resolve().parent.parent
GENERATOR = DESKTOP.parent / "scripts" / "art" / "icons.py"

try:
    from PIL import Image
except ImportError as error:
    sys.exit(f"{error}: run with Debian's /usr/bin/python3 and install python3-pil")

PNG_FILES = {
    "windows/icon-16.png": 16,
    "windows/icon-24.png": 24,
    "windows/icon-32.png": 32,
    "windows/icon-48.png": 48,
    "windows/icon-64.png": 64,
    "windows/icon-256.png": 256,
    "icons/32x32.png": 32,
    "icons/128x128.png": 128,
    "icons/128x128@2x.png": 256,
}
OTHER_FILES = ("icons/icon.icns", "icons/icon.ico")


def png_chunks(data: bytes) -> list:
    chunks, at = [], 8
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        chunks.append(kind)
        at += 12 + length
    return chunks


class Icons(unittest.TestCase):
    def test_generator_reproduces_the_committed_files(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, str(GENERATOR), "--out", folder], check=True)
            written = sorted(str(p.relative_to(folder)) for p in Path(folder).rglob("*") if p.is_file())
            self.assertEqual(written, sorted([*PNG_FILES, *OTHER_FILES]))
            for name in written:
                with self.subTest(name=name):
                    self.assertEqual((Path(folder) / name).read_bytes(), (DESKTOP / name).read_bytes(),
                                     "committed file differs: rerun scripts/art/icons.py")

    def test_pngs_are_plain_8_bit_rgba_at_their_size(self):
        for name, size in PNG_FILES.items():
            with self.subTest(name=name):
                data = (DESKTOP / name).read_bytes()
                self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
                width, height, depth, colour_type = struct.unpack_from(">IIBB", data, 16)
                self.assertEqual((width, height, depth, colour_type), (size, size, 8, 6))
                chunks = png_chunks(data)
                self.assertEqual(set(chunks), {b"IHDR", b"IDAT", b"IEND"}, "no time or text chunks")

    def test_icns_holds_png_images_from_16_to_1024_pixels(self):
        image = Image.open(DESKTOP / "icons/icon.icns")
        pixel_sizes = set()
        for entry in image.info["sizes"]:
            image.size = entry
            image.load()
            self.assertEqual(image.mode, "RGBA")
            pixel_sizes.add(image.size[0])
        self.assertEqual(pixel_sizes, {16, 32, 64, 128, 256, 512, 1024})


if __name__ == "__main__":
    unittest.main()
