// Until the shared HTTP layer is in: a plain HTTP/1.0 POST on a socket.
#include "aria2/transport.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kirrow::aria2 {

Transport HttpTransport() {
    return [](const std::string& url, const std::string& body) {
        std::string rest = url.substr(url.find("://") + 3);
        std::string hostport = rest.substr(0, rest.find('/'));
        std::string path = rest.find('/') == std::string::npos ? "/" : rest.substr(rest.find('/'));
        std::string host = hostport.substr(0, hostport.rfind(':'));
        std::string port =
            hostport.find(':') == std::string::npos ? "80" : hostport.substr(hostport.rfind(':') + 1);
        addrinfo hints{}, *found = nullptr;
        hints.ai_socktype = SOCK_STREAM;
        if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
            throw Unreachable(url, "unknown host");
        int fd = socket(found->ai_family, SOCK_STREAM, 0);
        int rc = connect(fd, found->ai_addr, found->ai_addrlen);
        freeaddrinfo(found);
        if (rc != 0) {
            std::string why = std::strerror(errno);
            close(fd);
            throw Unreachable(url, why);
        }
        std::string request =
            "POST " + path + " HTTP/1.0\r\nHost: " + hostport +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n" + body;
        for (std::size_t at = 0; at < request.size();) {
            ssize_t n = send(fd, request.data() + at, request.size() - at, MSG_NOSIGNAL);
            if (n <= 0) {
                close(fd);
                throw Unreachable(url, "connection broken");
            }
            at += static_cast<std::size_t>(n);
        }
        std::string answer;
        char buffer[65536];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        std::size_t head = answer.find("\r\n\r\n");
        if (head == std::string::npos) throw Unreachable(url, "connection broken");
        HttpReply reply;
        reply.status = std::atol(answer.c_str() + answer.find(' ') + 1);
        reply.body = answer.substr(head + 4);
        return reply;
    };
}

}  // namespace kirrow::aria2
