// The shared-dataset, location, resource-group and version models of the Vantrel service
// API and their decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/fields.h"
#include "support/json.h"
#include "vantrelserviceapiv1/model_decoder.h"

namespace vantrelserviceapiv1 {

// One variable of a shared dataset.
struct SharedDatasetData {
  std::optional<std::string> DefaultValue;
  std::optional<std::string> Description;
  std::optional<bool> Hidden;
  std::optional<bool> Immutable;
  std::optional<std::string> Matches;
  std::optional<std::string> MaxValue;
  std::optional<std::string> MaxValueLen;
  std::optional<std::string> MinValue;
  std::optional<std::string> MinValueLen;
  std::optional<std::vector<std::string>> Options;
  std::optional<std::string> OverrideValue;
  std::optional<bool> Secure;
  std::optional<std::vector<std::string>> VarAliases;
  std::optional<std::string> VarName;
  std::optional<std::string> VarRef;
  std::optional<std::string> VarType;
  static constexpr auto Fields() {
    using T = SharedDatasetData;
    return core::Table("vantrelserviceapiv1.SharedDatasetData",
                       VANTREL_FIELD(T, DefaultValue, "default_value"),
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, Hidden, "hidden"),
                       VANTREL_FIELD(T, Immutable, "immutable"),
                       VANTREL_FIELD(T, Matches, "matches"),
                       VANTREL_FIELD(T, MaxValue, "max_value"),
                       VANTREL_FIELD(T, MaxValueLen, "max_value_len"),
                       VANTREL_FIELD(T, MinValue, "min_value"),
                       VANTREL_FIELD(T, MinValueLen, "min_value_len"),
                       VANTREL_FIELD(T, Options, "options"),
                       VANTREL_FIELD(T, OverrideValue, "override_value"),
                       VANTREL_FIELD(T, Secure, "secure"),
                       VANTREL_FIELD(T, VarAliases, "var_aliases"),
                       VANTREL_FIELD(T, VarName, "var_name"),
                       VANTREL_FIELD(T, VarRef, "var_ref"),
                       VANTREL_FIELD(T, VarType, "var_type"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(SharedDatasetData)

// One shared dataset.
struct SharedDatasetResponse {
  std::optional<std::string> Account;
  std::optional<core::DateTime> CreatedAt;
  std::optional<std::string> CreatedBy;
  std::optional<std::string> Description;
  std::optional<std::vector<std::string>> EffectedWorkspaceIds;
  std::optional<std::string> ResourceGroup;
  std::optional<std::vector<::vantrelserviceapiv1::SharedDatasetData>> SharedDatasetData;
  std::optional<std::string> SharedDatasetID;
  std::optional<std::string> SharedDatasetName;
  std::optional<std::vector<std::string>> SharedDatasetType;
  std::optional<std::string> State;
  std::optional<std::vector<std::string>> Tags;
  std::optional<core::DateTime> UpdatedAt;
  std::optional<std::string> UpdatedBy;
  std::optional<std::string> Version;
  static constexpr auto Fields() {
    using T = SharedDatasetResponse;
    return core::Table("vantrelserviceapiv1.SharedDatasetResponse",
                       VANTREL_FIELD(T, Account, "account"),
                       VANTREL_FIELD(T, CreatedAt, "created_at"),
                       VANTREL_FIELD(T, CreatedBy, "created_by"),
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, EffectedWorkspaceIds, "effected_workspace_ids"),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group"),
                       VANTREL_FIELD(T, SharedDatasetData, "shared_dataset_data"),
                       VANTREL_FIELD(T, SharedDatasetID, "shared_dataset_id"),
                       VANTREL_FIELD(T, SharedDatasetName, "shared_dataset_name"),
                       VANTREL_FIELD(T, SharedDatasetType, "shared_dataset_type"),
                       VANTREL_FIELD(T, State, "state"),
                       VANTREL_FIELD(T, Tags, "tags"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"),
                       VANTREL_FIELD(T, UpdatedBy, "updated_by"),
                       VANTREL_FIELD(T, Version, "version"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(SharedDatasetResponse)

// The shared datasets.
struct SharedDatasetResponseList {
  std::optional<int64_t> Count;
  std::optional<std::vector<SharedDatasetResponse>> SharedDatasets;
  static constexpr auto Fields() {
    using T = SharedDatasetResponseList;
    return core::Table("vantrelserviceapiv1.SharedDatasetResponseList",
                       VANTREL_FIELD(T, Count, "count"),
                       VANTREL_FIELD(T, SharedDatasets, "shared_datasets"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(SharedDatasetResponseList)

// One location of the service.
struct VantrelLocations {
  std::optional<std::string> Country;
  std::optional<std::string> Geography;
  std::optional<std::string> ID;
  std::optional<std::string> Kind;
  std::optional<std::string> Metro;
  std::optional<std::string> MultizoneMetro;
  std::optional<std::string> Name;
  static constexpr auto Fields() {
    using T = VantrelLocations;
    return core::Table("vantrelserviceapiv1.VantrelLocations",
                       VANTREL_FIELD(T, Country, "country"),
                       VANTREL_FIELD(T, Geography, "geography"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, Kind, "kind"),
                       VANTREL_FIELD(T, Metro, "metro"),
                       VANTREL_FIELD(T, MultizoneMetro, "multizone_metro"),
                       VANTREL_FIELD(T, Name, "name"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(VantrelLocations)

// One resource group.
struct ResourceGroupResponse {
  std::optional<std::string> AccountID;
  std::optional<std::string> Crn;
  std::optional<bool> Default;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> State;
  static constexpr auto Fields() {
    using T = ResourceGroupResponse;
    return core::Table("vantrelserviceapiv1.ResourceGroupResponse",
                       VANTREL_FIELD(T, AccountID, "account_id"),
                       VANTREL_FIELD(T, Crn, "crn"),
                       VANTREL_FIELD(T, Default, "default"),
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, ResourceGroupID, "resource_group_id"),
                       VANTREL_FIELD(T, State, "state"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(ResourceGroupResponse)

// The versions of the service and of the engines that it runs.
struct VersionResponse {
  std::optional<std::string> Builddate;
  std::optional<std::string> Buildno;
  std::optional<std::string> Commitsha;
  std::optional<std::string> HelmProviderVersion;
  std::optional<std::string> HelmVersion;
  support::json::Value SupportedTemplateTypes;
  std::optional<std::string> TerraformProviderVersion;
  std::optional<std::string> TerraformVersion;
  static constexpr auto Fields() {
    using T = VersionResponse;
    return core::Table("vantrelserviceapiv1.VersionResponse",
                       VANTREL_FIELD(T, Builddate, "builddate"),
                       VANTREL_FIELD(T, Buildno, "buildno"),
                       VANTREL_FIELD(T, Commitsha, "commitsha"),
                       VANTREL_FIELD(T, HelmProviderVersion, "helm_provider_version"),
                       VANTREL_FIELD(T, HelmVersion, "helm_version"),
                       VANTREL_FIELD(T, SupportedTemplateTypes, "supported_template_types"),
                       VANTREL_FIELD(T, TerraformProviderVersion, "terraform_provider_version"),
                       VANTREL_FIELD(T, TerraformVersion, "terraform_version"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(VersionResponse)

}  // namespace vantrelserviceapiv1
