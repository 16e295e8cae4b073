# fish completion for kirrow-cli: commands, options, the values of options and
# files. As the bash completion, it reads kirrow-cli's own --help (in English,
# whatever the locale), so it follows the program's option table; a
# placeholder such as a|b|c lists the values.

# The candidates for the word being typed, "word<TAB>description" a line.
function __kirrow_cli_complete
    set -l words (commandline -opc)
    set -l cur (commandline -ct)
    set -l cli $words[1]
    command -q -- $cli; or set cli kirrow-cli
    set -l command
    set -l options_end
    for word in $words[2..-1]
        if test -z "$command"
            string match -q -- '-*' $word; or set command $word
        else if test "$word" = --
            set options_end 1
        end
    end

    if test -z "$command"
        if string match -q -- '-*' $cur
            printf '%s\n' --help -h --version -V
            return
        end
        set -l listing
        for line in (env LC_ALL=C $cli --help 2>/dev/null)
            if test "$line" = commands:
                set listing 1
            else if test -z "$line"
                set listing
            else if test -n "$listing"
                string replace -rf -- '^  ([a-z][a-z0-9-]*) +(.*)$' '$1\t$2' $line
            end
        end
        return
    end

    set -l help (env LC_ALL=C $cli $command --help 2>/dev/null); or return
    # One entry per option: names, placeholder, text.
    set -l names
    set -l values
    set -l texts
    for line in $help
        set -l m (string match -r -- '^\s+(-.*)$' $line); or continue
        set -l opts $m[2]
        set -l text
        if string match -q -- '*  *' $opts
            set text (string trim -- (string split -m1 -- '  ' $opts)[2])
            set opts (string split -m1 -- '  ' $opts)[1]
        end
        set -l n
        set -l v
        for word in (string split -n ' ' -- (string replace -a ',' ' ' -- $opts))
            if string match -q -- '-*' $word
                set -a n $word
            else if string match -q -- '*|*' $word; or string match -qr -- '^[A-Z][A-Z0-9_]*$' $word
                set v $word
            end
        end
        set -a names "$n"
        set -a values "$v"
        set -a texts "$text"
    end

    # The value of an option: "--opt value" or "--opt=value".
    set -l option
    set -l prefix
    if test -z "$options_end"
        if string match -qr -- '^--[^=]+=' $cur
            set option (string split -m1 -- = $cur)[1]
            set prefix $option=
            set cur (string split -m1 -- = $cur)[2]
        else if string match -q -- '-*' $words[-1]
            set option $words[-1]
        end
    end
    if test -n "$option"
        for i in (seq (count $names))
            contains -- $option (string split ' ' -- $names[$i]); or continue
            test -n "$values[$i]"; or break
            switch $values[$i]
                case '*|*'
                    printf "$prefix%s\n" (string split '|' -- $values[$i])
                case DIR FOLDER
                    __fish_complete_directories $cur | string replace -r -- '^' "$prefix"
                case FILE
                    __fish_complete_path $cur | string replace -r -- '^' "$prefix"
            end
            return
        end
    end

    set -l reads_files
    string match -q -- '*FILE*' $help[1]; and set reads_files 1
    if test -z "$options_end"; and begin
            string match -q -- '-*' $cur; or test -z "$reads_files"
        end
        for i in (seq (count $names))
            for n in (string split ' ' -- $names[$i])
                string match -q -- '--*' $n; and printf '%s\t%s\n' $n $texts[$i]
            end
        end
    else if test -n "$reads_files"
        __fish_complete_path $cur
    end
end

complete -c kirrow-cli -f -a '(__kirrow_cli_complete)'
