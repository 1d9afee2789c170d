/*
 * Drives both template uploads against a RecordingServer that records each request, using a
 * fixture that holds a binary tar of about 1 MiB in a temporary directory and a client environment
 * that answers only the feature variable. The tests check several things: that paths are cleaned
 * lexically before the open, and that the streamed multipart body is byte for byte the one a
 * writer builds whole, with a Content-Length. They also check which headers each route adds, how
 * failed, empty and null answers become errors, and that a pipe is read whole while failures
 * before sending reach no server.
 */
#include "vantrel/uploads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <thread>

#include "support/multipart.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"
#include "vantrel/client.h"
#include "vantrel/errors.h"

namespace vantrel {
namespace {

using testing_support::RecordedRequest;
using testing_support::RecordingServer;

// Every value of the header named exactly `name`, in recorded order; keys are compared byte for
// byte, so a header sent twice gives two entries and one spelled otherwise gives none.
std::vector<std::string> Exact(const RecordedRequest& r, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& [k, v] : r.headers)
    if (k == name) out.push_back(v);
  return out;
}

// The language is fixed to "de-DE", and getenv answers only X_FEATURE_UPLOAD_TAR, with `feature`;
// every other name reads as unset.
ClientEnvironment Env(std::optional<std::string> feature) {
  ClientEnvironment env;
  env.lang_header = [] { return "de-DE"; };
  env.getenv = [feature](const char* name) -> std::optional<std::string> {
    return std::string(name) == "X_FEATURE_UPLOAD_TAR" ? feature : std::nullopt;
  };
  return env;
}

TEST(CleanPathTest, ResolvesLexically) {
  // Traced for "../x/../../y": the first ".." has nothing to drop in a relative path and is kept
  // (fixed 1), "x" is pushed and then dropped by the next "..", and the last ".." again meets only
  // kept elements, giving "../../y". In a rooted path such a ".." is dropped instead, so "/../a"
  // gives "/a".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "."},
      {"dir/../n.tar", "n.tar"},
      {"a//b/./c", "a/b/c"},
      {"../x/../../y", "../../y"},
      {"/../a", "/a"},
      {"a/..", "."},
      {"./", "."},
      {"/a/b/", "/a/b"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CleanPath(in), out) << in;
}

class UploadTest : public ::testing::Test {
 protected:
  UploadTest() {
    // A large binary file: big enough that a transport would otherwise ask for
    // "100-continue", with bytes that are not text.
    content.assign(std::string("tar\0\x01\xff", 6));
    // The six leading bytes hold a NUL and 0xff and are taken with an explicit length, so the NUL
    // does not end the string; with 1 MiB of 'x' the content is 1048582 bytes.
    content.append(1 << 20, 'x');
    dir.Write("n.tar", content);
    (void)Client(server.url(), "t", "r", Env(std::nullopt)).ListStateFile("ready");
    server.ClearRequests();
  }
  // When no request came, the size check fails and an empty record is returned, so the checks that
  // follow fail rather than read past the end.
  RecordedRequest Only() {
    auto all = server.requests();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? RecordedRequest{} : all.front();
  }
  // Checks what both routes share: one "file" part with the content, no Expect header for the
  // large body, and no refresh-token header although every client gets one. It also checks each
  // common header once, and a body sent with a known length, not chunked.
  void CheckPart(const RecordedRequest& r) {
    EXPECT_THAT(r.Header("Content-Type"), ::testing::StartsWith("multipart/form-data; boundary="));
    ASSERT_EQ(r.parts.size(), 1u);
    EXPECT_EQ(r.parts[0].name, "file");
    EXPECT_EQ(r.parts[0].filename, "n.tar");
    EXPECT_EQ(r.parts[0].content_type, "application/octet-stream");
    // EXPECT_TRUE on == prints only the expression on failure, not a megabyte of each side.
    EXPECT_TRUE(r.parts[0].content == content);
    EXPECT_FALSE(r.HasHeader("Expect"));
    EXPECT_FALSE(r.HasHeader("Refresh_token"));
    EXPECT_THAT(Exact(r, "Accept-Language"), ::testing::ElementsAre("de-DE"));
    EXPECT_THAT(Exact(r, "Korvo-Vantrel-Requestorigin"), ::testing::ElementsAre("CLI"));
    EXPECT_EQ(Exact(r, "Korvo-Vantrel-Requestid").size(), 1u);
    EXPECT_THAT(Exact(r, "Authorization"), ::testing::ElementsAre("tok"));
    // Sent from the file as it goes out, byte for byte the body a writer would build whole.
    const std::string type = r.Header("Content-Type");
    // The boundary is everything after the first '=' of the received Content-Type, so the rebuilt
    // body uses the same one.
    support::MultipartWriter whole(type.substr(type.find('=') + 1));
    ASSERT_FALSE(whole.AddFile("file", "n.tar", content));
    EXPECT_TRUE(r.body == whole.Finish());
    EXPECT_EQ(r.Header("Content-Length"), std::to_string(r.body.size()));
    EXPECT_FALSE(r.HasHeader("Transfer-Encoding"));
  }
  std::string content;
  testing_support::TempDir dir;
  RecordingServer server;
};

TEST_F(UploadTest, WorkspaceUploadSendsItsOwnRequest) {
  // The ids go into the path escaped: "w/1" as w%2F1 and "t 1" as t%201.
  const std::string path = "/v1/workspaces/w%2F1/template_data/t%201/template_repo_upload";
  server.Answer("PUT", path, 200,
                R"({"id":"t 1","file_value":"stored.tar","has_received_file":true})");
  for (std::optional<std::string> feature :
       {std::optional<std::string>(), std::optional<std::string>("on")}) {
    SCOPED_TRACE(feature.value_or("unset"));
    server.ClearRequests();
    Client client(server.url(), "tok", "rt", Env(feature));
    // no-such-dir does not exist; the file opens only because ".." is resolved lexically before
    // the open.
    auto result = client.UploadTarToWorkspace("w/1", "t 1", dir.path() + "/no-such-dir/../n.tar");
    ASSERT_TRUE(result) << result.error().Text();
    EXPECT_EQ(result->ID, "t 1");
    EXPECT_EQ(result->FileValue, "stored.tar");
    EXPECT_TRUE(result->HasReceivedFile);
    RecordedRequest r = Only();
    EXPECT_EQ(r.method, "PUT");
    EXPECT_EQ(r.path, path);
    CheckPart(r);
    EXPECT_FALSE(r.HasHeader("Accept"));
    // The feature header is sent either way, empty when the variable is unset.
    EXPECT_THAT(Exact(r, "X-Feature-Upload-Tar-Workspace"),
                ::testing::ElementsAre(feature.value_or("")));
  }
}

TEST_F(UploadTest, WorkspaceUploadFailures) {
  const std::string path = "/v1/workspaces/w/template_data/t/template_repo_upload";
  Client client(server.url(), "tok", "rt", Env(std::nullopt));
  const std::string file = dir.path() + "/n.tar";

  // A JSON error body with "message" becomes a GenericError whose text lists the field.
  server.Answer("PUT", path, 400, R"({"message":"bad tar"})");
  auto generic = client.UploadTarToWorkspace("w", "t", file);
  ASSERT_FALSE(generic);
  EXPECT_EQ(generic.error().Text(), "message:\tbad tar\n");
  EXPECT_NE(generic.error().As<GenericError>(), nullptr);

  // A body that is not JSON is reported with the status and the raw text.
  server.Answer("PUT", path, 500, "oops");
  auto plain = client.UploadTarToWorkspace("w", "t", file);
  ASSERT_FALSE(plain);
  EXPECT_EQ(plain.error().Text(), "Status Code: \t500\nMessage: \toops\n");

  // An empty 200 body fails to decode, and that error is not an ErrorResponse.
  server.Answer("PUT", path, 200, "");
  auto empty = client.UploadTarToWorkspace("w", "t", file);
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().As<ErrorResponse>(), nullptr);

