// Where the user's aria2 listens and the token it asks for: read from the
// configuration file aria2 itself reads, or given by the caller.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "aria2/rpc.h"

namespace kirrow::aria2 {

inline constexpr int kDefaultPort = 6800;

// The lines of aria2.conf that tell where its RPC interface listens.
struct Aria2Conf {
    std::string secret;       // rpc-secret
    int port = kDefaultPort;  // rpc-listen-port
    bool secure = false;      // rpc-secure=true: https
};

// "name=value" lines; blank lines and those beginning with "#" are skipped,
// as aria2 reads its file. A port that is no number keeps the default.
Aria2Conf ParseConf(std::string_view text);

// aria2's own choice: $HOME/.aria2/aria2.conf when it is there, otherwise
// $XDG_CONFIG_HOME/aria2/aria2.conf ($HOME/.config when the variable is
// unset or empty). Empty when neither exists. `env` reads a variable.
std::string ConfPath(const std::function<const char*(const char*)>& env);

// The address of the configuration's RPC interface on this machine.
std::string ConfUrl(const Aria2Conf& conf);

// A file that could not be read (the configuration or a token file).
class FileUnreadable : public std::runtime_error {
public:
    FileUnreadable(std::string path, int error)
        : std::runtime_error(path), path(std::move(path)), error(error) {}
    std::string path;
    int error;
};

// A token file holds nothing but blanks.
class EmptyTokenFile : public std::runtime_error {
public:
    explicit EmptyTokenFile(std::string path) : std::runtime_error(path), path(std::move(path)) {}
    std::string path;
};

// The token of a token file: its first line, trimmed. Throws FileUnreadable
// and EmptyTokenFile.
std::string ReadTokenFile(const std::string& path);

// The endpoint to use: `url` when given, else the configuration's port
// (http://127.0.0.1:6800/jsonrpc without one); the token of `token_file`
// when given, else the configuration's rpc-secret.
Endpoint ResolveEndpoint(const std::optional<std::string>& url, const std::optional<std::string>& token_file,
                         const std::function<const char*(const char*)>& env);

}  // namespace kirrow::aria2
