#!/usr/bin/env bash
# Peak resident memory of `sketran --png` on files made for the purpose (in a
# temporary folder, removed afterwards): an ordinary run, a dredged fill file
# of one single 200 MB line, and a surface history of 100,000 lines.
#   bench/measure_memory.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
source=$(pwd)
work=$(mktemp -d /tmp/sketran_memory_XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$source/examples/HELV.FON" .
peak() {  # label, then the sketran arguments
  local label=$1
  shift
  rm -rf frames
  /usr/bin/time -f "%M" -o rss "$build/sketran" --png frames "$@" </dev/null >out || true
  printf '%-34s %6d KB peak resident  (%s)\n' "$label" "$(cat rss)" "$(head -c 70 out | tr '\n' ' ')"
}
for ext in skc skd kvp; do cp "$source/examples/DEMO.$ext" "NORMAL.$ext"; done
peak "shipped example run" NORMAL

# One line of 200 MB: numbers separated by blanks, never a line end.
awk 'BEGIN { line = "3 10 "; for (i = 0; i < 50; i++) line = line "1.25 2.5 3.75 4.5 "; 
  while (n < 200 * 1024 * 1024) { printf "%s", line; n += length(line) } }' > LINE.skd
cp NORMAL.skc LINE.skc
cp NORMAL.kvp LINE.kvp
peak "dredged fill, one 200 MB line" LINE /D
# The same size as one field of digits.
head -c $((200 * 1024 * 1024)) /dev/zero | tr '\0' '7' > FIELD.skd
cp NORMAL.skc FIELD.skc
cp NORMAL.kvp FIELD.kvp
peak "dredged fill, one 200 MB field" FIELD /D

awk 'BEGIN { for (i = 0; i < 100000; i++) printf "%.2f %.4f\n", i * 0.5, 10 + sin(i / 500.0) }' > LONG.kvp
cp NORMAL.skc LONG.skc
cp NORMAL.skd LONG.skd
peak "history of 100,000 lines" LONG /E
