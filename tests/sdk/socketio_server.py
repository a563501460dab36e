# A loopback session server on the packaged socket.io server library (aiohttp application, WebSocket transport),
# for the socket client tests: the client must speak to a server it was not written beside. Arguments as for
# socket_server.py: the port file, the lines file ("GET <target>" per connection, "PONG" per heartbeat answered,
# "MSG 42<event array>" per event received, "GONE" per disconnection), then a certificate and key for TLS. The
# environment's LOOPBACK_PORT asks for a port (a restart on the one the client knows); otherwise any free one.
# The server pings every 0.2 s and waits long for the answer, so that the tests see heartbeats quickly while the
# client's own silence allowance (the two added) stays wide. SIGTERM ends it at once, as a crash would.
import asyncio
import json
import logging
import os
import socket
import ssl
import sys

import socketio
from aiohttp import web

lines_path = sys.argv[2]
connections = [0]


def record(line):
    with open(lines_path, "a") as out:
        out.write(line + "\n")


class PongRecorder(logging.Handler):
    """The transport logs each packet it receives; a heartbeat answer is the PONG one."""

    def emit(self, entry):
        if entry.msg.startswith("%s: Received packet") and entry.args and entry.args[1] == "PONG":
            record("PONG")


transport_log = logging.getLogger("loopback.transport")
transport_log.setLevel(logging.INFO)
transport_log.propagate = False
transport_log.addHandler(PongRecorder())

sio = socketio.AsyncServer(async_mode="aiohttp", transports=["websocket"], ping_interval=0.2, ping_timeout=60,
                           engineio_logger=transport_log, logger=False)
app = web.Application()
sio.attach(app)


def user(uid, rank):
    return {"id": uid, "rank": rank, "country": "FR", "properties": {"coins": "12", "vip": "TRUE"}}


@sio.event
async def connect(sid, environ, auth=None):
    connections[0] += 1
    record("GET " + environ["PATH_INFO"] + "?" + environ["QUERY_STRING"])


@sio.event
async def disconnect(sid):
    record("GONE")


@sio.on("*")
async def any_event(name, sid, *args):
    record("MSG 42" + json.dumps([name, *args], separators=(",", ":"), ensure_ascii=False))
    arg = args[0] if args else {}
    if name == "init_session":
        await sio.emit("init_session", {"accessToken": "tok-%d" % connections[0], "userInfo": user("me", 5),
                                        "newerField": 1}, to=sid)
    elif name == "game_session":
        await sio.emit("game_session", {"id": "gs-1"}, to=sid)
    elif name == "my_rank":
        await sio.emit("my_rank", {"userInfos": [user("me", 5)], "leaderBoardId": arg["leaderBoardId"]}, to=sid)
    elif name == "leader_board":
        rows = [user("p%d" % i, i) for i in range(arg["from"], arg["to"])]
        await sio.emit("leader_board", {"userInfos": rows, "leaderBoardId": arg["leaderBoardId"]}, to=sid)
    elif name == "range_board":
        rows = [user("r%d" % i, i) for i in range(arg["offset"], arg["offset"] + arg["count"])]
        await sio.emit("range_board", {"userInfos": rows, "leaderBoardId": arg["leaderBoardId"],
                                       "offset": arg["offset"], "count": arg["count"]}, to=sid)
    elif name == "fetch_rank":
        board = arg["leaderBoardId"]
        await sio.emit("update_rank", {"id": arg["userId"], "rank": 7, "total": 120, "leaderBoardId": board}, to=sid)
        await sio.emit("rank_notify", {"rankBelowFrom": 8, "rankBelowTo": 9, "below": user("p8", 8),
                                       "above": user("p6", 6), "rankAboveFrom": 5, "rankAboveTo": 6,
                                       "leaderBoardId": board}, to=sid)
    elif name == "user_info":
        await sio.emit("user_info", {"userInfo": user(arg["userId"] or "me", 5), "userId": arg["userId"]}, to=sid)


async def main():
    context = None
    if len(sys.argv) > 4:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[3], sys.argv[4])
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", int(os.environ.get("LOOPBACK_PORT", "0"))))
    runner = web.AppRunner(app, handle_signals=False)
    await runner.setup()
    await web.SockSite(runner, listener, ssl_context=context).start()
    with open(sys.argv[1] + ".tmp", "w") as out:
        out.write(str(listener.getsockname()[1]))
    os.rename(sys.argv[1] + ".tmp", sys.argv[1])
    await asyncio.Event().wait()


asyncio.run(main())
