# bash completion for tallimo: subcommands, their options, and the choices of those that take
# one of a few words.
_tallimo() {
    local cur prev subcommand
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    subcommand=${COMP_WORDS[1]}

    if [ "$COMP_CWORD" -eq 1 ]; then
        COMPREPLY=($(compgen -W "series report export chart count --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --dir)
            COMPREPLY=($(compgen -d -- "$cur")); return ;;
        -o|--output)
            COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --layout)
            COMPREPLY=($(compgen -W "columns rows" -- "$cur")); return ;;
        --format)
            case $subcommand in
                report) COMPREPLY=($(compgen -W "text csv tsv" -- "$cur")) ;;
                export) COMPREPLY=($(compgen -W "csv json" -- "$cur")) ;;
            esac
            return ;;
        --totals)
            COMPREPLY=($(compgen -W "first last" -- "$cur")); return ;;
        --missing)
            case $subcommand in
                report) COMPREPLY=($(compgen -W "zero fail" -- "$cur")) ;;
                export) COMPREPLY=($(compgen -W "zero mark" -- "$cur")) ;;
            esac
            return ;;
        --by)
            [ "$subcommand" = chart ] && COMPREPLY=($(compgen -W "day week month weekday" -- "$cur"))
            return ;;
        --series|--from|--to|--month|--months|--categories|--category|--date|--width|--height)
            return ;;
    esac

    local options="--dir --help"
    case $subcommand in
        series) options+=" --json -o" ;;
        report) options+=" --series --from --to --month --months --layout --format --totals --daily --monthly --period --missing --truncate-captions -o" ;;
        export) options+=" --series --from --to --format --categories --missing -o" ;;
        chart) options+=" --series --from --to --by --categories --compare-previous-year --width --height -o" ;;
        count) options+=" --series --category --by --date" ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
}
complete -F _tallimo tallimo
