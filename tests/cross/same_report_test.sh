#!/usr/bin/env bash
# The report program of the Windows build, run under Wine, and the one of the Linux build make the
# same report from the same files: the saved report's bytes and the whole transcript are equal.
# Usage: same_report_test.sh LINUX_TALLOREP WINDOWS_TALLOREP.EXE
# (WINEPREFIX and WINEDEBUG come from the test's environment.)
set -euo pipefail
linux_program="$1"
windows_program="$2"
here="$(cd "$(dirname "$0")" && pwd)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tallimo-same-report-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# A run's directory: work/ (the working directory and C:) with the fixture, and the settings and
# data places of its own.
prepare() {
    local run="$1"
    mkdir -p "$run/work" "$run/config/tallimo" "$run/data" "$run/runtime"
    chmod 700 "$run/runtime"
    cp "$here/fixture/"* "$run/work/"
    cp "$here/report.scenario" "$run/"
}

prepare "$scratch/linux"
(
    cd "$scratch/linux/work"
    env -u TALLIMO_BACKEND HOME="$scratch/linux/work" XDG_CONFIG_HOME="$scratch/linux/config" \
        XDG_DATA_HOME="$scratch/linux/data" XDG_RUNTIME_DIR="$scratch/linux/runtime" \
        TALLIMO_SCRIPT="$scratch/linux/report.scenario" \
        TALLIMO_TRANSCRIPT="$scratch/linux/transcript.jsonl" \
        "$linux_program" /7 </dev/null >"$scratch/linux/stdout.txt" 2>"$scratch/linux/stderr.txt"
) || { echo "the Linux run failed"; cat "$scratch/linux/stderr.txt"; exit 1; }

# Wine shows the Unix file system as Z:; C: becomes work/ through the drives settings, as the home
# directory makes it on Linux.
prepare "$scratch/windows"
w="Z:$scratch/windows"
printf 'C: type=fixed root="%s/work"\n' "$w" >"$scratch/windows/config/tallimo/drives"
(
    cd "$scratch/windows/work"
    env -u TALLIMO_BACKEND -u DISPLAY -u WAYLAND_DISPLAY HOME="$w/work" \
        XDG_CONFIG_HOME="$w/config" XDG_DATA_HOME="$w/data" XDG_RUNTIME_DIR="$w/runtime" \
        TALLIMO_SCRIPT="$w/report.scenario" TALLIMO_TRANSCRIPT="$w/transcript.jsonl" \
        wine "$windows_program" /7 </dev/null >"$scratch/windows/stdout.txt" \
        2>"$scratch/windows/stderr.txt"
) || { echo "the Windows run failed"; cat "$scratch/windows/stderr.txt"; exit 1; }

status=0
for file in transcript.jsonl work/saved.txt; do
    if ! cmp -s "$scratch/linux/$file" "$scratch/windows/$file"; then
        echo "$file differs between the Linux and the Windows build:"
        diff <(tr -d '\r' <"$scratch/linux/$file") <(tr -d '\r' <"$scratch/windows/$file") | head -40 || true
        status=1
    fi
done
# Both runs must have made a report at all, or two empty files would agree.
if [ "$(wc -c <"$scratch/linux/work/saved.txt")" -lt 300 ]; then
    echo "the Linux run saved no report"
    status=1
fi
if ! grep -q '"event":"clipboard"' "$scratch/linux/transcript.jsonl"; then
    echo "the transcript holds no clipboard event"
    status=1
fi
[ $status -eq 0 ] && echo "same report and transcript: $(wc -c <"$scratch/linux/work/saved.txt") bytes, $(wc -l <"$scratch/linux/transcript.jsonl") events"
exit $status
