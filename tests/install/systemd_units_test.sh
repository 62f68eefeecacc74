#!/usr/bin/env bash
# systemd-analyze verify accepts the package's unit files without a word, with
# the built lumoractl standing in for /usr/bin/lumoractl. Skipped (77) when the
# build found no systemd-analyze.
# Usage: systemd_units_test.sh SYSTEMD_ANALYZE UNIT_FOLDER LUMORACTL
set -euo pipefail
analyze=$1 units=$2 lumoractl=$3
if [ ! -x "$analyze" ]; then
    echo "systemd-analyze was not found when the build was configured; skipped."
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for unit in lumora-metrics.service lumora-metrics.timer lumora-station.service; do
    sed "s#/usr/bin/lumoractl#$lumoractl#" "$units/$unit" >"$work/$unit"
done
said=$("$analyze" verify --man=no "$work"/lumora-* 2>&1) || {
    echo "FAIL: systemd-analyze verify: $said" >&2
    exit 1
}
if [ -n "$said" ]; then
    echo "FAIL: systemd-analyze verify warns: $said" >&2
    exit 1
fi
