#!/usr/bin/env python3
"""The link order of the functions every run executes, made from the program it orders.

  startup_order.py write VALGRIND NM PROGRAM MAP STANDIN OUT
      Runs PROGRAM (linked without an order, MAP its link map) on the paths that send nothing
      (SendMetadata, help, a family's help, a usage error) and on `version` against STANDIN,
      each under callgrind, and writes OUT: a linker script that places every function they
      execute, in the order callgrind first meets them, in `.text.startup_path` at the head of
      the code. A run then touches a few pages of code instead of pages all over the program.

  startup_order.py check READELF PROGRAM OUT
      Fails unless PROGRAM, linked with OUT, holds what OUT places at the head of its code.

The build writes OUT from the program of the same sources at every link, so it never names a
function that is gone; `write` fails when the profile places too little, `check` when the
linker placed less than OUT asks.
"""
import bisect
import os
import re
import subprocess
import sys
import tempfile
import time

SECTION = ".text.startup_path"
PATHS = (["SendMetadata"], ["help"], ["workspace", "--help"], ["workspace", "get"], ["version"])
HOST_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "host-config")
# A profile that places fewer functions than this did not run the start-up paths.
MIN_PLACED = 200


def fail(message):
    # The order is the build's option: where it cannot be made, the program still can.
    sys.stderr.write("startup_order: %s; configure with -DVANTREL_STARTUP_ORDER=OFF to link "
                     "without the order\n" % message)
    sys.exit(1)


def start_standin(standin, work):
    out_path, err_path = os.path.join(work, "standin.out"), os.path.join(work, "standin.err")
    with open(out_path, "w") as out, open(err_path, "w") as err:
        proc = subprocess.Popen([standin, "--port", "0", "--idle-timeout", "120"],
                                stdout=out, stderr=err)
    for _ in range(200):
        with open(out_path) as out:
            port = out.readline().strip()
        if port:
            return proc, port
        if proc.poll() is not None:
            break
        time.sleep(0.05)
    proc.kill()
    proc.wait()
    with open(err_path) as err:
        fail("the stand-in did not start: " + err.read().strip())


def profile(valgrind, program, standin, work):
    """The functions the start-up paths execute: each profile's in the order callgrind met them
    (the number it gives a name), the profiles one after the other."""
    proc, port = start_standin(standin, work)
    try:
        subprocess.run([sys.executable, HOST_CONFIG, work, "order"], check=True)
        env = dict(os.environ, DODUZIVEVO_CONFIG_HOME=work,
                   VANTREL_SERVER_URL="http://127.0.0.1:" + port)
        order, seen = [], set()
        for i, args in enumerate(PATHS):
            # The same run outside callgrind says how the path ends; under callgrind it must end
            # so too, and `version` must have reached the stand-in.
            plain = subprocess.run([program] + args, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True, timeout=60)
            if args == ["version"] and plain.returncode != 0:
                fail("`version` against the stand-in ended with %d: %s"
                     % (plain.returncode, plain.stderr.strip()))
            out = os.path.join(work, "profile.%d" % i)
            run = subprocess.run([valgrind, "--tool=callgrind", "--demangle=no",
                                  "--callgrind-out-file=" + out, program] + args,
                                 env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 text=True, timeout=300)
            if run.returncode != plain.returncode or not os.path.exists(out):
                fail("`%s` under callgrind ended with %d, outside it with %d: %s"
                     % (" ".join(args), run.returncode, plain.returncode, run.stderr.strip()))
            names = {}
            with open(out) as f:
                for line in f:
                    m = re.match(r"^c?fn=\((\d+)\) (.+)$", line.strip())
                    if m:
                        names.setdefault(int(m.group(1)), m.group(2))
            for number in sorted(names):
                if names[number] not in seen:
                    seen.add(names[number])
                    order.append(names[number])
        return order
    finally:
        proc.kill()
        proc.wait()


