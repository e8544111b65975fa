#!/usr/bin/env bash
# Checks the manual pages: they render without a warning, every command that
# `varnelo-cli --help` lists has its section in varnelo-cli(1) with each of its
# options, and the programs' own options are under OPTIONS.
#
#   manual_pages_test.sh MAN_DIR VARNELO_CLI [VARNELO]
set -o pipefail
man_dir=$1
cli=$2
window=${3:-}
export LC_ALL=C

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for page in "$man_dir"/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1) || fail "$page: groff failed"
  [[ -z $warnings ]] || fail "$page: groff warns:"$'\n'"$warnings"
done

# The text of a page from the line `.SS NAME` or `.SH NAME` to the next
# heading, with the page's \- read as the hyphens they print.
section() {
  awk -v heading="$2" '
    /^\.S[SH] / { name = $0; sub(/^\.S[SH] +/, "", name); gsub(/"/, "", name) }
    /^\.S[SH] / { on = (name == heading); next }
    on' "$1" | sed 's/\\-/-/g'
}

# The option names (-o, --output) in the "Options:" part of a help text.
options_of() {
  awk '/^Options:/ { on = 1; next } /^[^ ]/ || /^$/ { on = 0 } on && /^  -/' |
    sed -E 's/^ +//; s/ {2,}.*//' | grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z-]*' | tr -d ' ,'
}

# Fails for each option of a help text that a section does not name, but
# for those given as further arguments.
check_options() {
  local what=$1 help=$2 text=$3 option
  shift 3
  for option in $(options_of <<<"$help" | grep -vxF -f <(printf '%s\n' "$@")); do
    grep -qE -- "(^|[^A-Za-z-])$option([^A-Za-z-]|$)" <<<"$text" ||
      fail "$what: $option is not described"
  done
}

cli_page=$man_dir/varnelo-cli.1
commands=$("$cli" --help | awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
[[ -n $commands ]] || fail "no commands in varnelo-cli --help"
for command in $commands; do
  text=$(section "$cli_page" "$command")
  if [[ -z $text ]]; then
    fail "varnelo-cli(1) has no section for the command '$command'"
    continue
  fi
  # -h, --help of every command are under OPTIONS.
  check_options "varnelo-cli(1), command $command" "$("$cli" "$command" --help)" "$text" \
    -h --help
done
check_options "varnelo-cli(1), OPTIONS" "$("$cli" --help)" "$(section "$cli_page" OPTIONS)"

if [[ -n $window ]]; then
  check_options "varnelo(1), OPTIONS" "$("$window" --help)" \
    "$(section "$man_dir/varnelo.1" OPTIONS)"
fi

if ((failures > 0)); then
  echo "$failures manual page checks failed"
  exit 1
fi
echo "manual pages: every check passed"
