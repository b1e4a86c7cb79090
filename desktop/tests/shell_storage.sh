#!/usr/bin/env bash
# The page's local storage survives a restart of the program (the same data
# folder), and a different data folder starts empty. Drives the real program
# through WebKitWebDriver on its own X server.
#   shell_storage.sh <program>
set -euo pipefail
program=$1
if [[ -z ${SHELL_STORAGE_INNER:-} ]]; then
  SHELL_STORAGE_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
driver_pid=
cleanup() {
  [[ -n $driver_pid ]] && kill "$driver_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export LUMASO_AUTOMATION=1 WEBKIT_DISABLE_COMPOSITING_MODE=1

# start_driver <data home>: a driver whose programs keep their data there.
start_driver() {
  for _ in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 20000))
    XDG_DATA_HOME=$1 XDG_CACHE_HOME=$1/cache \
      WebKitWebDriver --port="$port" >>"$work/driver.log" 2>&1 &
    driver_pid=$!
    for _ in $(seq 50); do
      curl -s -m 1 "http://127.0.0.1:$port/status" >/dev/null 2>&1 && return 0
      kill -0 "$driver_pid" 2>/dev/null || break
      sleep 0.1
    done
    stop_driver
  done
  echo "WebKitWebDriver did not start" >&2
  return 1
}
stop_driver() {
  kill "$driver_pid" 2>/dev/null || true
  wait "$driver_pid" 2>/dev/null || true
  driver_pid=
}

# run_script <data home> <script>: one session of a fresh program; prints the answer.
run_script() {
  local caps session value base
  start_driver "$1"
  base="http://127.0.0.1:$port"
  caps="{\"capabilities\":{\"alwaysMatch\":{\"webkitgtk:browserOptions\":{\"binary\":\"$program\",\"args\":[]}}}}"
  session=$(curl -s -m 60 -X POST -H 'Content-Type: application/json' -d "$caps" "$base/session" |
    sed -n 's/.*"sessionId":"\([^"]*\)".*/\1/p')
  [[ -n $session ]] || { echo "no session" >&2; cat "$work/driver.log" >&2; return 1; }
  value=$(curl -s -m 60 -X POST -H 'Content-Type: application/json' \
    -d "{\"script\":\"$2\",\"args\":[]}" "$base/session/$session/execute/sync")
  curl -s -m 60 -X DELETE "$base/session/$session" >/dev/null
  stop_driver
  echo "$value"
}

token="t$RANDOM$RANDOM"
origin=$(run_script "$work/a" "localStorage.setItem('accessToken', '$token'); return location.origin + location.pathname")
[[ $origin == '{"value":"lumaso://localhost/index.html"}' ]] || { echo "first page: $origin" >&2; exit 1; }

again=$(run_script "$work/a" "return localStorage.getItem('accessToken')")
[[ $again == "{\"value\":\"$token\"}" ]] || { echo "after restart: $again" >&2; exit 1; }

compgen -G "$work/a/*.lumaso/localstorage" >/dev/null ||
  { echo "no profile under the identifier's data folder" >&2; ls -R "$work/a" >&2; exit 1; }

fresh=$(run_script "$work/b" "return localStorage.getItem('accessToken')")
[[ $fresh == '{"value":null}' ]] || { echo "fresh data folder: $fresh" >&2; exit 1; }
echo "local storage survives a restart; a fresh data folder starts empty"
