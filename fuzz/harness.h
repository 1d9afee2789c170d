// What the fuzz targets share: the English catalogue and colour off installed once, a UI over
// in-memory streams, and the one way a target reports a broken promise (abort, which every
// fuzzing engine and the corpus replay count as a failure).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "hostkit/environment.h"
#include "hostkit/terminal/colors.h"
#include "hostkit/terminal/ui.h"
#include "hostkit/terminal/writer.h"
#include "i18n/i18n.h"

namespace fuzz {

inline void InitOutput() {
  static const bool done = [] {
    auto t = i18n::InitWithLocale("en_US");
    if (t) i18n::SetT(*t);
    hostkit::terminal::InitColorSupport(hostkit::MapEnvironment{});
    return true;
  }();
  (void)done;
}

struct BufferUI {
  hostkit::terminal::BufferWriter out, err;
  std::unique_ptr<hostkit::terminal::UI> ui = hostkit::terminal::NewUI(-1, out, err);
};

// A file of this process's own for targets that read their input from a file, removed at exit.
// It lives in memory (/dev/shm) when TMPDIR names no other place: truncating and rewriting a
// file on a disk at every input would cost more than the input's run.
inline const std::string& ScratchFile(std::string_view suffix) {
  static const std::string path = [suffix] {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = tmp && *tmp ? tmp : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return dir + "/vantrel-fuzz-" + std::to_string(::getpid()) + std::string(suffix);
  }();
  static const bool cleaned = [] { return std::atexit([] { ::unlink(path.c_str()); }) == 0; }();
  (void)cleaned;
  return path;
}

[[noreturn]] inline void Broken(std::string_view what) {
  std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz
