#!/usr/bin/env python3
"""A paging stand-in for the listing benchmark: answers GET /v1/workspaces?limit=&offset= from
pages computed before it listens (RECORDS workspaces of about 2.3 KB each), on 127.0.0.1 only.
Prints its port on the first line of standard output; stops on SIGTERM."""
import json
import sys

import json_server

records = int(sys.argv[1])
filler = "x" * 1900  # brings a record to about 2.3 KB


def record(i):
    return {
        "id": "ws-%06d" % i, "name": "workspace-%06d" % i, "description": "Workspace number %d" % i,
        "status": "ACTIVE", "location": "us-south", "resource_group": "default",
        "type": ["terraform_v1.5"], "tags": ["bench", "listing"],
        "created_at": "2026-01-02T03:04:05.123Z", "created_by": "bench@example.com",
        "workspace_status": {"frozen": False, "locked": False},
        "template_data": [{"id": "tpl-%06d" % i, "folder": ".", "type": "terraform_v1.5",
                           "values": filler}],
    }


PAGE = 200
pages = {}
for offset in range(0, records + 1, PAGE):
    body = {"offset": offset, "limit": PAGE, "count": records,
            "workspaces": [record(i) for i in range(offset, min(offset + PAGE, records))]}
    pages[offset] = json.dumps(body, separators=(",", ":")).encode()


def answer(path, query):
    offset = int(query.get("offset", ["0"])[0])
    limit = int(query.get("limit", [str(PAGE)])[0])
    if path != "/v1/workspaces" or limit != PAGE or offset % PAGE:
        return None
    return pages.get(offset) or json.dumps(
        {"offset": offset, "limit": PAGE, "count": records, "workspaces": []}).encode()


json_server.serve(answer)
