#!/usr/bin/env bash
# The Windows distribution as a user meets it: the zip unpacked into a fresh directory, and its
# INSTALL.EXE run from there (a scripted run) into the C: drive of a fresh Wine prefix. The
# installer starts the program-group shell from the disk, which makes the Start menu folder;
# Wine's own menu integration then writes its desktop entries, into this run's home only.
# The report program, started from its shortcut, then lists the sample series.
# Usage: windows_zip_test.sh ZIP   (needs Wine and an X display: the shell has a window)
set -euo pipefail
zip="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "windows_zip_test: no DISPLAY; the program-group shell needs a desktop" >&2
  exit 77
fi

run="$(mktemp -d -t tallimo-zip-XXXXXX)"
export WINEPREFIX="$run/prefix" WINEDEBUG=-all
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT
# Everything Wine writes for the desktop (menus, icons, the user's folders) stays in the run.
export HOME="$run/home" XDG_DATA_HOME="$run/home/.local/share" XDG_CONFIG_HOME="$run/home/.config"
unset XDG_DATA_DIRS XDG_CONFIG_DIRS
mkdir -p "$HOME" "$run/unpacked"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# Each step says when it starts, so a run that ctest stops at its time-out shows where it stood.
started=$SECONDS
step() {
  echo "windows_zip_test: $((SECONDS - started)) s: $*" >&2
}

(cd "$run/unpacked" && cmake -E tar xf "$zip")
disk="$(echo "$run"/unpacked/tallimo-*)"
for file in INSTALL.EXE PROGMAN.EXE TALLO.EXE TALLOREP.EXE tallo.hlp readme.txt CTL3DV2.DLL; do
  [ -f "$disk/$file" ] || fail "the zip holds no $file in one folder"
done
# Without Mono and Gecko: on a first start Wine would otherwise offer to download them.
step "making the Wine prefix"
WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 wineboot --init >/dev/null 2>&1 || true

cat >"$run/install.scenario" <<'SCENARIO'
date 1995-03-15
exec real
progman absent
click 1
answer Yes
wait 10000
answer OK
SCENARIO
status=0
step "installing"
(cd "$disk" && TALLIMO_SCRIPT="$(winepath -w "$run/install.scenario")" \
  timeout 180 wine INSTALL.EXE >"$run/transcript.jsonl" 2>"$run/errors.txt") || status=$?
[ "$status" -eq 0 ] || fail "the installer ended with status $status"
grep -q '"text":"          Installation completed          "' "$run/transcript.jsonl" ||
  fail "no completion message"
grep -q '"event":"exec","command":"progman.exe"' "$run/transcript.jsonl" ||
  fail "the installer did not start the shell"

# The product's files, as the disk has them, and the sample series of the three months before.
target="$run/prefix/drive_c/TALLIMO"
for pair in TALLO.EXE:TALLO.EXE TALLOREP.EXE:TALLOREP.EXE TALLO.HLP:tallo.hlp \
  README.TXT:readme.txt; do
  cmp -s "$target/${pair%%:*}" "$disk/${pair#*:}" || fail "${pair%%:*} is not the disk's"
done
[ "$(stat -c %s "$target/ser900.ini" 2>/dev/null)" = 72 ] || fail "ser900.ini"
for month in S9009502.dat S9009501.dat S9009412.dat; do
  [ "$(stat -c %s "$target/$month" 2>/dev/null)" = 1488 ] || fail "$month"
