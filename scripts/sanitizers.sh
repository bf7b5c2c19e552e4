#!/usr/bin/env bash
# Builds and runs tests under the sanitizers, each kind in its own build folder
# (build-asan, build-tsan), with clang:
#   AddressSanitizer + UndefinedBehaviorSanitizer (with LeakSanitizer): the
#   engine, processor, navigator, preset, audio-thread and scanner-construction
#   tests;
#   ThreadSanitizer: the tests where a message thread and an audio thread meet
#   (blends, state loads, notes, the editor opening and closing).
# With --whole-suite the AddressSanitizer run builds and runs every test instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
whole_suite=false
if [ "${1:-}" = "--whole-suite" ]; then whole_suite=true; fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/sanitizers/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

configure() {
    local folder="$1" kind="$2"
    if [ ! -f "$root/$folder/CMakeCache.txt" ]; then
        CC=clang CXX=clang++ cmake -S "$root" -B "$root/$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DTESSARO_SANITIZE="$kind" -DTESSARO_BUILD_BENCH=OFF
    fi
}

build() {
    local folder="$1"; shift
    cmake --build "$root/$folder" --parallel "$(nproc)" ${1:+--target "$@"}
}

seconds_since() { echo $(( $(date +%s) - $1 )); }

# Runs a test program as two shards side by side, one a core.
run_sharded() {
    GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=0 xvfb-run -a "$@" &
    local first=$!
    GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=1 xvfb-run -a "$@"
    wait "$first"
}

start=$(date +%s)
configure build-asan address
if $whole_suite; then
    build build-asan
    # -noreset: see scripts/test.sh.
    (cd "$root/build-asan" && xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ctest --output-on-failure --parallel "$(nproc)" --timeout 1800)
else
    build build-asan tessaro_engine_tests tessaro_core_tests tessaro_realtime_tests tessaro_headless_tests
    for tests in tessaro_engine_tests tessaro_core_tests tessaro_realtime_tests tessaro_headless_tests; do
        echo "== AddressSanitizer + UndefinedBehaviorSanitizer: $tests"
        run_sharded "$root/build-asan/tests/$tests" --gtest_brief=1
    done
fi
echo "AddressSanitizer run: $(seconds_since "$start") s"

start=$(date +%s)
configure build-tsan thread
# The allocation-watching tests replace operator new, which the static
# ThreadSanitizer runtime defines itself, so they run under AddressSanitizer only.
build build-tsan tessaro_core_tests tessaro_ui_tests
echo "== ThreadSanitizer: concurrency tests"
xvfb-run -a "$root/build-tsan/tests/tessaro_core_tests" --gtest_brief=1 --gtest_filter='*Concurrency*'
xvfb-run -a "$root/build-tsan/tests/tessaro_ui_tests" --gtest_brief=1 --gtest_filter='*WhileAudioRenders*'
echo "ThreadSanitizer run: $(seconds_since "$start") s"
