// The object-storage service's error documents (XML through expat) and the handlers that turn a
// failed answer, or a success answer carrying an error document, into the request's failure.
//
// The first two bytes are the answer's status code and the third the size of the pieces a
// trickling stream hands out; the rest is the body. Decoding from the whole body and from the
// trickle must agree, a failure must carry a prefix of the body, and the check of success
// answers must leave the whole body readable for the decoder after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/harness.h"
#include "objectstorage/endpoints/awserr.h"
#include "objectstorage/s3err/error_decoding.h"
#include "objectstorage/s3err/xml_error.h"
#include "objectstorage/test_support.h"

namespace {

using objectstorage::ReadResult;

// Hands out its bytes a few at a time, as a slow connection does. The first piece holds at
// least four bytes: expat guesses the encoding from the first bytes it is given (two bytes
// "\t\0" read as UTF-16 blanks, "\t" then "\0" as UTF-8 and a bad byte), and this target
// compares the decoder's reading, not expat's guess.
class Trickle : public objectstorage::Reader {
 public:
  Trickle(std::string_view data, size_t piece) : data_(data), piece_(piece) {}
  ReadResult Read(std::span<char> buf) override {
    if (data_.empty()) return {0, objectstorage::Eof()};
    const size_t n =
        std::min({buf.size(), first_ ? std::max<size_t>(piece_, 4) : piece_, data_.size()});
    first_ = false;
    std::memcpy(buf.data(), data_.data(), n);
    data_.remove_prefix(n);
    return {n, {}};
  }

 private:
  std::string_view data_;
  size_t piece_;
  bool first_ = true;
};

struct Decoded {
  objectstorage::s3err::xmlErrorResponse doc;
  support::Error err;
};

Decoded Decode(objectstorage::Reader& stream, std::string_view body, bool show) {
  Decoded d;
  d.err = objectstorage::s3err::UnmarshalXMLError(d.doc, stream);
  if (!d.err) return d;
  const auto* bad = d.err.As<objectstorage::awserr::UnmarshalError>();
  if (bad == nullptr) fuzz::Broken("a decoding failure that is no UnmarshalError");
  if (!body.starts_with(bad->Bytes())) fuzz::Broken("the failure's bytes are not what was read");
  if (show) (void)d.err.Text();  // the hex dump of what was read
  return d;
}

void SameDocument(std::string_view body, size_t piece) {
  objectstorage::BytesReader whole{std::string(body)};
  Trickle trickle(body, piece);
  const Decoded a = Decode(whole, body, true);
  const Decoded b = Decode(trickle, body, false);
  // Past the size bound where each stops depends on how it was read.
  if (body.size() >= objectstorage::s3err::kMaxErrorDocumentBytes) return;
  if (static_cast<bool>(a.err) != static_cast<bool>(b.err))
    fuzz::Broken("whole and trickled decoding disagree");
  // Expat may name a broken document's fault differently when it arrives in pieces (its guess of
  // the encoding from the first bytes, for one): that both fail is what counts.
  if (a.err) return;
  if (a.doc.XMLName.Space != b.doc.XMLName.Space || a.doc.XMLName.Local != b.doc.XMLName.Local ||
      a.doc.Code != b.doc.Code || a.doc.Message != b.doc.Message)
    fuzz::Broken("whole and trickled documents differ");
}

std::shared_ptr<objectstorage::Request> Answered(int status, std::string body) {
  auto r = objectstorage::testing::MakeRequest();
  r->RequestID = "req-1";
  r->HTTPResponse = std::make_shared<objectstorage::HttpResponse>();
  r->HTTPResponse->StatusCode = status;
  r->HTTPResponse->Body = std::make_shared<objectstorage::testing::OneShotReader>(std::move(body));
  return r;
}

void Handlers(int status, std::string_view body) {
  auto failed = Answered(status, std::string(body));
  objectstorage::s3err::unmarshalError(*failed);
  if (!failed->Error) fuzz::Broken("a failed answer left no error");
  (void)failed->Error.Text();

  auto ok = Answered(200, std::string(body));
  objectstorage::s3err::copyMultipartStatusOKUnmarhsalError(*ok);
  if (ok->Error && ok->HTTPResponse->StatusCode != 503)
    fuzz::Broken("an error document without status 503");
  auto again = objectstorage::ReadAll(*ok->HTTPResponse->Body);
  if (!again || *again != body) fuzz::Broken("the checked body is not there again from its start");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int status = 100 + (data[0] | (data[1] << 8)) % 500;
  const size_t piece = 1 + data[2] % 64;
  const std::string_view body(reinterpret_cast<const char*>(data) + 3, size - 3);
  SameDocument(body, piece);
  Handlers(status, body);
  return 0;
}
