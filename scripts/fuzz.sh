#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz, clang) and runs each for a bounded time on its seeds, as many
# at once as the machine has cores (each target is one process on one core).
#   scripts/fuzz.sh [seconds per target] [target ...]     default: 20 s, every target
# What a run adds to the corpus stays in build/fuzz/corpus/<target>; an input that crashes a target
# or breaks one of its properties is saved in build/fuzz/crashes/<target>/ and fails the script.
source "$(dirname "$0")/common.sh"
ensure_packages clang libclang-rt-14-dev
phase "fuzz build" build_preset fuzz

SECONDS_EACH="${1:-20}"
shift || true
FUZZ="$ROOT/tests/fuzz"
BIN="$ROOT/build/fuzz/tests/fuzz"
OUT="$ROOT/build/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$FUZZ"/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

# One target: its log in build/fuzz/<target>.log, and a file <target>.failed when it found a fault.
run_target() {
  local target="$1"
  local corpus="$OUT/corpus/$target" crashes="$OUT/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  rm -f "$OUT/$target.failed"
  local options=(-max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$crashes/")
  [ -f "$FUZZ/dict/$target.dict" ] && options+=(-dict="$FUZZ/dict/$target.dict")
  # New inputs go to the first folder only, so the seeds in the repository stay as they are.
  "$BIN/$target" "${options[@]}" "$corpus" "$FUZZ/corpus/$target" 2>"$OUT/$target.log" ||
    touch "$OUT/$target.failed"
}

fuzz_all() {
  for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
    run_target "$target" &
  done
  wait
}
phase "fuzz runs, $SECONDS_EACH s a target" fuzz_all

failed=()
for target in "${targets[@]}"; do
  echo "== $target"
  if [ -f "$OUT/$target.failed" ]; then
    tail -n 40 "$OUT/$target.log"
    failed+=("$target")
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$OUT/$target.log" || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in build/fuzz/crashes/)" >&2
  exit 1
fi
