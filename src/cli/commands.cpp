// The table of subcommands; each lives in a cmd_*.cpp file of its own.
#include "cli/command.h"

namespace kirrow::cli {

extern const Command kExtractCommand;
extern const Command kListCommand;
extern const Command kJobCommand;
extern const Command kRelistCommand;
extern const Command kRenameCommand;
extern const Command kSeqCommand;
extern const Command kLinkPageCommand;

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        kExtractCommand, kListCommand, kJobCommand,      kRelistCommand,
        kRenameCommand,  kSeqCommand,  kLinkPageCommand,
    };
    return commands;
}

}  // namespace kirrow::cli
