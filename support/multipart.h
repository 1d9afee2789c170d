// A multipart/form-data body writer: fields and files in order, with a random boundary.
// Field and file names have "\" and "\"" escaped; a name holding CR or LF is refused.
#pragma once

#include <string>
#include <string_view>

#include "support/error.h"

namespace support {

class MultipartWriter {
 public:
  MultipartWriter();  // a random 60-hex-digit boundary
  explicit MultipartWriter(std::string boundary);

  Error AddField(std::string_view name, std::string_view value);
  // Content-Disposition: form-data; name="<field>"; filename="<file>" and
  // Content-Type: application/octet-stream.
  Error AddFile(std::string_view field, std::string_view file_name, std::string_view content);
  // The head of such a file part without its content, which the caller sends after the bytes
  // that Take gives, so that a large file is streamed rather than copied into the body.
  Error AddFileHead(std::string_view field, std::string_view file_name);
  // The bytes written so far; the writer forgets them and goes on after them.
  std::string Take();
  // Closes the body; call once after the last part.
  std::string Finish();
  // "multipart/form-data; boundary=<boundary>"
  std::string ContentType() const;
  const std::string& boundary() const { return boundary_; }

 private:
  std::string boundary_;
  std::string body_;
  bool started_ = false;  // a part was written
};

// Random bytes from the system's cryptographic source.
std::string RandomBytes(size_t n);
// A random version-4 UUID in its text form.
std::string NewUuidV4();

}  // namespace support
