// The test web server (server.py) as a child process on 127.0.0.1: started
// by the constructor, its port read from its first line, ended by the
// destructor (closing its standard input ends it, even after a crash here).
// Also the test authority for HTTPS, made with openssl into a folder.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef KIRROW_PYTHON
#define KIRROW_PYTHON "/usr/bin/python3"
#endif

namespace kirrow::test {

class TestServer {
public:
    // `args` go to server.py: {"--tls", cert, key}, {"--pages", dir}.
    explicit TestServer(std::vector<std::string> args = {}) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        std::vector<std::string> argv = {KIRROW_PYTHON, KIRROW_TEST_SERVER};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        if (line.empty()) throw std::runtime_error("the test server did not start");
        port_ = std::stoi(line);
    }
    ~TestServer() {
        close(stdin_);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};

// No proxy of the environment may carry a test's requests away from the loopback.
inline void DropProxies() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
}

// A certificate authority and a server certificate for 127.0.0.1 signed by
// it (make-authority.sh): DIR/ca.pem, DIR/server.pem, DIR/server.key.
inline void MakeTestAuthority(const std::filesystem::path& dir) {
    const std::string command = std::string(KIRROW_MAKE_AUTHORITY) + " '" + dir.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("make-authority.sh failed");
}

}  // namespace kirrow::test
