// Content type of a served file: its leading bytes first, then its name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lumaso::assets {

// The type the signature table gives for these leading bytes, or "" when none matches.
std::string_view sniff_type(std::span<const std::uint8_t> bytes);

// The type by the part of `name` after its last "." (all of it without a ".").
std::string_view extension_type(std::string_view name);

// Signature first (skipped for ".svg" names; "text/plain" defers), else extension.
std::string_view content_type(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace lumaso::assets
