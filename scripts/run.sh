#!/usr/bin/env bash
# Builds the app (Release), starts the sample web service on a free loopback
# port and runs the app against it. The service stops when the app exits; on
# TERM, INT or HUP both stop at once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/build-common.sh
source "$root/scripts/build-common.sh"
"$root/scripts/install-deps.sh"

build="${BREVINKART_RUN_BUILD_DIR:-$root/build-release}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVINKART_TESTS=OFF \
    -DBREVINKART_BENCHMARKS=OFF
fi
refresh_automoc "$root" "$build"
cmake --build "$build" --parallel "$(nproc)" --target brevinkart sample-service

service_out="$(mktemp)"
service_pid=""
app_pid=""
stop_app() {
  # Under xvfb-run the app and the X server are its children: stopping those
  # lets xvfb-run tidy up after itself. Whatever is left of the app's process
  # group after a few seconds is killed.
  local children
  children="$(pgrep -P "$app_pid" || true)"
  # shellcheck disable=SC2086
  kill -TERM ${children:-$app_pid} 2>/dev/null || true
  local state
  for _ in $(seq 50); do
    state="$(ps -o stat= -p "$app_pid" 2>/dev/null || true)"
    [ -n "$state" ] && [ "${state:0:1}" != Z ] || break
    sleep 0.1
  done
  kill -KILL -- "-$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
}
cleanup() {
  if [ -n "$app_pid" ]; then stop_app; fi
  if [ -n "$service_pid" ]; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
  rm -f "$service_out"
}
trap cleanup EXIT
# A trap runs only once the foreground command has ended, so the app is never
# in the foreground: `wait` gives way to a signal at once.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
"$build/sample-service/sample-service" --port 0 >"$service_out" &
service_pid=$!

port=""
for _ in $(seq 100); do
  port="$(head -n 1 "$service_out" 2>/dev/null || true)"
  [ -n "$port" ] && break
  kill -0 "$service_pid" 2>/dev/null || { echo "run: the sample service did not start" >&2; exit 1; }
  sleep 0.05
done
[ -n "$port" ] || { echo "run: the sample service did not report its port" >&2; exit 1; }
echo "run: sample web service on http://127.0.0.1:$port/"

app=("$build/ios/brevinkart" --api-base "http://127.0.0.1:$port/" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display here, so the app runs under Xvfb (a virtual screen)"
  app=(xvfb-run -a -s "-screen 0 1280x1024x24" "${app[@]}")
fi
# In a process group of its own, so nothing of it outlives this script.
setsid "${app[@]}" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=""
exit "$status"
