// Turning a web-view address into asset names and keys.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumaso::assets {

// Whether `bytes` is well-formed UTF-8.
bool is_utf8(std::span<const std::uint8_t> bytes);

// UTF-8 text of `bytes`; each maximal ill-formed subsequence becomes U+FFFD.
std::string utf8_lossy(std::span<const std::uint8_t> bytes);
inline std::string utf8_lossy(std::string_view s) {
  return utf8_lossy(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

// Decodes complete "%XX" escapes; anything else, a lone "%" included, stays.
std::string percent_decode(std::string_view s);

// The asset name an address asks for: query and fragment cut, page origin
// removed (another origin counts as the empty path), one trailing "/"
// dropped, percent-decoded, and the leading "/" removed ("index.html" when empty).
std::string request_name(std::string_view url, std::string_view origin);

// The table key of a name: "/" and "\" separate, empty and "." segments go,
// ".." stays; "/" + the segments joined by "/".
std::string asset_key(std::string_view name);

// Writes the key of `name` into `key` (its storage is reused).
void asset_key_into(std::string_view name, std::string& key);

// Offers the keys tried for a name to `accept`, in order, until it takes one:
// the name, + ".html", + "/index.html", then "index.html". False when none was taken.
template <class Accept>
bool for_each_fallback_key(std::string_view name, Accept&& accept) {
  std::string candidate, key;
  candidate.reserve(name.size() + 11);
  key.reserve(name.size() + 12);
  for (std::string_view suffix :
       {std::string_view(), std::string_view(".html"), std::string_view("/index.html")}) {
    candidate.assign(name).append(suffix);
    asset_key_into(candidate, key);
    if (accept(key)) {
      return true;
    }
  }
  key.assign("/index.html");
  return accept(key);
}

}  // namespace lumaso::assets
