#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize, builds in build-asan with
# AddressSanitizer and UndefinedBehaviorSanitizer instead; with --tsan, in build-tsan with
# ThreadSanitizer, running only the tests that use threads (their names hold "Thread").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    build=build-asan
    flags=(-DCMAKE_BUILD_TYPE=Debug -DTOWER_SANITIZE=ON -DTOWER_BUILD_BENCH=OFF)
elif [ "${1:-}" = "--tsan" ]; then
    build=build-tsan
    flags=(-DCMAKE_BUILD_TYPE=Debug -DTOWER_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=thread
           -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread)
fi

cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build"
if [ "$build" = build-tsan ]; then
    export GTEST_FILTER='*Thread*'
fi
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
