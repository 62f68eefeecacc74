#!/usr/bin/env bash
# Installs what the build needs, when any of it is missing: with apt on Debian
# and Ubuntu, with dnf on Fedora, each by the system's own package names. On any
# other system it lists what to install and fails.
# Usage: scripts/deps.sh [windows] [extra-package ...]   (extra packages by the system's names)
# "windows" adds what the Windows cross build and its test run under Wine need
# (Debian's names).
set -euo pipefail

windows=()
if [ "${1:-}" = windows ]; then
    shift
    windows=(g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev googletest wine wine64)
fi

if command -v apt-get >/dev/null && command -v dpkg-query >/dev/null; then
    # known PACKAGE: apt has the package (a real one, not only a name others provide).
    known() { apt-cache show "$1" 2>/dev/null | grep -q '^Package:'; }
    # Qt's SVG icon engine, which draws the icons at run time, moved from
    # libqt6svg6 to qt6-svg-plugins in Debian 13.
    svg_plugin=libqt6svg6
    if known qt6-svg-plugins; then
        svg_plugin=qt6-svg-plugins
    fi
    packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev "$svg_plugin" libgl-dev
              libhidapi-dev libudev-dev zlib1g-dev nlohmann-json3-dev libcli11-dev libgtest-dev
              fonts-liberation fonts-noto-cjk fonts-dejavu-core bash-completion
              "${windows[@]}" "$@")
    installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
    install() {
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q
        apt-get install -y -q --no-install-recommends "$@"
    }
    install_command="sudo apt-get update && sudo apt-get install -y"
elif command -v dnf >/dev/null && command -v rpm >/dev/null; then
    # Fedora: zlib-devel is provided by zlib-ng-compat-devel, libudev's files
    # come with systemd-devel, nlohmann-json with json-devel.
    packages=(cmake ninja-build gcc-c++ pkgconf-pkg-config qt6-qtbase-devel qt6-qtsvg-devel
              libglvnd-devel hidapi-devel systemd-devel zlib-devel json-devel cli11-devel gtest-devel
              liberation-sans-fonts google-noto-sans-cjk-fonts dejavu-sans-fonts bash-completion "$@")
    # A package counts by its name or by a name it provides.
    installed() { rpm -q --whatprovides "$1" >/dev/null 2>&1; }
    install() { dnf install -y "$@"; }
    install_command="sudo dnf install -y"
else
    cat >&2 <<'TEXT'
This system has neither apt nor dnf. Install, with its own package manager:
  a C++20 compiler (GCC 12 or newer, or Clang 14 or newer), CMake 3.25 or newer,
  Ninja, pkg-config, Qt 6 (Widgets and Svg, with the SVG icon engine plugin),
  OpenGL headers, GoogleTest, hidapi (hidraw), libudev, nlohmann-json, CLI11,
  zlib, and the fonts Liberation Sans, DejaVu Sans and Noto Sans CJK.
Then configure with cmake directly (see the README).
TEXT
    exit 1
fi

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with: $install_command ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
install "${missing[@]}"
