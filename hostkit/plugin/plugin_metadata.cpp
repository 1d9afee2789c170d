/*
 * Builds the name-and-alias lists for namespaces, plug-ins and commands, and prints versions as
 * dotted triples.
 */
#include "hostkit/plugin/plugin_metadata.h"

#include "support/fmt.h"

namespace hostkit::plugin {

namespace {

// The name always comes first, followed by the aliases in order; absent aliases give the name
// alone.
std::vector<std::string> WithAliases(const std::string& name,
                                     const std::optional<std::vector<std::string>>& aliases) {
  std::vector<std::string> out{name};
  if (aliases) out.insert(out.end(), aliases->begin(), aliases->end());
  return out;
}

}  // namespace

std::string VersionType::String() const {
  // For example, 1, 2, 3 gives "1.2.3".
  return support::Sprintf("%d.%d.%d", Major, Minor, Build);
}

std::vector<std::string> Namespace::NameAndAliases() const { return WithAliases(Name, Aliases); }
std::vector<std::string> PluginMetadata::NameAndAliases() const {
  return WithAliases(Name, Aliases);
}

std::vector<std::string> Command::NameAndAliases() const {
  // The single Alias is used only when Aliases is absent or empty. Name "list" with Alias "ls"
  // gives {"list","ls"}; with Aliases {"l"}, Alias is ignored and the result is {"list","l"}.
  if ((!Aliases || Aliases->empty()) && !Alias.empty()) return {Name, Alias};
  return WithAliases(Name, Aliases);
}

}  // namespace hostkit::plugin
