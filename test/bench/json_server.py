"""The HTTP side of the benchmarks' stand-ins: serve(answer) answers every GET with the JSON
answer(path, query) gives (bytes; None is a 404), on 127.0.0.1 only, printing its port on the
first line of standard output; it stops on SIGTERM."""
import http.server
import urllib.parse


def serve(answer):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            body = answer(url.path, urllib.parse.parse_qs(url.query))
            if body is None:
                self.send_error(404)
                return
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
