// Test helpers for the wire records: fixtures that refer to other fixtures by "@Name", so a
// nested record is written once, and decode-then-encode round trips for any record type (one
// that hands back the error, one that fails the test on it).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/error.h"
#include "support/json.h"

namespace vantrel::testing_fixtures {

using FixtureMap = std::map<std::string, std::string, std::less<>>;

// The fixture `name` with every "@Other" replaced by the expanded fixture "Other".
inline std::string ExpandFixture(const FixtureMap& fixtures, std::string_view name, int depth = 0) {
  auto it = fixtures.find(name);
  if (it == fixtures.end() || depth > 16)
    throw std::runtime_error("no fixture " + std::string(name));
  const std::string& text = it->second;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '@') {
      out += text[i];
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
      ++end;
    out += ExpandFixture(fixtures, std::string_view(text).substr(i + 1, end - i - 1), depth + 1);
    i = end - 1;
  }
  return out;
}

template <class T>
std::string RoundTrip(std::string_view json, support::Error* err) {
  T record{};
  *err = support::json::Decode(json, record);
  if (*err) return {};
  return support::json::Encode(record, {}, err);
}

struct RoundTripCase {
  std::string name;  // fixture name
  std::string (*round_trip)(std::string_view, support::Error*);
};

template <class T>
RoundTripCase Case(std::string name) {
  return {std::move(name), &RoundTrip<T>};
}

// Decodes json into T, which must succeed, and encodes the record again.
template <class T>
std::string Reencode(std::string_view json) {
  T record{};
  support::Error err = support::json::Decode(json, record);
  EXPECT_FALSE(err) << err.Text();
  return support::json::Encode(record);
}

}  // namespace vantrel::testing_fixtures
