#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# A server that takes every connection and never says a word: a session bus or an X server that
# hangs. Prints the address its clients use once it listens, then a line for each client that
# connects, whose connection it holds open without reading from it or writing to it until it is
# ended.
#   silent_server.py unix:PATH   listens on the socket file PATH; prints unix:path=PATH
#   silent_server.py x11         listens where an X client looks for a free display; prints :N
import socket
import sys


def listen(kind):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    if kind.startswith("unix:"):
        path = kind[len("unix:"):]
        server.bind(path)
        return server, "unix:path=" + path
    if kind == "x11":
        # An X client on Linux tries the abstract socket of display N first. One that another
        # server holds cannot be bound, and the next is tried.
        for number in range(300, 1000):
            try:
                server.bind("\0/tmp/.X11-unix/X%d" % number)
            except OSError:
                continue
            return server, ":%d" % number
        sys.exit("no free display number")
    sys.exit("unknown kind of server: " + kind)


def main():
    server, address = listen(sys.argv[1])
    server.listen(16)
    print(address, flush=True)
    held = []
    while True:
        connection, _ = server.accept()
        held.append(connection)
        print("connected", flush=True)


if __name__ == "__main__":
    main()
