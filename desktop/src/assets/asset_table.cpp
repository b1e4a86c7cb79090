/*
 * Finds compiled-in entries by perfect hash and unpacks their brotli streams into new buffers.
 * AssetTable::get goes through PerfectMap::find, which takes the slot from slot_of and compares
 * the stored key, and then passes the entry's stream to decompress. script_hashes makes the same
 * kind of lookup in the page map. No result is cached, so each successful get pays for a whole
 * decompression.
 */
#include "assets/asset_table.hpp"

#include <brotli/decode.h>

#include <array>
#include <memory>

#include "siphash.hpp"

namespace lumaso::assets {

std::uint32_t slot_of(std::string_view key, std::uint64_t hash_key,
                      std::span<const DisplacementPair> pairs, std::uint32_t entry_count) {
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
  const Hash128 h = siphash13_128(0, hash_key, bytes);
  // The high half of h1 picks the displacement pair; the low halves of h1 and h2 are what it
  // displaces. Stored entries must be laid out with this same split. With f1 = 5, f2 = 4, pair {2,
  // 3} and 10 entries, the slot is (3 + 5 * 2 + 4) % 10 = 7.
  const auto g = static_cast<std::uint32_t>(h.h1 >> 32);
  const auto f1 = static_cast<std::uint32_t>(h.h1);
  const auto f2 = static_cast<std::uint32_t>(h.h2);
  return displaced_slot(f1, f2, pairs[g % pairs.size()], entry_count);
}

std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream) {
  constexpr std::size_t kChunk = 4096;
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> dec(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!dec) {
    return std::nullopt;
  }

  std::vector<std::uint8_t> out;
  out.reserve(stream.size());
  std::array<std::uint8_t, kChunk> buf{};
  std::size_t offset = 0;
  for (;;) {
    const std::size_t take = std::min(kChunk, stream.size() - offset);
    const std::uint8_t* next_in = stream.data() + offset;
    std::size_t avail_in = take;
    BrotliDecoderResult r;
    do {
      std::uint8_t* next_out = buf.data();
      std::size_t avail_out = buf.size();
      r = BrotliDecoderDecompressStream(dec.get(), &avail_in, &next_in, &avail_out, &next_out,
                                        nullptr);
      const auto produced = static_cast<std::size_t>(next_out - buf.data());
      // A 10,000-byte stream starts with that capacity, then grows to 44,096 and 180,480.
      if (out.size() + produced > out.capacity()) {
        // Brotli streams of text usually expand 3 to 8 times; growing in
        // steps of four keeps reallocations (each a copy onto fresh pages) to one or two.
        out.reserve(out.capacity() * 4 + kChunk);
      }
      out.insert(out.end(), buf.data(), next_out);
    } while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
    // avail_in is what the decoder left unread, so offset counts consumed bytes only.
    offset += take - avail_in;
    if (r == BROTLI_DECODER_RESULT_SUCCESS) {
      if (offset != stream.size()) {
        return std::nullopt;  // bytes after the end of the stream
      }
      return out;
    }
    // Wanting more input when all of it is consumed means a truncated stream; an empty one ends
    // here too.
    if (r == BROTLI_DECODER_RESULT_ERROR || offset == stream.size()) {
      return std::nullopt;
    }
  }
}

std::optional<std::vector<std::uint8_t>> AssetTable::get(std::string_view key) const {
  const FileEntry* e = files.find(key);
  if (!e) {
    return std::nullopt;
  }
  return decompress(e->data);
}

std::vector<CspHash> AssetTable::script_hashes(std::string_view page_key) const {
  std::vector<CspHash> out(global_hashes.begin(), global_hashes.end());
  if (const PageHashEntry* page = page_hashes.find(page_key)) {
    out.insert(out.end(), page->hashes.begin(), page->hashes.end());
  }
  return out;
}

}  // namespace lumaso::assets
