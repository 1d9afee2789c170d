// Records that the workspace operations send in their bodies and that no answer carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/fields.h"
#include "support/json.h"

namespace vantrelserviceapiv1 {

// The template repository of a new workspace.
struct TemplateRepoRequest {
  std::optional<std::string> Branch;
  std::optional<std::string> Release;
  std::optional<std::string> RepoShaValue;
  std::optional<std::string> RepoURL;
  std::optional<std::string> URL;
  static constexpr auto Fields() {
    using T = TemplateRepoRequest;
    return core::Table("vantrelserviceapiv1.TemplateRepoRequest",
                       VANTREL_FIELD(T, Branch, "branch"),
                       VANTREL_FIELD(T, Release, "release"),
                       VANTREL_FIELD(T, RepoShaValue, "repo_sha_value"),
                       VANTREL_FIELD(T, RepoURL, "repo_url"),
                       VANTREL_FIELD(T, URL, "url"));
  }
};

// The template repository of a workspace being replaced or updated.
struct TemplateRepoUpdateRequest {
  std::optional<std::string> Branch;
  std::optional<std::string> Release;
  std::optional<std::string> RepoShaValue;
  std::optional<std::string> RepoURL;
  std::optional<std::string> URL;
  static constexpr auto Fields() {
    using T = TemplateRepoUpdateRequest;
    return core::Table("vantrelserviceapiv1.TemplateRepoUpdateRequest",
                       VANTREL_FIELD(T, Branch, "branch"),
                       VANTREL_FIELD(T, Release, "release"),
                       VANTREL_FIELD(T, RepoShaValue, "repo_sha_value"),
                       VANTREL_FIELD(T, RepoURL, "repo_url"),
                       VANTREL_FIELD(T, URL, "url"));
  }
};

// One variable of a template's variable store, as sent.
struct WorkspaceVariableRequest {
  std::optional<std::string> Description;
  std::optional<std::string> Name;
  std::optional<bool> Secure;
  std::optional<std::string> Type;
  std::optional<bool> UseDefault;
  std::optional<std::string> Value;
  static constexpr auto Fields() {
    using T = WorkspaceVariableRequest;
    return core::Table("vantrelserviceapiv1.WorkspaceVariableRequest",
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Secure, "secure"),
                       VANTREL_FIELD(T, Type, "type"),
                       VANTREL_FIELD(T, UseDefault, "use_default"),
                       VANTREL_FIELD(T, Value, "value"));
  }
};

// Source data of one template, as sent.
struct TemplateSourceDataRequest {
  std::optional<std::vector<support::json::Value>> EnvValues;
  std::optional<std::string> Folder;
  std::optional<std::string> InitStateFile;
  std::optional<std::string> TemplateType;
  std::optional<std::string> UninstallScriptName;
  std::optional<std::string> Values;
  std::optional<std::vector<support::json::Value>> ValuesMetadata;
  std::optional<std::vector<WorkspaceVariableRequest>> Variablestore;
  static constexpr auto Fields() {
    using T = TemplateSourceDataRequest;
    return core::Table("vantrelserviceapiv1.TemplateSourceDataRequest",
                       VANTREL_FIELD(T, EnvValues, "env_values"),
                       VANTREL_FIELD(T, Folder, "folder"),
                       VANTREL_FIELD(T, InitStateFile, "init_state_file"),
                       VANTREL_FIELD(T, TemplateType, "template_type"),
                       VANTREL_FIELD(T, UninstallScriptName, "uninstall_script_name"),
                       VANTREL_FIELD(T, Values, "values"),
                       VANTREL_FIELD(T, ValuesMetadata, "values_metadata"),
                       VANTREL_FIELD(T, Variablestore, "variablestore"));
  }
};

// The frozen and locked state of a new workspace.
struct WorkspaceStatusRequest {
  std::optional<bool> Frozen;
  std::optional<core::DateTime> FrozenAt;
  std::optional<std::string> FrozenBy;
  std::optional<bool> Locked;
  std::optional<std::string> LockedBy;
  std::optional<core::DateTime> LockedTime;
  static constexpr auto Fields() {
    using T = WorkspaceStatusRequest;
    return core::Table("vantrelserviceapiv1.WorkspaceStatusRequest",
                       VANTREL_FIELD(T, Frozen, "frozen"),
                       VANTREL_FIELD(T, FrozenAt, "frozen_at"),
                       VANTREL_FIELD(T, FrozenBy, "frozen_by"),
                       VANTREL_FIELD(T, Locked, "locked"),
                       VANTREL_FIELD(T, LockedBy, "locked_by"),
                       VANTREL_FIELD(T, LockedTime, "locked_time"));
  }
};

// The frozen and locked state of a workspace being replaced or updated.
struct WorkspaceStatusUpdateRequest {
  std::optional<bool> Frozen;
  std::optional<core::DateTime> FrozenAt;
  std::optional<std::string> FrozenBy;
  std::optional<bool> Locked;
  std::optional<std::string> LockedBy;
  std::optional<core::DateTime> LockedTime;
  static constexpr auto Fields() {
    using T = WorkspaceStatusUpdateRequest;
    return core::Table("vantrelserviceapiv1.WorkspaceStatusUpdateRequest",
                       VANTREL_FIELD(T, Frozen, "frozen"),
                       VANTREL_FIELD(T, FrozenAt, "frozen_at"),
                       VANTREL_FIELD(T, FrozenBy, "frozen_by"),
                       VANTREL_FIELD(T, Locked, "locked"),
                       VANTREL_FIELD(T, LockedBy, "locked_by"),
                       VANTREL_FIELD(T, LockedTime, "locked_time"));
  }
};

// What a Terraform command runs on: resource targets and variable files.
struct WorkspaceActivityOptionsTemplate {
  std::optional<std::vector<std::string>> Target;
  std::optional<std::vector<std::string>> TfVars;
  static constexpr auto Fields() {
    using T = WorkspaceActivityOptionsTemplate;
    return core::Table("vantrelserviceapiv1.WorkspaceActivityOptionsTemplate",
                       VANTREL_FIELD(T, Target, "target"),
                       VANTREL_FIELD(T, TfVars, "tf_vars"));
  }
};

}  // namespace vantrelserviceapiv1
