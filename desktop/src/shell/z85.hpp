// Z85 (ZeroMQ RFC 32): 4 bytes to 5 printable characters.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumaso::shell {

// Nothing when the length is not a multiple of 4.
std::optional<std::string> z85_encode(std::span<const std::uint8_t> bytes);
// Nothing when the length is not a multiple of 5, a character is outside the
// alphabet, or a group exceeds 32 bits.
std::optional<std::vector<std::uint8_t>> z85_decode(std::string_view text);

}  // namespace lumaso::shell
