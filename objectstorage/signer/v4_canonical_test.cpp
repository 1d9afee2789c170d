/*
 * Checks the canonical-string builder against whole expected strings, through a fixture that
 * points a signing context at its own request and sets a fixed body digest. Each expected string
 * has seven newline-separated parts: method, URI path, encoded query, header lines, an empty line,
 * the signed names joined by ';', and the digest. Further tests cover SignedHeaderVals, path
 * escaping, opaque URLs, header hoisting, the presigned SignedHeaders value, the redacted string
 * used for logging and the space clean-up.
 */
#include "objectstorage/signer/v4_canonical.h"

#include <gtest/gtest.h>

#include "support/strings.h"

namespace objectstorage::v4 {
namespace {

// ctx.Request points at this object's own req, so a copied or moved fixture would still point at
// the old request.
struct Fixture {
  HttpRequest req;
  signingCtx ctx;

  explicit Fixture(const std::string& url, Header headers = {}) {
    req.URL = *core::Url::Parse(url);
    req.Header = std::move(headers);
    ctx.Request = &req;
    // A fixed digest makes the last line of every expected string the literal DIGEST, with no body
    // hashed.
    ctx.bodyDigest = "DIGEST";
  }
  // The canonical string of a signing (hoisting off).
  std::string Canonical() {
    // Headers are built first because the canonical string reads the header lines and signed names
    // they leave in the context.
    buildCanonicalHeaders(ctx, ignoredHeaders, req.Header);
    buildCanonicalString(ctx);
    return ctx.canonicalString;
  }
};

TEST(V4CanonicalTest, GoldenCanonicalStrings) {
  struct Case {
    std::string name;
    std::string url;
    Header headers;
    std::string host_override;
    std::string want;
  };
  const Case cases[] = {
      {"only the host",
       "https://example.com",
       {},
       "",
       "GET\n/\n\nhost:example.com\n\nhost\nDIGEST"},
      {"host override",
       "https://example.com/",
       {},
       "other.test",
       "GET\n/\n\nhost:other.test\n\nhost\nDIGEST"},
      {"port kept",
       "https://example.com:8443/a",
       {},
       "",
       "GET\n/a\n\nhost:example.com:8443\n\nhost\nDIGEST"},
      {"metadata values joined",
       "https://h/",
       {{"X-Amz-Meta-Key", {"a", "b"}}},
       "",
       "GET\n/\n\nhost:h\nx-amz-meta-key:a,b\n\nhost;x-amz-meta-key\nDIGEST"},
      {"keys differing in case become one name",
       "https://h/",
       {{"X-Foo", {"1"}}, {"x-foo", {"2", "3"}}},
       "",
       "GET\n/\n\nhost:h\nx-foo:1,2,3\n\nhost;x-foo\nDIGEST"},
      // Spaces only: a run inside becomes one, trailing ones go, a tab stays.
      {"blank clean-up",
       "https://h/",
       {{"X-A", {"a   b  "}}, {"X-B", {"  lead"}}, {"X-C", {"t\t\tab"}}},
       "",
       "GET\n/\n\nhost:h\nx-a:a b\nx-b: lead\nx-c:t\t\tab\n\nhost;x-a;x-b;x-c\nDIGEST"},
      // Exact-case rule: only these exact names are ignored.
      {"ignored headers exact case",
       "https://h/",
       {{"Authorization", {"x"}},
        {"User-Agent", {"ua"}},
        {"X-Amzn-Trace-Id", {"t"}},
        {"authorization", {"y"}}},
       "",
       "GET\n/\n\nauthorization:y\nhost:h\n\nauthorization;host\nDIGEST"},
      // Names sorted by bytes: upper case before lower case.
      {"query encoded with %20, names sorted by bytes",
       "https://h/?b=2&B=1&a=x+y&a=p%2Bq&c=%2F",
       {},
       "",
       "GET\n/\nB=1&a=x%20y&a=p%2Bq&b=2&c=%2F\nhost:h\n\nhost\nDIGEST"},
      {"empty path", "https://h", {}, "", "GET\n/\n\nhost:h\n\nhost\nDIGEST"},
  };
  for (const auto& c : cases) {
    Fixture f(c.url, c.headers);
    // An empty override keeps the URL's host, port included, as the "port kept" case shows.
    f.req.Host = c.host_override;
    // The fixture fills no query table, so each case builds its own from the raw query.
    f.ctx.Query.clear();
    // The driver decodes and sorts the query; here it is decoded the same way for the case.
    auto raw = f.req.URL.raw_query;
    // Only '&' separates pairs here, and QueryUnescape turns '+' into a space, which the builder
    // writes back as %20.
    for (const auto& pair : support::Split(raw, "&")) {
      if (pair.empty()) continue;
      auto eq = pair.find('=');
      f.ctx.Query[*support::QueryUnescape(pair.substr(0, eq))].push_back(
          *support::QueryUnescape(pair.substr(eq + 1)));
    }
    // Values of one name keep the order given: "x y" stays ahead of "p+q" although it sorts after
    // it, so sorting values is up to the caller.
    EXPECT_EQ(f.Canonical(), c.want) << c.name;
    // Building the canonical string also rewrites the request's raw query to the canonical query,
    // the third part.
    EXPECT_EQ(f.req.URL.raw_query, support::Split(c.want, "\n")[2]) << c.name;
  }
}

TEST(V4CanonicalTest, SignedHeaderValsStayUnsetWithoutHeaders) {
  Fixture f("https://h/", {{"User-Agent", {"ua"}}});
  f.Canonical();
  // User-Agent is ignored, so only host is signed, SignedHeaderVals is left empty and the header
  // block has no trailing newline.
  EXPECT_TRUE(f.ctx.SignedHeaderVals.empty());
  EXPECT_EQ(f.ctx.signedHeaders, "host");
  EXPECT_EQ(f.ctx.canonicalHeaders, "host:h");
}

TEST(V4CanonicalTest, UriAsSentForS3AndEscapedTwiceOtherwise) {
  Fixture s3("https://h/a%20b/c%2Fd");
  s3.ctx.DisableURIPathEscaping = true;
  EXPECT_EQ(support::Split(s3.Canonical(), "\n")[1], "/a%20b/c%2Fd");
  Fixture other("https://h/a%20b/c%2Fd");
  // With escaping on, every '%' of the already escaped path is escaped again: "%20" becomes
  // "%2520" and "%2F" becomes "%252F".
  EXPECT_EQ(support::Split(other.Canonical(), "\n")[1], "/a%2520b/c%252Fd");
}

TEST(V4CanonicalTest, OpaqueUrlsReadAsHostAndPath) {
  struct Case {
    std::string opaque, want;
  };
  // An opaque "//host..." gives what follows the host, or "/" when nothing does; any other opaque
  // text also gives "/".
  const Case cases[] = {{"//host/a/b", "/a/b"}, {"//host", "/"}, {"//host/", "/"}, {"x", "/"}};
  for (const auto& c : cases) {
    core::Url url;
    url.scheme = "https";
    url.opaque = c.opaque;
    EXPECT_EQ(getURIPath(url), c.want) << c.opaque;
  }
}

TEST(V4CanonicalTest, HoistingSplitMovesOnlyUnlistedAmzHeaders) {
  Header h = {{"X-Amz-Foo", {"1", "2"}},        {"X-Amz-Acl", {"private"}},
              {"X-Amz-Content-Sha256", {"d"}},  {"X-Amz-Meta-K", {"v"}},
              {"Content-Type", {"t"}},          {"X-Amz-Grant-Full-Control", {"g"}},
              {"X-Amz-Security-Token", {"tok"}}};
  // Acl, Content-Sha256 and Meta stay as always signed, Content-Type stays for lacking the X-Amz-
  // prefix, and Grant-Full-Control moves because the table spells it in another case.
  auto [query, rest] = buildQuery(allowedQueryHoisting, h);
  EXPECT_EQ(query, (QueryTable{{"X-Amz-Foo", {"1", "2"}},
                               {"X-Amz-Grant-Full-Control", {"g"}},
                               {"X-Amz-Security-Token", {"tok"}}}));
  EXPECT_EQ(rest, (Header{{"X-Amz-Acl", {"private"}},
                          {"X-Amz-Content-Sha256", {"d"}},
                          {"X-Amz-Meta-K", {"v"}},
                          {"Content-Type", {"t"}}}));
  // The split is returned, not done in place: the input keeps all seven headers.
  EXPECT_EQ(h.size(), 7u);
}

TEST(V4CanonicalTest, PresigningSetsTheSignedHeadersQueryValue) {
  Fixture f("https://h/", {{"Content-Type", {"t"}}});
  f.ctx.isPresign = true;
  // The stale values give way to the one signed list, with ';' encoded as %3B.
  f.ctx.Query["X-Amz-SignedHeaders"] = {"old", "older"};
  EXPECT_EQ(f.Canonical(),
            "GET\n/\nX-Amz-SignedHeaders=content-type%3Bhost\ncontent-type:t\nhost:h\n\n"
            "content-type;host\nDIGEST");
}

TEST(V4CanonicalTest, RedactedCanonicalStringLeavesOutSecretValuesOnly) {
  // The token's value holds a newline and a second header line; redaction drops the whole value,
  // so no extra line appears.
  Fixture f("https://h/", {{"X-Amz-Security-Token", {"tok\nx-amz-date:fake"}},
                           {"X-Amz-Server-Side-Encryption-Customer-Key", {"key"}},
                           {"X-Amz-Server-Side-Encryption-Customer-Key-Md5", {"md5"}}});
  f.ctx.Query = {{"X-Amz-Security-Token", {"qtok"}}, {"a", {"b"}}};
  f.Canonical();
  EXPECT_EQ(redactedCanonicalString(f.ctx),
            "GET\n/\nX-Amz-Security-Token=&a=b\nhost:h\nx-amz-security-token:\n"
            "x-amz-server-side-encryption-customer-key:\nx-amz-server-side-encryption-customer-key-"
            "md5:md5\n\n"
            "host;x-amz-security-token;x-amz-server-side-encryption-customer-key;"
            "x-amz-server-side-encryption-customer-key-md5\nDIGEST");
}

TEST(V4CanonicalTest, StripExcessSpaces) {
  std::vector<std::string> texts = {"", "   ", "a", " a  b ", "a\t b", "x:  y   z  "};
  // Works in place: leading and trailing spaces go, inner runs of spaces become one, and tabs
  // stay, so "a\t b" is unchanged.
  stripExcessSpaces(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"", "", "a", "a b", "a\t b", "x: y z"}));
}

}  // namespace
}  // namespace objectstorage::v4
