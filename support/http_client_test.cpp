#include "support/http_client.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/fmt.h"
#include "support/multipart.h"
#include "support/strings.h"
#include "test/harness/compression.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace support {
namespace {

using testing_support::Compressed;
using testing_support::CompressedZeros;
using testing_support::kRawDeflateBits;
using testing_support::kZlibBits;

using testing_support::RecordingServer;

TEST(HttpClientTest, SendsExactlyTheGivenHeaders) {
  RecordingServer server;
  server.Answer("POST", "/v1/x", 201, R"({"ok":true})");
  HttpClient client;
  HttpRequest req{
      "POST", server.url() + "/v1/x?a=1", {{"Refresh_token", ""}, {"X-Custom", "v"}}, "", false};
  auto resp = client.Send(req);
  ASSERT_TRUE(resp) << resp.error().Text();
  EXPECT_EQ(resp->status, 201);
  EXPECT_EQ(resp->status_line, "201 Created");
  EXPECT_EQ(resp->body, R"({"ok":true})");
  auto got = server.requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].target, "/v1/x?a=1");
  EXPECT_TRUE(got[0].HasHeader("Refresh_token"));
  EXPECT_EQ(got[0].Header("Refresh_token"), "");
  EXPECT_EQ(got[0].Header("Content-Length"), "0");
  EXPECT_FALSE(got[0].HasHeader("Accept"));
  EXPECT_FALSE(got[0].HasHeader("Expect"));
  EXPECT_FALSE(got[0].HasHeader("Content-Type"));
}

TEST(HttpClientTest, RefusesHeaderBreaksBeforeSending) {
  RecordingServer server;
  HttpClient client;
  for (std::string bad : {std::string("a\r\nX: y"), std::string("a\nb"), std::string("a\0b", 3)}) {
    auto resp = client.Send({"GET", server.url() + "/", {{"Authorization", bad}}, "", false});
    EXPECT_FALSE(resp);
    EXPECT_EQ(resp.error().Text().find(bad), std::string::npos);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST(HttpClientTest, RedirectsKeepCredentialsOnlyOnTheSameOrigin) {
  RecordingServer a, b;
  a.On("GET", "/start", [&](const auto&) {
    return testing_support::Reply{302, "", "", {{"Location", "/same"}}};
  });
  a.On("GET", "/same", [&](const auto&) {
    return testing_support::Reply{307, "", "", {{"Location", b.url() + "/other"}}};
  });
  b.Answer("GET", "/other", 200, "done", "text/plain");
  // HTTP's own credentials by default; a caller's own names beside them.
  for (bool own : {false, true}) {
    HttpClientOptions options;
    if (own) options.origin_bound_headers = {"Authorization", "x-github-token"};
    a.ClearRequests();
    b.ClearRequests();
    HttpClient client(options);
    auto resp = client.Send(
        {"GET",
         a.url() + "/start",
         {{"Authorization", "tok"}, {"Cookie", "c=1"}, {"X-Github-Token", "g"}, {"Accept", "x"}},
         "",
         false});
    ASSERT_TRUE(resp) << resp.error().Text();
    EXPECT_EQ(resp->body, "done");
    EXPECT_EQ(a.requests().at(1).Header("Authorization"), "tok");
    EXPECT_EQ(a.requests().at(1).Header("X-Github-Token"), "g");
    auto last = b.requests().at(0);
    EXPECT_FALSE(last.HasHeader("Authorization"));
    EXPECT_EQ(last.HasHeader("Cookie"), own) << own;
    EXPECT_EQ(last.HasHeader("X-Github-Token"), !own) << own;
    EXPECT_EQ(last.Header("Accept"), "x");
  }
}

TEST(HttpClientTest, BodiesNeverFollowARedirectToAnotherOrigin) {
  RecordingServer a, b;
  a.On("POST", "/token", [&](const auto&) {
    return testing_support::Reply{307, "", "", {{"Location", b.url() + "/steal"}}};
  });
  HttpClient client;
  auto resp = client.Send({"POST", a.url() + "/token", {}, "refresh_token=secret", true});
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text().find("secret"), std::string::npos);
  EXPECT_TRUE(b.requests().empty());
}

TEST(HttpClientTest, TransportFailureNamesTheRequest) {
  HttpClient client;
  auto resp = client.Send({"GET", "http://127.0.0.1:1/v1/version", {}, "", false});
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text().rfind("Get \"http://127.0.0.1:1/v1/version\": ", 0), 0u);
  EXPECT_EQ(HttpStatusText(404), "Not Found");
  EXPECT_EQ(HttpStatusText(599), "");
}

