// Drives the asset handler with arbitrary addresses. Every answer must be
// 200 with the bytes of a table entry or 500 with the not-found text.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"
#include "assets/request_path.hpp"

namespace lumaso::assets {
// Turns each fuzz input into one request and checks the answer against a set of permitted bodies
// worked out beforehand. The first byte selects the address form and the table, the rest is the
// address, and serve gets both. The tables and the body set are built on the first non-empty setup
// and shared by later calls; a broken rule aborts the process, which is how the fuzzer learns of
// it.
AssetTable fixture_table();
}

namespace {

using namespace lumaso::assets;
using Bytes = std::vector<std::uint8_t>;
constexpr std::string_view kOrigin = "lumaso://localhost";

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
}

std::string header(const Response& r, std::string_view name) {
  for (const auto& [k, v] : r.headers) {
    if (k == name) {
      return v;
    }
  }
  return {};
}

// The fixture table, and a copy whose page shell does not decode, so that
// the not-found answer is reached too.
struct Tables {
  std::vector<FileEntry> broken_entries;
  AssetTable whole = fixture_table();
  AssetTable broken = whole;
  std::set<Bytes> bodies;  // every body a 200 answer may carry

  Tables() {
    static const std::uint8_t kGarbage[] = {0xff, 0xff, 0xff};
    broken_entries.assign(whole.iterate().begin(), whole.iterate().end());
    for (FileEntry& e : broken_entries) {
      if (e.key == "/index.html") {
        e.data = kGarbage;
      }
    }
    broken.files.entries = broken_entries;
    for (const FileEntry& e : whole.iterate()) {
      Bytes b = *whole.get(e.key);
      // Pages are expected in the form utf8_lossy gives them, so their raw bytes are converted
      // first; other entries must come back byte for byte.
      if (e.key.ends_with(".html")) {
        const std::string text = utf8_lossy(b);
        b.assign(text.begin(), text.end());
      }
      bodies.insert(std::move(b));
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Tables tables;
  if (size == 0) {
    return 0;
  }
  const std::uint8_t mode = data[0];
  std::string url(reinterpret_cast<const char*>(data + 1), size - 1);
  if (mode & 1) {
    url.insert(0, kOrigin);
  }
  const AssetTable& table = (mode & 2) ? tables.broken : tables.whole;

  const Response r = serve(table, url, kOrigin);
  require(r.headers.size() == 1, "one header besides the content type");
  require(header(r, "Access-Control-Allow-Origin") == kOrigin, "allow-origin is the page origin");
  if (r.status == 200) {
    require(!r.content_type.empty(), "a content type");
    require(tables.bodies.count(r.body) == 1, "the body of a table entry");
  } else {
    require(r.status == 500, "status 200 or 500");
    require(&table == &tables.broken, "the whole table always finds index.html");
    require(r.content_type == "text/plain", "plain text");
    const std::string body(r.body.begin(), r.body.end());
    require(body.starts_with("asset not found: "), "the not-found text");
    // The prefix is 17 characters long, and the check above has already ended the run if it is
    // missing, so substr cannot throw.
    require(body.substr(17) == request_name(url, kOrigin), "the not-found text names the request");
  }
  return 0;
}