done
# The layer's system directory on Windows is the user's own, not the system's.
ls "$run"/prefix/drive_c/users/*/AppData/Local/tallimo/system | grep -qix ctl3dv2.dll ||
  fail "the 3-D controls library is not in the system directory"

# The Start menu folder: one shortcut per item, each naming its file and directory.
group="$(echo "$run"/prefix/drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs)/Tallimo"
# The help opens in the counting program's help window: Windows has no viewer for our help file.
for item in "Tallimo:TALLO.EXE" "Tallimo Report:TALLOREP.EXE" "Tallimo Help:TALLO.EXE" \
  "Read Me:README.TXT"; do
  name="${item%%:*}"
  link="$group/$name.lnk"
  if [ ! -f "$link" ]; then
    fail "no shortcut $name.lnk"
    continue
  fi
  grep -qaF "C:\\TALLIMO\\${item#*:}" "$link" || fail "$name.lnk does not run ${item#*:}"
done

# The user may delete the unpacked disk now: nothing installed needs it.
rm -rf "$run/unpacked"

# The visible window of a title (a pattern), "" when there is none; and the same, looked for
# until it is there (two minutes at most). A plain search, again and again: xdotool's own --sync
# search fails when another window goes meanwhile.
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }
window_named() {
  local window=""
  for _ in $(seq 1200); do
    window="$(visible "$1")"
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}

# The help's shortcut shows the help, at its contents, in a window of its own; Escape ends it.
if command -v xdotool >/dev/null; then
  step "the help's shortcut"
  wine start "$(winepath -w "$group/Tallimo Help.lnk")" >/dev/null 2>&1 &
  help="$(window_named '^TALLO\.HLP - Help$')"
  if [ -z "$help" ]; then
    fail "the help's shortcut opened no help window"
  else
    timeout 20 xdotool windowfocus --sync "$help" key Escape || fail "no Escape for the help"
    for _ in $(seq 600); do
      xdotool search --onlyvisible --name '^TALLO\.HLP - Help$' >/dev/null 2>&1 || break
      sleep 0.1
    done
    xdotool search --onlyvisible --name '^TALLO\.HLP - Help$' >/dev/null 2>&1 &&
      fail "Escape left the help window open"
  fi
fi

# A person's report placed on the clipboard by the installed report program is still there after
# the program ended: a copy of the program's own file keeps it (under Wine the clipboard loses a
# program's text when its last window ends).
if command -v xdotool >/dev/null && command -v xclip >/dev/null; then
  # The sample series (/900), and as the last choices: One Month, totals first, a column per
  # category, captioned, the period total and the daily figures, to the clipboard only.
  printf '\001\000\001\000\001\000\001\000\001\000\001\000\000\000\000\000\000\000\001\000\000\000' \
    >"$target/REPORT.INI"
  # The report of a month of the sample series.
  sample_report='^Statistics for (12/94|01/95|02/95)'
  step "a report to the clipboard by the installed report program"
  (cd "$target" && timeout 120 wine 'C:\TALLIMO\TALLOREP.EXE' /900 >/dev/null 2>&1) &
  report_pid=$!
  window="$(window_named '^Tallimo  -  Create Report$')"
  if [ -z "$window" ]; then
    fail "the installed report program opened no window"
  else
    # OK has the focus: Enter makes the report; then Tab to Exit and Space.
    timeout 20 xdotool windowfocus --sync "$window" key Return || fail "no Enter for the report"
    for _ in $(seq 600); do
      xclip -o -selection clipboard 2>/dev/null | grep -qE "$sample_report" && break
      sleep 0.1
    done
    timeout 20 xdotool windowfocus --sync "$window" key Tab space || fail "no Exit for the report"
  fi
  wait "$report_pid" || fail "the installed report program did not end by its Exit"
  # The keeper of this run's prefix (other runs on the machine have their own).
  keeper=""
  for pid in $(pgrep -f -- '--tallimo-keep-clipboard'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      keeper="$pid"
  done
  [ -n "$keeper" ] || fail "no copy of the report program keeps the clipboard"
  xclip -o -selection clipboard 2>/dev/null | grep -qE "$sample_report" ||
    fail "the report is not on the clipboard after the report program ended"
fi

# The report program's shortcut starts it in the product directory: it finds the sample series.
# (start hands the shortcut to the shell, as a click in the Start menu does.)
printf 'dump\n' >"$run/dump.scenario"
step "the report program's shortcut"
TALLIMO_SCRIPT="$(winepath -w "$run/dump.scenario")" \
  TALLIMO_TRANSCRIPT="$(winepath -w "$run/dump.jsonl")" \
  timeout 120 wine start /wait "$(winepath -w "$group/Tallimo Report.lnk")" >/dev/null 2>&1 ||
  fail "the report program's shortcut did not start"
for _ in $(seq 600); do
  grep -q '"event":"exit"' "$run/dump.jsonl" 2>/dev/null && break
  sleep 0.1
done
grep -q '"Series 900:  Sample Statistics Series"' "$run/dump.jsonl" 2>/dev/null ||
  fail "the report program started from its shortcut does not list the sample series"

# Wine's menu integration: a desktop entry for each shortcut, with the program's own icon.
entries="$XDG_DATA_HOME/applications/wine/Programs/Tallimo"
step "Wine's menu entries"
for _ in $(seq 600); do
  [ "$(ls "$entries" 2>/dev/null | wc -l)" -ge 4 ] && break
  sleep 0.1
done
for name in "Tallimo" "Tallimo Report" "Tallimo Help" "Read Me"; do
  [ -f "$entries/$name.desktop" ] || fail "Wine's menu has no entry $name"
done
icon="$(sed -n 's/^Icon=//p' "$entries/Tallimo Report.desktop" 2>/dev/null)"
[ -n "$icon" ] && ls "$XDG_DATA_HOME"/icons/hicolor/*/apps/"$icon.png" >/dev/null 2>&1 ||
  fail "the report program's entry has no icon of its own"

if [ "$failures" -gt 0 ]; then
  echo "--- transcript" >&2
  cat "$run/transcript.jsonl" >&2
  echo "--- standard error" >&2
  cat "$run/errors.txt" >&2
  exit 1
fi
echo "windows_zip_test: the unpacked disk installed the product and its Start menu folder"