  server.ClearRequests();
  // The error names the cleaned path, "/missing.tar".
  auto missing = client.UploadTarToWorkspace("w", "t", dir.path() + "/a/../missing.tar");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(),
            "open " + dir.path() + "/missing.tar: No such file or directory");
  // A feature value holding CR LF makes the upload fail; together with the missing file above,
  // nothing has reached the server since the clear.
  Client bad_feature(server.url(), "tok", "rt", Env("on\r\nX-Evil: 1"));
  EXPECT_FALSE(bad_feature.UploadTarToWorkspace("w", "t", file));
  EXPECT_TRUE(server.requests().empty());
}

// Both uploads read their answer as every record answer is read: a null, also behind a byte
// order mark and blanks, holds no record; a record behind the mark is one.
TEST_F(UploadTest, AnUploadAnsweredWithNullHoldsNoRecord) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string file = dir.path() + "/n.tar";
  Client client(server.url(), "tok", "rt", Env(std::nullopt));
  // Each route with its path and a call that turns its result into an Error, empty on success, so
  // one loop checks both.
  const struct {
    const char* name;
    std::string path;
    std::function<support::Error()> upload;
  } uploads[] = {
      {"workspace", "/v1/workspaces/w/template_data/t/template_repo_upload",
       [&] {
         auto r = client.UploadTarToWorkspace("w", "t", file);
         return r ? support::Error() : r.error();
       }},
      {"action", "/v2/actions/a/template_repo_upload",
       [&] {
         auto r = client.UploadTarToAction("a", file);
         return r ? support::Error() : r.error();
       }},
  };
  for (const auto& u : uploads) {
    for (const std::string& body : {std::string("null"), mark + "null", mark + " \r\n\tnull \n"}) {
      SCOPED_TRACE(std::string(u.name) + ": " + body);
      server.Answer("PUT", u.path, 200, body);
      EXPECT_EQ(u.upload().Text(), "The service's answer holds no record.");
    }
    // With a record as the answer the same route succeeds, so the errors above came from the null
    // body.
    server.Answer("PUT", u.path, 200, mark + R"({"id":"t"})");
    EXPECT_FALSE(u.upload()) << u.name;
  }
}

