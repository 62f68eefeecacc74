#!/usr/bin/env bash
# Runs the same lumoractl session against the simulated keyboard with the Linux
# program and with the Windows one under Wine, each from a folder of its own,
# and checks that both say the same, end with the same status and leave the
# same files behind, byte for byte.
# Usage: wine_round.sh LINUX_LUMORACTL WINDOWS_LUMORACTL_EXE
set -euo pipefail

linux_ctl=$1
windows_ctl=$2
wine=${WINE:-wine}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$work/wineprefix}

fail() {
    echo "wine round: $*" >&2
    exit 1
}

# A small firmware image for the Bluetooth module, newer than the simulated
# keyboard's, the same bytes for both runs.
head -c 3000 /dev/zero | tr '\0' '\132' >"$work/segment1_0001020442540107.bin"

commands=(
    "count"
    "reset"
    "sleep set 60000"
    "sleep get"
    "version"
    "layout upload --layout USA --name Ward7 --assign F1=media:Mute"
    "layout upload --dry-run image.bin"
    "flash segment1_0001020442540107.bin"
    "profile export profile.json --sleep 60000"
    "profile apply profile.json"
    "image show layout_config.bin"
)

# Runs the session in folder $1 with the program given after it; each
# command's output and status go to $1.out, with Windows line ends made Unix.
run_session() {
    local folder=$1
    shift
    mkdir -p "$folder"
    cp "$work/segment1_0001020442540107.bin" "$folder/"
    : >"$folder.out"
    local command status
    for command in "${commands[@]}"; do
        status=0
        # The words are the program's own, split on purpose.
        # shellcheck disable=SC2086
        (cd "$folder" && "$@" --simulate $command) >"$folder.stdout" 2>"$folder.stderr" ||
            status=$?
        {
            echo "\$ $command -> $status"
            tr -d '\r' <"$folder.stdout"
            tr -d '\r' <"$folder.stderr"
        } >>"$folder.out"
    done
}

# Each program keeps its files in the folder it runs from.
mkdir -p "$work/linux" "$work/windows"
cp "$linux_ctl" "$work/linux/lumoractl"
cp "$windows_ctl" "$work/windows/lumoractl.exe"

run_session "$work/linux" "$work/linux/lumoractl"
run_session "$work/windows" "$wine" "$work/windows/lumoractl.exe"

diff -u "$work/linux.out" "$work/windows.out" || fail "the two programs said different things"
for file in app.ini bt_info.bin layout_config.bin image.bin profile.json; do
    [ -f "$work/linux/$file" ] || fail "the Linux run left no $file"
    cmp "$work/linux/$file" "$work/windows/$file" || fail "$file differs"
done
grep -q -- '-> [^0]' "$work/linux.out" && fail "a command failed: $(grep -- '-> [^0]' "$work/linux.out")"
echo "wine round: ${#commands[@]} commands, the same answers and files on both systems"
