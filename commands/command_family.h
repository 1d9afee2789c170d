// What every command family holds: the run's terminal UI, plug-in context and service API
// (any of them absent when only the metadata is wanted).
#pragma once

namespace hostkit::terminal {
class UI;
}
namespace hostkit::plugin {
class PluginContext;
}
namespace vantrel {
class API;
}

namespace commands {

struct Services {
  hostkit::terminal::UI* ui = nullptr;
  hostkit::plugin::PluginContext* pq = nullptr;
  vantrel::API* vant = nullptr;
};

}  // namespace commands
