#!/usr/bin/env bash
# The Windows build of everything that needs no Qt, cross-compiled with
# MinGW-w64 and checked under Wine: the test suites, then one lumoractl.exe
# session against the simulated keyboard that must answer and write exactly as
# the Linux lumoractl does.
# Usage: scripts/windows_check.sh   (LUMORA_WINDOWS_BUILD_DIR, default build/windows;
#        LUMORA_BUILD_DIR, default build/test, holds the Linux lumoractl)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh windows

build=${LUMORA_WINDOWS_BUILD_DIR:-build/windows}
linux_build=${LUMORA_BUILD_DIR:-build/test}
[ -f "$build/build.ninja" ] ||
    cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DLUMORA_WERROR=ON >/dev/null
cmake --build "$build"
[ -f "$linux_build/build.ninja" ] ||
    cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMORA_WERROR=ON >/dev/null
cmake --build "$linux_build" --target lumoractl

# A Wine prefix of the build's own, made before the first test so that no
# test's time runs out while Wine sets it up.
export WINEDEBUG=-all
WINEPREFIX=$(realpath -m "$build/wine")
export WINEPREFIX
wineboot --init >/dev/null 2>&1
wineserver -w
trap 'wineserver -k 2>/dev/null || true' EXIT

ctest --test-dir "$build" -j2 --output-on-failure
tests/windows/wine_round.sh "$linux_build/src/cli/lumoractl" "$build/src/cli/lumoractl.exe"
