#!/usr/bin/env bash
# Installs what is missing, then configures and builds Lumivert in build/.
# Usage: scripts/build.sh [target...]   (default: everything, with the tests
# and benchmarks; scripts/run.sh asks for lumivert_program alone)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build build -j"$(nproc)" "${targets[@]}"
