/*
 * Checks that the two S3 hooks put handlers in the expected places and that the hooked handlers
 * produce the right request. Describe turns a handler list into names, so list contents compare as
 * string vectors, with Earlier marking entries present before a hook ran. HookedUpload builds a
 * keyed PutObject and HookedGet a signed GetObject, both through a real client. Each helper calls
 * initClient before NewRequest and initRequest after it, because the request takes its lists from
 * the client.
 */
#include "objectstorage/s3/hooks.h"

#include <gtest/gtest.h>

#include "objectstorage/client.h"
#include "objectstorage/credentials.h"
#include "objectstorage/s3/body_checksums.h"
#include "objectstorage/s3/bucket_location.h"
#include "objectstorage/s3/continue_100.h"
#include "objectstorage/s3/endpoint.h"
#include "objectstorage/s3/records.h"
#include "objectstorage/s3/sse_keys.h"
#include "objectstorage/s3/test_support.h"
#include "objectstorage/s3err/error_decoding.h"
#include "objectstorage/signer/v4_signer.h"
#include "objectstorage/test_support.h"

namespace objectstorage::s3 {
namespace {

using Fn = void (*)(Request&);

// A no-op whose position shows where handlers added before a hook end up.
void Earlier(Request&) {}

// Each entry as its function (or its name when it is no plain function).
std::vector<std::string> Describe(const HandlerList& list) {
  // Maps function pointers to names; lambdas and other callables fail target<Fn>() and keep their
  // registered name.
  const std::pair<Fn, const char*> known[] = {
      {endpointHandler, "endpointHandler"},
      {validateSSERequiresSSL, "validateSSERequiresSSL"},
      {computeSSEKeyMD5, "computeSSEKeyMD5"},
      {computeCopySourceSSEKeyMD5, "computeCopySourceSSEKeyMD5"},
      {s3err::unmarshalError, "unmarshalError"},
      {s3err::copyMultipartStatusOKUnmarhsalError, "copyMultipartStatusOKUnmarhsalError"},
      {add100Continue, "add100Continue"},
      {contentMD5, "contentMD5"},
      {computeBodyHashes, "computeBodyHashes"},
      {buildGetBucketLocation, "buildGetBucketLocation"},
      {Earlier, "earlier"},
  };
  std::vector<std::string> out;
  for (const auto& h : list.entries()) {
    std::string what = h.Name;
    if (const Fn* f = h.Fn.target<Fn>())
      for (const auto& [fn, name] : known)
        if (*f == fn) what = std::string(name) + (h.Name == kAnonymousHandler ? "" : "@" + h.Name);
    out.push_back(what);
  }
  return out;
}

TEST(ClientHookTest, RewiresTheClientsLists) {
  Client c;
  // Named and anonymous entries placed before the hook show which ones survive: Build keeps its
  // entry after endpointHandler, while UnmarshalError loses both.
  c.Handlers.Build.PushBackNamed({"core.build", Earlier});
  c.Handlers.UnmarshalError.PushBackNamed({"core.unmarshalError", Earlier});
  c.Handlers.UnmarshalError.PushBack(Earlier);
  initClient(c);
  using V = std::vector<std::string>;
  EXPECT_EQ(Describe(c.Handlers.Build), (V{"endpointHandler", "earlier@core.build",
                                           "computeSSEKeyMD5", "computeCopySourceSSEKeyMD5"}));
  EXPECT_EQ(Describe(c.Handlers.Validate), V{"validateSSERequiresSSL"});
  EXPECT_EQ(Describe(c.Handlers.UnmarshalError), (V{"unmarshalError", "awssdk.s3.errorHandler"}));
  // The client hook leaves Unmarshal alone; per-operation unmarshal handlers come only from the
  // request hook.
  EXPECT_EQ(Describe(c.Handlers.Unmarshal), V{});
}

TEST(RequestHookTest, AddsHandlersByOperation) {
  using V = std::vector<std::string>;
  struct Case {
    std::string op, method;
    V sign, build, unmarshal;
  };
  // For copy-result operations, the status check goes in front of the earlier entry and the error
  // wrapper goes at the end.
  const V wrapped{"copyMultipartStatusOKUnmarhsalError", "earlier", "awssdk.s3.errorHandler"};
  // POST operations get no add100Continue; CompleteMultipartUpload is the one case with both
  // contentMD5 and the wrapped unmarshal list.
  const Case cases[] = {
      {"DeleteObjects", "POST", {"earlier"}, {"earlier", "contentMD5"}, {"earlier"}},
      {"PutBucketCors",
       "PUT",
       {"earlier", "add100Continue"},
       {"earlier", "contentMD5"},
       {"earlier"}},
      {"PutBucketLifecycleConfiguration",
       "PUT",
       {"earlier", "add100Continue"},
       {"earlier", "contentMD5"},
       {"earlier"}},
      {"PutBucketProtectionConfiguration",
       "PUT",
       {"earlier", "add100Continue"},
       {"earlier", "contentMD5"},
       {"earlier"}},
      {"CompleteMultipartUpload", "POST", {"earlier"}, {"earlier", "contentMD5"}, wrapped},
      {"CopyObject", "PUT", {"earlier", "add100Continue"}, {"earlier"}, wrapped},
      {"UploadPartCopy", "PUT", {"earlier", "add100Continue"}, {"earlier"}, wrapped},
      {"PutObject",
       "PUT",
       {"earlier", "add100Continue"},
       {"earlier", "computeBodyHashes"},
       {"earlier"}},
      {"UploadPart",
       "PUT",
       {"earlier", "add100Continue"},
       {"earlier", "computeBodyHashes"},
       {"earlier"}},
      {"GetBucketLocation", "GET", {"earlier"}, {"earlier"}, {"buildGetBucketLocation", "earlier"}},
      {"GetObject", "GET", {"earlier"}, {"earlier"}, {"earlier"}},
      {"putobject",
       "put",
       {"earlier"},
       {"earlier"},
       {"earlier"}},  // names and methods compare exactly
  };
  for (const auto& c : cases) {
    // Each case gets fresh lists with one Earlier in each, so the expected vectors show whether a
    // handler went to the front or the back.
    Handlers lists;
    lists.Sign.PushBack(Earlier);
    lists.Build.PushBack(Earlier);
    lists.Unmarshal.PushBack(Earlier);
    auto r =
        testing::MakeRequest(testing::Op(c.op, c.method), "https://s3.example.test", {}, lists);
    initRequest(*r);
    EXPECT_EQ(Describe(r->Handlers.Sign), c.sign) << c.op;
    EXPECT_EQ(Describe(r->Handlers.Build), c.build) << c.op;
    EXPECT_EQ(Describe(r->Handlers.Unmarshal), c.unmarshal) << c.op;
  }
}

// Offers a bucket and a customer key but no object key, so the path template's key stays unfilled.
struct KeyedUpload : Record, bucketGetter, sseCustomerKeyGetter {
  std::string key;
  std::string getBucket() const override { return "bucket"; }
  std::string getSSECustomerKey() const override { return key; }
};

// Both hooks on a real request: Validate and Build run the installed handlers in order.
std::shared_ptr<Request> HookedUpload(const std::string& endpoint, std::string key) {
  Client c;
  c.ClientInfo.ServiceName = "s3";
  c.ClientInfo.Endpoint = endpoint;
  c.Retryer = std::make_shared<NoOpRetryer>();
  initClient(c);
  auto params = std::make_shared<KeyedUpload>();
  params->key = std::move(key);
  auto r =
      c.NewRequest(std::make_shared<Operation>(testing::Op("PutObject", "PUT", "/{Bucket}/{Key+}")),
                   HoldRecord(params), nullptr);
  initRequest(*r);
  // The body goes in after the hooks; computeBodyHashes reads it during Build.
  r->SetStringBody("hello world");
  return r;
}

TEST(HooksTest, BuildOfAnUpload) {
  auto r = HookedUpload("https://s3.example.test", "k");
  // A false result means Build reported no error.
  EXPECT_FALSE(r->Build());
  // The bucket has moved from the path into the host, and the key placeholder, which the record
  // cannot fill, stays in the path with its braces percent-encoded.
  EXPECT_EQ(r->HTTPRequest->URL.String(), "https://bucket.s3.example.test/%7BKey+%7D");
  const Header& h = r->HTTPRequest->Header;
  // Content-Md5 and X-Amz-Content-Sha256 come from computeBodyHashes over the body, and the key
  // MD5 comes from computeSSEKeyMD5 over the key "k".
  EXPECT_EQ(GetHeader(h, "Content-Md5"), "XrY7u+Ae7tCTyyK7j1rNww==");
  EXPECT_EQ(GetHeader(h, "X-Amz-Content-Sha256"),
            "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9");
  EXPECT_EQ(GetHeader(h, "X-Amz-Server-Side-Encryption-Customer-Key-Md5"),
            "jOSxayK1iJSqhsQh6HWd8w==");

  auto plain = HookedUpload("http://s3.example.test", "k");
  // With the same record over plain HTTP, validateSSERequiresSSL fails in Validate.
  EXPECT_EQ(plain->Build().Text(), "ConfigError: cannot send SSE keys over HTTP.");
  EXPECT_EQ(GetHeader(plain->HTTPRequest->Header, "Content-Md5"), "")
      << "Build does not run after Validate fails";
}

struct BucketOnly : Record, bucketGetter {
  std::string getBucket() const override { return "bkt"; }
};

// An unbuilt GetObject of key in bkt through a client with both hooks and the v4 signer on a fixed
// clock; its Send list records each URL that would go out.
std::shared_ptr<Request> HookedGet(std::vector<std::string>& sent) {
  Client c;
  c.ClientInfo.ServiceName = "s3";
  c.ClientInfo.Endpoint = "https://s3.us-west-2.amazonaws.com";
  // Static credentials and a fixed region give the v4 signer fixed inputs.
  c.Config.WithRegion("us-west-2").WithCredentials(Credentials::NewStatic("AKID", "S", ""));
  c.Retryer = std::make_shared<NoOpRetryer>();
  initClient(c);
  // The fixed clock makes each signing give the same result, so URLs from separate presigns
  // compare equal.
  c.Handlers.Sign.PushBack([](Request& r) {
    v4::SignSDKRequestWithCurrentTime(
        r, [] { return TimePoint{} + std::chrono::hours(24 * 365 * 52); });
  });
  // Records the URL instead of sending, so the test sees which host a send would reach.
  c.Handlers.Send.PushBack([&sent](Request& r) { sent.push_back(r.HTTPRequest->URL.String()); });
  auto r =
      c.NewRequest(std::make_shared<Operation>(testing::Op("GetObject", "GET", "/{Bucket}/key")),
                   HoldRecord(std::make_shared<BucketOnly>()), nullptr);
  initRequest(*r);
  return r;
}

// A presign builds and signs a copy: the request keeps its own HTTP request as it was, so a
// second presign, in either form, gives the same URL and a send goes to the same host.
TEST(HooksTest, PresigningLeavesTheRequestToBuildAgain) {
  using namespace std::chrono_literals;
  // Running both orders shows that neither form of presign changes what the other form or a later
  // send produces.
  for (bool plain_first : {true, false}) {
    SCOPED_TRACE(plain_first ? "Presign first" : "PresignRequest first");
    std::vector<std::string> sent;
    auto r = HookedGet(sent);
    auto plain = [&] {
      auto got = r->Presign(15min);
      return got ? *got : got.error().Text();
    };
    auto with_headers = [&] {
      auto got = r->PresignRequest(15min);
      return got ? got->URL : got.error().Text();
    };
    const std::string first = plain_first ? plain() : with_headers();
    EXPECT_TRUE(
        support::HasPrefix(first, "https://bkt.s3.us-west-2.amazonaws.com/key?X-Amz-Algorithm="))
        << first;
    EXPECT_EQ(plain_first ? with_headers() : plain(), first);
    EXPECT_EQ(plain(), first);
    // The presigns did not mark the request built, and its own URL still has the bucket
    // placeholder in the path.
    EXPECT_FALSE(r->built());
    EXPECT_EQ(r->HTTPRequest->URL.String(), "https://s3.us-west-2.amazonaws.com/%7BBucket%7D/key");

    EXPECT_FALSE(r->Send());
    // The send builds the request itself: the bucket moves into the host, and the recorded URL has
    // no presign query.
    EXPECT_EQ(sent, std::vector<std::string>{"https://bkt.s3.us-west-2.amazonaws.com/key"});
    // An Authorization header shows that the send was signed by header, not by query string.
    EXPECT_NE(GetHeader(r->HTTPRequest->Header, "Authorization"), "");
  }
}

}  // namespace
}  // namespace objectstorage::s3
