#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehavior-
# Sanitizer in the AddressSanitizer build folder (build-asan/, the one
# scripts/sanitizers.sh uses; the fuzzers' coverage only changes how the
# project's own code is compiled, so JUCE is built once for both), then runs
# each for a fixed time (default 60 s, or the first argument; further arguments
# name the targets to run, all by default), starting from the
# committed seeds in tests/fuzz/corpus/ and keeping what it grows in
# build-asan/fuzz/corpus/. Findings are written to build-asan/fuzz/findings/<target>/;
# the script fails if any target found one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
folder="$root/build-asan"
targets=(state_blob preset_file asset_archive midi_file settings_file)
if [ "$#" -gt 1 ]; then targets=("${@:2}"); fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/sanitizers/ubsan.supp"

if [ ! -f "$folder/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTESSARO_SANITIZE=address -DTESSARO_BUILD_BENCH=OFF
fi
cmake "$folder" -DTESSARO_FUZZ=ON > /dev/null
cmake --build "$folder" --parallel "$(nproc)" --target "${targets[@]/#/tessaro_fuzz_}"

# libFuzzer's own C++ runtime comes before the sanitizer's in the programs'
# library list, so the sanitizer's is loaded first by hand.
asan_runtime="$(clang -print-file-name=libclang_rt.asan-x86_64.so)"

# The processor scans the preset folders of HOME: a temporary one, never the user's.
# The targets need no display, as a plug-in scanner has none.
scratch_home="$(mktemp -d)"
trap 'rm -rf "$scratch_home"' EXIT

failed=()
for target in "${targets[@]}"; do
    corpus="$folder/fuzz/corpus/$target"
    findings="$folder/fuzz/findings/$target"
    mkdir -p "$corpus" "$findings"
    log="$folder/fuzz/$target.log"
    echo "== $target: $seconds s"
    if env -u DISPLAY HOME="$scratch_home" LD_PRELOAD="$asan_runtime" \
        "$folder/tests/fuzz/tessaro_fuzz_$target" -max_total_time="$seconds" \
        -print_final_stats=1 -timeout=20 -rss_limit_mb=4096 -artifact_prefix="$findings/" \
        "$corpus" "$root/tests/fuzz/corpus/$target" > "$log" 2>&1; then
        result="no finding"
    else
        result="FINDING (see $log and $findings/)"
        failed+=("$target")
    fi
    executions="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")"
    echo "$target: $executions executions, $result"
done

if [ "${#failed[@]}" -gt 0 ]; then
    echo "Findings in: ${failed[*]}"
    exit 1
fi
