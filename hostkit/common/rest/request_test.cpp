/*
 * Builds requests with chained setters and checks the transport request from Build: canonical
 * header names, query merging and sorting, the default method, text, JSON, form and multipart
 * bodies, and refusals whose error text must not echo secret values.
 */
#include "hostkit/common/rest/request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace hostkit::rest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Collects every value sent under exactly this name, in header-list order; the match is
// case-sensitive, so callers pass the canonical spelling.
std::vector<std::string> Values(const support::HttpRequest& r, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& [k, v] : r.headers)
    if (k == name) out.push_back(v);
  return out;
}

struct Item {
  std::string name;
  double size = 0;
  static constexpr auto JsonFields() {
    return support::json::Fields("Item", support::json::Field("name", &Item::name),
                                 support::json::Field("size", &Item::size));
  }
};

// The first letter and each letter after a hyphen are upper-cased and the rest lower-cased, so
// "x-GITHUB-token" becomes "X-Github-Token"; an underscore starts no new word.
TEST(RequestTest, HeaderNamesAreCanonical) {
  struct Case {
    std::string given, sent;
  } cases[] = {
      {"Korvo-Vantrel-RequestId", "Korvo-Vantrel-Requestid"},
      {"refresh_token", "Refresh_token"},
      {"x-GITHUB-token", "X-Github-Token"},
      {"accept-language", "Accept-Language"},
      {"bad name", "bad name"},  // not a header token: kept, and refused by Build below
  };
  for (const auto& c : cases) {
    Request r("http://h/");
    r.Set(c.given, "v");
    EXPECT_EQ(r.header().count(c.sent), 1u) << c.given;
  }
}

// Set drops earlier values of the name even when it is spelled in another case, while Add keeps
// both, and they are sent as separate entries in the order added.
TEST(RequestTest, SetReplacesAndAddAppends) {
  Request r("http://h/");
  r.Set("content-type", "a").Set("Content-Type", "b").Add("x-multi", "1").Add("X-Multi", "2");
  auto built = r.Build();
  ASSERT_TRUE(built) << built.error().Text();
  EXPECT_EQ(Values(*built, "Content-Type"), std::vector<std::string>{"b"});
  EXPECT_EQ(Values(*built, "X-Multi"), (std::vector<std::string>{"1", "2"}));
}

// Given parameters join those already in the address and the query is rebuilt sorted by key, with
// the values of one key kept in order: "b=2&a=1" plus c=4 and a=3 gives "a=1&a=3&b=2&c=4"; a space
// becomes "+", reserved characters are escaped and the fragment stays last.
TEST(RequestTest, QueryIsMergedWithTheAddressAndSorted) {
  struct Case {
    std::string url;
    std::vector<std::pair<std::string, std::string>> params;
    std::string want;
  } cases[] = {
      {"http://h/p?b=2&a=1", {{"c", "4"}, {"a", "3"}}, "http://h/p?a=1&a=3&b=2&c=4"},
      {"http://h/p", {{"q", "a b&c=d"}, {"e", "/"}}, "http://h/p?e=%2F&q=a+b%26c%3Dd"},
      {"http://h/p?", {{"a", "1"}}, "http://h/p?a=1"},
      {"http://h/p#top", {{"a", "1"}}, "http://h/p?a=1#top"},
      {"http://u:p@[::1]:8080/p?x=1", {{"a", ""}}, "http://u:p@[::1]:8080/p?a=&x=1"},
      // Without parameters the address goes out as given, unparsed.
      {"http://h/p?z=1&a=%zz", {}, "http://h/p?z=1&a=%zz"},
      {"http://h:bad/%zz p", {}, "http://h:bad/%zz p"},
      // An empty address is never rewritten.
      {"", {{"a", "1"}}, ""},
  };
  for (const auto& c : cases) {
    Request r(c.url);
    for (const auto& [k, v] : c.params) r.Query(k, v);
    auto built = r.Build();
    ASSERT_TRUE(built) << c.url << ": " << built.error().Text();
    EXPECT_EQ(built->url, c.want) << c.url;
  }
}

// A parameter forces the address to be parsed, so control characters, a port that is not a number,
// a bad escape, a malformed scheme or an unclosed bracket now make Build fail.
TEST(RequestTest, AddressThatCannotBeParsedFailsOnlyWithParameters) {
  const char* bad[] = {
      "http://h/p\x01", "http://h/p?x=\n", "http://h:port/p", ":relative",
      "http://h/%zz",   "http://h/%4",     "1a:b/c",          "http://[::1/p",
  };
  for (const char* url : bad) {
    auto built = Request(url).Query("a", "1").Build();
    EXPECT_FALSE(built) << url;
  }
  // The user part of an address may hold a password: it never shows in the error.
  auto built = Request("http://user:s3cret@h:x/").Query("a", "1").Build();
  ASSERT_FALSE(built);
  EXPECT_THAT(built.error().Text(), Not(HasSubstr("s3cret")));
}

// A method that is not one token, whether it has a space or line breaks with a second request
// line, is refused by Build.
TEST(RequestTest, MethodDefaultsToGetAndMustBeAToken) {
  auto built = Request("http://h/").Build();
  ASSERT_TRUE(built);
  EXPECT_EQ(built->method, "GET");
  EXPECT_FALSE(built->has_body);

  EXPECT_FALSE(Request("http://h/").Method("GET /x HTTP/1.1\r\nHost: y\r\n\r\nGET").Build());
  EXPECT_FALSE(Request("http://h/").Method("GE T").Build());
}

