#!/usr/bin/env bash
# Runs every benchmark program that is built and prints its figures.
# Benchmarks never fail the build: a missing or failing one is reported only.
cd "$(dirname "$0")/.."
dir=${DESKTOP_BUILD:-${BUILD:-build}/desktop}

# One benchmark a line: program path (relative to the build folder) and arguments.
benches=(
  "src/startup_bench $dir/lumaso $dir/src/startup_floor"
  "src/assets/assets_bench"
)

for line in "${benches[@]}"; do
  read -r program args <<<"$line"
  if [[ ! -x $dir/$program ]]; then
    echo "=== $program: not built, skipped"
    continue
  fi
  echo "=== $program"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$dir/$program" $args || echo "=== $program ended with code $?"
done

echo "=== service load"
npm --prefix service run --silent bench || echo "=== service load ended with code $?"

# The screens in Chromium against dist/ (exported for LUMASO_API_URL) and the
# service, on loopback and then behind a proxy that delays every request.
for mode in loopback remote; do
  for screen in category scores; do
    echo "=== screen: $screen ($mode)"
    node "e2e/bench/$screen.js" "$mode" || echo "=== screen: $screen ($mode) ended with code $?"
  done
done
# Through the proxy only: a category opened after leaving a loading overview, and
# the overview when the service stops answering its lookups.
echo "=== screen: moving on (remote)"
node e2e/bench/moving-on.js remote || echo "=== screen: moving on (remote) ended with code $?"
exit 0
