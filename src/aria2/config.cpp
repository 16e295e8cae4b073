/*
 * Works out the address and token for talking to aria2. ResolveEndpoint drives the rest: ConfPath
 * finds the configuration file, ParseConf picks the three RPC settings out of it, and ConfUrl
 * turns port and scheme into a loopback address. A URL or token file from the caller replaces its
 * half of the endpoint independently of the other.
 */
#include "aria2/config.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "text/strings.h"

namespace kirrow::aria2 {

namespace {

// stat follows symbolic links, so a link to a regular file counts, while a directory of that name
// does not.
bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileUnreadable(path, errno);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw FileUnreadable(path, errno);
    return text.str();
}

}  // namespace

Aria2Conf ParseConf(std::string_view text) {
    Aria2Conf conf;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // Without a further line break the rest becomes empty, which ends the loop after this last
        // line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == '#') continue;
        // The split is at the first "=", so a value may contain more of them: "rpc-secret=a=b"
        // gives the secret "a=b". When a name is repeated, the later line wins.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view name = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (name == "rpc-secret") {
            conf.secret = std::string(value);
        } else if (name == "rpc-listen-port") {
            int port = 0;
            bool digits = !value.empty() && value.size() <= 5;
            for (char c : value) {
                digits = digits && c >= '0' && c <= '9';
                port = port * 10 + (c - '0');
            }
            if (digits && port > 0 && port < 65536) conf.port = port;
        } else if (name == "rpc-secure") {
            conf.secure = value == "true";
        }
    }
    return conf;
}

std::string ConfPath(const std::function<const char*(const char*)>& env) {
    const char* home = env("HOME");
    std::string legacy = home && *home ? std::string(home) + "/.aria2/aria2.conf" : std::string();
    if (!legacy.empty() && IsFile(legacy)) return legacy;
    const char* xdg = env("XDG_CONFIG_HOME");
    // An empty variable counts as unset. With neither a configuration folder nor a home there is
    // nowhere to look.
    std::string base = xdg && *xdg ? std::string(xdg) : home && *home ? std::string(home) + "/.config" : "";
    if (base.empty()) return {};
    std::string path = base + "/aria2/aria2.conf";
    return IsFile(path) ? path : std::string();
}

std::string ConfUrl(const Aria2Conf& conf) {
    return std::string(conf.secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(conf.port) +
           "/jsonrpc";
}

std::string ReadTokenFile(const std::string& path) {
    std::string text = ReadWhole(path);
    // Without a line break find returns npos and the whole file is taken as the first line.
    std::string token(Trim(std::string_view(text).substr(0, text.find('\n'))));
    if (token.empty()) throw EmptyTokenFile(path);
    return token;
}

Endpoint ResolveEndpoint(const std::optional<std::string>& url, const std::optional<std::string>& token_file,
                         const std::function<const char*(const char*)>& env) {
    Aria2Conf conf;
    std::string path = ConfPath(env);
    // Without a configuration file the defaults stand: port 6800, plain http, no token. A file
    // that is there but cannot be read throws, even when the caller gave both overrides.
    if (!path.empty()) conf = ParseConf(ReadWhole(path));
    Endpoint endpoint;
    endpoint.url = url ? *url : ConfUrl(conf);
    endpoint.token = token_file ? ReadTokenFile(*token_file) : conf.secret;
    return endpoint;
}

}  // namespace kirrow::aria2
