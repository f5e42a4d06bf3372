#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz, clang) and runs each for a bounded time on its seeds.
#   scripts/fuzz.sh [seconds per target] [target ...]     default: 20 s, every target
# What a run adds to the corpus stays in build/fuzz/corpus/<target>; an input that crashes a target
# or breaks one of its properties is saved in build/fuzz/crashes/<target>/ and fails the script.
source "$(dirname "$0")/common.sh"
ensure_packages clang libclang-rt-14-dev
build_preset fuzz

SECONDS_EACH="${1:-20}"
shift || true
FUZZ="$ROOT/tests/fuzz"
BIN="$ROOT/build/fuzz/tests/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$FUZZ"/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

failed=()
for target in "${targets[@]}"; do
  corpus="$ROOT/build/fuzz/corpus/$target"
  crashes="$ROOT/build/fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  options=(-max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$crashes/")
  [ -f "$FUZZ/dict/$target.dict" ] && options+=(-dict="$FUZZ/dict/$target.dict")
  echo "== $target, $SECONDS_EACH s"
  # New inputs go to the first folder only, so the seeds in the repository stay as they are.
  if "$BIN/$target" "${options[@]}" "$corpus" "$FUZZ/corpus/$target" 2>"$ROOT/build/fuzz/$target.log"; then
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$ROOT/build/fuzz/$target.log" || true
  else
    tail -n 40 "$ROOT/build/fuzz/$target.log"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in build/fuzz/crashes/)" >&2
  exit 1
fi
