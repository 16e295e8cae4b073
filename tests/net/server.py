#!/usr/bin/python3
"""A small web server for the fetching tests, on 127.0.0.1 only.

usage: server.py [--tls CERT KEY] [--pages DIR]

Prints its port on the first line of standard output and serves until its
standard input closes, so it never outlives the test that started it.

Routes:
  /echo                    the request as JSON: method, path, headers, body
  /page.html               a small page
  /redirect/N              N redirects (302) to /page.html
  /loop/a, /loop/b         redirects into each other
  /to-ftp, /to-data        a redirect to another scheme
  /post/CODE               a redirect with that code to /echo
  /status/CODE             that status with a small body
  /coded/gzip|deflate|br   /page.html with that content coding
  /stall?after=N           headers and N bytes, then nothing
  /silent                  no answer at all
  /big?n=N[&chunked=1]     N bytes, with a length or chunked
  /cookie                  200 with the cookie session=kirrow, 403 without
  /pages/NAME?type=T       DIR/NAME served as type T (text/html when not given)
  /echo.html               the request as a page: a link "name=value" for each header
  http://HOST/PATH         asked through a proxy, for any host: PATH as above
                           (/echo names the whole address asked for)
"""
import brotli
import gzip
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse
import zlib

PAGE = (b'<html><head><title>t</title></head><body>'
        b'<a href="a.jpg">a</a> <a href="sub/b.png">b</a></body></html>\n')
pages_dir = None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def send(self, status, body=b'', ctype='text/html', headers=()):
        self.send_response(status)
        self.send_header('Content-Type', ctype)
        self.send_header('Content-Length', str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        if self.command != 'HEAD':
            self.wfile.write(body)

    def redirect(self, code, location):
        self.send(code, b'moved\n', 'text/plain', [('Location', location)])

    def echo(self, body):
        answer = {
            'method': self.command,
            'path': self.path,
            'headers': {k.lower(): v for k, v in self.headers.items()},
            'body': body.decode('latin-1'),
        }
        self.send(200, json.dumps(answer).encode(), 'application/json')

    def do_GET(self):
        self.route(b'')

    def do_POST(self):
        length = int(self.headers.get('Content-Length', '0'))
        self.route(self.rfile.read(length))

    def route(self, body):
        url = urllib.parse.urlsplit(self.path)  # the path of an absolute address too
        query = dict(urllib.parse.parse_qsl(url.query))
        parts = url.path.strip('/').split('/')
        head = parts[0]
        if url.path == '/echo':
            self.echo(body)
        elif url.path == '/echo.html':
            links = ['<a href="method=%s">' % self.command]
            links += ['<a href="%s=%s">' % (k.lower(), v) for k, v in self.headers.items()]
            self.send(200, ('<html>%s</html>\n' % ''.join(links)).encode('latin-1'))
        elif url.path == '/page.html':
            self.send(200, PAGE)
        elif head == 'redirect':
            n = int(parts[1])
            self.redirect(302, '/redirect/%d' % (n - 1) if n > 1 else '/page.html')
        elif head == 'loop':
            self.redirect(302, '/loop/b' if parts[1] == 'a' else '/loop/a')
        elif url.path == '/to-ftp':
            self.redirect(302, 'ftp://127.0.0.1/x')
        elif url.path == '/to-data':
            self.redirect(302, 'data:text/html,x')
        elif head == 'post':
            self.redirect(int(parts[1]), '/echo')
        elif head == 'status':
            code = int(parts[1])
            self.send(code, b'<html>status %d</html>\n' % code)
        elif head == 'coded':
            coding = parts[1]
            packed = {
                'gzip': gzip.compress,
                'deflate': zlib.compress,
                'br': brotli.compress,
            }[coding](PAGE)
            self.send(200, packed, 'text/html', [('Content-Encoding', coding)])
        elif url.path == '/stall':
            self.send_response(200)
            self.send_header('Content-Type', 'text/html')
            self.send_header('Content-Length', '1000')
            self.end_headers()
            self.wfile.write(b'x' * int(query.get('after', '0')))
            self.wfile.flush()
            time.sleep(60)
        elif url.path == '/silent':
            time.sleep(60)
        elif url.path == '/big':
            n = int(query['n'])
            if query.get('chunked'):
                self.send_response(200)
                self.send_header('Content-Type', 'text/html')
                self.send_header('Transfer-Encoding', 'chunked')
                self.end_headers()
                left = n
                while left > 0:
                    step = min(left, 65536)
                    self.wfile.write(b'%x\r\n' % step + b'x' * step + b'\r\n')
                    left -= step
                self.wfile.write(b'0\r\n\r\n')
            else:
                self.send(200, b'x' * n)
        elif url.path == '/cookie':
            if 'session=kirrow' in self.headers.get('Cookie', ''):
                self.send(200, PAGE)
            else:
                self.send(403, b'no cookie\n', 'text/plain')
        elif head == 'pages' and pages_dir:
            name = os.path.basename(url.path)
            try:
                with open(os.path.join(pages_dir, name), 'rb') as f:
                    data = f.read()
            except OSError:
                return self.send(404, b'no such page\n', 'text/plain')
            self.send(200, data, query.get('type', 'text/html'))
        else:
            self.send(404, b'<html>not here</html>\n')


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that hung up on purpose (a cancel, a size limit)


def main():
    global pages_dir
    args = sys.argv[1:]
    tls = None
    while args:
        if args[0] == '--tls':
            tls, args = (args[1], args[2]), args[3:]
        elif args[0] == '--pages':
            pages_dir, args = args[1], args[2:]
        else:
            sys.exit('server.py: unknown argument ' + args[0])
    server = Server(('127.0.0.1', 0), Handler)
    if tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*tls)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()  # until the test closes it or ends
    os._exit(0)


main()
