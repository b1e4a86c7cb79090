// The asset table against the fixture web folder (desktop/tests/fixtures/web).
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "asset_phf.hpp"
#include "assets/asset_table.hpp"
#include "assets/content_type.hpp"
#include "assets/request_path.hpp"
#include "assets/siphash.hpp"

namespace lumaso::assets {
// Declared in the library's namespace and outside the unnamed one below, so the name has external
// linkage and the linker can bind it to its definition.
AssetTable fixture_table();
}

namespace {

using namespace lumaso::assets;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kOrigin = "lumaso://localhost";

Bytes bytes_of(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Binary mode keeps line ends as they are, which the byte comparisons need. A file that cannot be
// opened reads as empty.
Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path fixture_dir() { return LUMASO_ASSETS_FIXTURE_DIR; }

// The first header of that name wins. The marker for an absent header differs from an empty value,
// so a failed comparison tells the two apart.
std::string header(const Response& r, std::string_view name) {
  for (const auto& [k, v] : r.headers) {
    if (k == name) {
      return v;
    }
  }
  return "<none>";
}

// Writes h1 and then h2, each from its lowest byte up, which is the byte order of the reference
// output. A hash starting "a381" therefore has 0xa3 as the lowest byte of h1 and 0x81 above it.
std::string hex(const Hash128& h) {
  std::string out;
  char buf[3];
  for (std::uint64_t half : {h.h1, h.h2}) {
    for (int i = 0; i < 8; ++i) {
      std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned>((half >> (8 * i)) & 0xff));
      out += buf;
    }
  }
  return out;
}

// Message 00 01 02 ... of the given length, key 00 01 ... 0f, as the
// reference implementation's vectors use.
TEST(SipHash, MatchesReferenceVectors) {
  // The lengths sit around the 8-byte word of the algorithm: 7 is a tail alone, 8 one full word
  // with an empty tail, 15 a word and the longest tail, 63 seven words and the longest tail.
  struct Case {
    bool one_three;
    int length;
    std::string_view expected;
  };
  // 2-4 rows: the reference implementation's vectors_sip128. 1-3 row 0: the
  // published 128-bit SipHash-1-3 vector; the other 1-3 rows were computed by
  // an independent implementation that reproduces both published sets.
  const Case cases[] = {
      {false, 0, "a3817f04ba25a8e66df67214c7550293"},
      {false, 1, "da87c1d86b99af44347659119b22fc45"},
      {false, 7, "a1f1ebbed8dbc153c0b84aa61ff08239"},
      {false, 8, "3b62a9ba6258f5610f83e264f31497b4"},
      {false, 15, "5493e99933b0a8117e08ec0f97cfc3d9"},
      {false, 63, "5150d1772f50834a503e069a973fbd7c"},
      {true, 0, "e77ebcb22788a5befd62db6add303001"},
      {true, 1, "fc6f370460d3eda85e0573cc2b2ff063"},
      {true, 7, "1084b923f2aae0c3a62f2ec80848ab77"},
      {true, 8, "aa12fee1d5e3dab4724f16ab35f9c799"},
      {true, 15, "c17e5505b2bd526c2921cdec1e7e0109"},
      {true, 63, "4c5800e34efe426f079f6b0aa75260ad"},
  };
  // The key bytes 00 to 0f read as two little-endian words, so byte 00 is the lowest of k0 and 08
  // the lowest of k1.
  const std::uint64_t k0 = 0x0706050403020100ULL, k1 = 0x0f0e0d0c0b0a0908ULL;
  // One buffer serves all cases: a message of length n is its first n bytes.
  Bytes msg(64);
  for (int i = 0; i < 64; ++i) {
    msg[i] = static_cast<std::uint8_t>(i);
  }
  for (const Case& c : cases) {
    const auto in = std::span(msg.data(), static_cast<std::size_t>(c.length));
    // The round counts are template arguments, so the flag has to choose between two
    // instantiations.
    const Hash128 h = c.one_three ? siphash128<1, 3>(k0, k1, in) : siphash128<2, 4>(k0, k1, in);
    EXPECT_EQ(hex(h), c.expected) << (c.one_three ? "1-3" : "2-4") << " length " << c.length;
  }
}

// The layout's order names the key for each slot, and the lookup function has to send that key
// back to the same slot. As a key hashes to one slot only, passing for all n slots means that no
// two keys collide.
TEST(PerfectHash, LayoutPlacesEveryKeyOnItsOwnSlot) {
  // The sizes lie around the step of five keys per pair, rounded up: 5 keys need one pair, 6 need
  // two and 101 need 21.
  for (std::size_t n : {1u, 2u, 5u, 6u, 101u, 1000u}) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < n; ++i) {
      keys.push_back("/route-" + std::to_string(i) + ".html");
    }
    const auto layout = gen::build_layout(keys);
    ASSERT_TRUE(layout) << n;
    EXPECT_EQ(layout->pairs.size(), (n + 4) / 5) << n;
    ASSERT_EQ(layout->order.size(), n);
    for (std::uint32_t slot = 0; slot < n; ++slot) {
      EXPECT_EQ(slot_of(keys[layout->order[slot]], layout->hash_key, layout->pairs,
                        static_cast<std::uint32_t>(n)),
                slot);
    }
  }
  EXPECT_EQ(gen::pair_count(101), 21u);
}

