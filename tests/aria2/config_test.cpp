/*
 * Checks how aria2's configuration text and a set of environment variables turn into the RPC
 * endpoint to talk to. The first test feeds text straight to the parser; the later ones write real
 * files into a temporary tree and let the lookup find them. Variables come from a map in the
 * fixture, handed over as a function, so the results do not depend on the HOME of whoever runs the
 * tests. Explicit options are checked last, against a configuration that would say otherwise.
 */
#include "aria2/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace kirrow::aria2 {
namespace {

namespace fs = std::filesystem;

TEST(Aria2Conf, TheLinesThatTellWhereRpcListens) {
    struct Case {
        const char* text;
        std::string secret;
        int port;
        bool secure;
        std::string url;
    };
    // The third row shows the line rules: the "#" line is ignored, blanks and the "\r" are
    // trimmed, and only the first "=" splits, so the secret is "a=b". A port that is no number, or
    // is above 65535 like 99999, leaves the default 6800.
    const Case cases[] = {
        {"", "", 6800, false, "http://127.0.0.1:6800/jsonrpc"},
        {"rpc-secret=abc\nrpc-listen-port=6801\n", "abc", 6801, false, "http://127.0.0.1:6801/jsonrpc"},
        {"# rpc-secret=no\n  rpc-secret = a=b \r\nrpc-secure=true\n", "a=b", 6800, true,
         "https://127.0.0.1:6800/jsonrpc"},
        {"rpc-listen-port=port\nrpc-secure=false\nenable-rpc=true\n", "", 6800, false,
         "http://127.0.0.1:6800/jsonrpc"},
        {"rpc-listen-port=99999\n", "", 6800, false, "http://127.0.0.1:6800/jsonrpc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Aria2Conf conf = ParseConf(c.text);
        EXPECT_EQ(conf.secret, c.secret);
        EXPECT_EQ(conf.port, c.port);
        EXPECT_EQ(conf.secure, c.secure);
        EXPECT_EQ(ConfUrl(conf), c.url);
    }
}

class Aria2ConfFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's tree; tests
        // within one process share the name, hence the clearing before use.
        root = fs::temp_directory_path() / ("kirrow-aria2-conf-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        vars["HOME"] = (root / "home").string();
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next line reads it.
        std::ofstream(path) << text;
    }
    // Looks in `vars` at call time, so a test may change a variable between calls. The pointer
    // belongs to the map's string and holds only until that entry changes; an unset name gives
    // null, as getenv does.
    std::function<const char*(const char*)> Env() {
        return [this](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    }
    fs::path root;
    std::map<std::string, std::string> vars;
};

TEST_F(Aria2ConfFiles, WhereAria2ItselfLooks) {
    EXPECT_EQ(ConfPath(Env()), "");
    fs::path config = root / "home/.config/aria2/aria2.conf";
    Write(config, "rpc-secret=xdg\n");
    EXPECT_EQ(ConfPath(Env()), config.string());  // $HOME/.config without XDG_CONFIG_HOME
    vars["XDG_CONFIG_HOME"] = (root / "xdg").string();
    // The file under home/.config still exists, but a set XDG_CONFIG_HOME replaces that folder
    // instead of adding to it.
    EXPECT_EQ(ConfPath(Env()), "");
    Write(root / "xdg/aria2/aria2.conf", "rpc-secret=xdg\nrpc-listen-port=7000\n");
    EXPECT_EQ(ConfPath(Env()), (root / "xdg/aria2/aria2.conf").string());
    Write(root / "home/.aria2/aria2.conf", "rpc-secret=legacy\n");
    EXPECT_EQ(ConfPath(Env()), (root / "home/.aria2/aria2.conf").string());  // the older place wins
}

TEST_F(Aria2ConfFiles, TheEndpointFromOptionsAndConfiguration) {
    vars["XDG_CONFIG_HOME"] = (root / "xdg").string();
    Write(root / "xdg/aria2/aria2.conf", "rpc-secret=fromconf\nrpc-listen-port=7000\n");
    Write(root / "token", "  fromfile  \nsecond line\n");
    Endpoint e = ResolveEndpoint(std::nullopt, std::nullopt, Env());
    EXPECT_EQ(e.url, "http://127.0.0.1:7000/jsonrpc");
    EXPECT_EQ(e.token, "fromconf");
    // The configuration with port 7000 and "fromconf" is still in place, so both values must come
    // from the arguments. Of the token file only the first line counts, trimmed.
    e = ResolveEndpoint("http://127.0.0.1:9/jsonrpc", (root / "token").string(), Env());
    EXPECT_EQ(e.url, "http://127.0.0.1:9/jsonrpc");
    EXPECT_EQ(e.token, "fromfile");
    // A blank first line must throw: an empty token would mean calling without one.
    Write(root / "blank", " \n");
    EXPECT_THROW(ReadTokenFile((root / "blank").string()), EmptyTokenFile);
    try {
        ReadTokenFile((root / "missing").string());
        FAIL();
    } catch (const FileUnreadable& f) {
        EXPECT_EQ(f.error, ENOENT);
    }
}

}  // namespace
}  // namespace kirrow::aria2
