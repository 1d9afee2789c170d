#include "objectstorage/s3err/error_decoding.h"

#include <algorithm>
#include <memory>
#include <string>

#include "objectstorage/coded_error.h"
#include "objectstorage/http.h"
#include "objectstorage/request.h"
#include "objectstorage/s3err/xml_error.h"
#include "support/fmt.h"
#include "support/http_client.h"

namespace objectstorage::s3err {
namespace {

void SetFailure(Request& r, const HttpResponse& resp, awserr::ErrorPtr err) {
  r.Error = support::Error(awserr::NewRequestFailure(std::move(err), resp.StatusCode, r.RequestID));
}

// Reads what is left of the body (up to a bound) and throws it away, then closes it.
void DrainAndClose(const std::shared_ptr<Reader>& body) {
  if (!body) return;
  char buf[4096];
  for (size_t drained = 0; drained < kMaxDrainBytes;) {
    ReadResult got = body->Read(buf);
    drained += got.n;
    if (got.err || got.n == 0) break;
  }
  // The error is decoded already: a failed close of its body changes nothing.
  if (auto* closer = dynamic_cast<Closer*>(body.get())) static_cast<void>(closer->Close());
}

// The bucket is in another region than the one the client asked.
awserr::ErrorPtr BucketRegionError(const Request& r, const HttpResponse& resp) {
  std::string message =
      support::Sprintf("incorrect region, the bucket is not in '%s' region at endpoint '%s'",
                       r.Config.Region.value_or(""), r.Config.Endpoint.value_or(""));
  std::string actual = GetHeader(resp.Header, "x-amz-bucket-region");
  if (!actual.empty()) message += support::Sprintf(", bucket is in '%s' region", actual);
  return awserr::New("BucketRegionError", std::move(message));
}

void DecodeFailure(Request& r, const HttpResponse& resp) {
  if (resp.StatusCode == 301) {
    SetFailure(r, resp, BucketRegionError(r, resp));
    return;
  }
  xmlErrorResponse doc;
  if (resp.Body) {
    if (auto err = UnmarshalXMLError(doc, *resp.Body)) {
      SetFailure(r, resp,
                 awserr::New("SerializationError", "failed to unmarshal error message", err));
      return;
    }
  }
  if (doc.Code.empty()) {
    // No document, or one without a code: the status's own name says what failed.
    doc.Message = std::string(support::HttpStatusText(resp.StatusCode));
    doc.Code = doc.Message;
    std::erase(doc.Code, ' ');
  }
  SetFailure(r, resp, awserr::New(std::move(doc.Code), std::move(doc.Message)));
}

}  // namespace

void unmarshalError(Request& r) {
  // Without an answer there is nothing to decode; the failure is then status 0 with no name.
  static const HttpResponse kNoAnswer;
  const HttpResponse& resp = r.HTTPResponse ? *r.HTTPResponse : kNoAnswer;
  DecodeFailure(r, resp);
  DrainAndClose(resp.Body);
}

void copyMultipartStatusOKUnmarhsalError(Request& r) {
  if (!r.HTTPResponse || !r.HTTPResponse->Body) return;
  auto bytes = ReadAll(*r.HTTPResponse->Body, kMaxCheckedBodyBytes);
  if (!bytes) {
    SetFailure(r, *r.HTTPResponse,
               awserr::New("SerializationError", "unable to read response body", bytes.error()));
    return;
  }
  const bool empty = bytes->empty();
  // Closing the in-memory body does nothing, so the decoder's close leaves it readable.
  auto memory =
      std::make_shared<ReaderSeekerCloser>(std::make_shared<BytesReader>(std::move(*bytes)));
  r.HTTPResponse->Body = memory;
  if (!empty) {
    unmarshalError(r);
    const auto* coded = r.Error.As<awserr::Error>();
    if (coded != nullptr && coded->Code() == "SerializationError") {
      r.Error = {};  // not an error document: an ordinary result
    } else {
      r.HTTPResponse->StatusCode = 503;
    }
  }
  // The result decoder after this one reads the same bytes from their start.
  static_cast<void>(memory->Seek(0, SeekStart));  // bytes in memory: the start is always there
}

}  // namespace objectstorage::s3err
