/*
 * Builds a multipart/form-data body piece by piece in body_, with each part opened by a delimiter
 * line made from boundary_. The shared started_ flag means every part after the first, and the
 * closing delimiter, begin with CRLF. Take hands over the bytes so far so a caller can stream file
 * content between parts. Finish appends the closing delimiter.
 */
#include "support/multipart.h"

#include <sys/random.h>

#include <cstdio>
#include <stdexcept>

#include "support/strings.h"

namespace support {

namespace {

std::string EscapeQuotes(std::string_view s) {
  return ReplaceAll(ReplaceAll(s, "\\", "\\\\"), "\"", "\\\"");
}

// A CR or LF in a name would end the header line early and start another header.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string RandomBytes(size_t n) {
  std::string out(n, '\0');
  size_t got = 0;
  while (got < n) {
    // getrandom may return fewer bytes than asked, so the loop continues from got until all n are
    // filled.
    ssize_t r = getrandom(out.data() + got, n - got, 0);
    if (r < 0) throw std::runtime_error("no random source");
    got += static_cast<size_t>(r);
  }
  return out;
}

std::string NewUuidV4() {
  std::string b = RandomBytes(16);
  // Sets the version nibble to 4.
  b[6] = static_cast<char>((b[6] & 0x0F) | 0x40);
  // Sets the top two bits to 10, the RFC 4122 variant.
  b[8] = static_cast<char>((b[8] & 0x3F) | 0x80);
  std::string h = HexEncode(b);
  // 16 bytes give 32 hex digits, split 8-4-4-4-12.
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) +
         "-" + h.substr(20, 12);
}

// 30 random bytes hex-encode to 60 characters, within the 70-character boundary limit of RFC 2046.
MultipartWriter::MultipartWriter() : boundary_(HexEncode(RandomBytes(30))) {}
MultipartWriter::MultipartWriter(std::string boundary) : boundary_(std::move(boundary)) {}

Error MultipartWriter::AddField(std::string_view name, std::string_view value) {
  if (HasLineBreak(name)) return Error::New("multipart: field name holds a line break");
  // The CRLF before a delimiter belongs to that delimiter, so a part's content is written raw and
  // ends where the next delimiter's CRLF begins.
  body_ += started_ ? "\r\n--" : "--";
  started_ = true;
  body_ += boundary_;
  body_ += "\r\nContent-Disposition: form-data; name=\"" + EscapeQuotes(name) + "\"\r\n\r\n";
  body_.append(value);
  return {};
}

Error MultipartWriter::AddFileHead(std::string_view field, std::string_view file_name) {
  if (HasLineBreak(field) || HasLineBreak(file_name))
    return Error::New("multipart: field or file name holds a line break");
  body_ += started_ ? "\r\n--" : "--";
  started_ = true;
  body_ += boundary_;
  body_ += "\r\nContent-Disposition: form-data; name=\"" + EscapeQuotes(field) + "\"; filename=\"" +
           EscapeQuotes(file_name) + "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
  return {};
}

Error MultipartWriter::AddFile(std::string_view field, std::string_view file_name,
                               std::string_view content) {
  if (Error err = AddFileHead(field, file_name)) return err;
  body_.append(content);
  return {};
}

std::string MultipartWriter::Take() {
  std::string out = std::move(body_);
  // A moved-from string is emptied explicitly; started_ stays set, so the next part still opens
  // with CRLF.
  body_.clear();
  return out;
}

std::string MultipartWriter::Finish() {
  std::string out = std::move(body_);
  body_.clear();
  // With no parts the body is just "--boundary--\r\n".
  if (started_) out += "\r\n";
  out += "--" + boundary_ + "--\r\n";
  return out;
}

std::string MultipartWriter::ContentType() const {
  // A boundary with special characters must be quoted.
  for (char c : boundary_)
    if (std::string_view("()<>@,;:\\\"/[]?= ").find(c) != std::string_view::npos)
      return "multipart/form-data; boundary=\"" + boundary_ + "\"";
  return "multipart/form-data; boundary=" + boundary_;
}

}  // namespace support
