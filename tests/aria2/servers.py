#!/usr/bin/env python3
"""Servers the aria2 tests start on 127.0.0.1, each writing its port to a file.

  servers.py http DIR PORTFILE [HOLDFILE]   files of DIR; with HOLDFILE every
                                            request waits until that file exists
  servers.py proxy PORT PORTFILE N PIDFILE  forwards requests to aria2 on PORT;
                                            after forwarding the Nth it stops the
                                            aria2 whose pid is in PIDFILE and
                                            drops the connection unanswered
  servers.py rpc URL TOKEN METHOD [JSON...] one call, its result printed as JSON
  servers.py free-port                      a port nothing listens on now
"""
import http.server
import json
import os
import signal
import socket
import socketserver
import sys
import time
import urllib.request

# Straight to 127.0.0.1, whatever proxy the environment names.
direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))

def serve(server, portfile):
    with open(portfile + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(portfile + ".tmp", portfile)
    server.serve_forever()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # aria2 stopped or a client gone: nothing to report


def http_files(root, portfile, hold=None):
    class Files(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kw):
            super().__init__(*args, directory=root, **kw)

        def do_GET(self):
            while hold and not os.path.exists(hold):
                time.sleep(0.05)
            super().do_GET()

        def log_message(self, *args):
            pass

    serve(Server(("127.0.0.1", 0), Files), portfile)


def proxy(port, portfile, break_at, pidfile):
    count = {"n": 0}

    class Forward(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            body = self.rfile.read(int(self.headers["Content-Length"]))
            req = urllib.request.Request(f"http://127.0.0.1:{port}/jsonrpc", data=body,
                                         headers={"Content-Type": "application/json"})
            try:
                answer = direct.open(req, timeout=20)
                status, data = answer.status, answer.read()
            except urllib.error.HTTPError as e:
                status, data = e.code, e.read()
            count["n"] += 1
            if count["n"] == break_at:
                pid = int(open(pidfile).read())
                os.kill(pid, signal.SIGTERM)
                for _ in range(200):
                    try:
                        os.kill(pid, 0)
                    except OSError:
                        break
                    time.sleep(0.05)
                self.connection.shutdown(socket.SHUT_RDWR)
                self.close_connection = True
                return
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *args):
            pass

    serve(Server(("127.0.0.1", 0), Forward), portfile)


def rpc(url, token, method, params):
    body = {"jsonrpc": "2.0", "id": "t", "method": method, "params": ["token:" + token] + params}
    req = urllib.request.Request(url, data=json.dumps(body).encode(), headers={"Content-Type": "application/json"})
    print(json.dumps(json.load(direct.open(req, timeout=10))["result"]))


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    print(s.getsockname()[1])
    s.close()


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "http":
        http_files(sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
    elif what == "proxy":
        proxy(int(sys.argv[2]), sys.argv[3], int(sys.argv[4]), sys.argv[5])
    elif what == "rpc":
        rpc(sys.argv[2], sys.argv[3], sys.argv[4], [json.loads(a) for a in sys.argv[5:]])
    elif what == "free-port":
        free_port()
