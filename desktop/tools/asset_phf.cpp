/*
 * Builds a perfect hash that maps n strings onto exactly n slots. Each string is hashed once into
 * a bucket selector and two slot inputs, and every non-empty bucket then searches for a
 * displacement pair that sends its members to free slots. Candidate hash keys are tried in a fixed
 * sequence until one places every bucket, so equal input gives equal output.
 */
#include "asset_phf.hpp"

#include <algorithm>
#include <numeric>

#include "siphash.hpp"

namespace lumaso::assets::gen {

namespace {
// Deterministic candidates so that a build is reproducible.
std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

struct KeyHash {
  std::uint32_t g, f1, f2;
};

std::optional<PhfLayout> try_key(const std::vector<std::string>& keys, std::uint64_t hash_key) {
  const auto n = static_cast<std::uint32_t>(keys.size());
  const std::size_t buckets = pair_count(keys.size());

  std::vector<KeyHash> hashes;
  hashes.reserve(n);
  for (const std::string& k : keys) {
    const Hash128 h = siphash13_128(
        0, hash_key, std::span(reinterpret_cast<const std::uint8_t*>(k.data()), k.size()));
    hashes.push_back({static_cast<std::uint32_t>(h.h1 >> 32), static_cast<std::uint32_t>(h.h1),
                      static_cast<std::uint32_t>(h.h2)});
  }
  std::vector<std::vector<std::size_t>> members(buckets);
  for (std::size_t i = 0; i < n; ++i) {
    members[hashes[i].g % buckets].push_back(i);
  }
  std::vector<std::size_t> by_size(buckets);
  std::iota(by_size.begin(), by_size.end(), 0);
  // Largest buckets go first, while most slots are still free; the stable sort keeps ties in index
  // order, so the layout stays reproducible.
  std::stable_sort(by_size.begin(), by_size.end(), [&](std::size_t a, std::size_t b) {
    return members[a].size() > members[b].size();
  });

  PhfLayout layout{hash_key, std::vector<DisplacementPair>(buckets, {0, 0}), {}};
  constexpr auto kFree = static_cast<std::size_t>(-1);
  std::vector<std::size_t> owner(n, kFree);
  // Stamping with a generation avoids clearing this array before each trial; generation is
  // incremented before use, so the initial 0 never matches.
  std::vector<std::uint64_t> tried(n, 0);  // slot -> generation that claimed it in this trial
  std::uint64_t generation = 0;
  std::vector<std::uint32_t> slots;

  for (std::size_t b : by_size) {
    const auto& keys_in = members[b];
    if (keys_in.empty()) {
      break;  // sorted by size: the rest are empty too
    }
    bool placed = false;
    for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        ++generation;
        slots.clear();
        bool ok = true;
        for (std::size_t i : keys_in) {
          const KeyHash& h = hashes[i];
          const std::uint32_t slot = displaced_slot(h.f1, h.f2, {d1, d2}, n);
          // The second test catches two members of this bucket landing on one slot. Duplicate
          // strings always do, so they fail under every hash key.
          if (owner[slot] != kFree || tried[slot] == generation) {
            ok = false;
            break;
          }
          tried[slot] = generation;
          slots.push_back(slot);
        }
        if (!ok) {
          continue;
        }
        // Slots are claimed only once the whole bucket fits, so a failed trial leaves nothing to
        // undo.
        layout.pairs[b] = {d1, d2};
        for (std::size_t j = 0; j < keys_in.size(); ++j) {
          owner[slots[j]] = keys_in[j];
        }
        placed = true;
      }
    }
    if (!placed) {
      return std::nullopt;
    }
  }
  // All n keys now hold distinct slots, so no kFree remains and order[slot] is a key index.
  layout.order = std::move(owner);
  return layout;
}
}  // namespace

// Rounds up to one bucket per five keys: 5 keys give 1, 6 give 2.
std::size_t pair_count(std::size_t keys) { return (keys + 4) / 5; }

std::optional<PhfLayout> build_layout(const std::vector<std::string>& keys, int attempts) {
  if (keys.empty()) {
    return PhfLayout{};
  }
  std::uint64_t state = 0x6C756D61736F0001ULL;
  for (int i = 0; i < attempts; ++i) {
    if (auto layout = try_key(keys, splitmix64(state))) {
      return layout;
    }
  }
  return std::nullopt;
}

}  // namespace lumaso::assets::gen
