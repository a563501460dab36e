# A loopback stand-in for the publisher's event log, for the event-log tests. It writes every request line to
# the file named by argv[2] and answers by path: session_start with a session (or a redirect to /moved once),
# property reads with a stored record, logs with status 0, except the event names "fail" (HTTP 500), "off" (status 2) and "ftp" (a redirect to
# ftp). With a certificate and key as argv[3] and argv[4] it speaks TLS.
import http.server
import json
import sys

lines_path = sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(lines_path, "a") as out:
            out.write(self.path + "\n")
        if "/session_start/" in self.path:
            if self.path.startswith("/first/"):
                body = {"status": 1, "baseUrl": "http://127.0.0.1:%d/moved" % self.server.server_port}
            else:
                body = {"status": 0, "sessionId": "s1"}
        elif "/get/" in self.path:
            body = {"status": 0, "clientData": {"name": "stored", "bone": "spine", "extra": 1}}
        elif "eventName=ftp" in self.path:
            self.send_response(302)
            self.send_header("Location", "ftp://127.0.0.1/elsewhere")
            self.end_headers()
            return
        elif "eventName=fail" in self.path:
            self.send_response(500)
            self.end_headers()
            return
        elif "eventName=off" in self.path:
            body = {"status": 2}
        else:
            body = {"status": 0}
        data = json.dumps(body).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
if len(sys.argv) > 4:  # serve TLS with the given self-signed certificate and key
    import ssl

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    server.socket = context.wrap_socket(server.socket, server_side=True)
with open(sys.argv[1], "w") as port_file:
    port_file.write(str(server.server_port))
server.serve_forever()
