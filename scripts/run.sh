#!/usr/bin/env bash
# Builds the game and runs it headless on its embedded default content.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target balltower
exec build/app/balltower "$@"
