/*
 * Turns a command's option tables into parsed arguments and into help text. Parse joins the
 * command's own rows with CommonOptions, walks argv against that list and hands each match to
 * Record, which checks the value and stores it; the rules that span several options run once the
 * whole line is read. The help functions walk the same rows, so a row added to a table is both
 * accepted and described. Words::Say picks English or Japanese at each call. Bad usage leaves as a
 * UsageError, and nothing here prints or exits.
 */
#include "cli/options.h"

#include "cli/fetch.h"
#include "cli/messages.h"
#include "kirrow_version.h"

namespace kirrow::cli {

namespace {

// The separator goes in only once `out` holds something, so an empty list gives an empty string,
// and "a", "b" with "|" give "a|b".
std::string Join(std::span<const std::string_view> words, std::string_view separator) {
    std::string out;
    for (std::string_view word : words) {
        if (!out.empty()) out += separator;
        out += word;
    }
    return out;
}

// The name must match in full; an abbreviation is not found. The pointer leads into `options`, so
// it holds only while that vector lives unchanged.
const Option* FindOption(const std::vector<Option>& options, std::string_view name) {
    for (const auto& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

const Option* FindShort(const std::vector<Option>& options, char c) {
    for (const auto& option : options) {
        if (option.short_name == c) return &option;
    }
    return nullptr;
}

// The command's own rows come first, and both lookups stop at the first match, so a row of the
// command wins over a common one with the same name or letter.
std::vector<Option> AllOptions(const Command& command) {
    std::vector<Option> all = command.options;
    for (Option& o : CommonOptions(command)) all.push_back(o);
    return all;
}

void PrintOptions(std::string& out, const std::vector<Option>& options) {
    for (const auto& option : options) {
        // The six blanks are as wide as "  -x, ", which keeps the long names in one column.
        std::string left = option.short_name ? std::string("  -") + option.short_name + ", " : "      ";
        left += option.Flag();
        if (option.TakesValue()) left += " " + option.Placeholder();
        // Help texts start at column 32. A longer left part gets two blanks instead, because
        // resize would cut it: one of 35 bytes has its help after 37.
        if (left.size() < 32)
            left.resize(32, ' ');
        else
            left += "  ";
        out += left + std::string(option.help.Say()) + "\n";
    }
}

}  // namespace

void Args::Record(const Option& option, std::string value) {
    // A repeatable option keeps each value here in the order given, while values_ below ends up
    // with the last one.
    if (option.repeatable) repeated_[std::string(option.name)].push_back(value);
    // A second use is refused before its value is checked, so a repeated option with a bad choice
    // is reported as repeated.
    if (Has(option) && !option.repeatable) throw UsageError(Text(Msg::OptionTwice, {option.Flag()}));
    if (!option.choices.empty()) {
        bool allowed = false;
        // The match is exact, upper and lower case included.
        for (std::string_view choice : option.choices) allowed = allowed || choice == value;
        if (!allowed) {
            throw UsageError(Text(Msg::BadChoice, {option.Flag(), value, Join(option.choices, ", ")}));
        }
    }
    values_[std::string(option.name)] = std::move(value);
}

// A pair without a Japanese text falls back to English, whatever the user's language.
std::string_view Words::Say() const { return JapaneseMessages() && !ja.empty() ? ja : en; }

// Choices take the place of the placeholder, so the help and the missing-value message show what
// may be written, as in "a|b".
std::string Option::Placeholder() const { return choices.empty() ? std::string(value) : Join(choices, "|"); }

std::vector<Option> CommonOptions(const Command& command) {
    std::vector<Option> options;
    if (command.reads_input) {
        options.push_back(kEncoding);
        options.push_back(kStdinHtml);
    }
    // The commands that read pages (FILE...) also fetch them from their address.
    if (command.several_files)
        for (const Option& option : kFetchOptions) options.push_back(option);
    for (const Option& option : {kLf, kCrlf, kStats, kHelp, kVersion}) options.push_back(option);
    return options;
}

Args Parse(const Command& command, int first, int argc, char** argv) {
    const std::vector<Option> options = AllOptions(command);
    Args args;
    args.command = command.name;
    for (const Option& option : options) args.known_.push_back(option.name);
    bool options_ended = false;
    for (int i = first; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances the loop's own `i`, so the value is not read again as an option. It takes the
        // next argument whatever it looks like: after "--from", a following "--lf" becomes the
        // value.
        auto next_value = [&](const Option& option) {
            if (i + 1 >= argc) throw UsageError(Text(Msg::NeedsValue, {option.Flag(), option.Placeholder()}));
            return std::string(argv[++i]);
        };
        // A lone "-" and an empty argument count as FILEs, and so does everything after "--".
        if (options_ended || arg == "-" || arg.size() < 2 || arg[0] != '-') {
            args.positional_.push_back(arg);
        } else if (arg == "--") {
            // Only the first "--" is dropped; a later one meets the test above and is kept as a
            // FILE.
            options_ended = true;
        } else if (arg.starts_with("--")) {
            std::string name = arg.substr(2);
            std::optional<std::string> inline_value;
            // Only the first '=' splits: "--x=a=b" is the option x with the value "a=b". "--x="
            // gives an empty value, which still counts as given and does not draw on the next
            // argument.
            if (auto eq = name.find('='); eq != std::string::npos) {
                inline_value = name.substr(eq + 1);
                name.resize(eq);
            }
            const Option* option = FindOption(options, name);
            if (!option) throw UsageError(Text(Msg::UnknownOption, {"--" + name, command.name}));
            if (!option->TakesValue() && inline_value) {
                throw UsageError(Text(Msg::TakesNoValue, {option->Flag()}));
            }
            // Only the branch chosen is evaluated, so next_value uses up an argument just when the
            // option needs a value and has none inline.
            std::string value = !option->TakesValue() ? std::string()
                                : inline_value        ? *inline_value
                                                      : next_value(*option);
            args.Record(*option, std::move(value));
        } else {
            // "-vh", "-Bhttp://h/", "-B http://h/".
            for (std::size_t k = 1; k < arg.size(); ++k) {
                const Option* option = FindShort(options, arg[k]);
                if (!option)
                    throw UsageError(Text(Msg::UnknownOption, {std::string("-") + arg[k], command.name}));
                if (!option->TakesValue()) {
                    args.Record(*option, "");
                    continue;
                }
                // The first letter that takes a value ends the cluster: what is left of the word
                // is the value, or the next argument if nothing is left. An '=' is not stripped
                // here, so "-B=x" gives "=x".
                args.Record(*option, k + 1 < arg.size() ? arg.substr(k + 1) : next_value(*option));
                break;
            }
        }
    }
    // Help and version skip the checks below, so they work beside surplus FILEs or clashing line
    // ends. Unknown options and bad values have thrown by now.
    if (args.Has(kHelp) || args.Has(kVersion)) return args;
    if (!command.reads_input && !args.positional_.empty())
        throw UsageError(Text(Msg::NoFile, {command.name}));
    if (!command.several_files && args.positional_.size() > 1) throw UsageError(Text(Msg::OneFile));
    Exclusive(args, kLf, {kCrlf});
    // kNull is not among the common options, so it is asked about only where the command takes it,
    // as in LineEnd.
    if (args.Takes(kNull)) Exclusive(args, kNull, {kLf, kCrlf});
    return args;
}

namespace {

// The help's own texts.
constexpr Words kUsage{"usage: kirrow-cli ", "使い方: kirrow-cli "};
constexpr Words kSeveralFiles{
    "FILEs are read in the order given, all in one code page; a FILE that is an\n"
    "http:// or https:// address is fetched (all before anything is written).\n",
    "FILE は指定の順に読みます。すべて同じコードページです。http:// か https:// の\n"
    "アドレスの FILE は取得します (何かを書く前にすべて)。\n"};
constexpr Words kInputRule{
    "FILE omitted or \"-\" reads standard input, as a text file: it ends at its first NUL byte.\n"
    "With --stdin-html it is read as an HTML file (as FILEs named .htm, .html or .shtml\n"
    "are): NUL bytes become blanks.\n",
    "FILE を省くか \"-\" にすると標準入力をテキストファイルとして読みます: 最初の NUL バイトで終わります。\n"
    "--stdin-html を付けると HTML ファイルとして (.htm、.html、.shtml の FILE と同じく) 読みます:\n"
    "NUL バイトは空白になります。\n"};
constexpr Words kOptionsHeading{"\noptions:\n", "\nオプション:\n"};
// Stops in mid-sentence on purpose: CommandHelp ends it with kFetchStatus or kTailEnd.
constexpr Words kCommandTail{
    "\n\"--\" ends the options. Exit status: 0 result written, 1 nothing produced, 2 bad usage or input",
    "\n\"--\" でオプションが終わります。終了コード: 0 結果を書いた、1 何も作れなかった、2 "
    "使い方か入力の誤り"};
constexpr Words kFetchStatus{", 3 a page that cannot be fetched.\n", "、3 取得できないページ。\n"};
constexpr Words kTailEnd{".\n", "。\n"};
constexpr Words kGeneralHead{
    "usage: kirrow-cli COMMAND [options] [FILE]\n"
    "Turns saved web pages into URL lists and download-manager job files.\n"
    "FILE omitted or \"-\" reads standard input; results go to standard output.\n\ncommands:\n",
    "使い方: kirrow-cli COMMAND [options] [FILE]\n"
    "保存した Web ページを URL リストやダウンロードマネージャのジョブファイルにします。\n"
    "FILE を省くか \"-\" にすると標準入力を読みます。結果は標準出力に書きます。\n\nコマンド:\n"};
constexpr Words kGeneralTail{
    "\n\"kirrow-cli COMMAND --help\" (or -h) describes one command.\n"
    "  -h, --help        show this help\n"
    "  -V, --version     show the version\n",
    "\n\"kirrow-cli COMMAND --help\" (または -h) で各コマンドを説明します。\n"
    "  -h, --help        このヘルプを表示する\n"
    "  -V, --version     バージョンを表示する\n"};

}  // namespace

std::string CommandHelp(const Command& command) {
    std::string out = std::string(kUsage.Say()) + std::string(command.name) + " [options]";
    if (!command.usage.empty()) out += " " + std::string(command.usage);
    out += "\n" + std::string(command.summary.Say()) + "\n";
    if (command.reads_input) {
        if (command.several_files) out += kSeveralFiles.Say();
        out += kInputRule.Say();
    }
    out += kOptionsHeading.Say();
    PrintOptions(out, command.options);
    PrintOptions(out, CommonOptions(command));
    out += kCommandTail.Say();
    out += command.several_files ? kFetchStatus.Say() : kTailEnd.Say();
    return out;
}

std::string GeneralHelp() {
    std::string out(kGeneralHead.Say());
    for (const auto& command : Commands()) {
        std::string left = "  " + std::string(command.name);
        // resize also cuts, and the indent uses two of the 14 columns, so a command name may have
        // at most 11 characters if a blank is to stay before its summary.
        left.resize(14, ' ');
        out += left + std::string(command.summary.Say()) + "\n";
    }
    out += kGeneralTail.Say();
    return out;
}

// KIRROW_VERSION has to be a string literal, since the compiler joins it to its neighbours.
std::string VersionText() { return "kirrow-cli " KIRROW_VERSION "\n"; }

}  // namespace kirrow::cli
