#!/usr/bin/env bash
# The read-me on the product disk is the one written for the disk's system, and it has every
# section that the installer's messages send the user to ("see "Installation" or "Trouble
# Shooting" in README.TXT", "the README.TXT Manual Installation topic"): the names are read from
# the installer's own message texts. A Windows read-me has CRLF line ends and none of the Linux
# instructions (./INSTALL, the XDG directories, desktop files).
# Usage: disk_readme_test.sh DISK_README SOURCE_README INSTALLER_SOURCE_DIR linux|windows
set -euo pipefail
disk_readme="$1"
source_readme="$2"
installer_dir="$3"
system="$4"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

[ -f "$disk_readme" ] || { echo "FAILED: the disk has no $disk_readme" >&2; exit 1; }
cmp -s "$disk_readme" "$source_readme" ||
  fail "the disk's read-me is not $(basename "$source_readme")"

# The section names of the installer's messages, with adjacent string literals joined.
messages="$(perl -0777 -pe 's/"\s*"//g' "$installer_dir"/*.cpp)"
sections="$(
  {
    grep -oP '(\\"[A-Z][A-Za-z ]*\\" (or )?)+in README\.TXT' <<<"$messages" |
      grep -oP '(?<=\\")[A-Z][A-Za-z ]*(?=\\")' || true
    grep -oP 'README\.TXT ([A-Z][a-z]+ )+topic' <<<"$messages" |
      sed -e 's/^README\.TXT //' -e 's/ topic$//' || true
  } | sort -u
)"
[ -n "$sections" ] || fail "no section names found in the installer's messages"

# Each named section is in the contents ("  2. Installation") and has its heading
# ("2. INSTALLATION" over a line of '=').
text="$(tr -d '\r' <"$disk_readme")"
while IFS= read -r name; do
  [ -n "$name" ] || continue
  grep -qE "^ +[0-9]+\. $name\$" <<<"$text" || fail "the contents do not list \"$name\""
  heading="${name^^}"
  grep -A1 -E "^[0-9]+\. $heading\$" <<<"$text" | grep -qE '^=+$' ||
    fail "there is no section \"$name\""
done <<<"$sections"

if [ "$system" = windows ]; then
  # Every line ends in CR LF, the last one too.
  lines="$(wc -l <"$disk_readme")"
  crlf="$(grep -c $'\r$' "$disk_readme" || true)"
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "not every line ends in CR LF"
  [ "$(tail -c 2 "$disk_readme" | od -An -c | tr -d ' ')" = '\r\n' ] ||
    fail "the last line has no CR LF"
  for linux in './INSTALL' '~/.local' '~/.config' '.desktop' 'XDG_' 'cp -p' 'mkdir ~'; do
    grep -qF -- "$linux" "$disk_readme" && fail "the Windows read-me says $linux"
  done
  grep -q 'INSTALL\.EXE' "$disk_readme" || fail "the Windows read-me does not name INSTALL.EXE"
fi

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "disk_readme_test: the $system read-me has the sections: $(paste -sd, <<<"$sections")"
