// Start-up benchmark: time from exec to the window shown (its map on the X
// server) and to the first page load finished, median of 10 runs, for the
// program and for the floor (a bare GTK/WebKitGTK window loading the same
// page from a custom scheme); prints the ratios. Never fails.
//   startup_bench <program> <floor>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "x11_harness.hpp"

namespace {

namespace fs = std::filesystem;
using lumaso::x11::Clock;
using Ms = std::chrono::duration<double, std::milli>;

// A time of -1 means the milestone was not seen; main leaves such values out of the medians.
struct Sample {
  double shown = -1;
  double loaded = -1;
};

// Runs `program` once. The display connection is opened before the clock starts, so its cost stays
// out of the figures; without a display both times stay at -1.
Sample measure(const lumaso::x11::XServer& server, const std::string& program,
               const fs::path& data) {
  lumaso::x11::Screen screen(server.name());
  Sample sample;
  if (!screen.display()) {
    return sample;
  }
  // Taken before the process is created, so the cost of spawning it counts in both times.
  const auto start = Clock::now();
  lumaso::x11::Process p(
      program,
      {"DISPLAY=" + server.name(), "XDG_DATA_HOME=" + data.string(),
       "XDG_CACHE_HOME=" + (data / "cache").string(), "WEBKIT_DISABLE_COMPOSITING_MODE=1",
       "G_MESSAGES_DEBUG=lumaso", "LUMASO_AUTOMATION"},
      {}, "");
  std::string err;
  screen.pump(
      std::chrono::seconds(30),
      [&] {
        if (sample.shown < 0 && !screen.mapped().empty()) {
          sample.shown = Ms(Clock::now() - start).count();
        }
        char buf[4096];
        pollfd fd{p.output_fd(), POLLIN, 0};
        // The zero timeout keeps this from blocking: it reads what is ready, and a read of 0 at
        // the end of the output leaves the loop.
        while (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) {
          const ssize_t n = read(p.output_fd(), buf, sizeof buf);
          if (n <= 0) {
            break;
          }
          err.append(buf, static_cast<std::size_t>(n));
        }
        // The search covers all text gathered so far, so a word split across two reads, "loa" and
        // "ded", is still found.
        if (sample.loaded < 0 && err.find("loaded") != std::string::npos) {
          sample.loaded = Ms(Clock::now() - start).count();
        }
        return sample.shown >= 0 && sample.loaded >= 0;
      },
      p.output_fd());
  p.terminate();
  p.wait(std::chrono::seconds(10));
  return sample;
}

double median(std::vector<double> v) {
  if (v.empty()) {
    return -1;
  }
  std::sort(v.begin(), v.end());
  // Ten runs average the sorted values at 4 and 5; nine, after one was missed, take the value at
  // 4.
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: startup_bench <program> <floor>\n");
    return 0;
  }
  lumaso::x11::XServer server;
  if (server.name().empty()) {
    std::printf("startup: Xvfb did not start; no figures\n");
    return 0;
  }
  const fs::path dir =
      fs::temp_directory_path() / ("lumaso-startup-bench-" + std::to_string(getpid()));
  constexpr int kRuns = 10;
  std::vector<double> shown[2], loaded[2];
  const std::string programs[2] = {argv[1], argv[2]};
  for (int i = -1; i < kRuns; ++i) {  // run -1 warms the caches and the profile
    for (int k = 0; k < 2; ++k) {
      // Each program has its own directory, kept between runs, so what run -1 writes there is
      // present for the measured ones.
      const Sample s = measure(server, programs[k], dir / std::to_string(k));
      if (i < 0) {
        continue;
      }
      // A missed milestone drops out of its own list only, so the lists can differ in length.
      if (s.shown >= 0) {
        shown[k].push_back(s.shown);
      }
      if (s.loaded >= 0) {
        loaded[k].push_back(s.loaded);
      }
    }
  }
  fs::remove_all(dir);
  auto line = [](const char* what, const std::vector<double>* v) {
    // With no samples for the floor its median is -1, and the ratio is printed as 0 instead of
    // being divided.
    const double a = median(v[0]), b = median(v[1]);
    std::printf(
        "startup %-12s lumaso %7.1f ms  floor %7.1f ms  ratio %.3f (target <= 1.15)  "
        "[%zu/%zu runs]\n",
        what, a, b, b > 0 ? a / b : 0.0, v[0].size(), v[1].size());
  };
  std::printf("startup: median of %d runs, exec to ...\n", kRuns);
  line("window shown", shown);
  line("page loaded", loaded);
  return 0;
}
