/*
 * Entry logic for a plug-in process. A lone "SendMetadata" argument writes the metadata JSON and
 * returns 0 without building a context. Any other command line builds the context, switches the
 * kit's translations to its locale, then hands control to the plug-in's Run.
 */
#include "hostkit/plugin/start.h"

#include "hostkit/i18n/i18n.h"
#include "hostkit/plugin/plugin_context.h"
#include "hostkit/version.h"

namespace hostkit::plugin {

std::string MetadataJson(PluginMetadata metadata) {
  metadata.SDKVersion =
      VersionType{hostkit::Version.Major, hostkit::Version.Minor, hostkit::Version.Build};
  return support::json::Encode(metadata);
}

int StartWithArgs(Plugin& plugin, const std::vector<std::string>& args,
                  const ContextFactory& make_context, terminal::Writer& out) {
  if (args.size() == 1 && args[0] == "SendMetadata") {
    out.Write(MetadataJson(plugin.GetMetadata()));
    return 0;
  }
  const std::string name = plugin.Name();
  std::unique_ptr<PluginContext> context = make_context(name);
  // From here on the kit's own texts follow the host's locale setting.
  auto kit_t = hostkit::i18n::Tfunc({context->Locale()});
  // Translation setup must succeed before Run; a failure surfaces as an exception, not as an exit
  // code.
  if (!kit_t) throw std::runtime_error(kit_t.error().Text());
  hostkit::i18n::SetT(*kit_t);
  return plugin.Run(*context, args);
}

}  // namespace hostkit::plugin
