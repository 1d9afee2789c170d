// The multipart body both template uploads send: one "file" part holding the whole tar file,
// named after the last element of the lexically cleaned path. A regular file is sent from the
// disk as the request goes out, never held in memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"
#include "support/http_client.h"

namespace vantrel {

struct TarUploadBody {
  std::string content_type;  // "multipart/form-data; boundary=<fresh random boundary>"
  // The part head, the open file, the closing boundary: the bytes a body built whole would hold.
  std::vector<support::BodyPiece> pieces;
};

// The largest upload that is not a regular file (a pipe, a device), read whole before it is
// sent: the bound of every input file that is read whole.
inline constexpr size_t kMaxUnsizedUploadBytes = size_t{64} << 20;

// Opens the file at CleanPath(path); an open or read failure names that path. A directory is
// refused; a pipe or device is read whole, and fails with "read <path>: file too large" past
// kMaxUnsizedUploadBytes.
support::Result<TarUploadBody> OpenTarUploadBody(std::string_view path);

// The shortest path naming the same file by lexical rules alone: repeated "/" and "."
// elements dropped, ".." elements resolved against the element before them ("" is ".").
std::string CleanPath(std::string_view path);

}  // namespace vantrel
