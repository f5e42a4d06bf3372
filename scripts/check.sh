#!/usr/bin/env bash
# Guardrails beside the tests: every C++ file is as clang-format leaves it, and clang-tidy's
# bugprone and performance checks (.clang-tidy) find nothing in src/.
source "$(dirname "$0")/common.sh"
ensure_packages clang-format clang-tidy
cd "$ROOT"

format() {
  git ls-files '*.cpp' '*.h' | xargs -P "$(nproc)" -n 20 clang-format --dry-run --Werror
}

# clang-tidy reads the sources as the build compiles them, each with its own library's flags: a
# library's sources a few to a file, so the headers every source includes (Qt's above all, which
# most of the checking time is spent walking) are read and walked once per batch rather than once
# per source. No generated file is needed: no source includes one. Its compilation database comes
# from a configuration without the precompiled headers, which clang-tidy cannot read.
tidy() {
  cmake --preset dev -B build/tidy -DKAVRIO_PCH=OFF -DKAVRIO_BENCH=OFF >/dev/null
  local units
  units=$(python3 - "$ROOT" build/tidy/compile_commands.json <<'PY'
import json, sys
root, database = sys.argv[1], sys.argv[2]
for entry in json.load(open(database)):
    name = entry["file"]
    if "/Unity/" in name or (name.startswith(root + "/src/") and "_autogen/" not in name):
        print(name)
PY
  )
  # A batch includes its sources, which the include check would take for a fault.
  echo "$units" | grep '/Unity/' | xargs -P "$(nproc)" -n 1 clang-tidy -p build/tidy --quiet \
    --checks=-bugprone-suspicious-include
  echo "$units" | grep -v '/Unity/' | xargs -P "$(nproc)" -n 2 clang-tidy -p build/tidy --quiet
}

phase format format
phase tidy tidy
echo "format and tidy: clean"
