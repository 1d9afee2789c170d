// What a plug-in tells the host tool about itself: its name, versions, namespaces and
// commands, written as JSON with the field names as keys (nothing renamed or left out).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/json.h"

namespace hostkit::plugin {

// A stage of a command or namespace; written empty by this program.
using Stage = std::string;

// Three numbers written under the keys Major, Minor and Build, printed by String as dotted text.
struct VersionType {
  int64_t Major = 0;
  int64_t Minor = 0;
  int64_t Build = 0;
  std::string String() const;  // "%d.%d.%d"
  // Lists each JSON key with the member it maps to, in writing order, under the type's name, for
  // support::json to read and write.
  static constexpr auto JsonFields() {
    using support::json::Field;
    return support::json::Fields("VersionType", Field("Major", &VersionType::Major),
                                 Field("Minor", &VersionType::Minor),
                                 Field("Build", &VersionType::Build));
  }
};

struct Namespace {
  std::string ParentName;
  std::string Name;
  // Optional, so that having no list stays distinct from an empty list; NameAndAliases treats both
  // as no aliases.
  std::optional<std::vector<std::string>> Aliases;
  std::string Description;
  // Written empty by this program.
  hostkit::plugin::Stage Stage;
  std::vector<std::string> NameAndAliases() const;
  static constexpr auto JsonFields() {
    using support::json::Field;
    return support::json::Fields(
        "Namespace", Field("ParentName", &Namespace::ParentName), Field("Name", &Namespace::Name),
        Field("Aliases", &Namespace::Aliases), Field("Description", &Namespace::Description),
        Field("Stage", &Namespace::Stage));
  }
};

struct Flag {
  std::string Name;
  std::string Description;
  bool HasValue = false;
  bool Hidden = false;
  static constexpr auto JsonFields() {
    using support::json::Field;
    return support::json::Fields(
        "Flag", Field("Name", &Flag::Name), Field("Description", &Flag::Description),
        Field("HasValue", &Flag::HasValue), Field("Hidden", &Flag::Hidden));
  }
};

struct Command {
  std::string Namespace;
  std::string Name;
  // The single alias; NameAndAliases uses it only when Aliases is absent or empty.
  std::string Alias;
  // Takes the place of Alias whenever it holds any entries.
  std::optional<std::vector<std::string>> Aliases;
  std::string Description;
  std::string Usage;
  // Optional, so that having no flags stays distinct from an empty list.
  std::optional<std::vector<Flag>> Flags;
  bool Hidden = false;
  hostkit::plugin::Stage Stage;
  std::vector<std::string> NameAndAliases() const;
  // The keys are the member names unchanged, including both Alias and Aliases.
  static constexpr auto JsonFields() {
    using support::json::Field;
    return support::json::Fields(
        "Command", Field("Namespace", &Command::Namespace), Field("Name", &Command::Name),
        Field("Alias", &Command::Alias), Field("Aliases", &Command::Aliases),
        Field("Description", &Command::Description), Field("Usage", &Command::Usage),
        Field("Flags", &Command::Flags), Field("Hidden", &Command::Hidden),
        Field("Stage", &Command::Stage));
  }
};

// The top-level record a plug-in gives the host tool; its nested versions, namespaces and commands
// are written through their own JsonFields.
struct PluginMetadata {
  std::string Name;
  // Listed after Name by NameAndAliases; absent and empty both give the name alone.
  std::optional<std::vector<std::string>> Aliases;
  VersionType Version;
  VersionType MinCliVersion;
  std::optional<std::vector<Namespace>> Namespaces;
  std::optional<std::vector<Command>> Commands;
  VersionType SDKVersion;
  bool DelegateBashCompletion = false;
  std::vector<std::string> NameAndAliases() const;
  // Same pattern as the other types: every member is written under its own name, with none renamed
  // or left out.
  static constexpr auto JsonFields() {
    using support::json::Field;
    return support::json::Fields(
        "PluginMetadata", Field("Name", &PluginMetadata::Name),
        Field("Aliases", &PluginMetadata::Aliases), Field("Version", &PluginMetadata::Version),
        Field("MinCliVersion", &PluginMetadata::MinCliVersion),
        Field("Namespaces", &PluginMetadata::Namespaces),
        Field("Commands", &PluginMetadata::Commands),
        Field("SDKVersion", &PluginMetadata::SDKVersion),
        Field("DelegateBashCompletion", &PluginMetadata::DelegateBashCompletion));
  }
};

}  // namespace hostkit::plugin
