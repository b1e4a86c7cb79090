#include <algorithm>

#include "assets/asset_table.hpp"
#include "content_type.hpp"
#include "request_path.hpp"

namespace lumaso::assets {

namespace {
struct Found {
  std::string key;
  std::vector<std::uint8_t> bytes;
};

std::optional<Found> find_with_fallbacks(const AssetTable& table, const std::string& name) {
  std::optional<Found> found;
  for_each_fallback_key(name, [&](const std::string& key) {
    auto bytes = table.get(key);
    if (bytes) {
      found.emplace(Found{key, std::move(*bytes)});
    }
    return bytes.has_value();
  });
  return found;
}
}  // namespace

Response serve(const AssetTable& table, std::string_view url, std::string_view origin) {
  const std::string name = request_name(url, origin);
  Response r;
  std::optional<Found> found = find_with_fallbacks(table, name);
  if (!found) {
    const std::string text = "asset not found: " + name;
    r.status = 500;
    r.headers = {{"Content-Type", "text/plain"},
                 {"Access-Control-Allow-Origin", std::string(origin)}};
    r.body.assign(text.begin(), text.end());
    return r;
  }
  if (found->key.ends_with(".html")) {
    std::string text = utf8_lossy(found->bytes);
    if (text.size() != found->bytes.size() ||
        !std::equal(text.begin(), text.end(), found->bytes.begin())) {
      found->bytes.assign(text.begin(), text.end());
    }
  }
  r.status = 200;
  r.headers = {{"Access-Control-Allow-Origin", std::string(origin)},
               {"Content-Type", std::string(content_type(found->bytes, name))}};
  r.body = std::move(found->bytes);
  return r;
}

}  // namespace lumaso::assets
