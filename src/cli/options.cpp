#include "cli/options.h"

#include "cli/fetch.h"
#include "cli/messages.h"
#include "kirrow_version.h"

namespace kirrow::cli {

namespace {

std::string Join(std::span<const std::string_view> words, std::string_view separator) {
    std::string out;
    for (std::string_view word : words) {
        if (!out.empty()) out += separator;
        out += word;
    }
    return out;
}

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

std::vector<Option> AllOptions(const Command& command) {
    std::vector<Option> all = command.options;
    for (Option& o : CommonOptions(command)) all.push_back(o);
    return all;
}

void PrintOptions(std::string& out, const std::vector<Option>& options) {
    for (const auto& option : options) {
        std::string left = option.short_name ? std::string("  -") + option.short_name + ", " : "      ";
        left += option.Flag();
        if (option.TakesValue()) left += " " + option.Placeholder();
        if (left.size() < 32)
            left.resize(32, ' ');
        else
            left += "  ";
        out += left + std::string(option.help) + "\n";
    }
}

}  // namespace

void Args::Record(const Option& option, std::string value) {
    if (option.repeatable) repeated_[std::string(option.name)].push_back(value);
    if (Has(option) && !option.repeatable) throw UsageError(Text(Msg::OptionTwice, {option.Flag()}));
    if (!option.choices.empty()) {
        bool allowed = false;
        for (std::string_view choice : option.choices) allowed = allowed || choice == value;
        if (!allowed) {
            throw UsageError(Text(Msg::BadChoice, {option.Flag(), value, Join(option.choices, ", ")}));
        }
    }
    values_[std::string(option.name)] = std::move(value);
}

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
        auto next_value = [&](const Option& option) {
            if (i + 1 >= argc) throw UsageError(Text(Msg::NeedsValue, {option.Flag(), option.Placeholder()}));
            return std::string(argv[++i]);
        };
        if (options_ended || arg == "-" || arg.size() < 2 || arg[0] != '-') {
            args.positional_.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg.starts_with("--")) {
            std::string name = arg.substr(2);
            std::optional<std::string> inline_value;
            if (auto eq = name.find('='); eq != std::string::npos) {
                inline_value = name.substr(eq + 1);
                name.resize(eq);
            }
            const Option* option = FindOption(options, name);
            if (!option) throw UsageError(Text(Msg::UnknownOption, {"--" + name, command.name}));
            if (!option->TakesValue() && inline_value) {
                throw UsageError(Text(Msg::TakesNoValue, {option->Flag()}));
            }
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
                args.Record(*option, k + 1 < arg.size() ? arg.substr(k + 1) : next_value(*option));
                break;
            }
        }
    }
    if (args.Has(kHelp) || args.Has(kVersion)) return args;
    if (!command.reads_input && !args.positional_.empty())
        throw UsageError(Text(Msg::NoFile, {command.name}));
    if (!command.several_files && args.positional_.size() > 1) throw UsageError(Text(Msg::OneFile));
    Exclusive(args, kLf, {kCrlf});
    return args;
}

std::string CommandHelp(const Command& command) {
    std::string out = "usage: kirrow-cli " + std::string(command.name) + " [options]";
    if (!command.usage.empty()) out += " " + std::string(command.usage);
    out += "\n" + std::string(command.summary) + "\n";
    if (command.reads_input) {
        out += command.several_files
                   ? "FILEs are read in the order given, all in one code page; a FILE that is an\n"
                     "http:// or https:// address is fetched (all before anything is written).\n"
                   : "";
        out +=
            "FILE omitted or \"-\" reads standard input, as a text file: it ends at its first NUL byte.\n"
            "With --stdin-html it is read as an HTML file (as FILEs named .htm, .html or .shtml\n"
            "are): NUL bytes become blanks.\n";
    }
    out += "\noptions:\n";
    PrintOptions(out, command.options);
    PrintOptions(out, CommonOptions(command));
    out +=
        "\n\"--\" ends the options. Exit status: 0 result written, 1 nothing produced, 2 bad usage or input";
    out += command.several_files ? ", 3 a page that cannot be fetched.\n" : ".\n";
    return out;
}

std::string GeneralHelp() {
    std::string out =
        "usage: kirrow-cli COMMAND [options] [FILE]\n"
        "Turns saved web pages into URL lists and download-manager job files.\n"
        "FILE omitted or \"-\" reads standard input; results go to standard output.\n\ncommands:\n";
    for (const auto& command : Commands()) {
        std::string left = "  " + std::string(command.name);
        left.resize(14, ' ');
        out += left + std::string(command.summary) + "\n";
    }
    out +=
        "\n\"kirrow-cli COMMAND --help\" (or -h) describes one command.\n"
        "  -h, --help        show this help\n"
        "  -V, --version     show the version\n";
    return out;
}

std::string VersionText() { return "kirrow-cli " KIRROW_VERSION "\n"; }

}  // namespace kirrow::cli
