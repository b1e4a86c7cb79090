#pragma once

#include <string_view>

namespace lumaso::acl {

// Wildcard match over the whole text: '*' stands for any run of characters
// (the empty one included), '?' for exactly one; every other character
// matches itself.
bool glob_match(std::string_view pattern, std::string_view text) noexcept;

}  // namespace lumaso::acl