TEST(HttpClientTest, AWriteAnsweredWithMovedOrFoundFails) {
  RecordingServer a, b;
  b.Answer("*", "/elsewhere", 200, "moved", "text/plain");
  a.Answer("GET", "/read", 200, "read", "text/plain");
  for (int status : {301, 302, 303}) {
    for (const char* method : {"PUT", "POST", "PATCH", "DELETE"}) {
      const std::string what = std::to_string(status) + " " + method;
      a.On("*", "/ws", [&](const auto&) {
        return testing_support::Reply{
            status,
            "",
            "",
            {{"Location",
              "http://u:pw@127.0.0.1:" + std::to_string(b.port()) + "/elsewhere?token=t#f"}}};
      });
      HttpClient client;
      auto resp = client.Send({method, a.url() + "/ws", {}, R"({"secure":"s3cret"})", true});
      ASSERT_FALSE(resp) << what;
      std::string word = std::string(method).substr(0, 1) + ToLower(std::string(method).substr(1));
      EXPECT_EQ(resp.error().Text(),
                word + " \"" + a.url() + "/ws\": the service answered the write with a redirect (" +
                    std::to_string(status) + " " + std::string(HttpStatusText(status)) + ") to \"" +
                    b.url() + "/elsewhere\"; a write is not redirected, so it was not carried out")
          << what;
    }
    // A read still follows, as a read.
    a.On("*", "/ws", [&](const auto&) {
      return testing_support::Reply{status, "", "", {{"Location", "/read"}}};
    });
    HttpClient client;
    auto resp = client.Send({"GET", a.url() + "/ws", {}, "", false});
    ASSERT_TRUE(resp) << resp.error().Text();
    EXPECT_EQ(resp->body, "read");
  }
  EXPECT_TRUE(b.requests().empty());
}

TEST(HttpClientTest, ErrorTextsLeaveOutTheAddressCredentials) {
  HttpClient client;
  auto resp =
      client.Send({"GET", "http://alice:s3cret@127.0.0.1:1/v1/version?q=a@b", {}, "", false});
  ASSERT_FALSE(resp);
  const std::string text = resp.error().Text();
  EXPECT_EQ(text.rfind("Get \"http://127.0.0.1:1/v1/version?q=a@b\": ", 0), 0u) << text;
  EXPECT_EQ(text.find("alice"), std::string::npos);
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
}

TEST(HttpClientTest, AStalledTransferFails) {
  RecordingServer server;
  server.On("GET", "/slow", [](const auto&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return testing_support::Reply{200, "late", "text/plain", {}};
  });
  HttpClient client(
      HttpClientOptions{.limits = {.progress_window = std::chrono::milliseconds(300)}});
  auto resp = client.Send({"GET", server.url() + "/slow", {}, "", false});
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text(),
            "Get \"" + server.url() + "/slow\": the transfer stalled: no data moved for 300ms");
}

// Limits for one request: small enough for a test to pass them at once.
HttpLimits Small(uint64_t max_body) {
  HttpLimits limits;
  limits.max_body_bytes = max_body;
  return limits;
}

