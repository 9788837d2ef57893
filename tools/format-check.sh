#!/usr/bin/env bash
# Checks that C++ sources keep to .clang-format. On a branch: the files changed since it left
# main (committed or not). On main itself, or without a main branch: every tracked source.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format-check: clang-format is missing" >&2; exit 1; }

files=()
base=$(git merge-base HEAD main 2>/dev/null || true)
if [[ -n "$base" && "$base" != "$(git rev-parse HEAD)" ]]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
[[ ${#files[@]} -eq 0 ]] && { echo "format-check: no C++ sources to check"; exit 0; }

if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "format-check: run 'clang-format -i' on the files above" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files follow .clang-format"
