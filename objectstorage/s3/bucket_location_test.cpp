/*
 * Tests the GetBucketLocation unmarshal handler against bodies, a failing reader and a request
 * with no output record, plus the output's setters and text forms. Answer builds a 200 response
 * around a given body reader and hands back the output record the handler fills.
 */
#include "objectstorage/s3/bucket_location.h"

#include <gtest/gtest.h>

#include "objectstorage/s3/test_support.h"
#include "objectstorage/test_support.h"

namespace objectstorage::s3 {
namespace {

class FailingBody : public Reader {
 public:
  // Every read fails, so the handler's read error path and its wrapped cause can be checked.
  ReadResult Read(std::span<char>) override { return {0, support::Error::New("connection reset")}; }
};

// The output is returned through the reference so the test can inspect what the handler wrote.
std::shared_ptr<Request> Answer(std::shared_ptr<Reader> body,
                                std::shared_ptr<GetBucketLocationOutput>& out) {
  auto r = testing::MakeRequest(testing::Op("GetBucketLocation", "GET"));
  out = std::make_shared<GetBucketLocationOutput>();
  r->Data = HoldRecord(out);
  r->HTTPResponse = std::make_shared<HttpResponse>();
  r->HTTPResponse->StatusCode = 200;
  r->HTTPResponse->Body = std::move(body);
  return r;
}

TEST(BuildGetBucketLocationTest, TakesTheFirstLocation) {
  struct Case {
    std::string body;
    std::optional<std::string> want;
  };
  // Cases cover a namespaced element, an empty element, two elements, of which only the first
  // counts, and an empty body. Both the empty element and the empty body are expected to leave the
  // field unset.
  const Case cases[] = {
      {R"(<?xml version="1.0"?><LocationConstraint xmlns="x">eu-west-1</LocationConstraint>)",
       "eu-west-1"},
      {R"(<LocationConstraint xmlns="x"></LocationConstraint>)", std::nullopt},
      {"<LocationConstraint>us-west-2</LocationConstraint><LocationConstraint>eu-west-1</"
       "LocationConstraint>",
       "us-west-2"},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    std::shared_ptr<GetBucketLocationOutput> out;
    auto body = std::make_shared<BytesReader>(c.body);
    auto r = Answer(body, out);
    buildGetBucketLocation(*r);
    EXPECT_FALSE(r->Error);
    EXPECT_EQ(out->LocationConstraint, c.want) << c.body;
    // Even a successful parse reads the body to its end.
    EXPECT_EQ(body->Len(), 0) << "the body is consumed";
  }
}

TEST(BuildGetBucketLocationTest, ReadFailureAndUnfilledOutput) {
  std::shared_ptr<GetBucketLocationOutput> out;
  auto r = Answer(std::make_shared<FailingBody>(), out);
  buildGetBucketLocation(*r);
  EXPECT_EQ(r->Error.Text(),
            "SerializationError: failed reading response body\ncaused by: connection reset");
  // A failed read leaves the output untouched.
  EXPECT_FALSE(out->LocationConstraint);

  auto body = std::make_shared<BytesReader>("<LocationConstraint>eu-west-1</LocationConstraint>");
  auto unfilled = Answer(body, out);
  // Clearing Data means the handler stops before reading, so the body keeps its bytes.
  unfilled->Data = nullptr;
  buildGetBucketLocation(*unfilled);
  EXPECT_FALSE(unfilled->Error);
  EXPECT_GT(body->Len(), 0) << "nothing read";
}

TEST(GetBucketLocationOutputTest, SettersChainAndTextForms) {
  GetBucketLocationOutput out;
  // An unset field is left out of the pretty-printed text.
  EXPECT_EQ(out.String(), "{\n\n}");
  // Each setter returns the same object, and the last value set wins.
  EXPECT_EQ(&out.SetLocationConstraint("a").SetLocationConstraint("eu-west-1"), &out);
  EXPECT_EQ(out.LocationConstraint, "eu-west-1");
  EXPECT_EQ(out.String(), "{\n  LocationConstraint: \"eu-west-1\"\n}");
  EXPECT_EQ(out.GoString(), out.String());
}

}  // namespace
}  // namespace objectstorage::s3
