#!/usr/bin/env bash
# examples_test.sh PROGRAM PAGE
# Every example that `enummern --help` and the manual page give answers on the shipped data:
# it ends with 0 and prints something. The start without arguments (the window) is left out.
set -uo pipefail
program=$1
page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The examples call "enummern" by name; the clipboard tools (X11, Wayland) are stood in for by a
# short list.
mkdir -p "$work/bin"
ln -s "$(realpath "$program")" "$work/bin/enummern"
for tool in xclip wl-paste; do
  printf '#!/bin/sh\nprintf "Zucker, Säuerungsmittel: Citronensäure, Farbstoff: E 133\\n"\n' >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH" LC_ALL=C.UTF-8

examples=()
# The help's "Beispiele:" block: one command a line, indented.
while IFS= read -r line; do
  examples+=("${line#  }")
done < <("$program" --help | sed -n '/^Beispiele:/,/^$/p' | grep '^  ')
# The page's BEISPIELE: the bold lines, groff escapes undone.
while IFS= read -r line; do
  examples+=("$line")
done < <(sed -n '/^\.SH BEISPIELE/,/^\.SH /p' "$page" | grep '^\.B ' | sed -e 's/^\.B //' -e 's/\\-/-/g' \
  -e 's/\\(dq/"/g' -e 's/\\(Bq/„/g' -e 's/\\(lq/“/g')

failed=0
count=0
for example in "${examples[@]}"; do
  [ "$example" = "enummern" ] && continue
  count=$((count + 1))
  out=$(timeout 20 bash -c "$example" </dev/null 2>"$work/err")
  rc=$?
  if [ $rc -ne 0 ] || [ -z "$out" ]; then
    echo "kein Ergebnis (Rückgabewert $rc): $example" >&2
    cat "$work/err" >&2
    failed=1
  fi
done
if [ $count -lt 10 ]; then
  echo "nur $count Beispiele gefunden" >&2
  failed=1
fi
exit $failed