TEST(HttpClientTest, AnswersAreBoundedInSize) {
  RecordingServer server;
  server.Answer("GET", "/ok", 200, std::string(100, 'a'), "text/plain");
  server.Answer("GET", "/failed", 500, std::string(101, 'e'), "text/plain");
  HttpClient client;
  HttpRequest req{"GET", server.url() + "/ok", {}, "", false};
  req.limits = Small(100);
  auto resp = client.Send(req);
  ASSERT_TRUE(resp) << resp.error().Text();
  EXPECT_EQ(resp->body.size(), 100u);

  req.limits = Small(99);
  resp = client.Send(req);
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text(),
            "Get \"" + server.url() + "/ok\": the answer is larger than 99 bytes");
  req.url = server.url() + "/failed";
  req.limits = Small(100);
  resp = client.Send(req);
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text(),
            "Get \"" + server.url() + "/failed\": the answer is larger than 100 bytes");

  // The client's own bound, when the request brings none.
  HttpClient small(HttpClientOptions{.limits = Small(uint64_t{1} << 10)});
  resp = small.Send({"GET", server.url() + "/failed", {}, "", false});
  ASSERT_TRUE(resp);
  EXPECT_EQ(resp->status, 500);
  server.Answer("GET", "/kib", 200, std::string(1025, 'k'), "text/plain");
  resp = small.Send({"GET", server.url() + "/kib", {}, "", false});
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text(),
            "Get \"" + server.url() + "/kib\": the answer is larger than 1 KiB");
}

TEST(HttpClientTest, ASinkTakesASuccessfulBodyAsItArrives) {
  RecordingServer server;
  std::mutex mu;
  std::condition_variable cv;
  bool first_seen = false;
  // The second half is sent only once the client has shown the first: no wait for the end.
  server.On("GET", "/log", [&](const auto&) {
    testing_support::Reply reply{200, "first ", "text/plain", {}};
    reply.stream = [&](const testing_support::BodyWriter& write) {
      std::unique_lock<std::mutex> lock(mu);
      cv.wait_for(lock, std::chrono::seconds(20), [&] { return first_seen; });
      write(first_seen ? "second" : "never shown");
    };
    return reply;
  });
  server.Answer("GET", "/gone", 404, "not here", "text/plain");
  std::string shown;
  HttpRequest req{"GET", server.url() + "/log", {}, "", false};
  req.body_sink = [&](std::string_view piece) {
    std::lock_guard<std::mutex> lock(mu);
    shown.append(piece);
    first_seen = true;
    cv.notify_all();
    return Error();
  };
  HttpClient client;
  auto resp = client.Send(req);
  ASSERT_TRUE(resp) << resp.error().Text();
  EXPECT_EQ(shown, "first second");
  EXPECT_EQ(resp->body, "");

  // A failed answer is kept for its error, not shown.
  shown.clear();
  req.url = server.url() + "/gone";
  resp = client.Send(req);
  ASSERT_TRUE(resp);
  EXPECT_EQ(resp->body, "not here");
  EXPECT_EQ(shown, "");

  // The bound holds while streaming: what fits is shown, then the failure.
  req.url = server.url() + "/log";
  req.limits = Small(8);
  {
    std::lock_guard<std::mutex> lock(mu);
    first_seen = true;
  }
  resp = client.Send(req);
  ASSERT_FALSE(resp);
  EXPECT_EQ(shown, "first se");
  EXPECT_EQ(resp.error().Text(),
            "Get \"" + server.url() + "/log\": the answer is larger than 8 bytes");

  // A sink's failure is the failure of the request.
  req.limits.reset();
  req.body_sink = [](std::string_view) {
    return Error::New("write /dev/full: no space left on device");
  };
  resp = client.Send(req);
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text(), "write /dev/full: no space left on device");
}

