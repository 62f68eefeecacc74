#!/usr/bin/env bash
# Checks that each program is hardened as a distribution builds it: its
# relocations read-only (RELRO) and bound at start-up (BIND_NOW), and its stack
# guarded (it calls __stack_chk_fail). Reports every lack before failing.
# Usage: hardening_test.sh PROGRAM...
set -euo pipefail
status=0
lacks() {
    echo "FAIL: $1 $2" >&2
    status=1
}
# Each listing is read whole before grep -q stops early, which would otherwise
# break readelf's pipe and fail the pipeline.
for program in "$@"; do
    dynamic=$(readelf --wide -d "$program")
    segments=$(readelf --wide -l "$program")
    symbols=$(readelf --wide --dyn-syms "$program")
    grep -Eq '\(BIND_NOW\)|\(FLAGS(_1)?\).*\<NOW\>' <<<"$dynamic" ||
        lacks "$program" "binds its symbols lazily (no BIND_NOW)"
    grep -q GNU_RELRO <<<"$segments" ||
        lacks "$program" "has no read-only relocations (no GNU_RELRO)"
    grep -q ' __stack_chk_fail\>' <<<"$symbols" ||
        lacks "$program" "has no stack protector (no __stack_chk_fail)"
done
exit $status