// A perfect hash gives a slot for any string, also for one that is not a key, so the lookup must
// compare the stored key before it answers. The near misses test that comparison.
TEST(PerfectHash, FindsEveryFixtureKeyAndRefusesNearMisses) {
  const AssetTable table = fixture_table();
  ASSERT_EQ(table.iterate().size(), 19u);
  for (const FileEntry& e : table.iterate()) {
    // Comparing addresses shows that the lookup returns the very entry in the table, not merely an
    // equal one.
    EXPECT_EQ(table.files.find(e.key), &e) << e.key;
    std::string changed(e.key);
    // Flips the lowest bit of the last character, so the length stays the same: ".html" becomes
    // ".htmm".
    changed.back() ^= 0x01;
    std::string upper(e.key);
    // The parameter is an unsigned char because toupper is undefined for negative values other
    // than EOF.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    for (const std::string& miss :
         {std::string(e.key.substr(0, e.key.size() - 1)), std::string(e.key) + "x", changed, upper,
          std::string(e.key.substr(1))}) {
      EXPECT_EQ(table.files.find(miss), nullptr) << miss;
    }
  }
}

// A map without entries has no pair and no slot to index, so every key has to come back as not
// found. The script hash of the page is still there, since it does not depend on this map.
TEST(PerfectHash, EmptyPageHashMapFindsNothing) {
  const AssetTable table = fixture_table();
  EXPECT_TRUE(table.page_hashes.pairs.empty());
  for (std::string_view key : {"/index.html", "/", ""}) {
    EXPECT_EQ(table.page_hashes.find(key), nullptr);
  }
  EXPECT_EQ(table.script_hashes("/index.html").size(), 1u);
}

// Each file must decompress to its own bytes. Together with the equal counts this also shows that
// the table has no entry without a file.
TEST(AssetTable, EveryFileRoundTripsAndEqualFilesShareOneStream) {
  const AssetTable table = fixture_table();
  std::set<std::string> keys;
  for (const auto& f : fs::recursive_directory_iterator(fixture_dir())) {
    if (!f.is_regular_file()) {
      continue;
    }
    const std::string key =
        std::string("/").append(fs::relative(f.path(), fixture_dir()).generic_string());
    keys.insert(key);
    EXPECT_EQ(table.get(key), read_file(f.path())) << key;
  }
  EXPECT_EQ(keys.size(), table.iterate().size());
  // The result of the lookup is used unchecked, so this works only for keys that are in the
  // fixture.
  const auto stream = [&](std::string_view key) { return table.files.find(key)->data.data(); };
  EXPECT_EQ(stream("/assets/images/logo.png"), stream("/assets/images/logo-copy.png"));
  // These pages have the same bytes as the index page and so share its stream; "/welcome.html"
  // differs and has its own.
  for (std::string_view page : {"/+not-found.html", "/(auth)/index.html", "/(auth)/sign-up.html"}) {
    EXPECT_EQ(stream(page), stream("/index.html")) << page;
  }
  EXPECT_NE(stream("/welcome.html"), stream("/index.html"));
  EXPECT_FALSE(table.get("/missing.html"));
}

