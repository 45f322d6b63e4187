#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds as a smoke test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-5}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipping the fuzz smoke run" >&2
  exit 0
fi
shopt -s nullglob
targets=(fuzz/fuzz_*.cpp)
[ ${#targets[@]} -eq 0 ] && exit 0
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=fuzz/seeds/$name
  echo "fuzz: $name for ${seconds}s"
  if [ -d "$seeds" ]; then
    ASAN_OPTIONS=detect_leaks=1 build/fuzz/fuzz/$name -max_total_time="$seconds" -rss_limit_mb=2048 "$corpus" "$seeds" >build/fuzz/$name.log 2>&1 \
      || { tail -n 40 build/fuzz/$name.log; echo "fuzz: $name failed" >&2; exit 1; }
  else
    ASAN_OPTIONS=detect_leaks=1 build/fuzz/fuzz/$name -max_total_time="$seconds" -rss_limit_mb=2048 "$corpus" >build/fuzz/$name.log 2>&1 \
      || { tail -n 40 build/fuzz/$name.log; echo "fuzz: $name failed" >&2; exit 1; }
  fi
done
