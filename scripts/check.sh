#!/usr/bin/env bash
# Guardrails beside the tests: every C++ file is as clang-format leaves it, and clang-tidy's
# bugprone and performance checks (.clang-tidy) find nothing in src/.
source "$(dirname "$0")/common.sh"
ensure_packages clang-format clang-tidy
cd "$ROOT"

format() {
  git ls-files '*.cpp' '*.h' | xargs -P "$(nproc)" -n 20 clang-format --dry-run --Werror
}

# clang-tidy reads each source on its own with its own includes: its compilation database comes from
# a configuration without the precompiled headers and the batched sources, and only the generated
# files the program's sources include (moc) are made there, not the tests'.
tidy() {
  cmake --preset dev -B build/tidy -DKAVRIO_PCH=OFF -DKAVRIO_UNITY=OFF -DKAVRIO_BENCH=OFF >/dev/null
  local generated
  generated=$(ninja -C build/tidy -t targets all | grep -oE '^(kv_[a-z]+|kavrio)_autogen' | sort -u)
  # shellcheck disable=SC2086
  ninja -C build/tidy -j "$(nproc)" $generated >/dev/null
  git ls-files 'src/*.cpp' | xargs -P "$(nproc)" -n 4 clang-tidy -p build/tidy --quiet
}

phase format format
phase tidy tidy
echo "format and tidy: clean"
