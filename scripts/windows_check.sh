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

# One Wine server for every run: each program then starts in well under a
# second instead of several.
export WINEDEBUG=-all
WINEPREFIX=$(realpath -m "$build/wine")
export WINEPREFIX
wineserver -p
trap 'wineserver -k || true' EXIT

ctest --test-dir "$build" -j2 --output-on-failure
tests/windows/wine_round.sh "$linux_build/src/cli/lumoractl" "$build/src/cli/lumoractl.exe"
