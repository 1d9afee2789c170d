#include "plugin/failure.h"

#include <string>

#include "hostkit/terminal/visible_text.h"
#include "support/strings.h"

namespace plugin {

int EndWithFailure(std::string_view text, hostkit::terminal::Writer& out) {
  if (std::optional<int64_t> n = support::ParseInt(text, 10, 64)) {
    // The exit status keeps the low eight bits; a failure must not read as success.
    const int code = static_cast<int>(((*n % 256) + 256) % 256);
    return code == 0 && *n != 0 ? 1 : code;
  }
  return EndBeforeRun(text, out);  // shown as a failure before the run is
}

int EndBeforeRun(std::string_view text, hostkit::terminal::Writer& err) {
  err.Write(hostkit::terminal::VisibleText(text) + "\n");
  return 1;
}

int EndWithKeptConfiguration(std::string_view text, hostkit::terminal::UI& ui) {
  ui.Failed("%s", hostkit::terminal::VisibleText(text));
  return 1;
}

}  // namespace plugin
