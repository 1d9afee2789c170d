/*
 * Computes body digests for S3 request headers by reading a seekable body from its current
 * position to its end and then seeking back. This way sending starts from the same place.
 * contentMD5 always sets "Content-Md5", while computeBodyHashes fills, in one pass, only the
 * digest headers left empty.
 */
#include "objectstorage/s3/body_checksums.h"

#include <array>

#include "objectstorage/coded_error.h"
#include "objectstorage/request.h"
#include "objectstorage/s3/digest.h"
#include "support/strings.h"

namespace objectstorage::s3 {

namespace {

constexpr std::string_view kContentMD5 = "Content-Md5";
constexpr std::string_view kContentSHA256 = "X-Amz-Content-Sha256";

}  // namespace

CopyResult copySeekableBody(const std::function<void(std::string_view)>& dst, Reader& src) {
  // A source that is not a Seeker makes this cast throw std::bad_cast; the callers test
  // seekability first.
  auto& seeker = dynamic_cast<Seeker&>(src);
  auto start = seeker.Seek(0, SeekCurrent);
  if (!start) return {0, start.error()};
  CopyResult out;
  std::array<char, 32 * 1024> buf;
  for (;;) {
    ReadResult got = src.Read(buf);
    // Bytes are passed on before the error check, so data returned together with end-of-file is
    // not lost.
    if (got.n > 0) {
      dst(std::string_view(buf.data(), got.n));
      out.n += static_cast<int64_t>(got.n);
    }
    if (IsEof(got.err)) break;
    if (got.err) {
      out.err = got.err;
      return out;
    }
  }
  // A failed seek back is reported, and the count is kept.
  if (auto back = seeker.Seek(*start, SeekStart); !back) out.err = back.error();
  return out;
}

void contentMD5(Request& r) {
  if (!IsReaderSeekable(r.Body.get())) {
    if (r.Config.Logger)
      r.Config.Logger->Log("Unable to compute Content-MD5 for unseekable body, S3." +
                           r.Operation->Name);
    return;
  }
  Digest md5 = Digest::MD5();
  auto copied = copySeekableBody([&](std::string_view b) { md5.Update(b); }, *r.Body);
  if (copied.err) {
    r.Error = CodedError("ContentMD5", "failed to compute body MD5", copied.err);
    return;
  }
  // The header holds the base64 form of the 16-byte digest, which is 24 characters.
  SetHeader(r.HTTPRequest->Header, kContentMD5, support::Base64Encode(md5.Final()));
}

void computeBodyHashes(Request& r) {
  if (BoolValue(r.Config.S3DisableContentMD5Validation)) return;
  if (r.IsPresigned()) return;
  if (r.Error || !IsReaderSeekable(r.Body.get())) return;

  // A value the caller set is neither replaced nor checked.
  Header& h = r.HTTPRequest->Header;
  std::optional<Digest> md5, sha256;
  if (GetHeader(h, kContentMD5).empty()) md5 = Digest::MD5();
  if (GetHeader(h, kContentSHA256).empty()) sha256 = Digest::SHA256();
  // When both headers are already set, the body is not read at all.
  if (!md5 && !sha256) return;

  auto copied = copySeekableBody(
      [&](std::string_view b) {
        if (md5) md5->Update(b);
        if (sha256) sha256->Update(b);
      },
      *r.Body);
  // A failed read leaves both headers unset.
  if (copied.err) {
    r.Error = CodedError("BodyHashError", "failed to compute body hashes", copied.err);
    return;
  }
  if (md5) SetHeader(h, kContentMD5, support::Base64Encode(md5->Final()));
  // SHA-256 is written in hex, 64 characters, unlike MD5's base64.
  if (sha256) SetHeader(h, kContentSHA256, support::HexEncode(sha256->Final()));
}

}  // namespace objectstorage::s3
