// The multipart body both template uploads send: one "file" part holding the whole tar file,
// named after the last element of the lexically cleaned path.
#pragma once

#include <string>
#include <string_view>

#include "support/error.h"

namespace vantrel {

struct TarUploadBody {
  std::string content_type;  // "multipart/form-data; boundary=<fresh random boundary>"
  std::string bytes;
};

// Reads the file at CleanPath(path) whole; an open or read failure names that path.
support::Result<TarUploadBody> ReadTarUploadBody(std::string_view path);

// The shortest path naming the same file by lexical rules alone: repeated "/" and "."
// elements dropped, ".." elements resolved against the element before them ("" is ".").
std::string CleanPath(std::string_view path);

}  // namespace vantrel
