// The web application's files, compiled into the program, and the rules by
// which the web view is answered from them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumaso::assets {

// Indexes one perfect-hash map: the pair at (g mod pairs) places a key.
struct DisplacementPair {
  std::uint32_t d1;
  std::uint32_t d2;
};

enum class HashKind { kScript, kStyle };

// A content-security-policy source such as 'sha256-...'.
struct CspHash {
  HashKind kind;
  std::string_view source;
};

// One file: its key ("/" + relative path) and its brotli stream.
struct FileEntry {
  std::string_view key;
  std::span<const std::uint8_t> data;
};

// One page's own policy hashes.
struct PageHashEntry {
  std::string_view key;
  std::span<const CspHash> hashes;
};

// A static perfect-hash map: entries laid out at the slot their key hashes to.
template <class Entry>
struct PerfectMap {
  std::uint64_t hash_key = 0;
  std::span<const DisplacementPair> pairs;
  std::span<const Entry> entries;

  // The entry whose key equals `key` byte for byte, or nullptr.
  [[nodiscard]] const Entry* find(std::string_view key) const;
};

// The slot of a key whose hash gives `f1` and `f2`, displaced by `pair`.
constexpr std::uint32_t displaced_slot(std::uint32_t f1, std::uint32_t f2, DisplacementPair pair,
                                       std::uint32_t entry_count) {
  return (pair.d2 + f1 * pair.d1 + f2) % entry_count;  // wraps by design
}

// Where `key` lands in a map with `pairs` and `entry_count` slots (pairs must be non-empty).
std::uint32_t slot_of(std::string_view key, std::uint64_t hash_key,
                      std::span<const DisplacementPair> pairs, std::uint32_t entry_count);

template <class Entry>
const Entry* PerfectMap<Entry>::find(std::string_view key) const {
  if (pairs.empty() || entries.empty()) {
    return nullptr;
  }
  const Entry& e =
      entries[slot_of(key, hash_key, pairs, static_cast<std::uint32_t>(entries.size()))];
  return e.key == key ? &e : nullptr;
}

// Immutable view of compiled-in data; cheap to copy.
struct AssetTable {
  PerfectMap<FileEntry> files;
  std::span<const CspHash> global_hashes;
  PerfectMap<PageHashEntry> page_hashes;

  // Called once by the shell at start; nothing to prepare.
  void setup() const {}
  // The file's bytes, decompressed anew; nothing when absent or undecodable.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;
  // Every (key, stored stream) in slot order.
  [[nodiscard]] std::span<const FileEntry> iterate() const { return files.entries; }
  // The global hashes followed by the page's own.
  [[nodiscard]] std::vector<CspHash> script_hashes(std::string_view page_key) const;
};

// The table generated from the web application folder at build time.
AssetTable embedded_table();

// Decompresses one brotli stream; nothing when it is not a complete valid stream.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream);

struct Response {
  int status = 0;
  std::string_view content_type;  // one of the content-type rules' static texts
  // Every header besides Content-Type, which content_type gives.
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
};

// Answers one web-view request for `url`; `origin` is the page origin
// (e.g. "lumaso://localhost"), without a trailing "/".
Response serve(const AssetTable& table, std::string_view url, std::string_view origin);

}  // namespace lumaso::assets
