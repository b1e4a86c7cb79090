// Asset serving figures for the embedded table: serving the largest file
// against the table's own get and against a bare brotli decompression of its
// stream, the four-fallback lookup, and the table's sizes. Each ratio is the
// median over several runs with its spread (lowest to highest run), so that
// noise and a regression can be told apart. Prints figures; never fails.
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
double time_ns(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The median of per-run ratios and their spread.
void print_ratio(const char* what, std::vector<double> ratios, const char* target) {
  std::sort(ratios.begin(), ratios.end());
  std::printf("%s: median %.3f, spread %.3f to %.3f over %zu runs (target %s)\n", what,
              median(ratios), ratios.front(), ratios.back(), ratios.size(), target);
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
  // Each run takes the median of its samples; within a run the three
  // operations take turns, so that drift in the machine and the state of
  // the allocator reach all three alike.
  constexpr int kRuns = 11;
  constexpr int kSamples = 21;
  std::vector<double> over_get, over_bare, serve_ms;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<double> serve_ns, get_ns, bare_ns;
    for (int i = 0; i < kSamples; ++i) {
      for (int turn = 0; turn < 3; ++turn) {
        switch ((i + turn) % 3) {
          case 0:
            serve_ns.push_back(time_ns([&] { sink = serve(table, url, kOrigin).body.size(); }));
            break;
          case 1:
            get_ns.push_back(time_ns([&] { sink = table.get(largest->key)->size(); }));
            break;
          default:
            bare_ns.push_back(
                time_ns([&] { sink = bare_decompress(largest->data, largest_size); }));
        }
      }
    }
    const double served = median(serve_ns);
    serve_ms.push_back(served / 1e6);
    over_get.push_back(served / median(get_ns));
    over_bare.push_back(served / median(bare_ns));
  }
  std::printf("largest file %.*s: %zu stored, %zu decompressed; serve %.3f ms (median)\n",
              static_cast<int>(largest->key.size()), largest->key.data(), largest->data.size(),
              largest_size, median(serve_ms));
  print_ratio("serve over the table's get", over_get, "<= 1.02");
  print_ratio("serve over a bare decompression", over_bare, "<= 1.10");

  // The lookup alone for a name that no fallback but the last finds.
  const std::string name = request_name(std::string(kOrigin).append("/no/such/page"), kOrigin);
  std::vector<double> lookups;
  lookups.reserve(100001);
  for (int i = 0; i < 100001; ++i) {
    lookups.push_back(time_ns([&] {
      std::size_t tried = 0;
      for_each_fallback_key(
          name, [&](const std::string& key) { return ++tried, table.files.find(key) != nullptr; });
      sink = tried;
    }));
  }
  const double lookup = median(lookups);
  std::printf("lookup through all four fallbacks: %.0f ns (target well under 1000 ns)\n", lookup);
  return 0;
}
