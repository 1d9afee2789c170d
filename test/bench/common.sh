# What the benchmark scripts of test/bench share, sourced from the tree's top: their tools, the
# program measured, a scratch folder ($work) with a logged-in host configuration, and one
# stand-in service at a time; the folder and the stand-in go at exit.
#
# Each script sets usage (its usage line) before it sources this file, and one_number=1 when it
# takes at most one argument, a number: -h or --help prints the usage, and an argument the script
# does not take is refused with it (exit 2), before anything is installed or built.
case "${1:-}" in
  -h | --help)
    echo "$usage"
    exit 0
    ;;
esac
if [ -n "${one_number:-}" ] && { [ $# -gt 1 ] || { [ $# -eq 1 ] && ! [[ $1 =~ ^[0-9]+$ ]]; }; }; then
  echo "$usage" >&2
  exit 2
fi
scripts/setup bench
bench=$PWD/test/bench

# measured_program [TARGET...]: prints $VANTREL_PROGRAM (a program built elsewhere) when set, else
# builds the program as scripts/demo does (the preset release-order), with the targets named
# besides it, and prints its path; the build's progress goes to stderr.
measured_program() {
  if [ -n "${VANTREL_PROGRAM:-}" ]; then
    echo "$VANTREL_PROGRAM"
    return
  fi
  cmake --preset release-order >/dev/null
  cmake --build --preset release-order -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
    --target vantrel_program "$@" >&2
  echo "$PWD/build/vantrel"
}

work=$(mktemp -d)
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
trap 'stop_server; rm -rf "$work"' EXIT
# A logged-in user whose token does not expire during the benchmark.
scripts/host-config "$work" bench
export DODUZIVEVO_CONFIG_HOME="$work"

# start_server COMMAND...: starts a stand-in that prints its port on its first line, waits for
# it, and points VANTREL_SERVER_URL (and $port) at it.
start_server() {
  rm -f "$work/port"
  "$@" >"$work/port" 2>"$work/server.err" &
  server_pid=$!
  for _ in $(seq 600); do
    [ -s "$work/port" ] && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.err" >&2; exit 1; }
    sleep 0.1
  done
  port=$(head -n1 "$work/port")
  [ -n "$port" ] || { echo "the stand-in did not start" >&2; exit 1; }
  export VANTREL_SERVER_URL="http://127.0.0.1:$port"
}
