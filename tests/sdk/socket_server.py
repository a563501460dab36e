# A loopback stand-in for the session server, for the socket client tests. It speaks the WebSocket handshake and
# framing and the session protocol on top (open packet, namespace join, a ping right after the join, events as
# JSON arrays), writes what it receives to the file named by argv[2] ("GET <target>", "PONG", "MSG <text>"),
# and answers the requests with fixed replies. The event "bad_frames" makes it send one malformed or
# unexpected frame of each kind, then one valid reply, then a message over the client's size limit. With a
# certificate and key as argv[3] and argv[4] it speaks TLS.
import base64
import hashlib
import json
import socket
import ssl
import struct
import sys
import threading

lines_path = sys.argv[2]
lock = threading.Lock()
connections = [0]
MAGIC = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def record(line):
    with lock, open(lines_path, "a") as out:
        out.write(line + "\n")


def send_frame(conn, text, opcode=1):
    data = text.encode() if isinstance(text, str) else text
    head = bytes([0x80 | opcode])
    if len(data) < 126:
        head += bytes([len(data)])
    elif len(data) < 65536:
        head += bytes([126]) + struct.pack(">H", len(data))
    else:
        head += bytes([127]) + struct.pack(">Q", len(data))
    conn.sendall(head + data)


def read_exact(conn, n):
    out = b""
    while len(out) < n:
        chunk = conn.recv(n - len(out))
        if not chunk:
            raise ConnectionError
        out += chunk
    return out


def read_frame(conn):
    b0, b1 = read_exact(conn, 2)
    length = b1 & 0x7F
    if length == 126:
        length = struct.unpack(">H", read_exact(conn, 2))[0]
    elif length == 127:
        length = struct.unpack(">Q", read_exact(conn, 8))[0]
    mask = read_exact(conn, 4) if b1 & 0x80 else b"\0\0\0\0"
    data = bytes(c ^ mask[i % 4] for i, c in enumerate(read_exact(conn, length)))
    return b0 & 0x0F, data


def user(uid, rank):
    return {"id": uid, "rank": rank, "country": "FR", "properties": {"coins": "12", "vip": "TRUE"}}


def event(conn, name, value):
    send_frame(conn, "42" + json.dumps([name, value]))


def reply(conn, name, arg):
    if name == "init_session":
        event(conn, "init_session", {"accessToken": "tok-%d" % connections[0], "userInfo": user("me", 5),
                                     "newerField": 1})
    elif name == "game_session":
        event(conn, "game_session", {"id": "gs-1"})
    elif name == "my_rank":
        event(conn, "my_rank", {"userInfos": [user("me", 5)], "leaderBoardId": arg["leaderBoardId"]})
    elif name == "leader_board":
        rows = [user("p%d" % i, i) for i in range(arg["from"], arg["to"])]
        event(conn, "leader_board", {"userInfos": rows, "leaderBoardId": arg["leaderBoardId"]})
    elif name == "user_info":
        event(conn, "user_info", {"userInfo": user(arg["userId"] or "me", 5), "userId": arg["userId"]})
    elif name == "bad_frames":
        for bad in ["", "9", "0notjson", "4", "4x", "42", "42{}", "42[]", "42[7]", "42[\"my_rank\"",
                    "42/admin,[\"my_rank\",{}]", "42[\"my_rank\",\"text\"]", "42[\"my_rank\",{\"leaderBoardId\":\"x\"}]",
                    "42[\"no_such_event\",{}]", "\x01\x02"]:
            send_frame(conn, bad)
        event(conn, "my_rank", {"userInfos": [], "leaderBoardId": 9})
        send_frame(conn, "42" + json.dumps(["my_rank", {"pad": "x" * (2 << 20)}]))


def serve(conn):
    with lock:
        connections[0] += 1
    if len(sys.argv) > 4:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[3], sys.argv[4])
        try:
            conn = context.wrap_socket(conn, server_side=True)
        except (ssl.SSLError, OSError):
            conn.close()
            return
    request = b""
    while b"\r\n\r\n" not in request:
        request += conn.recv(4096)
    head = request.decode().split("\r\n")
    record(head[0].split(" ")[0] + " " + head[0].split(" ")[1])
    key = [h.split(":", 1)[1].strip() for h in head if h.lower().startswith("sec-websocket-key:")][0]
    accept = base64.b64encode(hashlib.sha1((key + MAGIC).encode()).digest()).decode()
    conn.sendall(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Accept: %s\r\n\r\n" % accept).encode())
    send_frame(conn, "0" + json.dumps({"sid": "e%d" % connections[0], "upgrades": [], "pingInterval": 25000,
                                       "pingTimeout": 20000, "maxPayload": 1000000}))
    try:
        while True:
            opcode, data = read_frame(conn)
            if opcode == 8:
                send_frame(conn, data[:2], 8)
                break
            text = data.decode()
            if text == "40":
                send_frame(conn, "40" + json.dumps({"sid": "sock%d" % connections[0]}))
                send_frame(conn, "2")
            elif text == "3":
                record("PONG")
            elif text.startswith("42"):
                record("MSG " + text)
                name, *args = json.loads(text[2:])
                reply(conn, name, args[0] if args else None)
            else:
                record("RAW " + text)
    except (ConnectionError, OSError):
        pass
    conn.close()


server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen()
with open(sys.argv[1] + ".tmp", "w") as out:
    out.write(str(server.getsockname()[1]))
import os
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
while True:
    c, _ = server.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