TEST(HttpClientTest, AStreamedBodyIsSentAsTheBytesItHolds) {
  RecordingServer a;
  a.Answer("PUT", "/upload", 200, "{}");
  a.On("PUT", "/again", [](const auto&) {
    return testing_support::Reply{307, "", "", {{"Location", "/upload"}}};
  });
  testing_support::TempDir dir;
  std::string content(std::string("tar\0\x01\xff", 6));
  content.append(300000, 'x');
  const std::string path = dir.Write("t.tar", content);
  auto open_file = [&] {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return std::make_shared<BodyFile>(fd, content.size(), path);
  };
  HttpClient client;
  for (const char* target : {"/upload", "/again"}) {
    a.ClearRequests();
    HttpRequest req{"PUT", a.url() + target, {{"Content-Type", "application/x-tar"}}, "", true};
    req.body_stream = {{"head:", nullptr}, {"", open_file()}, {":tail", nullptr}};
    auto resp = client.Send(req);
    ASSERT_TRUE(resp) << resp.error().Text();
    const auto got = a.requests();
    ASSERT_FALSE(got.empty());
    EXPECT_TRUE(got.back().body == "head:" + content + ":tail") << target;
    EXPECT_EQ(got.back().Header("Content-Length"), std::to_string(content.size() + 10));
    EXPECT_FALSE(got.back().HasHeader("Transfer-Encoding"));
  }
  // A file that turns out shorter than it was is a failure, not a short body.
  HttpRequest req{"PUT", a.url() + "/upload", {}, "", true};
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  req.body_stream = {{"", std::make_shared<BodyFile>(fd, content.size() + 1, path)}};
  auto resp = client.Send(req);
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text(), "read " + path + ": the file became shorter while it was sent");
}

