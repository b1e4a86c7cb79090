#!/usr/bin/env bash
# Runs the test suites: native (CTest, under Xvfb), the asset-serving fuzzer,
# web (lint, types, Jest), service, end-to-end (Chromium and the desktop
# program), and the build's own (scripts/tests/). With arguments, only the
# suites named. Ends with one line a suite: its result and its time.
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
suite_build() { node --test --test-concurrency=1 --test-reporter=spec scripts/tests/; }

suites=("$@")
((${#suites[@]})) || suites=(native fuzz web service e2e build)
summary=()
failed=()
for s in "${suites[@]}"; do
  echo "=== suite: $s"
  start=$SECONDS
  if "suite_$s"; then result=passed; else result=failed; failed+=("$s"); fi
  line=$(printf '%-8s %s in %d s' "$s" "$result" $((SECONDS - start)))
  echo "=== suite: $line"
  summary+=("$line")
done
echo "=== summary"
printf '%s\n' "${summary[@]}"
if ((${#failed[@]})); then
  echo "failed suites: ${failed[*]}"
  exit 1
fi
echo "all suites passed: ${suites[*]}"
