// Asset serving figures for the embedded table: serving the largest file
// against a bare brotli decompression of its stream, the four-fallback
// lookup, and the table's sizes. Prints figures; never fails.
#include <brotli/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"
#include "assets/request_path.hpp"

namespace {

using namespace lumaso::assets;
using Clock = std::chrono::steady_clock;

template <class F>
double median_ns(int runs, F&& f) {
  std::vector<double> t;
  t.reserve(runs);
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f();
    t.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
  }
  std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
  return t[runs / 2];
}

// The plainest use of the decoder: one call into a new buffer of the right
// size (known here in advance, which the table does not store).
std::size_t bare_decompress(std::span<const std::uint8_t> stream, std::size_t decompressed) {
  std::vector<std::uint8_t> out(decompressed);
  std::size_t size = out.size();
  BrotliDecoderDecompress(stream.size(), stream.data(), &size, out.data());
  return size;
}

volatile std::size_t sink;

}  // namespace

int main() {
  const AssetTable table = embedded_table();
  constexpr std::string_view kOrigin = "lumaso://localhost";

  // Sizes, and the largest file by its decompressed size.
  std::size_t files_bytes = 0, stored_bytes = 0, distinct_bytes = 0, largest_size = 0;
  const FileEntry* largest = nullptr;
  std::set<const std::uint8_t*> streams;
  for (const FileEntry& e : table.iterate()) {
    const std::size_t size = table.get(e.key)->size();
    files_bytes += size;
    if (streams.insert(e.data.data()).second) {
      stored_bytes += e.data.size();
      distinct_bytes += size;
    }
    if (size > largest_size) {
      largest_size = size, largest = &e;
    }
  }
  if (!largest) {
    std::puts("assets_bench: empty table");
    return 0;
  }
  std::printf("table: %zu keys, %zu streams, %zu pairs\n", table.iterate().size(), streams.size(),
              table.files.pairs.size());
  std::printf("files: %zu bytes (%zu distinct); stored: %zu bytes (%.1f%% of distinct)\n",
              files_bytes, distinct_bytes, stored_bytes,
              100.0 * static_cast<double>(stored_bytes) / static_cast<double>(distinct_bytes));

  const std::string url = std::string(kOrigin).append(largest->key);
  constexpr int kRuns = 201;
  // Interleave rounds so that drift in the machine affects both alike.
  std::vector<double> serve_ns, get_ns, bare_ns;
  for (int round = 0; round < 5; ++round) {
    serve_ns.push_back(
        median_ns(kRuns / 5, [&] { sink = serve(table, url, kOrigin).body.size(); }));
    get_ns.push_back(median_ns(kRuns / 5, [&] { sink = table.get(largest->key)->size(); }));
    bare_ns.push_back(
        median_ns(kRuns / 5, [&] { sink = bare_decompress(largest->data, largest_size); }));
  }
  for (auto* v : {&serve_ns, &get_ns, &bare_ns}) {
    std::sort(v->begin(), v->end());
  }
  const double serve_med = serve_ns[2], get_med = get_ns[2], bare_med = bare_ns[2];
  std::printf("largest file %.*s: %zu stored, %zu decompressed\n",
              static_cast<int>(largest->key.size()), largest->key.data(), largest->data.size(),
              largest_size);
  std::printf("serve: %.3f ms, bare decompression: %.3f ms, ratio %.3f (target <= 1.10)\n",
              serve_med / 1e6, bare_med / 1e6, serve_med / bare_med);
  std::printf("table get (4096-byte buffers, growing output): %.3f ms; serve over get: %.3f\n",
              get_med / 1e6, serve_med / get_med);

  // The lookup alone for a name that no fallback but the last finds.
  const std::string name = request_name(std::string(kOrigin).append("/no/such/page"), kOrigin);
  const double lookup = median_ns(100001, [&] {
    std::size_t tried = 0;
    for_each_fallback_key(
        name, [&](const std::string& key) { return ++tried, table.files.find(key) != nullptr; });
    sink = tried;
  });
  std::printf("lookup through all four fallbacks: %.0f ns (target well under 1000 ns)\n", lookup);
  return 0;
}
