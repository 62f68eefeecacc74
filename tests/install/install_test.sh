#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the programs from there:
# the desktop entry and the metainfo pass their validators, the programs tell
# their version, lumoractl works, and an installed program keeps the user's
# files in the per-user folder over the administrator's defaults. A copy of
# lumoractl outside an installation runs portable.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
app=org.lumora.Configurator
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
for file in bin/lumora bin/lumoractl bin/lumora-sim lib/udev/rules.d/70-lumora-keyboard.rules \
    lib/systemd/system/lumora-metrics.timer lib/systemd/system/lumora-station.service \
    share/icons/hicolor/scalable/apps/$app.svg share/icons/hicolor/48x48/apps/$app.png \
    share/icons/hicolor/256x256/apps/$app.png share/man/man1/lumoractl.1.gz \
    share/man/man1/lumora.1.gz share/man/man1/lumora-sim.1.gz \
    share/bash-completion/completions/lumoractl; do
    [ -s "$prefix/$file" ] || fail "$file was not installed"
done
grep -qx "Icon=$app" "$desktop" || fail "the desktop entry names another icon"
# The X11 window class of lumora is its application name.
grep -qx "StartupWMClass=lumora" "$desktop" || fail "the desktop entry names another window class"

# The metainfo's newest release is the programs' version. Printing needs no display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/lumora" --version)
version=${version#lumora }
for program in lumoractl lumora-sim; do
    [ "$("$prefix/bin/$program" --version)" = "$program $version" ] ||
        fail "$program does not print version $version"
done
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo lacks release $version"

# Installed, even where this user (root) may write: the per-user folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_CONFIG_DIRS=$work/xdg
chmod a-w "$prefix/bin"
user=$XDG_CONFIG_HOME/lumora
for where in "$prefix/bin/lumoractl where" \
    "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $prefix/bin/lumora --where"; do
    [ "$($where | sed -n 1p)" = "$user" ] || fail "$where names another folder: $($where)"
done
[ "$(stat -c %a "$user")" = 700 ] || fail "$user is not closed to other users"
[ "$("$prefix/bin/lumoractl" --simulate count)" = "Touch count: 0" ] || fail "count failed"
if "$prefix/bin/lumoractl" image show 2>"$work/err"; then
    fail "image show found a layout file"
fi
grep -qF "$user/layout_config.bin" "$work/err" || fail "image show looked elsewhere: $(cat "$work/err")"

# The administrator's handshake text stands in for the user's missing one:
# the simulated keyboard refuses this one ...
mkdir -p "$XDG_CONFIG_DIRS/lumora"
printf '[device]\nhandshake=NotTheRightOne\n' >"$XDG_CONFIG_DIRS/lumora/app.ini"
if "$prefix/bin/lumoractl" --simulate count 2>"$work/err"; then
    fail "the administrator's handshake text was not read"
fi
grep -q "refused the handshake text" "$work/err" || fail "$(cat "$work/err")"
"$prefix/bin/lumoractl" where | grep -qF "defaults for keys that app.ini lacks: $XDG_CONFIG_DIRS/lumora/app.ini" ||
    fail "where does not name the administrator's defaults"
# ... and the user's own text wins over it.
printf '[device]\nhandshake=LumoraDemo2026\n' >"$user/app.ini"
[ "$("$prefix/bin/lumoractl" --simulate count)" = "Touch count: 0" ] || fail "the user's text did not win"
rm "$user/app.ini"

# Outside an installation, in a folder this user may write: portable.
mkdir "$work/portable"
cp "$prefix/bin/lumoractl" "$work/portable/"
[ "$("$work/portable/lumoractl" where | sed -n 1p)" = "$work/portable" ] || fail "the copy is not portable"

# A read-only program folder: the per-user folder, with the administrator's
# defaults (the refused handshake text) read. Root may write to any folder, so
# as root the copy runs as nobody.
chmod a-w "$work/portable"
run=()
expected=$user
if [ "$(id -u)" -eq 0 ]; then
    chmod go+rx "$work"
    mkdir -m 777 "$work/nobody"
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups env XDG_CONFIG_HOME="$work/nobody")
    expected=$work/nobody/lumora
fi
[ "$("${run[@]}" "$work/portable/lumoractl" where | sed -n 1p)" = "$expected" ] ||
    fail "a read-only copy does not use the per-user folder"
if "${run[@]}" "$work/portable/lumoractl" --simulate count 2>"$work/err"; then
    fail "a read-only copy did not read the administrator's handshake text"
fi
grep -q "refused the handshake text" "$work/err" || fail "$(cat "$work/err")"
