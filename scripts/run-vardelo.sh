#!/usr/bin/env bash
# Installs what the programs need and builds them (scripts/setup.sh
# --programs: no tests, benchmarks or fuzzers), then starts VARDELO in the
# working folder ./work/, which holds copies of the shipped example data files
# and database files. Files already in ./work/ are kept as they are, so the
# user's own files survive a second run.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

scripts/setup.sh --programs

mkdir -p work
shopt -s nullglob nocaseglob
for f in examples/*.kvi examples/*.dat examples/*.mer; do
  cp -n "$f" work/
done
shopt -u nullglob nocaseglob

cd work
exec "$top/build/vardelo"
