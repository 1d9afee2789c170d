// The plug-in's entry point: runs the libraries' start-up, sets up the message catalogue and
// hands the arguments to the kit's start of a plug-in process.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "hostkit/configuration/core_config/repository.h"
#include "hostkit/plugin/init_context.h"
#include "hostkit/plugin/start.h"
#include "i18n/detection/detector.h"
#include "i18n/i18n.h"
#include "plugin/plugin.h"
#include "plugin/startup.h"
#include "utils/flags.h"

namespace {

// The catalogue reads the host's locale through a repository of its own, dropped at once;
// its errors only leave the locale empty.
bool InitCatalogue() {
  auto repo = hostkit::core_config::NewCoreConfig([](const support::Error&) {});
  auto t = i18n::Init([&] { return repo->Locale(); }, i18n::detection::SystemLocaleDetector{});
  if (!t) {
    std::fprintf(stderr, "%s\n", t.error().Text().c_str());
    return false;
  }
  i18n::SetT(*t);
  utils::SetFlagTranslator([](std::string_view id) { return i18n::T(id); });
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  plugin::StartUp();
  try {
    if (!InitCatalogue()) return 1;
    std::vector<std::string> args(argv + 1, argv + argc);
    plugin::Plugin p;
    return hostkit::plugin::StartWithArgs(
        p, args, [](std::string_view name) { return hostkit::plugin::InitPluginContext(name); });
  } catch (const std::exception& e) {
    // A failure before the run (a configuration file that cannot be read or rewritten).
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
