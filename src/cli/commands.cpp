// The table of subcommands; each lives in a cmd_*.cpp file of its own.
#include "cli/command.h"

namespace kirrow::cli {

extern const Command kExtractCommand;
extern const Command kListCommand;

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        kExtractCommand,
        kListCommand,
    };
    return commands;
}

}  // namespace kirrow::cli