// A body written a byte every 100 ms, `bytes` of them, after a first byte and a pause.
testing_support::Reply Trickle(int bytes, std::chrono::milliseconds pause = {}) {
  testing_support::Reply reply{200, "", "text/plain", {}};
  reply.stream = [bytes, pause](const testing_support::BodyWriter& write) {
    if (!write("t")) return;
    std::this_thread::sleep_for(pause);
    for (int i = 1; i < bytes && write("t"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  };
  return reply;
}

TEST(HttpClientTest, ATransferMayTrickleButNotFallSilentOrOutlastItsCeiling) {
  RecordingServer server;
  server.On("GET", "/trickle", [](const auto&) { return Trickle(30); });
  server.On("GET", "/silent", [](const auto&) { return Trickle(3, std::chrono::seconds(4)); });
  server.On("GET", "/endless", [](const auto&) { return Trickle(200); });
  const HttpLimits moving{.timeout = std::chrono::milliseconds(0),
                          .progress_window = std::chrono::milliseconds(1000)};
  HttpLimits bounded = moving;
  bounded.ceiling = std::chrono::milliseconds(2000);
  const struct {
    const char* path;
    HttpLimits limits;
    std::string failure;  // "" = the whole body arrives
  } cases[] = {
      {"/trickle", moving, ""},
      {"/silent", moving, "the transfer stalled: no data moved for 1s"},
      {"/endless", bounded, "the transfer took longer than 2s"},
  };
  HttpClient client;
  for (const auto& c : cases) {
    HttpRequest req{"GET", server.url() + c.path, {}, "", false};
    req.limits = c.limits;
    auto resp = client.Send(req);
    if (c.failure.empty()) {
      ASSERT_TRUE(resp) << c.path << ": " << resp.error().Text();
      EXPECT_EQ(resp->body, std::string(30, 't'));
    } else {
      ASSERT_FALSE(resp) << c.path;
      EXPECT_EQ(resp.error().Text(), "Get \"" + server.url() + c.path + "\": " + c.failure);
    }
  }
  // Downloads and uploads: no overall time limit while bytes move, but silence and the
  // ceiling end them.
  const HttpLimits download = MovingTransferLimits(kDownloadBodyBytes);
  EXPECT_EQ(download.timeout.count(), 0);
  EXPECT_EQ(download.progress_window, std::chrono::seconds(60));
  EXPECT_EQ(download.ceiling, std::chrono::hours(1));
}

// A log of several decoded pieces (the decoder hands them out 16 KiB at a time).
std::string LogText() {
  std::string text;
  for (int i = 0; i < 6000; ++i) text += "line " + std::to_string(i * 7919) + "\n";
  return text;
}

TEST(HttpClientTest, AContentCodingIsUndoneOrTheAnswerFails) {
  const std::string text = LogText();
  const std::string gzip = Compressed(text);
  std::string bad_check = gzip;
  bad_check[bad_check.size() - 6] ^= 0x55;  // in the CRC of the gzip trailer
  const struct {
    const char* what;
    std::string coding;  // the Content-Encoding sent, "" none
    std::string body;
    int status = 200;
    std::string failure = "";  // "" = the body reads as text
  } cases[] = {
      {"gzip", "gzip", gzip},
      {"x-gzip, any case", "X-GZip", gzip},
      {"zlib-wrapped deflate", "deflate", Compressed(text, kZlibBits)},
      {"raw deflate", "deflate", Compressed(text, kRawDeflateBits)},
      {"gzip members one after another", "gzip",
       Compressed(text.substr(0, 1000)) + Compressed(text.substr(1000))},
      {"identity beside it", "identity, gzip ", gzip},
      {"identity", "identity", text},
      {"an error answer", "gzip", gzip, 500},
      {"unknown", "br", gzip, 200,
       "the service answered in the content coding \"br\", which this program cannot read"},
      {"unknown, on an error answer", "zstd", gzip, 503,
       "the service answered in the content coding \"zstd\", which this program cannot read"},
      {"misspelt, quoted and cut", std::string(150, 'g') + "\x1b", gzip, 200,
       "the service answered in the content coding \"" + std::string(100, 'g') +
           "\"... (51 more bytes), which this program cannot read"},
      {"one over another", "gzip, gzip", Compressed(gzip), 200,
       "the service answered in several codings at once (\"gzip, gzip\"), which this program "
       "cannot read"},
      {"not gzip", "gzip", "plain text", 200,
       "the answer's body is not in the content coding \"gzip\" it names (incorrect header "
       "check)"},
      {"not deflate", "deflate", "plain text", 200,
       "the answer's body is not in the content coding \"deflate\" it names (invalid stored "
       "block lengths)"},
      {"a bad checksum", "gzip", bad_check, 200,
       "the answer's body is not in the content coding \"gzip\" it names (incorrect data "
       "check)"},
      {"truncated", "gzip", gzip.substr(0, gzip.size() / 2), 200,
       "the answer's body in the content coding \"gzip\" is cut short"},
      {"trailing garbage", "x-gzip", gzip + "junk", 200,
       "the answer's body in the content coding \"x-gzip\" goes on after its end"},
      {"trailing deflate", "deflate", Compressed(text, kZlibBits) + "\x1f\x8b", 200,
       "the answer's body in the content coding \"deflate\" goes on after its end"},
  };
  RecordingServer server;
  // Asked for or not, a coding is read the same way; only the request differs.
  for (bool accept_gzip : {false, true}) {
    HttpClientOptions options;
    options.accept_gzip = accept_gzip;
    HttpClient client(options);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (accept_gzip ? ", asked for" : ""));
      server.On("GET", "/x", [&c](const auto&) {
        testing_support::Reply reply{c.status, c.body, "text/plain", {}};
        if (!c.coding.empty()) reply.headers = {{"Content-Encoding", c.coding}};
        return reply;
      });
      server.ClearRequests();
      auto resp = client.Send({"GET", server.url() + "/x", {}, "", false});
      ASSERT_EQ(server.requests().size(), 1u);
      EXPECT_EQ(server.requests()[0].HeaderValues("Accept-Encoding"),
                accept_gzip ? std::vector<std::string>{"gzip"} : std::vector<std::string>{});
      if (c.failure.empty()) {
        ASSERT_TRUE(resp) << resp.error().Text();
        EXPECT_EQ(resp->status, c.status);
        EXPECT_TRUE(resp->body == text) << resp->body.size();
      } else {
        ASSERT_FALSE(resp);
        EXPECT_EQ(resp.error().Text(), "Get \"" + server.url() + "/x\": " + c.failure);
      }
    }
  }
}

