#!/usr/bin/env bash
# Guardrails beside the tests: every C++ file is as clang-format leaves it, and clang-tidy's
# bugprone and performance checks (.clang-tidy) find nothing in src/. Uses the dev build's
# compile_commands.json, configuring the dev preset when it is missing.
source "$(dirname "$0")/common.sh"
ensure_packages clang-format clang-tidy
cd "$ROOT"
echo "== format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "== tidy"
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
# The generated headers (moc, resources) must exist before the sources are read.
cmake --build --preset dev -j "$(nproc)" >/dev/null
git ls-files 'src/*.cpp' | xargs -P "$(nproc)" -n 4 clang-tidy -p build/dev --quiet
echo "format and tidy: clean"