TEST_F(UploadTest, ActionUploadGoesThroughTheRestClient) {
  const std::string path = "/v2/actions/a%2F1/template_repo_upload";
  server.Answer("PUT", path, 200, R"({"file_value":"f.tar","has_received_file":true,"id":"a/1"})");
  Client client(server.url(), "tok", "rt", Env("on"));
  // "//./n.tar" cleans to "/n.tar", so the part still carries the name n.tar.
  auto result = client.UploadTarToAction("a/1", dir.path() + "//./n.tar");
  ASSERT_TRUE(result) << result.error().Text();
  EXPECT_EQ(result->Id, "a/1");
  EXPECT_TRUE(result->HasReceivedFile);
  RecordedRequest r = Only();
  EXPECT_EQ(r.method, "PUT");
  EXPECT_EQ(r.path, path);
  CheckPart(r);
  // This route adds Accept once and sends Content-Type once, and omits the workspace feature
  // header although the environment sets it.
  EXPECT_THAT(r.HeaderValues("Accept"), ::testing::ElementsAre("application/json"));
  EXPECT_EQ(r.HeaderValues("Content-Type").size(), 1u);
  EXPECT_FALSE(r.HasHeader("X-Feature-Upload-Tar-Workspace"));

  server.Answer("PUT", path, 404, R"({"error":"no action"})");
  auto failed = client.UploadTarToAction("a/1", dir.path() + "/n.tar");
  ASSERT_FALSE(failed);
  // The "error" field becomes the text, as "message" did on the workspace route.
  EXPECT_EQ(failed.error().Text(), "error:\tno action\n");
}

TEST_F(UploadTest, WhatIsNotARegularFileIsReadUnderTheInputBound) {
  server.Answer("PUT", "/v1/workspaces/w/template_data/t/template_repo_upload", 200,
                R"({"id":"t"})");
  server.Answer("PUT", "/v2/actions/a/template_repo_upload", 200, R"({"id":"a"})");
  Client client(server.url(), "tok", "rt", Env(std::nullopt));
  using Upload = std::function<support::Error(const std::string&)>;
  const std::pair<const char*, Upload> uploads[] = {
      {"workspace",
       [&](const std::string& f) {
         auto r = client.UploadTarToWorkspace("w", "t", f);
         return r ? support::Error() : r.error();
       }},
      {"action",
       [&](const std::string& f) {
         auto r = client.UploadTarToAction("a", f);
         return r ? support::Error() : r.error();
       }},
  };
  for (const auto& [name, upload] : uploads) {
    SCOPED_TRACE(name);
    server.ClearRequests();
    // /dev/zero never ends: 1024 reads of 65536 bytes fill exactly kMaxUnsizedUploadBytes, and the
    // next read passes the bound.
    EXPECT_EQ(upload("/dev/zero").Text(), "read /dev/zero: file too large");
    // A directory opens for reading, but fstat marks it, so it fails as EISDIR before a body is
    // built.
    EXPECT_EQ(upload(dir.path()).Text(), "read " + dir.path() + ": Is a directory");
    // The path is one line of the error: a line break in it is shown escaped.
    EXPECT_EQ(upload(dir.path() + "/missing\nFAILED.tar").Text(),
              "open " + dir.path() + "/missing\\x0aFAILED.tar: No such file or directory");
    EXPECT_TRUE(server.requests().empty());

    // A pipe with a writer, as process substitution gives one.
    const std::string fifo = dir.path() + "/" + name + ".tar";
    // Each route gets its own FIFO name, so the second mkfifo does not meet the first one's file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO blocks each side until the other opens it, so the writer runs on a thread;
    // when it closes, the upload's read sees end of file.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << content; });
    support::Error err = upload(fifo);
    // Joined only after the upload returns, since the upload is the reader the writer waits for.
    writer.join();
    EXPECT_FALSE(err) << err.Text();
    ASSERT_EQ(server.requests().size(), 1u);
    ASSERT_EQ(server.requests()[0].parts.size(), 1u);
    // Read whole, the 1048582 bytes stay under the bound and arrive as the part's content.
    EXPECT_TRUE(server.requests()[0].parts[0].content == content);
  }
}

}  // namespace
}  // namespace vantrel
