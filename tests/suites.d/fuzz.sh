#!/usr/bin/env bash
# Fuzzes the readers of outside input (the ticker file, the portable INI reader, the messages of
# the browser's debugging pipe with the page session and its frames, read as WebDriver BiDi too,
# the BMP reader with the template search on what it reads, and the round log with its figures,
# the Statistics layout and the writer) with libFuzzer for a few seconds each (a native clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer). Fails on any crash, broken
# invariant or sanitizer report.
#   TAVRO_FUZZ_SECONDS  seconds per target (default 5)
#   TAVRO_FUZZ_BUILD    build folder (default build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${TAVRO_FUZZ_BUILD:-build/fuzz}
seconds=${TAVRO_FUZZ_SECONDS:-5}
targets=(fuzz_ticker_file fuzz_ini_document fuzz_bmp_template fuzz_browser_messages fuzz_round_log)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRO_BENCH=OFF >/dev/null
cmake --build "$build" -j "${TAVRO_JOBS:-2}" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  # A scratch copy of the seed corpus, so the run never writes into the source tree.
  mkdir -p "$work/$target"
  cp tests/fuzz/corpus/"$target"/* "$work/$target/"
  echo "fuzzing $target for $seconds s"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/$target" 2>"$work/$target.log" || {
      tail -n 60 "$work/$target.log"
      exit 1
    }
  grep -E "stat::number_of_executed_units|stat::new_units_added" "$work/$target.log" || true
done
