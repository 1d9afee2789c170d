// The command-line application of one run: the top-level commands with the framework's help,
// version and not-found behaviour, help texts in the chosen locale, all written through the UI.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/app.h"
#include "commands/family.h"
#include "commands/writer_stream.h"

namespace commands {

struct Application {
  std::unique_ptr<WriterStream> out;  // the UI's writer
  std::unique_ptr<WriterStream> err;  // the process's error stream
  cli::App app;

  cli::Outcome Run(const std::vector<std::string>& args) const { return app.Run(args); }
};

// The application named "doduzivevo <plug-in>" over the run's top-level commands (built by the
// caller from the same services). services.ui must be set.
std::unique_ptr<Application> GetApp(Services services, std::vector<cli::Command> commands);

// Says that the word names no command, with a hint at the help.
void CommandNotFound(hostkit::terminal::UI& ui, std::string_view word);

}  // namespace commands
