// The interface a plug-in implements for the host tool: its metadata, and the run of one
// command line.
#pragma once

#include <string>
#include <vector>

#include "hostkit/plugin/plugin_metadata.h"

namespace hostkit::plugin {

class PluginContext;

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual PluginMetadata GetMetadata() = 0;
  // The metadata's Name; a plug-in whose metadata is costly to build answers it directly.
  virtual std::string Name() { return GetMetadata().Name; }
  // Runs one command line (all of it, the first word included); returns the exit code.
  virtual int Run(PluginContext& context, const std::vector<std::string>& args) = 0;
};

}  // namespace hostkit::plugin