// The hash covers the script as it lies in the folder, before compression, because a browser
// hashes the text it received.
TEST(AssetTable, ScriptHashIsSha256OfTheScriptFile) {
  const Bytes script = read_file(fixture_dir() / "_expo/static/js/web/entry-0f1e2d.js");
  unsigned char digest[32];
  unsigned int len = 0;
  ASSERT_TRUE(EVP_Digest(script.data(), script.size(), digest, &len, EVP_sha256(), nullptr));
  unsigned char b64[45];
  EVP_EncodeBlock(b64, digest, 32);
  const auto hashes = fixture_table().script_hashes("/index.html");
  ASSERT_EQ(hashes.size(), 1u);
  EXPECT_EQ(hashes[0].kind, HashKind::kScript);
  EXPECT_EQ(hashes[0].source, "'sha256-" + std::string(reinterpret_cast<char*>(b64)) + "'");
  EXPECT_EQ(hashes[0].source.size(), 53u);
}

// A stream counts only when it decodes completely and nothing is left over. The bad inputs are an
// empty one, one cut by its last byte, one with a byte added after the end, one with a changed
// middle byte and plain text.
TEST(Decompress, RejectsBrokenStreams) {
  const FileEntry* e = fixture_table().files.find("/index.html");
  const Bytes good(e->data.begin(), e->data.end());
  ASSERT_TRUE(decompress(good));
  Bytes trailing = good;
  trailing.push_back(0);
  Bytes flipped = good;
  flipped[flipped.size() / 2] ^= 0xff;
  for (const Bytes& bad :
       {Bytes{}, Bytes(good.begin(), good.end() - 1), trailing, flipped, bytes_of("not brotli")}) {
    EXPECT_FALSE(decompress(bad)) << bad.size();
  }
}

