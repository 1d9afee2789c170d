#!/usr/bin/env python3
"""A stand-in for the line-break benchmark, on 127.0.0.1 only; prints its port on the first line
of standard output and stops on SIGTERM.

  line_breaks_server.py one N     one workspace, ws-big, whose name is N "\\n" escapes: its
                                  record at /v1/workspaces/ws-big and a page of it at
                                  /v1/workspaces
  line_breaks_server.py pages N   pages of 200 workspaces whose names are N "\\n" escapes each,
                                  with a count that never ends the listing"""
import sys

import json_server

mode, breaks = sys.argv[1], int(sys.argv[2])
name = '"' + "\\n" * breaks + '"'


def record(i):
    return '{"id":"ws-%06d","name":%s,"status":"ACTIVE"}' % (i, name)


if mode == "one":
    one = '{"id":"ws-big","name":%s,"status":"ACTIVE"}' % name
    answers = {"/v1/workspaces/ws-big": one.encode(),
               "/v1/workspaces": ('{"offset":0,"limit":200,"count":1,"workspaces":[%s]}' % one)
               .encode()}
else:
    answers = {}


def page(offset):
    items = ",".join(record(i) for i in range(offset, offset + 200))
    return ('{"offset":%d,"limit":200,"count":%d,"workspaces":[%s]}'
            % (offset, 10**9, items)).encode()


def answer(path, query):
    if mode == "one":
        return answers.get(path)
    if path == "/v1/workspaces":
        return page(int(query.get("offset", ["0"])[0]))
    return None


json_server.serve(answer)
