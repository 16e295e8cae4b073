// Parsing and help, both read from the option tables: each command's own
// rows and the common ones.
#pragma once

#include <string>
#include <vector>

#include "cli/command.h"

namespace kirrow::cli {

// The options every command takes after its own.
std::vector<Option> CommonOptions(const Command& command);

// argv[first..argc) of `command`: "--name value", "--name=value", "-x value",
// "-xVALUE", clustered flags "-vh", "--" ends the options, "-" is a FILE.
// Throws UsageError.
Args Parse(const Command& command, int first, int argc, char** argv);

std::string CommandHelp(const Command& command);
std::string GeneralHelp();
std::string VersionText();

}  // namespace kirrow::cli
