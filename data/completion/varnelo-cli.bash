# bash completion for varnelo-cli                          -*- shell-script -*-
#
# Loaded by bash-completion, whose helpers (_init_completion, _filedir) it uses.
# A new command is one more word in the list of commands in _varnelo_cli and
# one more line in _varnelo_cli_arguments, which says what each of its
# arguments is.

# Sets `kinds` to what the positional arguments of command $1 are, in order
# (pts: a song file, json: a JSON song, song: a song number; html and mid
# name what chart and midi write), `flags` to its
# options and `output` to what its -o names (empty when it has no -o).
# Returns 1 for an unknown command.
_varnelo_cli_arguments()
{
    output=
    case $1 in
        songs | patterns) kinds=(pts) flags='--json' ;;
        show) kinds=(pts song) flags='--json' ;;
        export) kinds=(pts song) flags='-o --output' output=json ;;
        import) kinds=(pts song json) flags='-o --output' output=pts ;;
        check) kinds=(pts) flags= ;;
        chart) kinds=(pts song) flags='-o --output' output=html ;;
        midi) kinds=(pts song) flags='-o --output --repeat' output=mid ;;
        *) return 1 ;;
    esac
    flags+=' --help'
}

# Offers what an argument of the given kind can be.
_varnelo_cli_offer()
{
    case $1 in
        pts | json | html | mid) _filedir "$1" ;;
        song) COMPREPLY=($(compgen -W "$(printf '%s ' {1..99})" -- "$cur")) ;;
    esac
}

_varnelo_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    # The command is the first word that is no option; the words after it
    # that are neither options nor an option's value are its arguments.
    local command= count=0 i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            # The options, of any command, that take a value.
            -o | --output | --repeat) ((i++)) ;;
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                else
                    ((count++))
                fi
                ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W 'songs patterns show export import check chart midi' -- "$cur"))
        fi
        return
    fi

    local -a kinds
    local flags output
    _varnelo_cli_arguments "$command" || return

    case $prev in
        -o | --output)
            [[ -n $output ]] && _varnelo_cli_offer "$output"
            return
            ;;
        --repeat) return ;;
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
