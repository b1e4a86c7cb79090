#!/usr/bin/python3
"""Cross-builds a tiny Windows executable with lumaso.rc and reads its
resources back. Needs the mingw-w64 tools and Debian's python3-pefile and
python3-pil; a missing tool fails the test."""

import io
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).resolve().parent
WINDRES = "x86_64-w64-mingw32-windres"
CXX = "x86_64-w64-mingw32-g++"

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
LANG_EN_US = 1033

try:
    import pefile
    from PIL import Image
except ImportError as error:
    sys.exit(f"{error}: run with Debian's /usr/bin/python3 and install python3-pefile and python3-pil")


def build_executable(folder: Path) -> Path:
    for tool, package in ((WINDRES, "binutils-mingw-w64-x86-64"), (CXX, "g++-mingw-w64-x86-64-posix")):
        if shutil.which(tool) is None:
            raise RuntimeError(f"{tool} not found: install the Debian package {package}")
    res = folder / "lumaso.res.o"
    subprocess.run([WINDRES, str(HERE / "lumaso.rc"), "-O", "coff", "-o", str(res)], check=True)
    main = folder / "main.cpp"
    main.write_text("int main() { return 0; }\n")
    exe = folder / "resources.exe"
    subprocess.run([CXX, "-o", str(exe), str(main), str(res)], check=True)
    return exe


def resources(pe) -> dict:
    """{(type, name): [(language id, bytes)]} for every resource of the file."""
    found = {}
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in kind.directory.entries:
            for lang in name.directory.entries:
                data = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
                found.setdefault((kind.id, name.id), []).append((lang.id, data))
    return found


class WindowsResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as folder:
            exe = build_executable(Path(folder))
            cls.pe = pefile.PE(str(exe))
            cls.res = resources(cls.pe)

    def one(self, kind: int, name: int) -> bytes:
        entries = self.res.get((kind, name))
        self.assertIsNotNone(entries, f"resource type {kind} name {name} missing")
        self.assertEqual([lang for lang, _ in entries], [LANG_EN_US])
        return entries[0][1]

    def test_exactly_these_resources_all_in_language_1033(self):
        expected = {(RT_ICON, n) for n in range(1, 7)} | {(RT_GROUP_ICON, 32512), (RT_VERSION, 1), (RT_MANIFEST, 1)}
        self.assertEqual(set(self.res), expected)
        for key, entries in self.res.items():
            self.assertEqual([lang for lang, _ in entries], [LANG_EN_US], key)

    def test_fixed_version(self):
        self.one(RT_VERSION, 1)
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        one_one_one_zero = ((1 << 16) | 1, 1 << 16)
        self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS), one_one_one_zero)
        self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS), one_one_one_zero)
        self.assertEqual(
            (fixed.FileFlagsMask, fixed.FileFlags, fixed.FileOS, fixed.FileType, fixed.FileSubtype),
            (0x3F, 0, 0x40004, 1, 0),
        )
        self.assertEqual((fixed.FileDateMS, fixed.FileDateLS), (0, 0))

    def test_version_strings_and_translation(self):
        blocks = {info.Key: info for info in self.pe.FileInfo[0]}
        self.assertEqual(sorted(blocks), [b"StringFileInfo", b"VarFileInfo"])
        tables = blocks[b"StringFileInfo"].StringTable
        self.assertEqual([t.LangID for t in tables], [b"000004b0"])
        self.assertEqual(
            list(tables[0].entries.items()),
            [
                (b"ProductVersion", b"0.1.0"),
                (b"FileDescription", b"lumaso"),
                (b"FileVersion", b"0.1.0"),
                (b"ProductName", b"lumaso"),
            ],
        )
        variables = blocks[b"VarFileInfo"].Var
        self.assertEqual([v.entry for v in variables], [{b"Translation": "0x0000 0x04b0"}])

    def test_manifest_is_only_the_common_controls_dependency(self):
        data = self.one(RT_MANIFEST, 1)
        self.assertEqual(data, (HERE / "lumaso.manifest").read_bytes())
        ns = "{urn:schemas-microsoft-com:asm.v1}"
        root = ET.fromstring(data)
        self.assertEqual((root.tag, root.attrib), (f"{ns}assembly", {"manifestVersion": "1.0"}))
        self.assertEqual([e.tag for e in root.iter()],
                         [f"{ns}{t}" for t in ("assembly", "dependency", "dependentAssembly", "assemblyIdentity")])
        identity = root.find(f"{ns}dependency/{ns}dependentAssembly/{ns}assemblyIdentity")
        self.assertEqual(identity.attrib, {
            "type": "win32",
            "name": "Microsoft.Windows.Common-Controls",
            "version": "6.0.0.0",
            "processorArchitecture": "*",
            "publicKeyToken": "6595b64144ccf1df",
            "language": "*",
        })

    def test_icon_group_32512_lists_png_images_1_to_6(self):
        group = self.one(RT_GROUP_ICON, 32512)
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind, count), (0, 1, 6))
        self.assertEqual(len(group), 6 + 14 * count)
        sizes = (32, 16, 24, 48, 64, 256)
        for index, size in enumerate(sizes):
            width, height, colours, _, planes, bits, length, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
            with self.subTest(size=size):
                dim = 0 if size == 256 else size
                self.assertEqual((icon_id, width, height, colours, planes, bits), (index + 1, dim, dim, 0, 1, 32))
                data = self.one(RT_ICON, icon_id)
                self.assertEqual(length, len(data))
                self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
                bit_depth, colour_type = data[24], data[25]
                self.assertEqual((bit_depth, colour_type), (8, 6), "8-bit RGBA")
                image = Image.open(io.BytesIO(data))
                self.assertEqual((image.format, image.mode, image.size), ("PNG", "RGBA", (size, size)))

    def test_32_pixel_image_is_the_window_icon_source(self):
        self.assertEqual(self.one(RT_ICON, 1), (HERE / "icon-32.png").read_bytes())


if __name__ == "__main__":
    unittest.main()
