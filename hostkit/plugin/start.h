// The start of a plug-in process: answers the host's metadata request, or builds the plug-in
// context and runs the command line.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/plugin/plugin.h"
#include "hostkit/terminal/writer.h"

namespace hostkit::plugin {

// Raised by the configuration-error handler: a host configuration file could not be read or
// rewritten. Its text is "configuration error: " followed by the error.
class ConfigurationError : public std::runtime_error {
 public:
  explicit ConfigurationError(const std::string& error_text)
      : std::runtime_error("configuration error: " + error_text) {}
};

// Raised instead for a configuration file that was left as it was because what it holds is not
// taken (configuration::KeptFileError); its text is the error's. The run ends FAILED with it.
class KeptConfigurationError : public std::runtime_error {
 public:
  explicit KeptConfigurationError(const std::string& error_text) : std::runtime_error(error_text) {}
};

// Builds the plug-in context for a plug-in name.
using ContextFactory = std::function<std::unique_ptr<PluginContext>(std::string_view plugin_name)>;

// The metadata as the host reads it: compact, HTML-safe JSON with the kit's version stamped in.
std::string MetadataJson(PluginMetadata metadata);

// args are the process arguments without the program path. Returns the exit code. The metadata
// goes to out: a failure to write it is out's (terminal::OutputError for standard output).
int StartWithArgs(Plugin& plugin, const std::vector<std::string>& args,
                  const ContextFactory& make_context, terminal::Writer& out = terminal::Output());

}  // namespace hostkit::plugin
