/*
 * Answers a web-view request from the asset table. serve derives the name, tries its fallback keys
 * in order, repairs pages that are not valid UTF-8, and then picks the content type from the final
 * bytes.
 */
#include <optional>

#include "assets/asset_table.hpp"
#include "content_type.hpp"
#include "request_path.hpp"

namespace lumaso::assets {

namespace {

struct Found {
  std::vector<std::uint8_t> bytes;
  bool html;  // the key found ends with ".html"
};

std::optional<Found> find_with_fallbacks(const AssetTable& table, std::string_view name) {
  std::optional<Found> found;
  for_each_fallback_key(name, [&](const std::string& key) {
    // An entry that cannot be decompressed counts as absent, so the next key is tried.
    if (auto bytes = table.get(key)) {
      found.emplace(Found{std::move(*bytes), key.ends_with(".html")});
    }
    return found.has_value();
  });
  return found;
}

}  // namespace

Response serve(const AssetTable& table, std::string_view url, std::string_view origin) {
  const std::string name = request_name(url, origin);
  Response r;
  // Set before the lookup, so the error answer carries it too.
  r.headers.emplace_back("Access-Control-Allow-Origin", origin);
  std::optional<Found> found = find_with_fallbacks(table, name);
  if (!found) {
    const std::string text = "asset not found: " + name;
    r.status = 500;
    r.content_type = "text/plain";
    r.body.assign(text.begin(), text.end());
    return r;
  }
  // A page is read as UTF-8 text; only one that is not valid is rewritten.
  if (found->html && !is_utf8(found->bytes)) {
    const std::string text = utf8_lossy(found->bytes);
    found->bytes.assign(text.begin(), text.end());
  }
  r.status = 200;
  // Takes the requested name, not the key found, and must read the bytes before they are moved
  // out.
  r.content_type = content_type(found->bytes, name);
  r.body = std::move(found->bytes);
  return r;
}

}  // namespace lumaso::assets
