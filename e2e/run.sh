#!/usr/bin/env bash
# Runs the end-to-end suites: the web build in Chromium, then the desktop
# program through WebKitWebDriver. Arguments choose suites (chromium, desktop).
# Failure screenshots and logs go to e2e/artifacts/ (their paths are printed).
set -uo pipefail
cd "$(dirname "$0")"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund
rm -rf artifacts

suites=("$@")
((${#suites[@]})) || suites=(chromium desktop)
failed=()
for suite in "${suites[@]}"; do
  echo "=== e2e: $suite"
  start=$SECONDS
  if ! node --test --test-concurrency=1 --test-reporter=spec "$suite/"; then failed+=("$suite"); fi
  echo "=== e2e: $suite took $((SECONDS - start)) s"
done
if ((${#failed[@]})); then
  echo "e2e failed: ${failed[*]}"
  [ -d artifacts ] && echo "artifacts: e2e/artifacts/" && ls artifacts
  exit 1
fi
