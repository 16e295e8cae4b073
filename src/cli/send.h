// job --send: the entries of the aria2 job handed to a running aria2, and
// with --wait followed until each has ended.
#pragma once

#include <string_view>

#include "cli/command.h"

namespace kirrow::cli {

// The rows of the send options, for the job command's table.
std::vector<Option> SendOptionRows();

// Rejects the send options without --send, and --send for another kind.
void CheckSendOptions(const Args& args, bool aria2_kind);

// Sends the job's entries; returns the exit status.
int SendJob(const Args& args, std::string_view job_text, CodePage cp);

}  // namespace kirrow::cli
