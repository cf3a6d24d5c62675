#!/usr/bin/env bash
# Installs what is missing, builds a Debug build with AddressSanitizer,
# LeakSanitizer and UBSan, and runs every test. A second run rebuilds only what
# changed. Extra arguments go to ctest (e.g. -L core, -R Json).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/build-common.sh
source "$root/scripts/build-common.sh"
"$root/scripts/install-deps.sh"

build="${BREVINKART_TEST_BUILD_DIR:-$root/build-test}"
jobs="${BREVINKART_JOBS:-$(nproc)}"
# Paths relative to the checkout, so clones and worktrees share ccache hits.
export CCACHE_BASEDIR="$root"
# Debug builds otherwise hash the build folder too, which defeats the sharing.
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/CMakeCache.txt" ]; then
  # Line tables are all the sanitizers' reports need; full debug info would
  # cost a third more compile time and larger objects to link.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DBREVINKART_SANITIZE=ON -DBREVINKART_BENCHMARKS=ON
fi
refresh_automoc "$root" "$build"
cmake --build "$build" --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
export QT_QUICK_BACKEND=software
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 300 "$@"
