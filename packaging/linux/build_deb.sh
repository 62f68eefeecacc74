#!/usr/bin/env bash
# Builds the Debian package from a Release build and checks the programs'
# hardening and what the package holds: the installed files (the systemd units
# among them, enabled by none), nothing below /usr/local, the post-install
# script, and dependencies on the libraries that the programs link. Prints the
# package's path.
# Usage: packaging/linux/build_deb.sh [BUILD_FOLDER]   (default build/deb)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/deb}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Only what the package holds is built; cpack must not build the tests as well.
# Warnings are not errors here, as in ./run: GCC 12 warns falsely at -O3.
[ -f "$build/build.ninja" ] ||
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --target lumora lumoractl lumora-sim lumora_icons lumora_manual_pages \
    lumora_changelog
tests/install/hardening_test.sh "$build"/src/app/lumora "$build"/src/cli/lumoractl \
    "$build"/src/sim/lumora-sim
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
deb=$(ls "$build"/package/lumora_*.deb)

contents=$(dpkg-deb -c "$deb")
app=org.lumora.Configurator
for file in usr/bin/lumora usr/bin/lumoractl usr/bin/lumora-sim \
    usr/lib/udev/rules.d/70-lumora-keyboard.rules usr/share/applications/$app.desktop \
    usr/lib/systemd/system/lumora-metrics.service usr/lib/systemd/system/lumora-metrics.timer \
    usr/lib/systemd/system/lumora-station.service \
    usr/share/metainfo/$app.metainfo.xml usr/share/icons/hicolor/scalable/apps/$app.svg \
    usr/share/icons/hicolor/48x48/apps/$app.png usr/share/man/man1/lumoractl.1.gz \
    usr/share/doc/lumora/copyright usr/share/doc/lumora/changelog.gz; do
    grep -q " \./$file\$" <<<"$contents" || fail "$deb lacks /$file"
done
if grep -q " \./usr/local" <<<"$contents"; then
    fail "$deb installs into /usr/local"
fi

# The changelog's newest entry is the package's version.
changelog_version=$(dpkg-parsechangelog -l packaging/linux/changelog -S Version)
package_version=$(dpkg-deb -f "$deb" Version)
[ "$changelog_version" = "$package_version" ] ||
    fail "the changelog's newest entry is $changelog_version, the package $package_version"

info=$(dpkg-deb -I "$deb")
grep -q " postinst" <<<"$info" || fail "$deb has no post-install script"
depends=$(dpkg-deb -f "$deb" Depends)
packages=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
# Debian 13 and Ubuntu 24.04 name some of these libraries with a suffix t64.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libhidapi-hidraw0; do
    grep -qxE "${package//+/\\+}(t64)?" <<<"$packages" || fail "$deb does not depend on $package: $depends"
done
grep -qxF fonts-noto-cjk <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "$deb does not recommend fonts-noto-cjk"
echo "$deb"
