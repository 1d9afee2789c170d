/*
 * Runs PrintPrettyJSON over the OutputTest in-memory UI and compares the exact bytes printed. The
 * cases are a hand-written record, a map of free-form values, a generated model, and a value that
 * cannot be encoded.
 */
#include "utils/pretty_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "utils/output_test_support.h"
#include "vantrel/models_v1.h"
#include "vantrelserviceapiv1/kms_models.h"

namespace utils {
namespace {

using PrettyJSONTest = OutputTest;

TEST_F(PrettyJSONTest, IndentedWithMarkupCharactersAsThemselves) {
  vantrel::WorkspaceVariableResponse v;
  v.Name = "<a & b>";
  // A value that holds the text of an escape keeps it.
  v.Value = "\\u003c kept \u2028";
  EXPECT_FALSE(PrintPrettyJSON(v, ui()));
  EXPECT_EQ(out(),
            "{\n"
            "  \"name\": \"<a & b>\",\n"
            "  \"secure\": false,\n"
            "  \"value\": \"\\\\u003c kept \\u2028\",\n"
            "  \"type\": \"\",\n"
            "  \"description\": \"\"\n"
            "}\n");
}

// Keys come out sorted both in the std::map and in the parsed object, so "a" precedes "z" inside
// "b".
TEST_F(PrettyJSONTest, MapsInKeyOrderAtEveryLevel) {
  std::map<std::string, support::json::Value> state;
  state["b"] = support::json::Value::parse(R"({"z":1,"a":[true,null]})");
  state["a"] = "x";
  EXPECT_FALSE(PrintPrettyJSON(state, ui()));
  EXPECT_EQ(out(),
            "{\n  \"a\": \"x\",\n  \"b\": {\n    \"a\": [\n      true,\n      null\n    ],\n"
            "    \"z\": 1\n  }\n}\n");
}

// Only members that were set appear; PrimaryCrk's other members are left out entirely.
TEST_F(PrettyJSONTest, GeneratedModelsLeaveUnsetMembersOut) {
  vantrelserviceapiv1::KMSSettings settings;
  settings.Location = "us-south";
  settings.PrimaryCrk = vantrelserviceapiv1::KMSSettingsPrimaryCrk{};
  settings.PrimaryCrk->KmsName = "kms<1>";
  EXPECT_FALSE(PrintPrettyJSON(settings, ui()));
  EXPECT_EQ(out(),
            "{\n  \"location\": \"us-south\",\n  \"primary_crk\": {\n"
            "    \"kms_name\": \"kms<1>\"\n  }\n}\n");
}

TEST_F(PrettyJSONTest, EncodingErrorPrintsNothing) {
  // NaN has no JSON form, so encoding fails and nothing reaches the output.
  support::json::Value v = support::json::Value::array({1.0, std::nan("")});
  EXPECT_TRUE(PrintPrettyJSON(v, ui()));
  EXPECT_EQ(out(), "");
}

}  // namespace
}  // namespace utils
