// Stand-ins shared by the object-storage tests: a logger that records its texts, readers
// that lack capabilities or fail, and a request for an operation on a test endpoint.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objectstorage/request.h"
#include "objectstorage/streams.h"
#include "support/strings.h"

namespace objectstorage::testing {

class RecordingLogger : public Logger {
 public:
  using Logger::Log;
  void Log(const std::vector<std::string>& parts) override {
    lines.push_back(support::Join(parts, " "));
  }
  std::vector<std::string> lines;
};

// Reads its bytes once; cannot seek and does not know its length.
class OneShotReader : public Reader, public Closer {
 public:
  explicit OneShotReader(std::string data) : inner_(std::move(data)) {}
  ReadResult Read(std::span<char> buf) override { return inner_.Read(buf); }
  support::Error Close() override {
    closed = true;
    return {};
  }
  bool closed = false;

 private:
  BytesReader inner_;
};

// A seekable reader whose seeks fail.
class BrokenSeeker : public Reader, public Seeker {
 public:
  ReadResult Read(std::span<char>) override { return {0, Eof()}; }
  support::Result<int64_t> Seek(int64_t, int) override { return support::Fail("seek failed"); }
};

inline std::shared_ptr<Request> MakeRequest(Operation op = {},
                                            std::string endpoint = "https://example.test",
                                            Config cfg = {}, Handlers handlers = {},
                                            std::shared_ptr<const Retryer> retryer = nullptr) {
  ClientInfo info;
  info.ServiceName = "s3";
  info.Endpoint = std::move(endpoint);
  return NewRequest(std::move(cfg), std::move(info), handlers, std::move(retryer),
                    std::make_shared<Operation>(std::move(op)), nullptr, nullptr);
}

inline std::string ReadAllText(Reader& r) {
  auto got = ReadAll(r);
  return got ? *got : "<error: " + got.error().Text() + ">";
}

}  // namespace objectstorage::testing
