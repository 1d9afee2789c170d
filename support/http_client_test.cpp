#include "support/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/multipart.h"
#include "test/harness/recording_server.h"

namespace support {
namespace {

using testing_support::RecordingServer;

TEST(HttpClientTest, SendsExactlyTheGivenHeaders) {
  RecordingServer server;
  server.Answer("POST", "/v1/x", 201, R"({"ok":true})");
  HttpClient client;
  HttpRequest req{"POST", server.url() + "/v1/x?a=1", {{"Refresh_token", ""}, {"X-Custom", "v"}}, "", false};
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
  HttpClient client;
  auto resp = client.Send({"GET", a.url() + "/start", {{"Authorization", "tok"}, {"X-Github-Token", "g"}, {"Accept", "x"}}, "", false});
  ASSERT_TRUE(resp) << resp.error().Text();
  EXPECT_EQ(resp->body, "done");
  EXPECT_EQ(a.requests().at(1).Header("Authorization"), "tok");
  auto last = b.requests().at(0);
  EXPECT_FALSE(last.HasHeader("Authorization"));
  EXPECT_FALSE(last.HasHeader("X-Github-Token"));
  EXPECT_EQ(last.Header("Accept"), "x");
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

TEST(HttpClientTest, MovedAndFoundTurnABodyIntoAGetWithoutIt) {
  RecordingServer a, b;
  for (int status : {301, 302, 303}) {
    for (const char* method : {"PUT", "POST", "PATCH", "DELETE"}) {
      a.ClearRequests();
      b.ClearRequests();
      a.On("*", "/ws", [&](const auto&) {
        return testing_support::Reply{status, "", "", {{"Location", b.url() + "/elsewhere"}}};
      });
      b.Answer("GET", "/elsewhere", 200, "moved", "text/plain");
      HttpClient client;
      auto resp = client.Send({method, a.url() + "/ws", {}, R"({"secure":"s3cret"})", true});
      ASSERT_TRUE(resp) << status << " " << method << ": " << resp.error().Text();
      EXPECT_EQ(resp->body, "moved");
      ASSERT_EQ(b.requests().size(), 1u);
      EXPECT_EQ(b.requests()[0].method, "GET") << status << " " << method;
      EXPECT_EQ(b.requests()[0].body, "") << status << " " << method;
    }
  }
}

TEST(HttpClientTest, ErrorTextsLeaveOutTheAddressCredentials) {
  HttpClient client;
  auto resp = client.Send({"GET", "http://alice:s3cret@127.0.0.1:1/v1/version?q=a@b", {}, "", false});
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
  HttpClient client(HttpClientOptions{.stall_timeout = std::chrono::milliseconds(300)});
  auto resp = client.Send({"GET", server.url() + "/slow", {}, "", false});
  ASSERT_FALSE(resp);
  EXPECT_EQ(resp.error().Text(),
            "Get \"" + server.url() + "/slow\": the transfer stalled: no data moved for 300ms");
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
