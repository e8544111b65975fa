#!/usr/bin/env bash
# scripts/clang-tidy-cached never hides a finding: a file with one fails on
# every run, a file found clean is skipped only while neither it nor a header
# it reads has changed, and a header change brings the finding back.
# Usage: clang_tidy_cached_test.sh CLANG_TIDY_CACHED
set -euo pipefail

tidy_cached=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VARNELO_TIDY_CACHE=$work/cache
mkdir -p "$work/tree/src" "$work/tree/build"
cd "$work/tree"
printf 'Checks: "-*,modernize-use-nullptr"\nWarningsAsErrors: "*"\nHeaderFilterRegex: "src/.*"\n' >.clang-tidy
cat >build/compile_commands.json <<JSON
[{"directory": "$work/tree/build",
  "command": "/usr/bin/c++ -I$work/tree/src -std=c++17 -o a.o -c $work/tree/src/a.cpp",
  "file": "$work/tree/src/a.cpp"}]
JSON
printf '#include "value.h"\nint* f() { return g(); }\n' >src/a.cpp

failures=0
# STEP|HEADER|EXPECT: the header's body, and whether the run passes (and
# whether it parsed the file or reused a verdict).
while IFS='|' read -r step header expect; do
  printf '%s\n' "$header" >src/value.h
  if "$tidy_cached" build src/a.cpp >"$work/out" 2>&1; then outcome=clean; else outcome=finding; fi
  if grep -q "1 unchanged since found clean" "$work/out"; then outcome="$outcome reused"; fi
  if [ "$outcome" != "$expect" ]; then
    echo "FAIL: $step: expected '$expect', got '$outcome':" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
a finding|inline int* g() { return 0; }|finding
the same finding again|inline int* g() { return 0; }|finding
mended|inline int* g() { return nullptr; }|clean
unchanged|inline int* g() { return nullptr; }|clean reused
the header broken again|inline int* g() { return 0; }|finding
CASES

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "clang-tidy-cached: findings shown every time, clean verdicts reused"