// Two steps are tested apart: from an address to a request name, then from a name to a table key.
// In the second list the field called url holds the name and the other one the key.
TEST(RequestPath, DecodesAndNormalises) {
  struct Case {
    std::string_view url, name;
  };
  const std::string base(kOrigin);
  // Percent codes are decoded once and incomplete ones stay as text: "%41%4a%4A" is "AJJ" and "%4"
  // stays "%4". Bytes that are not UTF-8 become U+FFFD, one for a truncated sequence, but two for
  // the overlong form and three for the surrogate. An address that does not continue the origin
  // with a slash gives "index.html", which covers other hosts and "localhostevil" alike.
  const Case names[] = {
      {"", "index.html"},
      {"lumaso://localhost", "index.html"},
      {"lumaso://localhost/", "index.html"},
      {"lumaso://localhost//", ""},  // one "/" removed, then the leading one
      {"lumaso://localhost/a%2Fb", "a/b"},
      {"lumaso://localhost/%41%4a%4A", "AJJ"},
      {"lumaso://localhost/%4", "%4"},
      {"lumaso://localhost/%zz%", "%zz%"},
      {"lumaso://localhost/%FF", "\xEF\xBF\xBD"},
      {"lumaso://localhost/%E2%82", "\xEF\xBF\xBD"},              // truncated sequence
      {"lumaso://localhost/%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
      {"lumaso://localhost/%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"lumaso://localhost/%E2%82%AC", "\xE2\x82\xAC"},
      {"lumaso://localhost/a?b#c", "a"},
      {"lumaso://localhost/a#b?c", "a"},
      {"http://example.com/welcome", "index.html"},
      {"lumaso://localhostevil/welcome", "index.html"},
      {"lumaso://localhost?x", "index.html"},
  };
  for (const Case& c : names) {
    EXPECT_EQ(request_name(c.url, kOrigin), c.name) << c.url;
  }

  // Backslashes count as separators, and empty and "." parts vanish, while ".." is kept as an
  // ordinary part and case is left alone. "a/../b" thus becomes "/a/../b", a key that is not
  // resolved to "/b".
  const Case keys[] = {
      {"", "/"},
      {".", "/"},
      {"assets//x.png", "/assets/x.png"},
      {"./assets/x.png", "/assets/x.png"},
      {"assets\\images\\x.png", "/assets/images/x.png"},
      {"a/../b", "/a/../b"},
      {"/a/", "/a"},
      {"Index.HTML", "/Index.HTML"},
  };
  for (const Case& c : keys) {
    EXPECT_EQ(asset_key(c.url), c.name) << c.url;
  }
}

// The leading bytes decide first; the extension decides when they say nothing or only plain text.
// A name with an unknown extension ends as "text/html".
TEST(ContentType, SignatureFirstThenExtension) {
  struct Case {
    std::string_view bytes, name, type;
  };
  // Rows with zero bytes give their length, since a view made from a bare literal would end at the
  // first zero. Some literals are split after a hex escape because a following letter such as "E"
  // or "f" would be read as one more digit of it. The XML signature yields to the name "icon.svg".
  // Extensions are case-sensitive, so "x.JSON" falls to "text/html", and only the part after the
  // last dot counts, as "archive.tar.gz" shows.
  const Case cases[] = {
      {"<!DOCTYPE html><html>", "welcome", "text/html"},
      {"  <html lang=en>", "x.json", "text/html"},
      {"<!doctype HTML>", "x.txt", "text/html"},
      {"<htmlx>", "x.txt", "text/plain"},
      {"\x89PNG\r\n\x1A\n....", "a.png", "image/png"},
      {"\x89PNG\r\n\x1A\n....", "a.js", "image/png"},
      {std::string_view("\0\1\0\0\0\x0a\0\x80", 8), "f.ttf", "application/font-sfnt"},
      {std::string_view("\0\0\1\0\1\0\x10\x10", 8), "favicon.ico", "image/vnd.microsoft.icon"},
      {"<?xml version=\"1.0\"?><svg/>", "icon.svg", "image/svg+xml"},
      {"<?xml version=\"1.0\"?><svg/>", "icon.xml", "text/xml"},
      {"\xEF\xBB\xBF*,::before{}", "a.css", "text/css"},  // "text/plain" defers
      {"\xEF\xBB\xBFhello", "notes", "text/html"},
      {"#!/bin/sh\necho", "run.js", "text/x-shellscript"},
      {"var x = 1;", "entry.js", "text/javascript"},
      {"export {}", "m.mjs", "text/javascript"},
      {"a{}", "s.less", "text/css"},
      {"{}", "x.json", "application/json"},
      {"{}", "x.JSON", "text/html"},
      {"{}", "x.jsonld", "application/ld+json"},
      {"a,b", "t.csv", "text/csv"},
      {"....", "v.mp4", "video/mp4"},
      {"....", "b.bin", "application/octet-stream"},
      {"....", "r.rtf", "application/rtf"},
      {"....", "t.txt", "text/plain"},
      {"....", "js", "text/javascript"},  // no ".": the whole name is the extension
      {"....", "archive.tar.gz", "text/html"},
      {"PK\x03\x04....[Content_Types].xml....word/document.xml", "a.docx",
       "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"PK\x03\x04....", "a.zip", "application/zip"},
      {"%PDF-1.7", "a.pdf", "application/pdf"},
      {"\x7f"
       "ELF\x02",
       "prog", "application/x-executable"},
      {std::string_view("RIFF\0\0\0\0WEBPVP8", 15), "i.webp", "image/webp"},
      {"OggS", "a.ogg", "audio/ogg"},
      {std::string_view("\0\0\0\x18"
                        "ftypmp42",
                        12),
       "clip", "video/mp4"},
      {"wOF2", "f.woff2", "application/font-woff2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(content_type(
                  std::span(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()),
                  c.name),
              c.type)
        << c.name;
  }
}

// A request is answered with 200 as long as the index page can be read, because a name that finds
// nothing gets that page.
TEST(Serve, AnswersEveryRequestFromTheTable) {
  const AssetTable table = fixture_table();
  struct Case {
    std::string url;
    std::string key;  // the file whose bytes are served
    std::string type;
  };
  const std::string o(kOrigin);
  // The exact name is tried first, then the name with ".html", then its "index.html", and last the
  // index page of the root. So "/manifest.json" is served as itself, "/docs" gives "/docs.html",
  // and "/(tabs)" goes on to "/(tabs)/index.html". A trailing slash makes no difference.
  const Case cases[] = {
      {o + "/", "/index.html", "text/html"},
      {o, "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {o + "/welcome", "/welcome.html", "text/html"},
      {o + "/(tabs)", "/(tabs)/index.html", "text/html"},
      {o + "/(tabs)/", "/(tabs)/index.html", "text/html"},
      {o + "/index.html/", "/index.html", "text/html"},
      {o + "/no/such/page", "/index.html", "text/html"},
      {o + "/%28tabs%29/profile", "/(tabs)/profile.html", "text/html"},
      {o + "/welcome.html?next=%2F#top", "/welcome.html", "text/html"},
      {o + "/docs", "/docs.html", "text/html"},
      {o + "/docs/", "/docs.html", "text/html"},
      {o + "/assets/fonts/Fixture.ttf", "/assets/fonts/Fixture.ttf", "application/font-sfnt"},
      {o + "/_expo/static/js/web/entry-0f1e2d.js", "/_expo/static/js/web/entry-0f1e2d.js",
       "text/javascript"},
      {o + "/_expo/static/css/web-9a8b7c.css", "/_expo/static/css/web-9a8b7c.css", "text/css"},
      {o + "/assets/images/logo.png", "/assets/images/logo.png", "image/png"},
      {o + "/assets\\images//./logo.png", "/assets/images/logo.png", "image/png"},
      {o + "/assets/images/icon.svg", "/assets/images/icon.svg", "image/svg+xml"},
      {o + "/favicon.ico", "/favicon.ico", "image/vnd.microsoft.icon"},
      {o + "/manifest.json", "/manifest.json", "application/json"},  // not manifest.json.html
      // The page shell for a name with another extension: its bytes decide,
      // except for ".svg", where the name does.
      {o + "/no/such/data.json", "/index.html", "text/html"},
      {o + "/no/such/icon.svg", "/index.html", "image/svg+xml"},
      {o + "/assets/../welcome", "/index.html", "text/html"},  // ".." stays and finds nothing
      {o + "/../../etc/passwd", "/index.html", "text/html"},
      {o + "/%FF", "/index.html", "text/html"},
      {o + "/Welcome", "/index.html", "text/html"},
      {"http://lumaso.localhost/welcome", "/index.html", "text/html"},
      {"https://example.com/assets/images/logo.png", "/index.html", "text/html"},
      {o + "/" + std::string(5000, 'a'), "/index.html", "text/html"},
  };
  for (const Case& c : cases) {
    const Response r = serve(table, c.url, kOrigin);
    EXPECT_EQ(r.status, 200) << c.url;
    // The right side is an optional, so the comparison also fails when the expected key is not in
    // the table.
    EXPECT_EQ(r.body, table.get(c.key)) << c.url;
    EXPECT_EQ(r.content_type, c.type) << c.url;
    EXPECT_EQ(header(r, "Access-Control-Allow-Origin"), kOrigin) << c.url;
    EXPECT_EQ(r.headers.size(), 1u) << c.url;  // no Content-Security-Policy
  }
}

// An HTML page is decoded before it is sent, and its invalid bytes are replaced by U+FFFD, so the
// body can differ from the file.
TEST(Serve, HtmlBodiesAreReadAsLossyUtf8) {
  const Response r = serve(fixture_table(), "lumaso://localhost/broken", kOrigin);
  EXPECT_EQ(r.body,
            bytes_of("<!DOCTYPE html><html><body>caf\xEF\xBF\xBD \xEF\xBF\xBD</body></html>\n"));
  // Other kinds pass byte for byte.
  const Response png = serve(fixture_table(), "lumaso://localhost/assets/images/logo.png", kOrigin);
  EXPECT_EQ(png.body, read_file(fixture_dir() / "assets/images/logo.png"));
}

// A copy of the fixture table with some streams replaced.
struct PatchedTable {
  std::vector<FileEntry> entries;
  AssetTable table;
  explicit PatchedTable(
      std::initializer_list<std::pair<std::string_view, std::span<const std::uint8_t>>> patches) {
    const AssetTable base = fixture_table();
    // Keys and their order are copied unchanged, so the hash data of the base table still leads to
    // the right slots.
    entries.assign(base.iterate().begin(), base.iterate().end());
    for (const auto& patch : patches) {
      // A patch has to name a file of the fixture, as the search result is used directly.
      auto it = std::find_if(entries.begin(), entries.end(),
                             [&](const FileEntry& e) { return e.key == patch.first; });
      it->data = patch.second;
    }
    table = base;
    table.files.entries = entries;
  }
};

TEST(Serve, UndecodableStreamCountsAsAbsent) {
  // An entry refers to these bytes without copying them; static storage keeps them alive as long
  // as any table.
  static const std::uint8_t kGarbage[] = {0xde, 0xad, 0xbe, 0xef, 0x00, 0x11};
  const PatchedTable docs({{"/docs.html", kGarbage}});
  const Response r = serve(docs.table, "lumaso://localhost/docs", kOrigin);
  EXPECT_EQ(r.status, 200);
  // With "/docs.html" unreadable the search goes on to the next candidate instead of failing the
  // request.
  EXPECT_EQ(r.body, docs.table.get("/docs/index.html"));

  // Without a readable index page there is no last resort, so both the root and an unknown page
  // answer 500, still with the origin header.
  const PatchedTable no_index({{"/index.html", kGarbage}});
  for (std::string_view url : {"lumaso://localhost/", "lumaso://localhost/no/such/page"}) {
    const Response miss = serve(no_index.table, url, kOrigin);
    EXPECT_EQ(miss.status, 500) << url;
    EXPECT_EQ(miss.content_type, "text/plain");
    EXPECT_EQ(header(miss, "Access-Control-Allow-Origin"), kOrigin);
    // The message gives the request name, not the table key: the root address has become
    // "index.html" and there is no leading slash.
    const std::string expected =
        url.ends_with("/") ? "asset not found: index.html" : "asset not found: no/such/page";
    EXPECT_EQ(std::string(miss.body.begin(), miss.body.end()), expected);
  }
}

// A default-built table has nothing to find, which must end in the same 500 answer. The name in
// the message is already decoded: "%28x%29" reads "(x)".
TEST(Serve, EmptyTableAnswers500) {
  const Response r = serve(AssetTable{}, "lumaso://localhost/%28x%29", kOrigin);
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(std::string(r.body.begin(), r.body.end()), "asset not found: (x)");
}

}  // namespace
