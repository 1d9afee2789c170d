// Where Client::Do puts an answer's body: nowhere, a JSON record of any described type, or a
// writer that takes the bytes unchanged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "support/error.h"
#include "support/json.h"

namespace hostkit::rest {

class Dest {
 public:
  // Decodes a body: its first JSON value, or (whole) the whole body as one document.
  enum class Extent { kFirstValue, kWhole };
  using Decoder = std::function<support::Error(std::string_view body, Extent extent)>;
  using Sink = std::function<support::Error(std::string_view bytes)>;

  Dest() = default;  // none: the body is not read
  static Dest None() { return Dest(); }

  // Decodes into *out with the record rules of support/json.h; "null" changes nothing in a
  // record (an optional, list, map or free-form value is reset to unset).
  template <class T>
  static Dest Json(T* out) {
    Dest d;
    d.decoder_ = [out](std::string_view body, Extent extent) {
      return extent == Extent::kWhole ? support::json::Decode(body, *out)
                                      : support::json::DecodeFirst(body, *out);
    };
    return d;
  }
  // Appends the body, byte for byte, to *out.
  static Dest Writer(std::string* out);
  // Hands the body to a writer; its error is the error of Do.
  static Dest Writer(Sink sink);

  bool empty() const { return !decoder_ && !sink_; }
  bool is_writer() const { return static_cast<bool>(sink_); }

  const Decoder& decoder() const { return decoder_; }
  const Sink& sink() const { return sink_; }

 private:
  Decoder decoder_;
  Sink sink_;
};

}  // namespace hostkit::rest
