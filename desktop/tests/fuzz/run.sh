#!/usr/bin/env bash
# Builds the asset-serving fuzzer with clang in build/fuzz and runs it for a
# bounded time (FUZZ_SECONDS, default 60). Fails on a crash, a leak, a
# sanitizer report or an answer outside the two allowed forms.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out="$root/${BUILD:-build}/fuzz"

CC=clang CXX=clang++ cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j "$(nproc)"

mkdir -p "$out/corpus"
"$out/assets_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
  -max_len=8192 -dict="$here/assets.dict" -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus"
