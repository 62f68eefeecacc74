#!/usr/bin/env bash
# Each built manual page renders at 80 columns without a warning from man,
# with no line wider than 80 columns and with every section a page of this
# project has. Skipped (77) without man.
# Usage: manual_pages_test.sh PAGE.1.gz...
set -euo pipefail
if ! command -v man >/dev/null; then
    echo "man is not installed; skipped."
    exit 77
fi
sections=(NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES
          "SEE ALSO")
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
for page in "$@"; do
    name=$(basename "$page")
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "$name: man failed"
    [ -z "$warnings" ] || fail "$name: man warns: $warnings"
    text=$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
    wide=$(awk 'length > 80 { print FNR ": " $0 }' <<<"$text")
    [ -z "$wide" ] || fail "$name: lines over 80 columns:"$'\n'"$wide"
    for section in "${sections[@]}"; do
        grep -qx "$section" <<<"$text" || fail "$name: no section $section"
    done
done
exit "$failed"
