#!/usr/bin/env bash
# Guardrails beside the tests: every C++ file is as clang-format leaves it, and clang-tidy's
# bugprone and performance checks (.clang-tidy) find nothing in src/. Uses the dev build's
# compile_commands.json, configuring the dev preset when it is missing.
source "$(dirname "$0")/common.sh"
ensure_packages clang-format clang-tidy
cd "$ROOT"

format() {
  git ls-files '*.cpp' '*.h' | xargs -P "$(nproc)" -n 20 clang-format --dry-run --Werror
}

tidy() {
  [ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
  # The generated headers (moc, resources) must exist before the sources are read.
  cmake --build --preset dev -j "$(nproc)" >/dev/null
  # clang reads each file with its own includes: gcc's precompiled headers are no use to it.
  mkdir -p build/tidy
  sed -E 's# -Winvalid-pch##g; s# -include [^ ]*cmake_pch\.hxx##g' build/dev/compile_commands.json \
    >build/tidy/compile_commands.json
  git ls-files 'src/*.cpp' | xargs -P "$(nproc)" -n 4 clang-tidy -p build/tidy --quiet
}

phase format format
phase tidy tidy
echo "format and tidy: clean"
