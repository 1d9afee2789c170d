/*
 * Tests RequestBuilder from URL assembly through Build: path segments and parameters, templated
 * paths, query merging, headers, method checks, and the body kinds (JSON, text, stream, multipart,
 * URL-encoded form, gzip). Each test sets the URL first, then adds headers, query or body, and
 * reads the outcome from Build, whose request carries URL, Header and an optional Body. Several
 * builders are reused across steps, which shows that a later URL or body call replaces the earlier
 * one rather than adding to it.
 */
#include "core/request_builder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>

namespace core {
namespace {

TEST(ConstructHTTPURL, SegmentsAndParameters) {
  // Each case holds either the URL that Build must return or the exact error text that
  // ConstructHTTPURL must give. A case that should fail but succeeds still fails the test, because
  // its URL is then compared with the error text.
  struct Case {
    const char* base;
    std::vector<std::string> segments, params;
    const char* want;  // URL, or the error text
  };
  // Each segment is followed by the parameter of the same index, and an empty segment adds
  // nothing, so {"", "x"} with {"P"} gives "/P/x". The base itself is re-escaped ("a%2Fb c" keeps
  // %2F and turns the blank into %20), and an empty parameter is named by its index, "[1]".
  const Case cases[] = {
      {"https://h.test/api",
       {"v1/workspaces", "template_data", "template_repo_upload"},
       {"W", "T"},
       "https://h.test/api/v1/workspaces/W/template_data/T/template_repo_upload"},
      {"https://h.test", {"", "x"}, {"P"}, "https://h.test/P/x"},
      // An id is one escaped segment: a blank, "/", "?", "." and ".." never reshape the path.
      {"https://h.test", {"v1/w"}, {"a b/c?d"}, "https://h.test/v1/w/a%20b%2Fc%3Fd"},
      {"https://h.test", {"v1/w"}, {".."}, "https://h.test/v1/w/%2E%2E"},
      {"https://h.test/a%2Fb c", {"v2"}, {}, "https://h.test/a%2Fb%20c/v2"},
      {"{x}", {"v2"}, {}, "%7Bx%7D/v2"},
      {"https://h.test", {"v1/w", "t"}, {"W", ""}, "path parameter '[1]' is empty"},
      {"", {"v2"}, {}, "service URL is empty"},
      {"https://h.test:port",
       {"v2"},
       {},
       "error parsing service URL: invalid port \":port\" after host"},
      {"https://h.test/%zz", {"v2"}, {}, "error parsing service URL: invalid URL escape \"%zz\""},
  };
  for (const auto& c : cases) {
    RequestBuilder b("GET");
    auto err = b.ConstructHTTPURL(c.base, c.segments, &c.params);
    if (err) {
      EXPECT_EQ(err.Text(), c.want) << c.base;
      continue;
    }
    auto req = b.Build();
    ASSERT_TRUE(req) << req.error().Text();
    EXPECT_EQ(req->URL, c.want) << c.base;
  }
}

TEST(ResolveRequestURL, TemplatesAndOneSlash) {
  RequestBuilder b("GET");
  std::map<std::string, std::string> params = {{"w_id", "a/b;c"}};
  // The base's trailing slash and the template's leading slash collapse to one. The value of
  // {w_id} is escaped as one segment, so "a/b;c" becomes a%2Fb%3Bc.
  ASSERT_FALSE(b.ResolveRequestURL("https://h.test/", "/v1/{w_id}/x", &params));
  EXPECT_EQ(b.Build()->URL, "https://h.test/v1/a%2Fb%3Bc/x");
  // A second call on the same builder replaces the URL. A null parameter map is accepted for a
  // template without placeholders.
  ASSERT_FALSE(b.ResolveRequestURL("https://h.test", "v1", nullptr));
  EXPECT_EQ(b.Build()->URL, "https://h.test/v1");
  // An empty value is an error that names the placeholder key, not an index.
  params["w_id"] = "";
  EXPECT_EQ(b.ResolveRequestURL("https://h.test", "v1/{w_id}", &params).Text(),
            "path parameter 'w_id' is empty");
}

TEST(Build, QueryMergedSortedAndEncoded) {
  RequestBuilder b("GET");
  // Query pairs from the base and from AddQuery are merged and sorted by key (a,
  // encryption_scheme, location, z). A blank becomes "+", "&" becomes %26, and the fragment stays
  // last.
  ASSERT_FALSE(b.ConstructHTTPURL("https://h.test/p?z=1&a=2#frag", {"v2"}, nullptr));
  b.AddQuery("location", "us south").AddQuery("encryption_scheme", "byok&x");
  auto req = b.Build();
  ASSERT_TRUE(req);
  EXPECT_EQ(req->URL,
            "https://h.test/p/v2?a=2&encryption_scheme=byok%26x&location=us+south&z=1#frag");

  RequestBuilder none("GET");
  // A bare "?" with no pairs leaves no "?" in the result.
  ASSERT_FALSE(none.ConstructHTTPURL("https://h.test/p?", {"v2"}, nullptr));
  EXPECT_EQ(none.Build()->URL, "https://h.test/p/v2");

  std::vector<std::string> list = {"a", "b c"};
  // The list is written as the JSON array ["a","b c"], and that text is then query-escaped as one
  // value.
  ASSERT_FALSE(none.AddQuerySlice("tags", &list));
  EXPECT_EQ(none.Build()->URL, "https://h.test/p/v2?tags=%5B%22a%22%2C%22b+c%22%5D");
}

TEST(Build, HeadersKeptExactlyAndMethodChecked) {
  RequestBuilder b("DELETE");
  ASSERT_FALSE(b.ConstructHTTPURL("https://h.test", {"x"}, nullptr));
  // Repeating a name replaces its value, so r2 remains, and names keep their spelling rather than
  // a canonical case.
  b.AddHeader("refresh_token", "r1")
      .AddHeader("refresh_token", "r2")
      .AddHeader("X-Github-token", "g");
  auto req = b.Build();
  ASSERT_TRUE(req);
  EXPECT_EQ(req->Header, (HeaderMap{{"X-Github-token", {"g"}}, {"refresh_token", {"r2"}}}));
  // Without a body call the request has no Body at all.
  EXPECT_FALSE(req->Body);

  RequestBuilder bad("GE T");
  ASSERT_FALSE(bad.ConstructHTTPURL("https://h.test", {"x"}, nullptr));
  // The method is checked only at Build, so construction and URL setting succeed for "GE T".
  EXPECT_EQ(bad.Build().error().Text(), "invalid method \"GE T\"");
}

TEST(Bodies, JsonTextStreamAndChoice) {
  RequestBuilder b("PUT");
  ASSERT_FALSE(b.ConstructHTTPURL("https://h.test", {"x"}, nullptr));
  ASSERT_FALSE(
      b.SetBodyContentJSON(JsonContent::Of(std::map<std::string, std::string>{{"k", "<a&b>"}})));
  EXPECT_EQ(*b.Build()->Body, "{\"k\":\"\\u003ca\\u0026b\\u003e\"}\n");

  EXPECT_EQ(b.SetBodyContentJSON(JsonContent::Of(std::numeric_limits<double>::quiet_NaN())).Text(),
            "json: unsupported value: NaN");
  // A failed JSON encoding leaves an empty body, not the earlier one.
  EXPECT_EQ(*b.Build()->Body, "");

  b.SetBodyContentStream(std::make_shared<std::istringstream>("streamed"));
  EXPECT_EQ(*b.Build()->Body, "streamed");

  BodyContent text = std::string("plain");
  // The last argument carries non-JSON content; when none of the three is given, the call fails.
  ASSERT_FALSE(b.SetBodyContent("text/plain", nullptr, nullptr, &text));
  EXPECT_EQ(*b.Build()->Body, "plain");
  EXPECT_EQ(b.SetBodyContent("", nullptr, nullptr, nullptr).Text(), "No body content provided");
}

TEST(Bodies, MultipartParts) {
  RequestBuilder b("PUT");
  ASSERT_FALSE(b.ConstructHTTPURL("https://h.test", {"x"}, nullptr));
  b.Header["Content-Type"] = {"application/json"};  // replaced by the form's type
  b.AddFormData("tar_file_name", "filename", "application/x-tar",
                std::make_shared<std::istringstream>("TAR"));
  b.AddFormData("meta", "", "", std::string("plain"));
  b.AddFormData("obj", "", "application/json", JsonContent::Of(std::vector<int64_t>{1}));
  auto req = b.Build();
  ASSERT_TRUE(req) << req.error().Text();
  const std::string ct = req->Header.at("Content-Type").at(0);
  ASSERT_EQ(ct.substr(0, 30), "multipart/form-data; boundary=");
  const std::string boundary = ct.substr(30);
  EXPECT_EQ(boundary.size(), 60u);
  // Parts come out sorted by field name (meta, obj, tar_file_name), not in the order they were
  // added. A part without a content type gets no Content-Type line, a filename adds a filename
  // parameter, and JSON content keeps its trailing newline.
  EXPECT_EQ(*req->Body, "--" + boundary +
                            "\r\nContent-Disposition: form-data; name=\"meta\"\r\n\r\nplain"
                            "\r\n--" +
                            boundary +
                            "\r\nContent-Disposition: form-data; name=\"obj\"\r\n"
                            "Content-Type: application/json\r\n\r\n[1]\n"
                            "\r\n--" +
                            boundary +
                            "\r\nContent-Disposition: form-data; name=\"tar_file_name\"; "
                            "filename=\"filename\"\r\nContent-Type: application/x-tar\r\n\r\nTAR"
                            "\r\n--" +
                            boundary + "--\r\n");

  RequestBuilder odd("PUT");
  ASSERT_FALSE(odd.ConstructHTTPURL("https://h.test", {"x"}, nullptr));
  odd.AddFormData("f", "", "text/plain", JsonContent::Of(std::string("x")));
  // JSON content paired with a non-JSON content type is rejected at Build.
  EXPECT_EQ(odd.Build().error().Text(),
            "Error: unable to determine the type of 'content' provided");
  odd.Form.clear();
  // A filename containing CR LF makes Build fail rather than write it into the part headers.
  odd.AddFormData("f", "a\r\nX-Injected: 1", "", std::string("x"));
  EXPECT_FALSE(odd.Build());
}

TEST(Bodies, UrlEncodedForm) {
  RequestBuilder b("POST");
  ASSERT_FALSE(b.ConstructHTTPURL("https://h.test", {"x"}, nullptr));
  b.Header["Content-Type"] = {"application/x-www-form-urlencoded"};
  b.AddFormData("b", "", "", std::string("2 3")).AddFormData("a", "", "", std::string("1"));
  // Fields are sorted by name and their values form-escaped, so "2 3" becomes 2+3.
  EXPECT_EQ(*b.Build()->Body, "a=1&b=2+3");
  b.AddFormData("c", "", "", std::make_shared<std::istringstream>("s"));
  // A stream field cannot be URL-encoded, so Build fails and names the field.
  EXPECT_EQ(b.Build().error().Text(), "form field \"c\" holds contents that are not text");
}

std::string Gunzip(const std::string& data) {
  z_stream zs{};
  // Window bits 15 + 16 make zlib accept only a gzip wrapper. One Z_FINISH call inflates into a
  // 1024-byte buffer, which is enough for these short bodies.
  inflateInit2(&zs, 15 + 16);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  std::string out(1024, '\0');
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  inflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  inflateEnd(&zs);
  return out;
}

TEST(Bodies, GzipOnceWithContentEncoding) {
  RequestBuilder b("PUT");
  ASSERT_FALSE(b.ConstructHTTPURL("https://h.test", {"x"}, nullptr));
  b.EnableGzipCompression = true;
  b.SetBodyContentString("compress me");
  auto req = b.Build();
  ASSERT_TRUE(req);
  // The body is compressed once, and Content-Encoding: gzip is added.
  EXPECT_EQ(Gunzip(*req->Body), "compress me");
  EXPECT_EQ(req->Header.at("Content-Encoding"), std::vector<std::string>{"gzip"});

  // Already marked as gzip: sent as given.
  RequestBuilder pre("PUT");
  ASSERT_FALSE(pre.ConstructHTTPURL("https://h.test", {"x"}, nullptr));
  pre.EnableGzipCompression = true;
  pre.Header["Content-Encoding"] = {"gzip"};
  pre.SetBodyContentString("raw");
  EXPECT_EQ(*pre.Build()->Body, "raw");
}

}  // namespace
}  // namespace core
