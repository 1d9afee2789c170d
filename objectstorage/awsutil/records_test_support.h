// Records for the record utilities' tests: every value kind in one place.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "objectstorage/awsutil/value.h"

namespace objectstorage::awsutil::testing {

// Shaped like a bucket-location answer: a hidden member and one optional text.
struct Location {
  // Starts with a lower-case letter, so Field::Public is false and the field counts as hidden.
  int hidden = 0;
  // A shared text pointer is a Reference whose element is plain Text; null means unset.
  std::shared_ptr<std::string> LocationConstraint;

  static constexpr auto RecordFields() {
    return std::array{AWSUTIL_FIELD(Location, hidden), AWSUTIL_FIELD(Location, LocationConstraint)};
  }
};

// A byte stream as the request bodies offer it.
struct Bytes {
  std::string data;
  // Returns the smaller of the buffer and data sizes; its signature alone makes Bytes a Stream
  // kind.
  size_t Read(std::span<char> buf) { return buf.size() < data.size() ? buf.size() : data.size(); }
};

// A record of two optional fields, each a Reference that can be unset.
struct Inner {
  std::optional<std::string> B;
  std::optional<int64_t> N;

  static constexpr auto RecordFields() {
    return std::array{AWSUTIL_FIELD(Inner, B), AWSUTIL_FIELD(Inner, N)};
  }
};

struct Outer {
  std::string Name;
  int64_t Count = 0;
  bool Flag = false;
  std::optional<std::string> Marker;
  std::shared_ptr<Inner> Child;
  std::vector<Inner> Items;
  std::vector<std::shared_ptr<Inner>> Refs;
  // An optional vector is an unsettable List, not a Reference, because list-like types are
  // excluded from references.
  std::optional<std::vector<std::string>> Tags;
  // uint8_t elements make this a ByteList rather than a List.
  std::vector<uint8_t> Blob;
  std::optional<std::map<std::string, Inner>> Table;
  Any Extra;
  std::shared_ptr<support::Time> When;
  std::shared_ptr<Bytes> Body;
  // Lower-case, so hidden.
  std::string secret;

  // Lists all fourteen members in declaration order, one of each value kind.
  static constexpr auto RecordFields() {
    return std::array{
        AWSUTIL_FIELD(Outer, Name),   AWSUTIL_FIELD(Outer, Count), AWSUTIL_FIELD(Outer, Flag),
        AWSUTIL_FIELD(Outer, Marker), AWSUTIL_FIELD(Outer, Child), AWSUTIL_FIELD(Outer, Items),
        AWSUTIL_FIELD(Outer, Refs),   AWSUTIL_FIELD(Outer, Tags),  AWSUTIL_FIELD(Outer, Blob),
        AWSUTIL_FIELD(Outer, Table),  AWSUTIL_FIELD(Outer, Extra), AWSUTIL_FIELD(Outer, When),
        AWSUTIL_FIELD(Outer, Body),   AWSUTIL_FIELD(Outer, secret)};
  }
};

}  // namespace objectstorage::awsutil::testing
