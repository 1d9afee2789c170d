// The shared-dataset, location, resource-group and version models of the Vantrel service
// API and their decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "support/json.h"
#include "vantrelserviceapiv1/model_decoder.h"
#include "vantrelserviceapiv1/record.h"

namespace vantrelserviceapiv1 {

// One variable of a shared dataset.
#define VANTREL_SHARED_DATASET_DATA(F)                                  \
  F(std::optional<std::string>, DefaultValue, "default_value")          \
  F(std::optional<std::string>, Description, "description")             \
  F(std::optional<bool>, Hidden, "hidden")                              \
  F(std::optional<bool>, Immutable, "immutable")                        \
  F(std::optional<std::string>, Matches, "matches")                     \
  F(std::optional<std::string>, MaxValue, "max_value")                  \
  F(std::optional<std::string>, MaxValueLen, "max_value_len")           \
  F(std::optional<std::string>, MinValue, "min_value")                  \
  F(std::optional<std::string>, MinValueLen, "min_value_len")           \
  F(std::optional<std::vector<std::string>>, Options, "options")        \
  F(std::optional<std::string>, OverrideValue, "override_value")        \
  F(std::optional<bool>, Secure, "secure")                              \
  F(std::optional<std::vector<std::string>>, VarAliases, "var_aliases") \
  F(std::optional<std::string>, VarName, "var_name")                    \
  F(std::optional<std::string>, VarRef, "var_ref")                      \
  F(std::optional<std::string>, VarType, "var_type")
// All sixteen lines have no flags, so, as the record test shows for such lines, each table row
// gets kOptional. MaxValue, MaxValueLen, MinValue and MinValueLen are held as text, not numbers.
// This record comes first because SharedDatasetResponse holds a list of it.
struct SharedDatasetData {
  VANTREL_MODEL_RECORD(SharedDatasetData, VANTREL_SHARED_DATASET_DATA)
};

// One shared dataset.
#define VANTREL_SHARED_DATASET_RESPONSE(F)                                                   \
  F(std::optional<std::string>, Account, "account")                                          \
  F(std::optional<core::DateTime>, CreatedAt, "created_at")                                  \
  F(std::optional<std::string>, CreatedBy, "created_by")                                     \
  F(std::optional<std::string>, Description, "description")                                  \
  F(std::optional<std::vector<std::string>>, EffectedWorkspaceIds, "effected_workspace_ids") \
  F(std::optional<std::string>, ResourceGroup, "resource_group")                             \
  F(std::optional<std::vector<::vantrelserviceapiv1::SharedDatasetData>>, SharedDatasetData, \
    "shared_dataset_data")                                                                   \
  F(std::optional<std::string>, SharedDatasetID, "shared_dataset_id")                        \
  F(std::optional<std::string>, SharedDatasetName, "shared_dataset_name")                    \
  F(std::optional<std::vector<std::string>>, SharedDatasetType, "shared_dataset_type")       \
  F(std::optional<std::string>, State, "state")                                              \
  F(std::optional<std::vector<std::string>>, Tags, "tags")                                   \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")                                  \
  F(std::optional<std::string>, UpdatedBy, "updated_by")                                     \
  F(std::optional<std::string>, Version, "version")
// The SharedDatasetData line spells its type with the full namespace because, inside this struct,
// the member of the same name would otherwise be what the unqualified name refers to, and a name
// that changes meaning within a class is ill-formed. CreatedAt and UpdatedAt use core::DateTime;
// SharedDatasetType is a list of texts.
struct SharedDatasetResponse {
  VANTREL_MODEL_RECORD(SharedDatasetResponse, VANTREL_SHARED_DATASET_RESPONSE)
};

// The shared datasets.
#define VANTREL_SHARED_DATASET_RESPONSE_LIST(F) \
  F(std::optional<int64_t>, Count, "count")     \
  F(std::optional<std::vector<SharedDatasetResponse>>, SharedDatasets, "shared_datasets")
// Count is decoded as its own member; nothing here ties it to the length of SharedDatasets, and
// either may be absent.
struct SharedDatasetResponseList {
  VANTREL_MODEL_RECORD(SharedDatasetResponseList, VANTREL_SHARED_DATASET_RESPONSE_LIST)
};

// One location of the service.
#define VANTREL_VANTREL_LOCATIONS(F)                               \
  F(std::optional<std::string>, Country, "country")                \
  F(std::optional<std::string>, Geography, "geography")            \
  F(std::optional<std::string>, ID, "id")                          \
  F(std::optional<std::string>, Kind, "kind")                      \
  F(std::optional<std::string>, Metro, "metro")                    \
  F(std::optional<std::string>, MultizoneMetro, "multizone_metro") \
  F(std::optional<std::string>, Name, "name")
// The plural name stands as it is: the record holds one location's fields, each optional text, in
// the order of the list.
struct VantrelLocations {
  VANTREL_MODEL_RECORD(VantrelLocations, VANTREL_VANTREL_LOCATIONS)
};

// One resource group.
#define VANTREL_RESOURCE_GROUP_RESPONSE(F)                            \
  F(std::optional<std::string>, AccountID, "account_id")              \
  F(std::optional<std::string>, Crn, "crn")                           \
  F(std::optional<bool>, Default, "default")                          \
  F(std::optional<std::string>, Name, "name")                         \
  F(std::optional<std::string>, ResourceGroupID, "resource_group_id") \
  F(std::optional<std::string>, State, "state")
// Default is a legal member name because the C++ keyword is lowercase default; it is an optional
// yes/no value, and it is the only one of the six members that is not text.
struct ResourceGroupResponse {
  VANTREL_MODEL_RECORD(ResourceGroupResponse, VANTREL_RESOURCE_GROUP_RESPONSE)
};

// The versions of the service and of the engines that it runs.
#define VANTREL_VERSION_RESPONSE(F)                                                     \
  F(std::optional<std::string>, Builddate, "builddate")                                 \
  F(std::optional<std::string>, Buildno, "buildno")                                     \
  F(std::optional<std::string>, Commitsha, "commitsha")                                 \
  F(std::optional<std::string>, HelmProviderVersion, "helm_provider_version")           \
  F(std::optional<std::string>, HelmVersion, "helm_version")                            \
  F(support::json::Value, SupportedTemplateTypes, "supported_template_types")           \
  F(std::optional<std::string>, TerraformProviderVersion, "terraform_provider_version") \
  F(std::optional<std::string>, TerraformVersion, "terraform_version")
// SupportedTemplateTypes is the one member not wrapped in std::optional: it is kept as a
// support::json::Value, so its content is not turned into typed members and its shape is left to
// the reader. The build date and number are held as text.
struct VersionResponse {
  VANTREL_MODEL_RECORD(VersionResponse, VANTREL_VERSION_RESPONSE)
};

// The decoders of the models above, each named Unmarshal followed by the model's name:
// declared here and defined in shared_dataset_models.cpp, where they are instantiated once.
#define VANTREL_SHARED_DATASET_MODELS(X) \
  X(SharedDatasetData)                   \
  X(SharedDatasetResponse)               \
  X(SharedDatasetResponseList)           \
  X(VantrelLocations)                    \
  X(ResourceGroupResponse)               \
  X(VersionResponse)
// Expands the list above into one decoder declaration per model; shared_dataset_models.cpp expands
// the same list into the definitions, so a model added to the list gets both and one left out gets
// neither.
VANTREL_SHARED_DATASET_MODELS(VANTREL_DECLARE_MODEL_DECODER)

}  // namespace vantrelserviceapiv1