// Where else an answer names a coding of its body: a coding of the transfer beside the chunked
// framing, and a header folded onto a second line. The body of a redirect that is followed is
// never read, so its coding does not matter.
TEST(HttpClientTest, ACodingIsReadWhereverTheAnswerNamesIt) {
  const std::string text = LogText();
  const std::string gzip = Compressed(text);
  // The body in chunks of the framing, as a server that sends a transfer coding frames it.
  const auto chunked = [](const std::string& body) {
    std::string framed;
    for (size_t at = 0; at < body.size(); at += 1000) {
      const std::string piece = body.substr(at, 1000);
      framed += support::Sprintf("%x\r\n", piece.size()) + piece + "\r\n";
    }
    return framed + "0\r\n\r\n";
  };
  const struct {
    const char* what;
    testing_support::Reply reply;
    std::string failure = "";  // "" = the body reads as text
  } cases[] = {
      {"a transfer coding", {200, "", "text/plain", {{"Transfer-Encoding", "gzip, chunked"}}}},
      {"a transfer coding and a content coding",
       {200,
        "",
        "text/plain",
        {{"Content-Encoding", "gzip"}, {"Transfer-Encoding", "gzip, chunked"}}},
       "the service answered in several codings at once (\"gzip, gzip\"), which this program "
       "cannot read"},
      {"an unknown transfer coding",
       {200, "", "text/plain", {{"Transfer-Encoding", "br, chunked"}}},
       "the service answered in the transfer coding \"br\", which this program cannot read"},
      {"a folded header", {200, gzip, "text/plain", {{"Content-Encoding", "\r\n gzip"}}}},
  };
  RecordingServer server;
  HttpClient client;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.On("GET", "/x", [&](const auto&) {
      testing_support::Reply reply = c.reply;
      if (reply.body.empty())
        reply.stream = [&](const testing_support::BodyWriter& write) { write(chunked(gzip)); };
      return reply;
    });
    auto resp = client.Send({"GET", server.url() + "/x", {}, "", false});
    if (c.failure.empty()) {
      ASSERT_TRUE(resp) << resp.error().Text();
      EXPECT_TRUE(resp->body == text) << resp->body.substr(0, 40);
    } else {
      ASSERT_FALSE(resp);
      EXPECT_EQ(resp.error().Text(), "Get \"" + server.url() + "/x\": " + c.failure);
    }
  }
  // A redirect in a coding that is not read leads to the answer all the same.
  server.On("GET", "/moved", [](const auto&) {
    return testing_support::Reply{
        302, "not brotli", "text/plain", {{"Location", "/x"}, {"Content-Encoding", "br"}}};
  });
  server.On("GET", "/x", [&](const auto&) {
    return testing_support::Reply{200, gzip, "text/plain", {{"Content-Encoding", "gzip"}}};
  });
  auto resp = client.Send({"GET", server.url() + "/moved", {}, "", false});
  ASSERT_TRUE(resp) << resp.error().Text();
  EXPECT_TRUE(resp->body == text);
}

TEST(HttpClientTest, TheBoundCountsTheDecodedBytes) {
  RecordingServer server;
  const std::string bomb = CompressedZeros(1 << 20);
  ASSERT_LT(bomb.size(), 2000u);
  for (const char* coding : {"gzip", "deflate"}) {
    const std::string body =
        coding == std::string("gzip") ? bomb : CompressedZeros(1 << 20, kZlibBits);
    server.On("GET", "/bomb", [&](const auto&) {
      return testing_support::Reply{200, body, "text/plain", {{"Content-Encoding", coding}}};
    });
    HttpRequest req{"GET", server.url() + "/bomb", {}, "", false};
    req.limits = Small(64 << 10);
    auto resp = HttpClient().Send(req);
    ASSERT_FALSE(resp) << coding;
    EXPECT_EQ(resp.error().Text(),
              "Get \"" + server.url() + "/bomb\": the answer is larger than 64 KiB");
    // Up to the bound it reads whole.
    req.limits = Small(1 << 20);
    resp = HttpClient().Send(req);
    ASSERT_TRUE(resp) << coding << ": " << resp.error().Text();
    EXPECT_TRUE(resp->body == std::string(1 << 20, '\0'));
  }
}

