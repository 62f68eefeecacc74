#!/usr/bin/env bash
# lumoractl's bash completion, through its completion function as bash calls
# it: command words, second words, options, layout names from the program and
# file names; and every command word of lumoractl --help is offered. Skipped
# (77) without bash-completion, whose helpers the completion uses.
# Usage: bash_completion_test.sh COMPLETION_FILE LUMORACTL
set -uo pipefail
completion=$1 lumoractl=$2
helpers=/usr/share/bash-completion/bash_completion
if [ ! -r "$helpers" ]; then
    echo "bash-completion is not installed; skipped."
    exit 77
fi
# shellcheck source=/dev/null
source "$helpers"
# shellcheck source=/dev/null
source "$completion"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/segment1_0001020442540107.bin"
failed=0

# Completes the last of the words as bash would, leaving COMPREPLY.
complete_words() {
    COMP_WORDS=("$lumoractl" "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _lumoractl lumoractl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
}

# The words typed (the last one being completed) | what COMPREPLY must hold, in any order.
cases=(
    "sl|sleep"
    "layout |list upload"
    "profile |export show apply"
    "sleep |get set"
    "--json image |show"
    "watch -- sle|sleep"
    "layout upload --layout |Czech Danish France Germany_V1 Germany_V2 Hebrew Iceland Norway Spanish Swedish UK USA"
    "layout upload --la|--layout"
    "list --det|--details"
    "--simulate count --tr|--trace --trace= --trace-secrets"
    "flash $work/seg|$work/segment1_0001020442540107.bin"
    "layout upload --dry-run $work/s|$work/segment1_0001020442540107.bin"
)
for case in "${cases[@]}"; do
    read -r -a typed <<<"${case%%|*}"
    [[ ${case%%|*} == *' ' ]] && typed+=("")
    complete_words "${typed[@]}"
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort)
    want=$(tr ' ' '\n' <<<"${case#*|}" | sort)
    if [ "$got" != "$want" ]; then
        echo "FAIL: lumoractl ${case%%|*} offers: ${COMPREPLY[*]}; expected: ${case#*|}" >&2
        failed=1
    fi
done

# Every command of the help is a word the completion offers.
complete_words ""
offered=" ${COMPREPLY[*]} "
commands=$("$lumoractl" --help | sed -n '/^Commands:/,/^Options:/s/^  \([a-z][a-z-]*\).*/\1/p' | sort -u)
[ -n "$commands" ] || { echo "FAIL: no command found in lumoractl --help" >&2; failed=1; }
for command in $commands; do
    if [[ $offered != *" $command "* ]]; then
        echo "FAIL: the completion does not offer the command $command" >&2
        failed=1
    fi
done
exit "$failed"
