/*
 * Chooses a MIME type from a file's leading bytes and, when they do not settle it, from its name.
 * content_type is the entry point: it asks sniff_type, which walks kSignatures in order and takes
 * the first match, and falls back to extension_type. A zip match is refined by zip_kind, since
 * office documents share the zip signature. The returned views point at string literals, so
 * callers may keep them without owning anything.
 */
#include "content_type.hpp"

#include <algorithm>
#include <array>

namespace lumaso::assets {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Compares `magic` with the bytes at `offset`; input too short to hold it is a plain mismatch, so
// callers need no length check. An empty magic would match any input that reaches `offset`.
bool has_at(Bytes b, std::size_t offset, std::string_view magic) {
  if (b.size() < offset + magic.size()) {
    return false;
  }
  // Both sides are compared as unsigned bytes. Where char is signed, '\x89' would otherwise be
  // -119 and never equal the byte 137.
  return std::equal(magic.begin(), magic.end(), b.begin() + static_cast<std::ptrdiff_t>(offset),
                    [](char m, std::uint8_t x) { return static_cast<std::uint8_t>(m) == x; });
}

// Searches only the first `limit` bytes, or all of them when there are fewer. The needle must lie
// wholly inside that window; one that straddles its end is not found.
bool contains_within(Bytes b, std::size_t limit, std::string_view needle) {
  const auto end = b.begin() + static_cast<std::ptrdiff_t>(std::min(limit, b.size()));
  return std::search(b.begin(), end, needle.begin(), needle.end(), [](std::uint8_t x, char m) {
           return x == static_cast<std::uint8_t>(m);
         }) != end;
}

// ISO base media files: "ftyp" at 4, the major brand at 8.
bool ftyp_brand(Bytes b, std::initializer_list<std::string_view> brands) {
  if (!has_at(b, 4, "ftyp")) {
    return false;
  }
  // Only the major brand is compared, not the compatible brands listed after it. Brands are four
  // bytes wide, which is why short ones in the table are padded, as in "qt  " and "M4A ".
  return std::any_of(brands.begin(), brands.end(),
                     [&](std::string_view br) { return has_at(b, 8, br); });
}

// Zip archives that are office documents name their part list early.
std::string_view zip_kind(Bytes b) {
  // A zip local file header has 30 fixed bytes before the entry name. OpenDocument files store an
  // uncompressed "mimetype" entry first, so its name and its content stand side by side from
  // offset 30.
  if (has_at(b, 30, "mimetypeapplication/vnd.oasis.opendocument.text")) {
    return "application/vnd.oasis.opendocument.text";
  }
  if (has_at(b, 30, "mimetypeapplication/vnd.oasis.opendocument.spreadsheet")) {
    return "application/vnd.oasis.opendocument.spreadsheet";
  }
  if (has_at(b, 30, "mimetypeapplication/vnd.oasis.opendocument.presentation")) {
    return "application/vnd.oasis.opendocument.presentation";
  }
  // Office Open XML has no marker at a fixed place, so entry names are searched for near the
  // start. A package part must be seen first: an ordinary zip that merely has a "word/" folder
  // stays "application/zip".
  constexpr std::size_t kWindow = 4096;
  if (contains_within(b, kWindow, "[Content_Types].xml") ||
      contains_within(b, kWindow, "_rels/.rels")) {
    if (contains_within(b, kWindow, "word/")) {
      return "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    }
    if (contains_within(b, kWindow, "xl/")) {
      return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    }
    if (contains_within(b, kWindow, "ppt/")) {
      return "application/vnd.openxmlformats-officedocument.presentationml.presentation";
    }
  }
  return "application/zip";
}

bool is_space(std::uint8_t c) {
  return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}

// Returns a view into the same bytes; input that is all white space gives an empty view.
Bytes skip_space(Bytes b) {
  std::size_t i = 0;
  while (i < b.size() && is_space(b[i])) {
    ++i;
  }
  return b.subspan(i);
}

// A leading HTML tag, case-insensitive, followed by " " or ">".
bool looks_html(Bytes b) {
  // Tags are written in upper case because only the input byte is folded before comparing; a
  // lower-case entry here could never match.
  static constexpr std::array<std::string_view, 17> kTags = {"<!DOCTYPE HTML",
                                                             "<HTML",
                                                             "<HEAD",
                                                             "<SCRIPT",
                                                             "<IFRAME",
                                                             "<H1",
                                                             "<DIV",
                                                             "<FONT",
                                                             "<TABLE",
                                                             "<A",
                                                             "<STYLE",
                                                             "<TITLE",
                                                             "<B",
                                                             "<BODY",
                                                             "<BR",
                                                             "<P",
                                                             "<!--"};
  b = skip_space(b);
  for (std::string_view tag : kTags) {
    // Equal length is skipped as well, because the byte after the tag is read below.
    if (b.size() <= tag.size()) {
      continue;
    }
    const bool same = std::equal(tag.begin(), tag.end(), b.begin(), [](char t, std::uint8_t x) {
      const auto up = static_cast<std::uint8_t>(x >= 'a' && x <= 'z' ? x - 32 : x);
      return up == static_cast<std::uint8_t>(t);
    });
    // The following byte keeps short tags from matching longer ones. For "<body class=x>" the
    // entry "<B" is followed by "o" and fails, while "<BODY" is followed by a space and matches.
    const std::uint8_t after = b[tag.size()];
    if (same && (after == ' ' || after == '>')) {
      return true;
    }
  }
  return false;
}

// Pairs a type with its test. The tests capture nothing, so they convert to plain function
// pointers and the table can be constexpr. Magic that contains a zero byte needs an explicit
// string_view length, since conversion from a literal stops at the first zero. A literal is split
// where a hex escape would swallow the next character, as in "\x7f" "ELF".
struct Signature {
  std::string_view type;
  bool (*matches)(Bytes);
};

// Table order decides: binary kinds first, text kinds last.
constexpr std::array kSignatures = {
    // executables
    Signature{"application/vnd.microsoft.portable-executable", [](Bytes b) { return has_at(b, 0, "MZ"); }},
    Signature{"application/x-executable", [](Bytes b) { return has_at(b, 0, "\x7f" "ELF"); }},
    Signature{"application/x-mach-binary", [](Bytes b) {
      // The 32-bit and 64-bit Mach-O magic numbers, each in both byte orders.
      return has_at(b, 0, "\xFE\xED\xFA\xCE") || has_at(b, 0, "\xFE\xED\xFA\xCF") ||
             has_at(b, 0, "\xCE\xFA\xED\xFE") || has_at(b, 0, "\xCF\xFA\xED\xFE");
    }},
    Signature{"application/wasm", [](Bytes b) { return has_at(b, 0, std::string_view("\0asm", 4)); }},
    Signature{"application/vnd.android.dex", [](Bytes b) { return has_at(b, 0, "dex\n"); }},
    Signature{"application/java-vm", [](Bytes b) { return has_at(b, 0, "\xCA\xFE\xBA\xBE"); }},
    // archives and documents
    Signature{"application/zip", [](Bytes b) {
      // The first local header, the end record that opens an empty archive, and the marker of a
      // spanned one.
      return has_at(b, 0, "PK\x03\x04") || has_at(b, 0, "PK\x05\x06") || has_at(b, 0, "PK\x07\x08");
    }},
    Signature{"application/vnd.rar", [](Bytes b) { return has_at(b, 0, "Rar!\x1A\x07"); }},
    Signature{"application/gzip", [](Bytes b) { return has_at(b, 0, "\x1F\x8B\x08"); }},
    Signature{"application/x-bzip2", [](Bytes b) { return has_at(b, 0, "BZh"); }},
    Signature{"application/x-xz", [](Bytes b) { return has_at(b, 0, std::string_view("\xFD" "7zXZ\0", 6)); }},
    Signature{"application/x-7z-compressed", [](Bytes b) { return has_at(b, 0, "7z\xBC\xAF\x27\x1C"); }},
    Signature{"application/zstd", [](Bytes b) { return has_at(b, 0, "\x28\xB5\x2F\xFD"); }},
    Signature{"application/x-tar", [](Bytes b) { return has_at(b, 257, "ustar"); }},
    Signature{"application/x-unix-archive", [](Bytes b) { return has_at(b, 0, "!<arch>\n"); }},
    Signature{"application/pdf", [](Bytes b) { return has_at(b, 0, "%PDF-"); }},
    Signature{"application/x-ole-storage", [](Bytes b) { return has_at(b, 0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }},
    Signature{"application/rtf", [](Bytes b) { return has_at(b, 0, "{\\rtf"); }},
    // images
    Signature{"image/png", [](Bytes b) { return has_at(b, 0, "\x89PNG\r\n\x1A\n"); }},
    Signature{"image/jpeg", [](Bytes b) { return has_at(b, 0, "\xFF\xD8\xFF"); }},
    Signature{"image/gif", [](Bytes b) { return has_at(b, 0, "GIF87a") || has_at(b, 0, "GIF89a"); }},
    Signature{"image/webp", [](Bytes b) { return has_at(b, 0, "RIFF") && has_at(b, 8, "WEBP"); }},
    Signature{"image/bmp", [](Bytes b) { return has_at(b, 0, "BM") && b.size() >= 14; }},
    Signature{"image/tiff", [](Bytes b) {
      // Little-endian and big-endian TIFF. Without the length 4, "MM\0*" would shrink to "MM" and
      // match any file that starts with those two letters.
      return has_at(b, 0, std::string_view("II*\0", 4)) || has_at(b, 0, std::string_view("MM\0*", 4));
    }},
    Signature{"image/vnd.microsoft.icon", [](Bytes b) { return has_at(b, 0, std::string_view("\0\0\1\0", 4)); }},
    Signature{"image/vnd.adobe.photoshop", [](Bytes b) { return has_at(b, 0, "8BPS"); }},
    Signature{"image/avif", [](Bytes b) { return ftyp_brand(b, {"avif", "avis"}); }},
    Signature{"image/heif", [](Bytes b) { return ftyp_brand(b, {"heic", "heix", "mif1", "msf1"}); }},
    Signature{"image/jxl", [](Bytes b) {
      // Either a bare codestream or the 12-byte box that opens the container form.
      return has_at(b, 0, "\xFF\x0A") || has_at(b, 0, std::string_view("\0\0\0\x0CJXL \r\n\x87\n", 12));
    }},
    // audio
    Signature{"audio/mpeg", [](Bytes b) {
      // An MP3 file starts with an ID3 tag or directly with a frame header, whose second byte
      // varies with MPEG version and checksum use.
      return has_at(b, 0, "ID3") || has_at(b, 0, "\xFF\xFB") || has_at(b, 0, "\xFF\xF3") || has_at(b, 0, "\xFF\xF2");
    }},
    Signature{"audio/ogg", [](Bytes b) { return has_at(b, 0, "OggS"); }},
    Signature{"audio/x-flac", [](Bytes b) { return has_at(b, 0, "fLaC"); }},
    Signature{"audio/x-wav", [](Bytes b) { return has_at(b, 0, "RIFF") && has_at(b, 8, "WAVE"); }},
    Signature{"audio/x-aiff", [](Bytes b) { return has_at(b, 0, "FORM") && has_at(b, 8, "AIFF"); }},
    Signature{"audio/midi", [](Bytes b) { return has_at(b, 0, "MThd"); }},
    Signature{"audio/amr", [](Bytes b) { return has_at(b, 0, "#!AMR"); }},
    Signature{"audio/mp4", [](Bytes b) { return ftyp_brand(b, {"M4A ", "M4B "}); }},
    // video
    Signature{"video/quicktime", [](Bytes b) { return ftyp_brand(b, {"qt  "}); }},
    Signature{"video/mp4", [](Bytes b) {
      // A brand missing from these lists is no error: if no other signature matches, the name
      // decides, so an "iso6" file called "clip.mp4" still becomes "video/mp4".
      return ftyp_brand(b, {"isom", "iso2", "iso5", "mp41", "mp42", "avc1", "dash", "M4V ", "MSNV"});
    }},
    Signature{"video/webm", [](Bytes b) { return has_at(b, 0, "\x1A\x45\xDF\xA3") && contains_within(b, 64, "webm"); }},
    Signature{"video/x-matroska", [](Bytes b) { return has_at(b, 0, "\x1A\x45\xDF\xA3"); }},
    Signature{"video/x-msvideo", [](Bytes b) { return has_at(b, 0, "RIFF") && has_at(b, 8, "AVI "); }},
    Signature{"video/x-flv", [](Bytes b) { return has_at(b, 0, "FLV\x01"); }},
    Signature{"video/mpeg", [](Bytes b) {
      // The first three bytes are the same as in the icon signature, so the fourth must be
      // compared. Without the length the literal would be empty and match everything.
      return has_at(b, 0, std::string_view("\0\0\1\xBA", 4)) || has_at(b, 0, std::string_view("\0\0\1\xB3", 4));
    }},
    // fonts
    Signature{"application/font-sfnt", [](Bytes b) {
      // TrueType outlines, CFF outlines ("OTTO") and the older Apple tag.
      return has_at(b, 0, std::string_view("\0\1\0\0\0", 5)) || has_at(b, 0, "OTTO") || has_at(b, 0, "true");
    }},
    Signature{"application/font-woff", [](Bytes b) { return has_at(b, 0, "wOFF"); }},
    Signature{"application/font-woff2", [](Bytes b) { return has_at(b, 0, "wOF2"); }},
    // text: a byte-order mark says only "text"
    Signature{"text/plain", [](Bytes b) {
      // These come before the HTML and XML tests, so a marked page stops here. content_type treats
      // "text/plain" as undecided and lets the name choose, which gives "text/html" for
      // "index.html".
      return has_at(b, 0, "\xEF\xBB\xBF") || has_at(b, 0, "\xFE\xFF") || has_at(b, 0, "\xFF\xFE");
    }},
    Signature{"text/html", looks_html},
    Signature{"text/xml", [](Bytes b) { return has_at(skip_space(b), 0, "<?xml"); }},
    Signature{"text/x-shellscript", [](Bytes b) { return has_at(b, 0, "#!/") || has_at(b, 0, "#! /"); }},
};

}  // namespace

std::string_view sniff_type(Bytes bytes) {
  // The first match wins, so a narrower test has to precede a broader one: WebM and Matroska share
  // their first four bytes, and WebM is tried first.
  for (const Signature& s : kSignatures) {
    if (!s.matches(bytes)) {
      continue;
    }
    // The comparison is by text, so the literal here and the one in the table must stay equal.
    return s.type == "application/zip" ? zip_kind(bytes) : s.type;
  }
  return {};
}

std::string_view extension_type(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // The part after the last dot may include a slash: "v1.2/page" gives "2/page", which matches no
  // rule. A name without a dot is compared whole, so "js" alone counts as JavaScript.
  const std::string_view ext = dot == std::string_view::npos ? name : name.substr(dot + 1);
  struct Rule {
    std::string_view ext, type;
  };
  static constexpr std::array<Rule, 16> kRules = {{
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"css", "text/css"},
      {"less", "text/css"},
      {"sass", "text/css"},
      {"styl", "text/css"},
      {"html", "text/html"},
      {"csv", "text/csv"},
      {"ico", "image/vnd.microsoft.icon"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"bin", "application/octet-stream"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
  }};
  for (const Rule& r : kRules) {
    // The match is exact and case-sensitive.
    if (r.ext == ext) {
      return r.type;
    }
  }
  // Names without a known extension are taken for pages, which suits routes such as "settings"
  // that are answered with an HTML file.
  return "text/html";
}

std::string_view content_type(Bytes bytes, std::string_view name) {
  // SVG is text that may open with "<?xml" or a comment, which the table would report as XML or
  // HTML, so its name settles the type.
  if (!name.ends_with(".svg")) {
    const std::string_view sniffed = sniff_type(bytes);
    // A file that starts with "{" matches no signature, so "data.json" gets its type from the
    // name; an empty file does too.
    if (!sniffed.empty() && sniffed != "text/plain") {
      return sniffed;
    }
  }
  return extension_type(name);
}

}  // namespace lumaso::assets
