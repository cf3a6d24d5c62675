#!/usr/bin/env bash
# Builds the app (Release), starts the sample web service on a free loopback
# port and runs the app against it. The service stops when the app exits.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${BREVINKART_RUN_BUILD_DIR:-$root/build-release}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVINKART_TESTS=OFF \
    -DBREVINKART_BENCHMARKS=OFF
fi
# Ninja's automoc step does not notice files that a re-glob adds, so a new
# Q_OBJECT class would get no moc output. When the list of sources changes,
# its time stamps are dropped and every target's automoc runs again.
sources_hash="$(cd "$root" && find toolkit core app ios tests sample-service bench -name '*.h' -o -name '*.cpp' | sort | md5sum)"
if [ "$(cat "$build/.sources-hash" 2>/dev/null)" != "$sources_hash" ]; then
  find "$build" -path '*_autogen/timestamp' -delete 2>/dev/null || true
  echo "$sources_hash" >"$build/.sources-hash"
fi
cmake --build "$build" --parallel "$(nproc)" --target brevinkart sample-service

service_out="$(mktemp)"
"$build/sample-service/sample-service" --port 0 >"$service_out" &
service_pid=$!
cleanup() {
  kill "$service_pid" 2>/dev/null || true
  wait "$service_pid" 2>/dev/null || true
  rm -f "$service_out"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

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
  xvfb-run -a -s "-screen 0 1280x1024x24" "${app[@]}"
else
  "${app[@]}"
fi
