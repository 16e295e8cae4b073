// kirrow-cli: the window's conversions for batch use.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "cli/command.h"
#include "text/errors.h"

namespace kirrow::cli {
namespace {

const std::vector<Option>& CommonOptions(const Command& command) {
    static const std::vector<Option> with_input = {
        {"encoding", "auto|cp932|utf-8", "code page of the input (default auto)"},
        {"lf", "", "write LF line ends instead of CR LF"},
        {"help", "", "show this help"},
    };
    static const std::vector<Option> without_input(with_input.begin() + 1, with_input.end());
    return command.reads_input ? with_input : without_input;
}

const Option* FindOption(const Command& command, std::string_view name) {
    for (const auto* table : {&command.options, &CommonOptions(command)}) {
        for (const auto& option : *table) {
            if (option.name == name) return &option;
        }
    }
    return nullptr;
}

void PrintOptions(std::string& out, const std::vector<Option>& options) {
    for (const auto& option : options) {
        std::string left = "  --" + std::string(option.name);
        if (!option.value.empty()) left += " " + std::string(option.value);
        if (left.size() < 28)
            left.resize(28, ' ');
        else
            left += "  ";
        out += left + std::string(option.help) + "\n";
    }
}

std::string CommandHelp(const Command& command) {
    std::string out = "usage: kirrow-cli " + std::string(command.name);
    if (!command.usage.empty()) out += " " + std::string(command.usage);
    out += " [options]\n" + std::string(command.summary) + "\n\noptions:\n";
    PrintOptions(out, command.options);
    PrintOptions(out, CommonOptions(command));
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
    out += "\n\"kirrow-cli COMMAND --help\" describes one command.\n";
    return out;
}

Args Parse(const Command& command, int argc, char** argv) {
    Args args;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.size() > 2 && arg.starts_with("--")) {
            std::string name = arg.substr(2);
            std::optional<std::string> inline_value;
            if (auto eq = name.find('='); eq != std::string::npos) {
                inline_value = name.substr(eq + 1);
                name.resize(eq);
            }
            const Option* option = FindOption(command, name);
            if (!option) throw UsageError("unknown option --" + name + " for " + std::string(command.name));
            if (args.Has(name)) throw UsageError("--" + name + " given twice");
            if (option->value.empty()) {
                if (inline_value) throw UsageError("--" + name + " takes no value");
                args.values_[name] = "";
            } else if (inline_value) {
                args.values_[name] = *inline_value;
            } else {
                if (i + 1 >= argc) throw UsageError("--" + name + " needs a value");
                args.values_[name] = argv[++i];
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            throw UsageError("unknown option " + arg);
        } else {
            args.positional_.push_back(arg);
        }
    }
    std::size_t allowed = command.reads_input ? 1 : 0;
    if (args.positional_.size() > allowed) {
        throw UsageError(std::string(command.name) + (allowed ? " reads one FILE" : " reads no FILE"));
    }
    return args;
}

int Main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        std::fputs(GeneralHelp().c_str(), argc < 2 ? stderr : stdout);
        return argc < 2 ? kBadInput : kOk;
    }
    const Command* command = nullptr;
    for (const auto& c : Commands()) {
        if (c.name == argv[1]) command = &c;
    }
    if (!command) {
        std::cerr << "kirrow-cli: unknown command '" << argv[1] << "'\n" << GeneralHelp();
        return kBadInput;
    }
    try {
        Args args = Parse(*command, argc, argv);
        if (args.Has("help")) {
            std::fputs(CommandHelp(*command).c_str(), stdout);
            return kOk;
        }
        return command->run(args);
    } catch (const UsageError& e) {
        std::cerr << "kirrow-cli " << command->name << ": " << e.what() << "\n"
                  << "(kirrow-cli " << command->name << " --help lists the options)\n";
        return kBadInput;
    } catch (const NothingProduced& e) {
        std::cerr << e.what() << "\n";
        return kNothing;
    } catch (const kirrow::Error& e) {
        std::cerr << e.what() << "\n";
        return kBadInput;
    } catch (const std::bad_alloc&) {
        std::cerr << "kirrow-cli: out of memory\n";
        return kBadInput;
    }
}

}  // namespace
}  // namespace kirrow::cli

int main(int argc, char** argv) { return kirrow::cli::Main(argc, argv); }
