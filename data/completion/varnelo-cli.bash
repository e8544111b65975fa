# bash completion for varnelo-cli                          -*- shell-script -*-
#
# Loaded by bash-completion, whose helpers (_init_completion, _filedir) it uses.
# A new command is one more word in the list of commands in _varnelo_cli and
# one more line in _varnelo_cli_arguments, which says what each of its
# arguments is.

# Sets `kinds` to what the positional arguments of command $1 are, in order
# (pts: a song file, json: a JSON song, song: a song number, songs: a song
# number or all, range: a song number or a range such as 3-5, steps: semitones, dir: a folder; html, mid and wav name what
# chart, midi and render write, sf2 a sound font), `flags` to its options and
# `output` to what its -o names (empty when it has no -o). $2 is the command's second argument as
# typed so far: with `all` export and import deal in a folder of song forms.
# Returns 1 for an unknown command.
_varnelo_cli_arguments()
{
    output=
    case $1 in
        songs) kinds=(pts) flags='--json --readable' ;;
        patterns) kinds=(pts) flags='--json' ;;
        show) kinds=(pts song) flags='--json --readable' ;;
        export)
            kinds=(pts songs) flags='-o --output --readable' output=json
            [[ $2 == all ]] && output=dir
            ;;
        import)
            kinds=(pts songs json) flags='-o --output' output=pts
            [[ $2 == all ]] && kinds=(pts songs dir)
            ;;
        check) kinds=(pts) flags= ;;
        chart) kinds=(pts song) flags='-o --output' output=html ;;
        midi) kinds=(pts song) flags='-o --output --repeat --chords-only --style' output=mid ;;
        render)
            kinds=(pts song) output=wav
            flags='-o --output --repeat --click --chords-only --style --soundfont'
            ;;
        styles) kinds=(pts) flags='--json' ;;
        transpose) kinds=(pts songs steps) flags='-o --output' output=pts ;;
        copy) kinds=(pts song pts) flags='-o --output --to --keep-numbers' output=pts ;;
        clear) kinds=(pts song) flags='-o --output' output=pts ;;
        move) kinds=(pts range song) flags='-o --output' output=pts ;;
        diff) kinds=(pts pts) flags='--song --json' ;;
        *) return 1 ;;
    esac
    flags+=' --help'
}

# Offers what an argument of the given kind can be.
_varnelo_cli_offer()
{
    case $1 in
        pts | json | html | mid | wav | sf2) _filedir "$1" ;;
        dir) _filedir -d ;;
        song | range) COMPREPLY=($(compgen -W "$(printf '%s ' {1..99})" -- "$cur")) ;;
        songs) COMPREPLY=($(compgen -W "$(printf '%s ' {1..99}) all" -- "$cur")) ;;
    esac
}

_varnelo_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    # The command is the first word that is no option; the words after it
    # that are neither options nor an option's value are its arguments.
    local command= count=0 i
    local -a arguments
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            # The options, of any command, that take a value.
            -o | --output | --repeat | --to | --song | --soundfont | --style) ((i++)) ;;
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                else
                    arguments+=("${words[i]}")
                    ((count++))
                fi
                ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W 'songs patterns show export import check chart midi render styles transpose copy clear move diff' -- "$cur"))
        fi
        return
    fi

    local -a kinds
    local flags output
    _varnelo_cli_arguments "$command" "${arguments[1]}" || return

    case $prev in
        -o | --output)
            [[ -n $output ]] && _varnelo_cli_offer "$output"
            return
            ;;
        --soundfont)
            _varnelo_cli_offer sf2
            return
            ;;
        --style)
            # NAME=STYLE: after the =, the styles the program itself lists
            # (bash takes the = as the end of a word, so the style alone is
            # completed).
            if [[ $cur == *=* ]]; then
                local styles
                styles=$("${words[0]}" styles 2>/dev/null | awk 'NR > 1 && NF { print $1 } !NF { exit }')
                COMPREPLY=($(compgen -W "$styles" -- "${cur#*=}"))
            fi
            return
            ;;
        --repeat | --to | --song) return ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$flags" -- "$cur"))
    elif ((count < ${#kinds[@]})); then
        _varnelo_cli_offer "${kinds[count]}"
    fi
} &&
    complete -F _varnelo_cli varnelo-cli

# ex: filetype=sh
