// The request's payload: kept as the caller gave it and handed to the HTTP layer as a fresh
// offset reader at BodyStart for every attempt, or not at all when nothing is left to send.
#include "objectstorage/coded_error.h"
#include "objectstorage/offset_reader.h"
#include "objectstorage/request.h"
#include "support/strings.h"

namespace objectstorage {

void Request::SetBufferBody(std::string bytes) {
  SetReaderBody(std::make_shared<BytesReader>(std::move(bytes)));
}

void Request::SetStringBody(std::string text) {
  SetReaderBody(std::make_shared<BytesReader>(std::move(text)));
}

void Request::SetReaderBody(std::shared_ptr<Reader> reader) {
  Body = std::move(reader);
  if (IsReaderSeekable(Body.get())) {
    auto pos = dynamic_cast<Seeker&>(*Body).Seek(0, SeekCurrent);
    if (!pos) {
      Error = CodedError("SerializationError", "failed to determine start of request body",
                         pos.error());
      return;
    }
    BodyStart = *pos;
  }
  ResetBody();
}

void Request::SetStreamingBody(std::shared_ptr<Reader> reader) {
  streaming_body_ = reader;
  SetReaderBody(std::make_shared<ReaderSeekerCloser>(std::move(reader)));
}

std::shared_ptr<Reader> Request::GetBody() const { return safe_body_; }

void Request::ResetBody() {
  auto body = NextRequestBody();
  if (!body) {
    Error = CodedError("SerializationError", "failed to reset request body", body.error());
    return;
  }
  HTTPRequest->Body = std::move(*body);
  // A weak reference: the HTTP layer may hold the HTTP request longer than the request.
  std::weak_ptr<Request> self = weak_from_this();
  HTTPRequest->GetBody = [self]() -> support::Result<std::shared_ptr<Reader>> {
    auto r = self.lock();
    if (!r) return support::Fail("request no longer exists");
    return r->NextRequestBody();
  };
}

support::Result<std::shared_ptr<Reader>> Request::NextRequestBody() {
  if (streaming_body_) return streaming_body_;
  if (safe_body_) static_cast<void>(safe_body_->Close());  // marks the old reader only: cannot fail
  auto fresh = OffsetReader::New(Body, BodyStart);
  if (!fresh) {
    safe_body_.reset();
    return support::Fail(
        CodedError("SerializationError", "failed to get next request body reader", fresh.error()));
  }
  safe_body_ = *fresh;
  auto len = SeekerLen(*Body);
  if (!len)
    return support::Fail(
        CodedError("SerializationError", "failed to compute request body size", len.error()));
  if (*len == 0) return NoBody();
  if (*len < 0) {
    const std::string& m = Operation->HTTPMethod;
    if (m == "GET" || m == "HEAD" || m == "DELETE") return NoBody();
  }
  return std::static_pointer_cast<Reader>(safe_body_);
}

std::shared_ptr<HttpRequest> CopyHttpRequest(const HttpRequest& r, std::shared_ptr<Reader> body) {
  auto copy = std::make_shared<HttpRequest>(r);
  copy->Body = std::move(body);
  copy->Header.clear();
  for (const auto& [name, values] : r.Header)
    for (const auto& v : values) AddHeader(copy->Header, name, v);
  return copy;
}

}  // namespace objectstorage
