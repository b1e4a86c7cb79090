#!/usr/bin/env bash
# Runs the test suites: native (CTest, under Xvfb), the asset-serving fuzzer,
# web (lint, types, Jest), service, and end-to-end (Chromium and the desktop
# program). With arguments, only the suites named.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
JOBS=${JOBS:-$(nproc)}

suite_native() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$BUILD/desktop" --output-on-failure -j "$JOBS" --timeout 300
}
suite_fuzz() { desktop/tests/fuzz/run.sh; }
suite_web() { npm test; }
suite_service() { npm --prefix service test; }
suite_e2e() { e2e/run.sh; }

suites=("$@")
((${#suites[@]})) || suites=(native fuzz web service e2e)
failed=()
for s in "${suites[@]}"; do
  echo "=== suite: $s"
  if ! "suite_$s"; then failed+=("$s"); fi
done
if ((${#failed[@]})); then
  echo "failed suites: ${failed[*]}"
  exit 1
fi
echo "all suites passed: ${suites[*]}"
