// How a record of the generated client is declared: its fields are listed once, one line per
// field, in an X-macro named after the record, and the record's body expands that list into
// its members and its field table (core/fields.h), and for an option record also into its
// setters and the closing Headers:
//
//   // A page of key-management instances.
//   #define VANTREL_KMS_DISCOVERY(F)
//     F(std::optional<int64_t>, TotalCount, "total_count")
//     F(std::optional<int64_t>, Limit, "limit", kRequired)
//     F(std::optional<std::vector<KMSInstances>>, KmsInstances, "kms_instances")
//   struct KMSDiscovery {
//     VANTREL_MODEL_RECORD(KMSDiscovery, VANTREL_KMS_DISCOVERY)
//   };
//
// (each line of the #define but the last ends with a backslash; an option record's body is
// VANTREL_OPTION_RECORD(GetKmsSettingsOptions, VANTREL_GET_KMS_SETTINGS_OPTIONS) likewise).
//
// A line is F(member type, member name, wire name[, flags]): the member as it is declared, its
// JSON member, query parameter or header name, and where it goes as core::FieldFlag values
// written without "core::" (none for a model's member; kRequired alone for a model's member
// written as null when unset). The members come in the order of the lines, and so do the
// table's rows. A note on a member goes in a /* */ comment: a // comment would swallow the
// rest of the list. A member type holding a comma needs an alias.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "core/fields.h"

// A model (or a record sent inside a body): the members and the field table.
#define VANTREL_MODEL_RECORD(Record, FIELDS) \
  FIELDS(VANTREL_RECORD_MEMBER_)             \
  VANTREL_RECORD_TABLE_(Record, FIELDS)

// An option record: the members, then Headers (extra headers of the request), a Set<Name>
// for each of them, and the field table (Headers has no row: it is sent as it is).
#define VANTREL_OPTION_RECORD(Record, FIELDS) \
  FIELDS(VANTREL_RECORD_MEMBER_)              \
  std::map<std::string, std::string> Headers; \
  FIELDS(VANTREL_RECORD_SETTER_)              \
  VANTREL_RECORD_SETTER_(, Headers)           \
  VANTREL_RECORD_TABLE_(Record, FIELDS)

// The list of a record without fields of its own (an option record with only Headers).
#define VANTREL_NO_FIELDS(F)

// ---- the expansions of one line ----

#define VANTREL_RECORD_MEMBER_(Type, Name, ...) Type Name;

// Set<Name> stores the value into the field (a text, number or yes/no value becomes a set
// optional; a list, a model, a map or a stream is taken as passed) and returns the record, so
// that calls chain.
#define VANTREL_RECORD_SETTER_(Type, Name, ...)             \
  auto& Set##Name(::core::ValueOfT<decltype(Name)> value) { \
    Name = std::move(value);                                \
    return *this;                                           \
  }

#define VANTREL_RECORD_ROW_(Type, Name, Key, ...) \
  , VANTREL_FIELD(T, Name, Key __VA_OPT__(, ) __VA_ARGS__)

#define VANTREL_RECORD_TABLE_(Record, FIELDS)                                         \
  static constexpr auto Fields() {                                                    \
    using T [[maybe_unused]] = Record;                                                \
    using enum ::core::FieldFlag;                                                     \
    return ::core::Table("vantrelserviceapiv1." #Record FIELDS(VANTREL_RECORD_ROW_)); \
  }
