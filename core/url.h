// A parsed service address. The path is kept in its escaped form, so that what the request
// builder appends goes out exactly as built.
#pragma once

#include <string>
#include <string_view>

#include "support/error.h"

namespace core {

struct Url {
  std::string scheme;     // lower case; empty for a relative address
  std::string authority;  // user info, host and port as written; empty when none
  bool has_authority = false;
  std::string opaque;     // "scheme:opaque" addresses
  std::string path;       // escaped
  std::string raw_query;  // without "?"
  std::string fragment;   // without "#", as written
  bool has_fragment = false;

  static support::Result<Url> Parse(std::string_view text);
  std::string String() const;
};

}  // namespace core