def code_sections(mapfile):
    """The input sections of the program's code from the link map: (start, size, name, file)."""
    sections, in_text, in_map, pending = [], False, False, None
    with open(mapfile) as f:
        for line in f:
            if line.startswith("Linker script and memory map"):
                in_map = True
                continue
            if not in_map:
                continue
            m = re.match(r"^(\.\S+)", line)
            if m:
                in_text = m.group(1) == ".text" or m.group(1).startswith(".text.")
                continue
            if not in_text:
                continue
            m = re.match(r"^ (\.text\S*)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
            if m:
                sections.append((int(m.group(2), 16), int(m.group(3), 16), m.group(1), m.group(4).strip()))
                pending = None
                continue
            m = re.match(r"^ (\.text\S*)\s*$", line)
            if m:
                pending = m.group(1)
                continue
            m = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
            if m and pending:
                sections.append((int(m.group(1), 16), int(m.group(2), 16), pending, m.group(3).strip()))
                pending = None
    sections.sort()
    return sections


def pattern(section, file, inline):
    # An inline copy is taken from whichever object the linker keeps; anything else from its
    # own object ("archive:member", or the object alone).
    if inline and section != ".text":
        return "*(%s)" % section
    m = re.match(r"^(?:.*/)?([^/()]+)\(([^()]+)\)$", file)
    if m:
        return "*%s:%s(%s)" % (m.group(1), m.group(2), section)
    return "*%s(%s)" % (file.split("/")[-1], section)


def write(valgrind, nm_tool, program, mapfile, standin, out):
    program, standin = os.path.abspath(program), os.path.abspath(standin)
    with tempfile.TemporaryDirectory() as work:
        order = profile(valgrind, program, standin, work)
    where = {}
    nm = subprocess.run([nm_tool, "--defined-only", program], capture_output=True, text=True,
                        check=True)
    for line in nm.stdout.splitlines():
        p = line.split()
        if len(p) == 3 and p[1] in "tTwW":
            where.setdefault(p[2], (int(p[0], 16), p[1] in "wW"))
    sections = code_sections(mapfile)
    starts = [s[0] for s in sections]
    lines, placed, size = [], set(), 0
    for name in order:
        if name not in where:
            continue
        address, inline = where[name]
        i = bisect.bisect_right(starts, address) - 1
        if i < 0:
            continue
        start, length, section, file = sections[i]
        if not start <= address < start + length or (section, file) in placed:
            continue
        placed.add((section, file))
        size += length
        lines.append("    " + pattern(section, file, inline))
    if len(lines) < MIN_PLACED:
        fail("the profile of the start-up paths placed %d functions (at least %d expected)"
             % (len(lines), MIN_PLACED))
    text = ("/* The functions every run executes, in the order first met, at the head of the\n"
            "   program's code. Written by cmake/startup_order.py at the link; %d input sections, "
            "%d bytes. */\n" % (len(lines), size))
    text += "SECTIONS\n{\n  %s :\n  {\n%s\n  }\n}\nINSERT BEFORE .text;\n" % (SECTION, "\n".join(lines))
    with open(out, "w") as f:
        f.write(text)


def check(readelf, program, out):
    with open(out) as f:
        m = re.search(r"; (\d+) input sections, (\d+) bytes\. \*/", f.read())
    if not m:
        fail("%s does not say what it places" % out)
    wanted = int(m.group(2))
    headers = subprocess.run([readelf, "-SW", program], capture_output=True, text=True, check=True)
    for line in headers.stdout.splitlines():
        p = line.replace("[ ", "[").split()
        if len(p) > 5 and p[1] == SECTION:
            size = int(p[5], 16)
            if size < wanted:
                fail("%s holds %d bytes of start-up code, %s places %d" % (program, size, out, wanted))
            return
    fail("%s has no %s: the linker did not take %s" % (program, SECTION, out))


def main(argv):
    if len(argv) == 8 and argv[1] == "write":
        write(*argv[2:])
    elif len(argv) == 5 and argv[1] == "check":
        check(*argv[2:])
    else:
        fail("usage: startup_order.py write VALGRIND NM PROGRAM MAP STANDIN OUT"
             " | check READELF PROGRAM OUT")


if __name__ == "__main__":
    try:
        main(sys.argv)
    except (OSError, subprocess.SubprocessError) as e:
        # A tool that would not start, failed or hung (valgrind, the stand-in, nm).
        fail(str(e))
