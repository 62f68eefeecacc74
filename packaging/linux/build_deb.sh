#!/usr/bin/env bash
# Builds the Debian packages lumora and lumora-sim from a Release build, one
# from each install component, with the stanzas of packaging/linux/control and
# dependencies from dpkg-shlibdeps, and checks the programs' hardening and what
# each package holds: the installed files (the systemd units among them,
# enabled by none), nothing below /usr/local, the post-install script, and
# dependencies on the packages of the libraries that the programs link and of
# the SVG icon plugin that lumora loads. Prints the packages' paths.
# Usage: packaging/linux/build_deb.sh [BUILD_FOLDER]   (default build/deb)
set -euo pipefail
umask 022
cd "$(dirname "$0")/../.."
source=$PWD/packaging/linux
build=${1:-build/deb}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Without the tests the build holds only the programs and what the packages
# install. Warnings are not errors here, as in ./run: GCC 12 warns falsely at -O3.
[ -f "$build/build.ninja" ] ||
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build"
tests/install/hardening_test.sh "$build"/src/app/lumora "$build"/src/cli/lumoractl \
    "$build"/src/sim/lumora-sim

# The changelog's newest entry is the programs' version.
changelog_version=$(dpkg-parsechangelog -l "$source/changelog" -S Version)
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[ "$changelog_version" = "$project_version" ] ||
    fail "the changelog's newest entry is $changelog_version, the programs' version $project_version"

# dpkg-shlibdeps and dpkg-gencontrol read debian/control and debian/changelog
# below the folder they run in, and expect each package's files in debian/PACKAGE.
work=$(realpath -m "$build/package")
rm -rf "$work"
mkdir -p "$work/debian"
cp "$source/control" "$source/changelog" "$work/debian/"
for package in lumora lumora-sim; do
    root=$work/debian/$package
    DESTDIR=$root cmake --install "$build" --component "$package" --prefix /usr >/dev/null
    mkdir -p "$root/DEBIAN"
    if [ "$package" = lumora ]; then
        install -m 755 "$source/postinst" "$root/DEBIAN/postinst"
    fi
    # lintian's verdicts on what it wrongly takes for faults, each with its reason.
    if [ -f "$source/lintian-overrides/$package" ]; then
        install -D -m 644 "$source/lintian-overrides/$package" "$root/usr/share/lintian/overrides/$package"
    fi
    # Stripped as dh_strip strips: without symbols and without the compiler's
    # .comment and .note sections.
    elves=()
    while IFS= read -r -d '' file; do
        if file -b "$file" | grep -q '^ELF'; then
            strip --remove-section=.comment --remove-section=.note "$file"
            elves+=("$file")
        fi
    done < <(find "$root/usr" -type f -print0)
    (cd "$work" && dpkg-shlibdeps -T"debian/$package.substvars" "${elves[@]/#/-e}" &&
        dpkg-gencontrol -p"$package" -T"debian/$package.substvars" -P"$root")
    (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
    dpkg-deb --root-owner-group --build "$root" "$work" >/dev/null
done
deb=$(ls "$work"/lumora_*.deb)
sim_deb=$(ls "$work"/lumora-sim_*.deb)

# holds DEB FILE...: the package holds each file (paths below /).
holds() {
    local deb=$1 contents file
    shift
    contents=$(dpkg-deb -c "$deb")
    for file; do
        grep -q " \./$file\$" <<<"$contents" || fail "$deb lacks /$file"
    done
    if grep -q " \./usr/local" <<<"$contents"; then
        fail "$deb installs into /usr/local"
    fi
}
app=org.lumora.Configurator
holds "$deb" usr/bin/lumora usr/bin/lumoractl \
    usr/lib/udev/rules.d/70-lumora-keyboard.rules usr/share/applications/$app.desktop \
    usr/lib/systemd/system/lumora-metrics.service usr/lib/systemd/system/lumora-metrics.timer \
    usr/lib/systemd/system/lumora-station.service \
    usr/share/metainfo/$app.metainfo.xml usr/share/icons/hicolor/scalable/apps/$app.svg \
    usr/share/icons/hicolor/48x48/apps/$app.png usr/share/man/man1/lumora.1.gz \
    usr/share/man/man1/lumoractl.1.gz usr/share/bash-completion/completions/lumoractl \
    usr/share/doc/lumora/copyright usr/share/doc/lumora/changelog.gz
holds "$sim_deb" usr/bin/lumora-sim usr/share/man/man1/lumora-sim.1.gz \
    usr/share/doc/lumora-sim/copyright usr/share/doc/lumora-sim/changelog.gz
if dpkg-deb -c "$deb" | grep -q " \./usr/bin/lumora-sim\$"; then
    fail "$deb holds lumora-sim, which has a package of its own"
fi
grep -q " postinst" <<<"$(dpkg-deb -I "$deb")" || fail "$deb has no post-install script"

# depends_on DEB FILE-PATTERN...: the package depends on a package that holds
# each file (alone or as one of alternatives).
depends_on() {
    local deb=$1 depends pattern owners
    shift
    depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//')
    for pattern; do
        owners=$(dpkg-query -S "$pattern" 2>/dev/null | sed 's/[:,].*//' | sort -u)
        [ -n "$owners" ] || fail "no installed package holds $pattern"
        grep -qxFf <(echo "$owners") <<<"$depends" ||
            fail "$deb depends on none of $(echo $owners) for $pattern: $(dpkg-deb -f "$deb" Depends)"
    done
}
# needed ELF...: the file names of the libraries the programs link.
needed() {
    objdump -p "$@" | sed -n 's/^ *NEEDED *//p' | sort -u | sed 's,^,*/,'
}
mapfile -t libraries < <(needed "$build"/src/app/lumora "$build"/src/cli/lumoractl)
# lumora draws its SVG icons with Qt's SVG icon engine, a plugin that Qt loads
# at run time and that no program links.
depends_on "$deb" "${libraries[@]}" '*/qt6/plugins/iconengines/libqsvgicon.so'
mapfile -t libraries < <(needed "$build"/src/sim/lumora-sim)
depends_on "$sim_deb" "${libraries[@]}"
grep -qxF fonts-noto-cjk <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "$deb does not recommend fonts-noto-cjk"
# A distribution takes no package that lintian faults, warnings included.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" "$sim_deb" || fail "lintian faults the packages"
fi
echo "$deb"
echo "$sim_deb"
