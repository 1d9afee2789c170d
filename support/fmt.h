// printf-style formatting with the verbs the program's texts use: %s %d %v %q %t %x %f %g %%,
// flags "-+ #0", width and precision, and the markers for missing, extra or bad values
// (%!s(MISSING), %!(EXTRA string=x), %!(NOVERB), %!d(string=x)).
// A text from the user or the service is always passed as a value, never as the format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "support/error.h"

namespace support {

// One value handed to Sprintf.
class FmtArg {
 public:
  struct Nil {};
  using Json = nlohmann::ordered_json;

  FmtArg() : v_(Nil{}) {}
  FmtArg(std::nullptr_t) : v_(Nil{}) {}
  FmtArg(const char* s) : v_(s ? std::string(s) : std::string()) {}
  FmtArg(std::string s) : v_(std::move(s)) {}
  FmtArg(std::string_view s) : v_(std::string(s)) {}
  FmtArg(bool b) : v_(b) {}
  FmtArg(double d) : v_(d) {}
  FmtArg(float f) : v_(Float32{f}) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> &&
                                          !std::is_same_v<I, char>,
                                      int> = 0>
  FmtArg(I i) {
    if constexpr (std::is_signed_v<I>)
      v_ = static_cast<int64_t>(i);
    else
      v_ = static_cast<uint64_t>(i);
  }
  // A free-form JSON value: lists print as [a b], objects as map[k:v] (keys sorted), a number
  // kept as written as its text.
  static FmtArg FromJson(const Json& j);
  // An error prints its text.
  FmtArg(const Error& e) : v_(e ? e.Text() : std::string("<nil>")) { is_nil_error_ = !e; }

  struct Float32 {
    float f;
  };
  struct List {
    std::vector<FmtArg> items;
  };
  struct Map {
    std::vector<std::pair<std::string, FmtArg>> items;  // sorted by key
  };
  // A JSON number kept as the service wrote it (no 64-bit integer or double holds it).
  struct Number {
    std::string text;
  };
  using Storage =
      std::variant<Nil, std::string, int64_t, uint64_t, double, Float32, bool, List, Map, Number>;
  const Storage& storage() const { return v_; }
  bool is_nil_error() const { return is_nil_error_; }

 private:
  Storage v_;
  bool is_nil_error_ = false;
};

std::string Sprintfv(std::string_view format, const std::vector<FmtArg>& args);

template <class... A>
std::string Sprintf(std::string_view format, const A&... args) {
  // Built element by element, not from an initializer list: the list's temporary copies make
  // g++ 12 report false maybe-uninitialized errors in optimised sanitizer builds.
  std::vector<FmtArg> list;
  list.reserve(sizeof...(A));
  (list.emplace_back(args), ...);
  return Sprintfv(format, list);
}

// An error whose text is Sprintf(format, args...).
template <class... A>
Error Errorf(std::string_view format, const A&... args) {
  return Error::New(Sprintf(format, args...));
}

// The default text form of a value (what %v prints).
std::string FormatValue(const FmtArg& arg);

// Shortest text that reads back to the same double ('g'-like, exponent when exp < -4 || exp >= 21
// with mode kJson, exp < -4 || exp >= precision(=shortest digits... ) per %v rules otherwise).
std::string FormatFloatV(double d);     // %v of a 64-bit float: 1e+06, 123456, 1e-05
std::string FormatFloatV32(float f);    // %v of a 32-bit float
std::string Quote(std::string_view s);  // %q: a double-quoted text with escapes

}  // namespace support
