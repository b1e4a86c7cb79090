#!/usr/bin/env bash
# `make run`: opens build/desktop/lumaso against the stand-in service. Starts
# the service when nothing answers on its address yet, and stops the one it
# started when the program exits.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
program="$BUILD/desktop/lumaso"
api_url=${LUMASO_API_URL:-http://127.0.0.1:8787}
port=${api_url##*:}
port=${port%%/*}

[ -x "$program" ] || { echo "$program is missing: run make desktop first" >&2; exit 1; }

answers() { curl -s -o /dev/null --max-time 2 "$api_url/api/auth/me"; }

service_pid=
stop_service() {
  if [ -n "$service_pid" ] && kill -0 "$service_pid" 2>/dev/null; then
    kill -- "-$service_pid" 2>/dev/null || kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
}
trap stop_service EXIT
trap 'exit 130' INT TERM

if answers; then
  echo "Using the service already answering on $api_url"
else
  echo "Starting the stand-in service on $api_url (log: $BUILD/service.log)"
  mkdir -p "$BUILD"
  LUMASO_SERVICE_PORT=$port setsid npm --prefix service run --silent start >"$BUILD/service.log" 2>&1 &
  service_pid=$!
  for _ in $(seq 1 150); do
    answers && break
    kill -0 "$service_pid" 2>/dev/null || { cat "$BUILD/service.log" >&2; echo "the service did not start" >&2; exit 1; }
    sleep 0.2
  done
  answers || { echo "the service did not answer on $api_url" >&2; exit 1; }
fi

status=0
"$program" "$@" || status=$?
exit "$status"
