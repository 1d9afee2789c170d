// The plug-in's entry point: runs the libraries' start-up, sets up the message catalogue and
// hands the arguments to the kit's start of a plug-in process.
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/configuration/core_config/repository.h"
#include "hostkit/configuration/persistor.h"
#include "hostkit/plugin/init_context.h"
#include "hostkit/plugin/start.h"
#include "hostkit/terminal/ui.h"
#include "hostkit/terminal/visible_text.h"
#include "hostkit/terminal/writer.h"
#include "i18n/detection/detector.h"
#include "i18n/i18n.h"
#include "plugin/failure.h"
#include "plugin/plugin.h"
#include "plugin/startup.h"
#include "utils/flags.h"

namespace {

// The host configuration as the catalogue reads it first. Its read errors only leave the locale
// empty; a repository whose read went well serves the run's context too (the file is decoded
// once), with its later errors then going to the context's handler. A value of the wrong type
// is no failed read: its warning waits for the context, which would have read it as well.
class FirstRead {
 public:
  FirstRead()
      : repo_(hostkit::core_config::NewCoreConfig([this](const support::Error& err) {
          if (!handed_on_) {
            if (err.As<hostkit::configuration::DefaultedValueWarning>())
              warning_ = err;
            else
              failed_ = true;
            return;
          }
          hostkit::plugin::configurationErrorHandler(err);
        })) {}

  std::string Locale() { return repo_->Locale(); }

  // The repository for the context, or null when its first read failed: a fresh one then reads
  // again and reports as it always has.
  std::unique_ptr<hostkit::core_config::ReadWriter> HandOn() {
    if (failed_ || !repo_) return nullptr;
    handed_on_ = true;
    if (warning_) hostkit::plugin::configurationErrorHandler(warning_);
    return std::move(repo_);
  }

 private:
  support::Error warning_;
  bool failed_ = false;
  bool handed_on_ = false;
  std::unique_ptr<hostkit::core_config::ReadWriter> repo_;
};

bool InitCatalogue(FirstRead& first) {
  auto t = i18n::Init([&] { return first.Locale(); }, i18n::detection::SystemLocaleDetector{});
  if (!t) {
    // The error, one line, names the host's locale setting: a line break in it is shown
    // escaped too.
    plugin::EndBeforeRun(hostkit::terminal::VisibleLine(t.error().Text()),
                         hostkit::terminal::ErrOutput());
    return false;
  }
  i18n::SetT(*t);
  utils::SetFlagTranslator([](std::string_view id) { return i18n::T(id); });
  return true;
}

// Output that did not reach standard output (a full disk, a device that takes nothing) fails the
// run: a listing or a state cut short in a file must not pass for a whole one. A reader that
// closed its end (EPIPE, where the signal is ignored) wanted no more, and that is no failure.
int WithOutputChecked(int code) {
  const int err = hostkit::terminal::OutputError();
  if (err == 0 || err == EPIPE) return code;
  hostkit::terminal::NewStdUI()->Failed("The output could not be written: %s",
                                        std::string(std::strerror(err)));
  return code == 0 ? 1 : code;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything opens a file: what is meant for a closed standard stream must not reach it.
  hostkit::terminal::HoldClosedStandardStreams();
  plugin::StartUp();
  try {
    // Lives to the end of the process: the context's repository reports through it.
    static FirstRead first;
    if (!InitCatalogue(first)) return 1;
    std::vector<std::string> args(argv + 1, argv + argc);
    plugin::Plugin p;
    return WithOutputChecked(hostkit::plugin::StartWithArgs(p, args, [](std::string_view name) {
      if (auto repo = first.HandOn())
        return hostkit::plugin::InitPluginContext(name, std::move(repo));
      return hostkit::plugin::InitPluginContext(name);
    }));
  } catch (const hostkit::plugin::KeptConfigurationError& e) {
    // A configuration file before the run whose content is not taken, left as it was.
    return plugin::EndWithKeptConfiguration(e.what(), *hostkit::terminal::NewStdUI());
  } catch (const std::exception& e) {
    // A failure before the run (a configuration file that cannot be read or rewritten): its
    // text names paths and settings of the host.
    return plugin::EndBeforeRun(e.what(), hostkit::terminal::ErrOutput());
  }
}
