/*
 * Tests the SSE key handlers on PutObject requests whose input record offers both a key and a
 * copy-source key. It covers the HTTP check for every key source and the base64 re-encoding of a
 * header key, with its MD5 taken over the raw bytes. It also checks that a record key yields only
 * its MD5 header.
 */
#include "objectstorage/s3/sse_keys.h"

#include <gtest/gtest.h>

#include "objectstorage/s3/records.h"
#include "objectstorage/s3/test_support.h"
#include "objectstorage/test_support.h"

namespace objectstorage::s3 {
namespace {

// 32 bytes long; kKeyBase64 and kKeyMD5 are the expected encodings the handlers must write for it.
constexpr const char* kKey = "01234567890123456789012345678901";
constexpr const char* kKeyBase64 = "MDEyMzQ1Njc4OTAxMjM0NTY3ODkwMTIzNDU2Nzg5MDE=";
constexpr const char* kKeyMD5 = "KYvwGXoFFJ42a2u2GDWhwQ==";  // of the raw key

struct KeyParams : Record, sseCustomerKeyGetter, copySourceSSECustomerKeyGetter {
  std::string key, copyKey;
  std::string getSSECustomerKey() const override { return key; }
  std::string getCopySourceSSECustomerKey() const override { return copyKey; }
};

// An empty key means the record offers none, which the handlers read as no key.
std::shared_ptr<Request> Make(const std::string& endpoint, std::string key = {},
                              std::string copyKey = {}) {
  auto r = testing::MakeRequest(testing::Op("PutObject", "PUT"), endpoint);
  auto p = std::make_shared<KeyParams>();
  p->key = std::move(key);
  p->copyKey = std::move(copyKey);
  r->Params = HoldRecord(p);
  return r;
}

TEST(ValidateSSERequiresSSLTest, RefusesKeysOnPlainHTTP) {
  struct Case {
    std::string name, endpoint, key, copyKey, header, copyHeader;
    bool fails;
  };
  // Each key source fails on its own over http, one source per case; https passes even with all
  // four set.
  const Case cases[] = {
      {"record key on http", "http://s3.test", kKey, "", "", "", true},
      {"header key on http", "http://s3.test", "", "", kKey, "", true},
      {"record copy key on http", "http://s3.test", "", kKey, "", "", true},
      {"header copy key on http", "http://s3.test", "", "", "", kKey, true},
      {"no key on http", "http://s3.test", "", "", "", "", false},
      {"keys on https", "https://s3.test", kKey, kKey, kKey, kKey, false},
  };
  for (const auto& c : cases) {
    auto r = Make(c.endpoint, c.key, c.copyKey);
    if (!c.header.empty())
      SetHeader(r->HTTPRequest->Header, "x-amz-server-side-encryption-customer-key", c.header);
    if (!c.copyHeader.empty())
      SetHeader(r->HTTPRequest->Header, "x-amz-copy-source-server-side-encryption-customer-key",
                c.copyHeader);
    validateSSERequiresSSL(*r);
    // An empty Text means validateSSERequiresSSL left Error unset.
    EXPECT_EQ(r->Error.Text(), c.fails ? "ConfigError: cannot send SSE keys over HTTP." : "")
        << c.name;
  }
  // One shared value.
  EXPECT_EQ(errSSERequiresSSL().As<support::ErrorInfo>(),
            errSSERequiresSSL().As<support::ErrorInfo>());
}

TEST(ComputeSSEKeyMD5Test, HeaderKeyIsEncodedButDigestedRaw) {
  auto r = Make("https://s3.test");
  SetHeader(r->HTTPRequest->Header, "x-amz-server-side-encryption-customer-key", kKey);
  computeSSEKeyMD5(*r);
  Header& h = r->HTTPRequest->Header;
  // SetHeader stores the lower-case name in canonical form, which is how the map is read here; the
  // key header now holds base64, and the MD5 is of kKey itself.
  EXPECT_EQ(h["X-Amz-Server-Side-Encryption-Customer-Key"], std::vector<std::string>{kKeyBase64});
  EXPECT_EQ(h["X-Amz-Server-Side-Encryption-Customer-Key-Md5"], std::vector<std::string>{kKeyMD5});

  // An MD5 the caller set stays; only the key header changes.
  auto preset = Make("https://s3.test");
  SetHeader(preset->HTTPRequest->Header, "x-amz-copy-source-server-side-encryption-customer-key",
            kKey);
  SetHeader(preset->HTTPRequest->Header,
            "x-amz-copy-source-server-side-encryption-customer-key-md5", "caller's");
  computeCopySourceSSEKeyMD5(*preset);
  EXPECT_EQ(GetHeader(preset->HTTPRequest->Header,
                      "x-amz-copy-source-server-side-encryption-customer-key"),
            kKeyBase64);
  EXPECT_EQ(GetHeader(preset->HTTPRequest->Header,
                      "x-amz-copy-source-server-side-encryption-customer-key-md5"),
            "caller's");
}

TEST(ComputeSSEKeyMD5Test, RecordKeyGetsOnlyItsMD5) {
  // Only the copy key is set, so computeSSEKeyMD5 adds nothing and the copy handler adds just the
  // MD5 header, not the key header.
  auto r = Make("https://s3.test", "", kKey);
  computeSSEKeyMD5(*r);
  computeCopySourceSSEKeyMD5(*r);
  const Header want = {{"X-Amz-Copy-Source-Server-Side-Encryption-Customer-Key-Md5", {kKeyMD5}}};
  EXPECT_EQ(r->HTTPRequest->Header, want);

  auto none = Make("https://s3.test");
  computeSSEKeyMD5(*none);
  // With no key anywhere, the headers stay untouched.
  EXPECT_TRUE(none->HTTPRequest->Header.empty());
}

}  // namespace
}  // namespace objectstorage::s3