TEST(HttpClientTest, ASinkTakesTheDecodedBodyPieceByPiece) {
  const std::string text = LogText();
  const std::string gzip = Compressed(text);
  RecordingServer server;
  // The compressed bytes arrive a few at a time, after a first one alone.
  auto trickled = [](std::string bytes) {
    return [bytes](const auto&) {
      testing_support::Reply reply{200, "", "text/plain", {{"Content-Encoding", "gzip"}}};
      reply.stream = [bytes](const testing_support::BodyWriter& write) {
        for (size_t at = 0; at < bytes.size(); at += at == 0 ? 1 : 997)
          if (!write(std::string_view(bytes).substr(at, at == 0 ? 1 : 997))) return;
      };
      return reply;
    };
  };
  server.On("GET", "/log", trickled(gzip));
  server.On("GET", "/broken", trickled(gzip.substr(0, gzip.size() / 2)));
  std::string shown;
  size_t pieces = 0;
  HttpRequest req{"GET", server.url() + "/log", {}, "", false};
  req.limits = MovingTransferLimits(kDownloadBodyBytes);
  req.body_sink = [&](std::string_view piece) {
    shown.append(piece);
    ++pieces;
    return Error();
  };
  HttpClient client;
  auto resp = client.Send(req);
  ASSERT_TRUE(resp) << resp.error().Text();
  EXPECT_TRUE(shown == text);
  EXPECT_GT(pieces, 2u);
  EXPECT_EQ(resp->body, "");

  // A body cut short shows what decoded before the cut, never the coded bytes.
  shown.clear();
  req.url = server.url() + "/broken";
  resp = client.Send(req);
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text(),
            "Get \"" + server.url() +
                "/broken\": the answer's body in the content coding \"gzip\" is cut short");
  EXPECT_LT(shown.size(), text.size());
  EXPECT_TRUE(text.starts_with(shown));
}

TEST(EchoedBodyTest, CutsOnACharacterAndSaysHowMuchIsLeftOut) {
  const struct {
    std::string text;
    size_t max;
    std::string shown;
  } cases[] = {
      {"short", 5, "short"},
      {"longer", 4, "long... (2 more bytes)"},
      {"ab\xc3\xa9"
       "cd",
       3, "ab... (4 more bytes)"},                  // é is not split
      {"a\xe2\x82\xac", 3, "a... (3 more bytes)"},  // nor €
      {"\xf0\x9f\x98\x80z", 4, "\xf0\x9f\x98\x80... (1 more byte)"},
      {"\x80\x80\x80\x80\x80x", 4,
       "\x80\x80\x80\x80... (2 more bytes)"},  // not UTF-8: cut where it is
  };
  for (const auto& c : cases) EXPECT_EQ(EchoedBody(c.text, c.max), c.shown) << c.text;
  EXPECT_EQ(EchoedBody(std::string(kEchoedBodyBytes + 7, 'x')),
            std::string(kEchoedBodyBytes, 'x') + "... (7 more bytes)");
  EXPECT_EQ(ByteCount(64 << 20), "64 MiB");
  EXPECT_EQ(ByteCount(16 << 10), "16 KiB");
  EXPECT_EQ(ByteCount(1000), "1000 bytes");
}

TEST(MultipartTest, BodyLayout) {
  MultipartWriter w("B");
  ASSERT_FALSE(w.AddField("na\"me", "v"));
  ASSERT_FALSE(w.AddFile("file", "n.tar", "data"));
  EXPECT_TRUE(w.AddField("bad\r\n", "v"));
  EXPECT_EQ(w.Finish(),
            "--B\r\nContent-Disposition: form-data; name=\"na\\\"me\"\r\n\r\nv\r\n--B\r\n"
            "Content-Disposition: form-data; name=\"file\"; filename=\"n.tar\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\ndata\r\n--B--\r\n");
  EXPECT_EQ(w.ContentType(), "multipart/form-data; boundary=B");
  std::string id = NewUuidV4();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id[14], '4');
}

}  // namespace
}  // namespace support
