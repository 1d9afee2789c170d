// What the fuzz targets share: the English catalogue and colour off installed once, a UI over
// in-memory streams, and the one way a target reports a broken promise (abort, which every
// fuzzing engine and the corpus replay count as a failure).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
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

[[noreturn]] inline void Broken(std::string_view what) {
  std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz
