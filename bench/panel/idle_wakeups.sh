#!/bin/sh
# idle_wakeups.sh [LUMORA] [SECONDS]
#
# Wake-ups of the idle program on the simulated keyboard: starts it on the
# offscreen platform, lets it settle for 3 s, then counts every thread's
# context switches (voluntary and not) over SECONDS (60) and prints them per
# second. With gdb at hand, each thread is named by the outermost function of
# the program's own on its stack (its entry).
set -eu
program=${1:-build/h-rel/src/app/lumora}
seconds=${2:-60}
work=$(mktemp -d)
QT_QPA_PLATFORM=offscreen "$program" --simulate >"$work/output" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# One line per thread: id, name, context switches so far.
switches() {
    for task in /proc/"$pid"/task/*; do
        awk -v tid="${task##*/}" -v name="$(cat "$task/comm")" \
            '/ctxt_switches/ { n += $2 } END { print tid, name, n }' "$task/status"
    done
}

sleep 3
switches >"$work/before"
sleep "$seconds"
if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended early:" >&2
    cat "$work/output" >&2
    exit 1
fi
switches >"$work/after"
if command -v gdb >/dev/null; then
    gdb -p "$pid" -batch -ex "thread apply all bt" 2>/dev/null |
        awk '/^Thread .* \(LWP / { match($0, /LWP [0-9]+/); tid = substr($0, RSTART + 4, RLENGTH - 4) }
             /^#/ && tid != "" && /(lumora::|CLumora|CFirmware| main )/ {
                 sub(/^#[0-9]+ +(0x[0-9a-f]+ in )?/, ""); sub(/ \(.*/, ""); where[tid] = $0 }
             END { for (t in where) print t, where[t] }' >"$work/where"
else
    : >"$work/where"
fi
awk -v seconds="$seconds" '
    FILENAME ~ /where$/ { tid = $1; $1 = ""; where[tid] = substr($0, 2); next }
    FILENAME ~ /before$/ { before[$1] = $3; next }
    { rate = ($3 - before[$1]) / seconds; total += rate
      printf "%-8s %-16s %8.2f/s  %s\n", $1, $2, rate, where[$1] }
    END { printf "%-25s %8.2f/s over %d s\n", "all threads", total, seconds }
' "$work/where" "$work/before" "$work/after"
