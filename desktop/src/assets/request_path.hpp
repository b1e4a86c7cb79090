// Turning a web-view address into asset names and keys.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumaso::assets {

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

}  // namespace lumaso::assets
