#!/usr/bin/env bash
# Runs the bash completion of varnelo-cli as bash does on Tab, for a few
# command lines, and checks what it offers; and that it knows every command
# `varnelo-cli --help` lists, with as many arguments as the command takes.
#
#   completion_test.sh COMPLETION_SCRIPT VARNELO_CLI
set -o pipefail
completion=$(realpath "$1")
cli=$(realpath "$2")
export LC_ALL=C
# The completion asks the program, by the name typed, for its styles.
PATH=$(dirname "$cli"):$PATH

# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion
# shellcheck source=/dev/null
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch demo.pts other.PTS song.json notes.txt font.sf2
mkdir songs

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# What Tab offers after `varnelo-cli WORD...`, the last word being the one
# completed: sorted, on one line.
offers() {
  COMP_WORDS=(varnelo-cli "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _varnelo_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

expect() {
  local expected=$1
  shift
  local got
  got=$(offers "$@")
  [[ $got == "$expected" ]] || fail "varnelo-cli $* <Tab>: offered '$got', expected '$expected'"
}

commands=$("$cli" --help | awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
[[ -n $commands ]] || fail "no commands in varnelo-cli --help"
all_songs=$(seq 1 99 | sort | paste -sd ' ')
songs_or_all=$( (seq 1 99; echo all) | sort | paste -sd ' ')

expect "$(sort <<<"$commands" | paste -sd ' ')" ""
expect "--help --version" -
expect "show songs styles" s
expect "demo.pts other.PTS songs" songs ""
expect "demo.pts" check d
expect "$all_songs" show demo.pts ""
expect "4 40 41 42 43 44 45 46 47 48 49" show demo.pts 4
expect "" show demo.pts 12 ""
expect "--help --json --readable" show demo.pts 12 -
expect "--help --output --readable -o" export demo.pts 2 -
expect "song.json songs" export demo.pts 2 -o ""
expect "song.json songs" import demo.pts 3 ""
expect "demo.pts other.PTS songs" import demo.pts 3 song.json --output ""
expect "$songs_or_all" import -o out.pts demo.pts ""
# With all, export writes and import reads a folder of song forms.
expect "songs" export demo.pts all -o ""
expect "song.json songs" export demo.pts 7 -o ""
expect "songs" import demo.pts all ""
expect "$songs_or_all" transpose demo.pts ""
expect "" transpose demo.pts all ""
expect "demo.pts other.PTS songs" copy demo.pts 3 ""
expect "" copy demo.pts 3 other.PTS --to ""
expect "demo.pts other.PTS songs" copy --to 5 demo.pts 3 ""
expect "demo.pts other.PTS songs" diff demo.pts ""
expect "$all_songs" clear demo.pts ""
expect "$all_songs" move demo.pts ""
expect "$all_songs" move demo.pts 3-5 ""
expect "demo.pts other.PTS songs" move demo.pts 3 4 -o ""
expect "" diff demo.pts other.PTS --song ""
# --repeat takes a number, which is neither the song nor a file.
expect "" midi demo.pts 4 --repeat ""
expect "" midi --repeat 2 demo.pts 4 ""
expect "songs" chart demo.pts 4 -o ""
# render writes a WAV file with a sound font of the user's choice.
expect "--chords-only --click --help --output --repeat --soundfont --style -o" render demo.pts 4 -
expect "font.sf2 songs" render demo.pts 4 --soundfont ""
expect "$all_songs" render --soundfont font.sf2 demo.pts ""

# The band: --style takes NAME=STYLE, the style completed after the =.
expect "--chords-only --help --output --repeat --style -o" midi demo.pts 4 -
expect "" midi demo.pts 4 --style ""
expect "samba shuffle swing" midi demo.pts 4 --style BLUES=s
expect "$all_songs" render --style BLUES=swing demo.pts ""
expect "demo.pts other.PTS songs" styles ""

# Every command, with as many arguments as its help lists.
for command in $commands; do
  kinds=()
  if ! _varnelo_cli_arguments "$command"; then
    fail "the completion does not know the command '$command'"
    continue
  fi
  positionals=$("$cli" "$command" --help |
    awk '/^Positionals:/ { on = 1; next } /^[^ ]/ { on = 0 } on && /^  [A-Z]/' | wc -l)
  ((positionals == ${#kinds[@]})) ||
    fail "'$command' takes $positionals arguments; the completion knows ${#kinds[@]}"
done

if ((failures > 0)); then
  echo "$failures completion checks failed"
  exit 1
fi
echo "completion: every check passed"
