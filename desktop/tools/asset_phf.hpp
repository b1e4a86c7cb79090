// Build-time search for a perfect-hash layout (hash and displace).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"

namespace lumaso::assets::gen {

struct PhfLayout {
  std::uint64_t hash_key = 0;
  std::vector<DisplacementPair> pairs;
  std::vector<std::size_t> order;  // order[slot] = index of the key placed there
};

// One pair for every five keys (rounded up). No keys: no pairs.
std::size_t pair_count(std::size_t keys);

// A layout under which every key lands on its own slot (`slot_of`), or nothing
// when no hash key among `attempts` works. Keys must be distinct.
std::optional<PhfLayout> build_layout(const std::vector<std::string>& keys, int attempts = 64);

}  // namespace lumaso::assets::gen
