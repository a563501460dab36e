# A loopback web page for the connectivity check. It writes every request path to the file named by argv[2] and
# answers by path: /missing with 404, /broken with 503, anything else with a short page. It listens on the port
# in $PROBE_PORT when set (to come back where a client already points), on a free one otherwise, and writes the
# port to argv[1] once it listens.
import http.server
import os
import sys

lines_path = sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(lines_path, "a") as out:
            out.write(self.path + "\n")
        status = {"/missing": 404, "/broken": 503}.get(self.path, 200)
        body = b"<html><body>ok</body></html>"
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", int(os.environ.get("PROBE_PORT", "0"))), Handler)
with open(sys.argv[1] + ".tmp", "w") as port_file:
    port_file.write(str(server.server_port))
os.replace(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
