#!/usr/bin/env python3
"""A paging stand-in for the listing benchmark: answers GET /v1/workspaces?limit=&offset= from
pages computed before it listens (RECORDS workspaces of about 2.3 KB each), on 127.0.0.1 only.
Prints its port on the first line of standard output; stops on SIGTERM."""
import http.server
import json
import sys
import urllib.parse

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


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        offset = int(query.get("offset", ["0"])[0])
        limit = int(query.get("limit", [str(PAGE)])[0])
        if url.path != "/v1/workspaces" or limit != PAGE or offset % PAGE:
            self.send_error(404)
            return
        body = pages.get(offset) or json.dumps(
            {"offset": offset, "limit": PAGE, "count": records, "workspaces": []}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
