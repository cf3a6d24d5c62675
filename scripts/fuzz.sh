#!/usr/bin/env bash
# Fuzzes one target with libFuzzer for a while (clang, with the sanitizers).
#   scripts/fuzz.sh <target> [seconds] [more libFuzzer options]
# Targets: json_search_result, json_store_list, format, opening_hours.
# New inputs collect in build-fuzz/corpus/<target>; a crashing input is saved
# as build-fuzz/crash-*, which `build-test/tests/fuzz/fuzz_<target> <file>`
# replays in the normal build. Copy a small, telling one into
# tests/fuzz/corpus/<target>/ once the fault is mended.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/build-common.sh
source "$root/scripts/build-common.sh"
"$root/scripts/install-deps.sh"

target="${1:?usage: scripts/fuzz.sh <json_search_result|json_store_list|format|opening_hours> [seconds] [options]}"
seconds="${2:-300}"
shift $(( $# >= 2 ? 2 : 1 ))
[ -d "$root/tests/fuzz/corpus/$target" ] || { echo "fuzz: no target $target" >&2; exit 2; }

build="${BREVINKART_FUZZ_BUILD_DIR:-$root/build-fuzz}"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DBREVINKART_SANITIZE=ON -DBREVINKART_FUZZ=ON -DBREVINKART_BENCHMARKS=OFF
fi
refresh_automoc "$root" "$build"
cmake --build "$build" --parallel "${BREVINKART_JOBS:-$(nproc)}" --target "fuzz_$target"

mkdir -p "$build/corpus/$target"
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TZ=Europe/Stockholm
exec "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" "$@" "$build/corpus/$target" \
  "$root/tests/fuzz/corpus/$target"
