#!/usr/bin/env bash
# The bash completion of tallimo: the subcommands, each subcommand's options, and the choices of
# the options that take one of a few words. Also checks that every option the completion
# offers is one the subcommand's --help names, so the two cannot drift apart.
#
# Usage: completion_test.sh COMPLETION_FILE TALLIMO
set -euo pipefail
source "$1"
tallimo="$2"

# The completions for the words given, the last one being completed, sorted, on one line.
complete_words() {
  COMP_WORDS=(tallimo "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _tallimo
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
expect() {
  local wanted="$1"
  shift
  local got
  got="$(complete_words "$@")"
  if [ "$got" != "$wanted" ]; then
    echo "completion of '$*': got '$got', wanted '$wanted'" >&2
    failed=1
  fi
}

expect "report" rep
expect "chart count" c
expect "--layout" report --lay
expect "columns rows" report --layout ""
expect "csv text tsv" report --format ""
expect "csv json" export --format ""
expect "fail zero" report --missing ""
expect "mark zero" export --missing ""
expect "day month week weekday" chart --by ""
expect "--categories --compare-previous-year" chart --c
expect "" count --series ""

for subcommand in series report export chart count; do
  help="$("$tallimo" "$subcommand" --help)"
  for option in $(complete_words "$subcommand" -); do
    if [ "$option" != "-o" ] && ! grep -q -- "$option" <<< "$help"; then
      echo "$subcommand: the completion offers $option, which --help does not name" >&2
      failed=1
    fi
  done
done
exit $failed
