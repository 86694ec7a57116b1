#!/usr/bin/env bash
# completion_test.sh PROGRAM COMPLETION_FILE
# Completes command lines against the built program as bash does at a TAB, and checks what
# is offered.
set -u
program=$1
# shellcheck source=/dev/null
source "$2"
failures=0

fail() {
  echo "FEHLER: $*"
  failures=$((failures + 1))
}

# complete_with PROGRAM WORD...: COMPREPLY for the last word, the cursor at its end.
complete_with() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _enummern
}

# check NAME OFFERED NOT_OFFERED WORD...
check() {
  local name=$1 wanted=$2 unwanted=$3 word
  shift 3
  complete_with "$program" "$@"
  local got=" ${COMPREPLY[*]} "
  for word in $wanted; do
    [[ $got == *" $word "* ]] || fail "$name: '$word' wird nicht angeboten:$got"
  done
  for word in $unwanted; do
    [[ $got == *" $word "* ]] && fail "$name: '$word' wird angeboten:$got"
  done
}

#     name                       offered                      not offered       words
check "number prefix"            "E330 E331 E339"             "E300 E100 --list" E33
check "small e"                  "E330 E339"                  "E300"            e33
check "digits without E"         "E330"                       "E300"            33
check "letters after the digits" "E160a E160b E160f"          "E100"            E160
check "number after --show"      "E100 E101"                  "E200"            --show E10
check "number after --json"      "E330"                       ""                --json E33
check "options"                  "--show --search"            "--list E330"     --s
check "free word after --search" ""                           "E330 --show"     --search ""
check "only filters after --list" "--class --azo --withdrawn"   "E330 --show"     --list ""
check "filters after a filter"   "--diet --allergen"          "--show --list"   --azo --withdrawn -
check "class values"             "farbstoff"                  "emulgator"       --list --class far
check "diet values"              "nicht-vegan nicht-vegetarisch" "vegan"        --list --diet nicht
check "allergen values"          "soja"                       "senf sulfite"    --list --allergen so
check "picture file, no number"  ""                           "E330 --show"     --ingredients-image E33

# Every option the program's help names is offered.
mapfile -t help_options < <("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ ${#help_options[@]} -gt 0 ] || fail "keine Option in der Hilfe"
check "every option of the help" "${help_options[*]}" "" -

# An empty word offers every entry of the database, no more and no less.
complete_with "$program" ""
entries=$("$program" --list | wc -l)
[ "${#COMPREPLY[@]}" -eq "$entries" ] || fail "leeres Wort: ${#COMPREPLY[@]} Angebote, $entries Einträge"

# Lines of the list are data: a line that looks like shell code is neither run nor offered.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/enummern" <<STUB
#!/bin/sh
printf '%s\n' 'E330  Citronensäure' '\$(touch $scratch/ran)  Böse' '\`touch $scratch/ran\`  Böse' 'E33;x  Böse'
STUB
chmod +x "$scratch/enummern"
complete_with "$scratch/enummern" ""
[ ! -e "$scratch/ran" ] || fail "eine Zeile der Liste wurde ausgeführt"
[ "${COMPREPLY[*]}" = "E330" ] || fail "Angebote aus der Liste mit Shell-Text: ${COMPREPLY[*]}"

if [ "$failures" -ne 0 ]; then
  echo "$failures Fehler"
  exit 1
fi
echo "Vervollständigung: alle Fälle bestanden"
