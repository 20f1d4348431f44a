#!/usr/bin/env bash
# Runs the examples of README.md as the README gives them and compares what they print with
# the output the README shows: the scripted report (csv.txt) in a Tallimo directory installed
# on the date the README's figures are for, whose report.ini remembers other choices of every
# kind, and the worked example of the sample dialog program (greet.txt).
#
# Usage: readme_examples_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build_dir="$(cd "$2" && pwd)"
readme="$source_dir/README.md"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The indented block (four blanks) that starts at the first line matching $1, without its
# indentation, up to the first line that is not indented.
block_from() {
  awk -v start="$1" '
    !found && $0 ~ start { found = 1 }
    found && /^    / { print substr($0, 5); printed = 1; next }
    found && printed { exit }'  "$readme"
}
# The indented block after the paragraph or block (up to a blank line) that holds the first line
# matching $1.
block_after() {
  awk -v start="$1" '
    phase == 0 && $0 ~ start { phase = 1 }
    phase == 1 && $0 == "" { phase = 2 }
    phase == 2 && /^    / { phase = 3 }
    phase == 3 && /^    / { print substr($0, 5); next }
    phase == 3 { exit }' "$readme"
}
fail() {
  echo "readme: $*" >&2
  exit 1
}
# Compares what an example printed with the README's text of it.
same() {
  if ! diff -u "$2" "$3"; then
    fail "$1 does not print what README.md shows"
  fi
}

# --- Scripting a report ---
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_RUNTIME_DIR="$work/run"
unset TALLIMO_BACKEND DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'date 2026-12-22\nclick 1\nanswer No\nanswer OK\n' > "$work/install.txt"
(cd "$build_dir/disk" && TALLIMO_SCRIPT="$work/install.txt" \
   TALLIMO_TRANSCRIPT="$work/install.jsonl" ./INSTALL) || fail "the installation failed"
[ -f "$HOME/TALLIMO/ser900.ini" ] || fail "the installer wrote no sample series"
# Earlier reports chose the other of everything: Other period, totals last, rows, tab separated,
# daily figures only, and the file, the viewer and the printer as outputs.
printf '\003\000\000\000\000\000\003\000\000\000\001\000\000\000\001\000\001\000\000\000\001\000' \
  > "$HOME/TALLIMO/report.ini"

scenario="$(block_from '^    # csv\.txt$')"
[ -n "$scenario" ] || fail "no csv.txt scenario found"
printf '%s\n' "$scenario" > "$HOME/TALLIMO/csv.txt"
commands="$(block_after '^    # csv\.txt$')"
case "$commands" in
  *"cd ~/TALLIMO"*transcript-clipboard*) ;;
  *) fail "the commands after csv.txt are not the ones this test knows: $commands" ;;
esac
commands="${commands//\/path\/to\/build/$build_dir}"
commands="${commands//\~/$HOME}"
(eval "$commands") > "$work/csv.out" 2>&1 || { cat "$work/csv.out"; fail "the csv.txt commands failed"; }
block_after 'prints what the run placed on the clipboard' > "$work/csv.expected"
same "the csv.txt example" "$work/csv.expected" "$work/csv.out"

# --- The same report from the command line ---
command="$(grep -m1 '^    tallimo report --series 900 ' "$readme" | sed 's/^    //; s/ *#.*$//')"
[ -n "$command" ] || fail "no tallimo report example found"
(unset TALLIMO_DIR; cd "$work" && eval "$build_dir/bin/$command") > "$work/tallimo.out" ||
  fail "the tallimo report example failed"
tr -d '\r' < "$work/tallimo.out" > "$work/tallimo.lf"
same "the tallimo report example" "$work/csv.expected" "$work/tallimo.lf"

# --- The worked example ---
mkdir -p "$work/greet"
block_from '^    # greet\.txt$' > "$work/greet/greet.txt"
grep -q '^`TALLIMO_SCRIPT=greet.txt build/tests/tallimo_sample` prints:$' "$readme" ||
  fail "the worked example's command is not the one this test knows"
(cd "$work/greet" && TALLIMO_SCRIPT=greet.txt "$build_dir/tests/tallimo_sample") \
  > "$work/greet.out" || fail "the worked example failed"
block_after 'TALLIMO_SCRIPT=greet.txt build/tests/tallimo_sample` prints:' > "$work/greet.expected"
same "the worked example" "$work/greet.expected" "$work/greet.out"
echo "readme: the examples print what README.md shows"
