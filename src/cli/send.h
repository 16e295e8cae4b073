// job --send: the entries of the aria2 job handed to a running aria2, and
// with --wait followed until each has ended.
#pragma once

#include <string_view>

#include "cli/command.h"

namespace kirrow::cli {

// The options of job --send.
inline constexpr Option kSend{
    "send",
    "",
    {"aria2 only: hand the entries to a running aria2 (JSON-RPC) instead of writing them",
     "aria2 のみ: 書き出す代わりに、動いている aria2 にエントリを渡す (JSON-RPC)"}};
inline constexpr Option kWait{"wait",
                              "",
                              {"with --send: follow the downloads until all have ended",
                               "--send と: ダウンロードがすべて終わるまで見届ける"}};
inline constexpr Option kRpc{"rpc",
                             "URL",
                             {"aria2's address (default: its aria2.conf, else http://127.0.0.1:6800/jsonrpc)",
                              "aria2 のアドレス (既定: aria2.conf、なければ http://127.0.0.1:6800/jsonrpc)"}};
inline constexpr Option kRpcSecretFile{
    "rpc-secret-file",
    "FILE",
    {"aria2's rpc-secret, on the first line of FILE (default: its aria2.conf)",
     "aria2 の rpc-secret を FILE の一行目から読む (既定: aria2.conf)"}};
inline constexpr Option kFrom{"from",
                              "N",
                              {"with --send: start at entry N, skipping those aria2 holds already",
                               "--send と: N 番目のエントリから送り、aria2 が既に持っているものは送らない"}};
inline constexpr Option kBatch{
    "batch",
    "N",
    {"with --send: entries per request (default 100)", "--send と: 一度に送るエントリの数 (既定 100)"}};

// Rejects the send options without --send, and --send for another kind.
void CheckSendOptions(const Args& args, bool aria2_kind);

// Sends the entries of the job text (as the file holds it: URI lines encoded,
// names in UTF-8); returns the exit status.
int SendJob(const Args& args, std::string_view job_text);

}  // namespace kirrow::cli