// POST, PUT and PATCH without a body still set has_body with an empty body; DELETE does not.
TEST(RequestTest, BodilessPostPutPatchStillAnnounceAnEmptyBody) {
  for (const char* m : {"POST", "PUT", "PATCH"}) {
    auto built = Request("http://h/").Method(m).Build();
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->has_body) << m;
    EXPECT_EQ(built->body, "") << m;
  }
  auto del = Request("http://h/").Method("DELETE").Build();
  ASSERT_TRUE(del);
  EXPECT_FALSE(del->has_body);
}

TEST(RequestTest, TextBodyIsSentUnchangedAndRecordsAsCompactJson) {
  auto text = PostRequest("http://h/").Body(R"({"a": "<b>"})").Build();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->body, R"({"a": "<b>"})");

  auto record = PostRequest("http://h/").Body(Item{"a<b>&c", 1.5}).Build();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->body, R"({"name":"a\u003cb\u003e\u0026c","size":1.5})");

  support::json::Value free = {{"z", 1}, {"a", {1, 2}}};
  auto value = PostRequest("http://h/").Body(free).Build();
  ASSERT_TRUE(value);
  EXPECT_EQ(value->body, R"({"a":[1,2],"z":1})");

  auto bad = PostRequest("http://h/").Body(Item{"x", std::nan("")}).Build();
  ASSERT_FALSE(bad);
  EXPECT_THAT(bad.error().Text(), StartsWith("Invalid JSON request: "));
}

// Fields are sorted by name and escaped with "+" for a space and "%2B" for a plus; the form
// content type replaces the one set, and the raw body is dropped.
TEST(RequestTest, FormFieldsAreEncodedSortedAndOwnTheContentType) {
  auto built = PostRequest("http://h/")
                   .Set("Content-Type", "application/json")
                   .Field("response_type", "cloud_iam")
                   .Field("grant_type", "refresh_token")
                   .Field("refresh_token", "a b+c/=")
                   .Body("ignored: a form wins over a custom body")
                   .Build();
  ASSERT_TRUE(built);
  EXPECT_EQ(built->body,
            "grant_type=refresh_token&refresh_token=a+b%2Bc%2F%3D&response_type=cloud_iam");
  EXPECT_EQ(Values(*built, "Content-Type"),
            std::vector<std::string>{"application/x-www-form-urlencoded"});
}

// A file makes the body multipart: the boundary is read back from the content type, file parts
// precede field parts, quotes and backslashes in the file name are backslash-escaped, and the body
// closes with the final boundary.
TEST(RequestTest, MultipartPutsFilesFirstAndEscapesNames) {
  auto built = Request("http://h/")
                   .Method("PUT")
                   .Set("Content-Type", "application/json")
                   .Field("note", "hello")
                   .File("file", File{"a\"b\\c.tar", "TARDATA", ""})
                   .Build();
  ASSERT_TRUE(built) << built.error().Text();
  auto type = Values(*built, "Content-Type");
  ASSERT_EQ(type.size(), 1u);
  ASSERT_THAT(type[0], StartsWith("multipart/form-data; boundary="));
  const std::string boundary = type[0].substr(std::string("multipart/form-data; boundary=").size());
  const std::string& body = built->body;
  const size_t file_part = body.find(R"(name="file"; filename="a\"b\\c.tar")");
  const size_t field_part = body.find(R"(name="note")");
  ASSERT_NE(file_part, std::string::npos) << body;
  ASSERT_NE(field_part, std::string::npos) << body;
  EXPECT_LT(file_part, field_part);
  EXPECT_THAT(body.substr(file_part),
              HasSubstr("Content-Type: application/octet-stream\r\n\r\nTARDATA\r\n"));
  EXPECT_THAT(body, HasSubstr("--" + boundary + "--"));

  // The multipart writer sends every file as application/octet-stream; another type is
  // refused rather than sent wrongly.
  EXPECT_FALSE(Request("http://h/").File("f", File{"a.txt", "x", "text/plain"}).Build());
  EXPECT_TRUE(Request("http://h/").File("f", File{"a", "x", "application/octet-stream"}).Build());
}

// A CR or LF in a field name, a file name or a plain field sent with a file makes Build fail,
// since these names go into part headers.
TEST(RequestTest, MultipartNameWithLineBreakIsRefused) {
  EXPECT_FALSE(Request("http://h/").File("fi\r\nle", File{"a.tar", "x", ""}).Build());
  EXPECT_FALSE(Request("http://h/").File("file", File{"a\n.tar", "x", ""}).Build());
  EXPECT_FALSE(Request("http://h/").File("f", File{"a", "x", ""}).Field("n\r", "v").Build());
}

// CR, LF or NUL in a value and a name that is not a header token make Build fail, and the error
// text never repeats the value.
TEST(RequestTest, HeaderWithLineBreakOrBadNameIsRefusedWithoutShowingTheValue) {
  const std::pair<std::string, std::string> bad[] = {
      {"Authorization", "secret\r\nX-Injected: 1"},
      {"Authorization", "secret\nX"},
      {"Authorization", std::string("secret\0x", 8)},
      {"bad name", "v"},
      {"X-A:b", "v"},
  };
  for (const auto& [name, value] : bad) {
    auto built = Request("http://h/").Set(name, value).Build();
    ASSERT_FALSE(built) << name;
    EXPECT_THAT(built.error().Text(), Not(HasSubstr("secret")));
  }
}

}  // namespace
}  // namespace hostkit::rest
