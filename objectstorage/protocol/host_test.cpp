/*
 * Tests the host checks: which labels pass, and the contents and order of the errors
 * ValidateEndpointHost collects.
 */
#include "objectstorage/protocol/host.h"

#include <gtest/gtest.h>

#include "objectstorage/validation_errors.h"

namespace objectstorage::protocol {
namespace {

// Letters, digits and "-" in any position pass. Empty labels, labels over 63 bytes, and any other
// byte, non-ASCII bytes included, fail.
TEST(ValidHostLabelTest, AcceptsOnlyShortAsciiLabels) {
  struct Case {
    std::string label;
    bool want;
  };
  const Case cases[] = {
      {"a", true},
      {"A-z-0", true},
      {"-leading-and-trailing-", true},  // the position of "-" is not tested
      {std::string(63, 'x'), true},
      {std::string(64, 'x'), false},
      {"", false},
      {"under_score", false},
      {"host:443", false},
      {"b\xc3\xa4r", false},
      {"sp ace", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidHostLabel(c.label), c.want) << c.label;
}

// The text of each entry, in order.
std::vector<std::string> Entries(const support::Error& err) {
  std::vector<std::string> out;
  if (!err) return out;
  const auto* params = err.As<ErrInvalidParams>();
  if (!params) return {"<not ErrInvalidParams>"};
  for (const auto& e : params->Errs()) out.push_back(e->Text());
  return out;
}

TEST(ValidateEndpointHostTest, ListsEveryBrokenRuleInHostOrder) {
  // Four 63-byte labels plus three dots make exactly 255 bytes, the largest allowed.
  const std::string label255 = std::string(63, 'a') + "." + std::string(63, 'b') + "." +
                               std::string(63, 'c') + "." + std::string(63, 'd');  // 255 bytes
  ASSERT_EQ(label255.size(), 255u);
  struct Case {
    std::string host;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"bucket.s3.us-west-2.example.com", {}},
      {"example.com.", {}},  // fully qualified
      {"", {}},              // the one label is empty and last
      {label255, {}},
      // 256 bytes: the trailing dot passes as a label but counts for the length.
      {label255 + ".",
       {"ParamMaxLenError: maximum size of 255, " + label255 + "., Op.endpoint host."}},
      {"a..b", {"ParamFormatInvalidError: format [a-zA-Z0-9-]{1,63}, , Op.endpoint host label."}},
      {"localhost:8080",
       {"ParamFormatInvalidError: format [a-zA-Z0-9-]{1,63}, localhost:8080, Op.endpoint host "
        "label."}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Entries(ValidateEndpointHost("Op", c.host)), c.want) << c.host;
}

TEST(ValidateEndpointHostTest, BadLabelsComeBeforeTheLength) {
  // The host is bad_one, a 60-byte and a 190-byte run of "a", then bad_two. That makes 267 bytes,
  // so three label errors come first and the length error comes last.
  const std::string host = "bad_one." + std::string(250, 'a').insert(60, ".") + ".bad_two";
  ASSERT_GT(host.size(), 255u);
  const auto err = ValidateEndpointHost("GetObject", host);
  const auto* params = err.As<ErrInvalidParams>();
  ASSERT_NE(params, nullptr);
  ASSERT_EQ(params->Len(), 4u);  // bad_one, the 190-byte label, bad_two, the length
  EXPECT_EQ(params->Context, "GetObject");
  EXPECT_EQ(params->Errs()[0]->Message(),
            "format [a-zA-Z0-9-]{1,63}, bad_one, GetObject.endpoint host label.");
  EXPECT_EQ(params->Errs()[2]->Message(),
            "format [a-zA-Z0-9-]{1,63}, bad_two, GetObject.endpoint host label.");
  const auto* format = dynamic_cast<const ErrParamFormat*>(params->Errs()[0].get());
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->Format(), "[a-zA-Z0-9-]{1,63}");
  const auto* length = dynamic_cast<const ErrParamMaxLen*>(params->Errs()[3].get());
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length->MaxLen(), 255);
  EXPECT_EQ(length->Field(), "GetObject.endpoint host");
  // The combined text begins with the entry count before the per-entry lines.
  EXPECT_EQ(err.Text().substr(0, 48), "InvalidParameter: 4 validation error(s) found.\n-");
}

}  // namespace
}  // namespace objectstorage::protocol
