#!/usr/bin/env bash
# Builds the game with its packed content and runs its start-up headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target balltower pack_content
exec build/app/balltower "$@"
