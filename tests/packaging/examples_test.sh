#!/usr/bin/env bash
# examples_test.sh PROGRAM PAGE [PICTURES]
# Every example that `enummern --help` and the manual page give answers on the shipped data:
# it ends with 0 and prints something. The start without arguments (the window) is left out, and
# the examples that read a picture where PICTURES is 0 (a build without the text recognition).
set -uo pipefail
program=$1
page=$2
with_pictures=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The examples call "enummern" by name; the clipboard tools (X11, Wayland) are stood in for by a
# short list, or by a picture of a label when asked for image/png. The picture examples read
# etikett.jpg in the working folder.
pictures=$(cd "$(dirname "$0")/../data/pictures" && pwd)
mkdir -p "$work/bin"
ln -s "$(realpath "$program")" "$work/bin/enummern"
for tool in xclip wl-paste; do
  {
    echo '#!/bin/sh'
    echo 'case "$*" in'
    echo "*image/png*) cat '$pictures/label-pack.png' ;;"
    echo '*) printf "Zucker, Säuerungsmittel: Citronensäure, Farbstoff: E 133\n" ;;'
    echo 'esac'
  } >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
cp "$pictures/label-phone.jpg" "$work/etikett.jpg"
cd "$work" || exit 1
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
  if [ "$with_pictures" = 0 ] && [[ "$example" == *--ingredients-image* || "$example" == *--image-text* ]]; then
    continue
  fi
  count=$((count + 1))
  # A picture takes the text recognition a few seconds, more under the sanitizers.
  out=$(timeout 120 bash -c "$example" </dev/null 2>"$work/err")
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
