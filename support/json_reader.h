// A pull reader over one JSON text, for decoding a document straight into records without
// building its tree first (support/json.h, Decode). It accepts exactly the documents the tree
// parser accepts and reads the same values from them (numbers as NumberValue reads them), or it
// gives up: on anything it does not take (a syntax fault, nesting past kMaxDepth, a key that
// repeats in a record) it marks itself failed, and the caller decodes the document again
// through the tree, which gives the answer and the error text of record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace support::json {

using Value = nlohmann::ordered_json;

namespace internal {
// The UTF-16 code unit that the four hex digits at p write (those of an escape after \u), or -1
// when there are not four hex digits before end.
int32_t EscapedUnit(const char* p, const char* end);
inline bool IsHighSurrogate(int32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(int32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
}  // namespace internal

class Reader {
 public:
  enum class Kind : uint8_t { kEnd, kNull, kBool, kNumber, kString, kObject, kArray, kBad };

  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  // The kind of the next value, by its first byte (blanks skipped); kEnd once failed.
  Kind Peek();
  bool failed() const { return failed_; }
  void Fail() {
    failed_ = true;
    p_ = end_;
  }
  // Only blanks remain.
  bool AtEnd();

  void ReadNull();
  // Decodes a string into out (replacing what it held).
  void ReadString(std::string& out);
  // Any value as a free-form value, repeated keys as the tree parser keeps them.
  void ReadValue(Value& out);
  // Reads and checks a value and drops it.
  void SkipValue();

  // Objects: BeginObject, then NextKey until it returns false (the closing brace read).
  void BeginObject();
  bool NextKey(std::string& key, bool& first);
  // Arrays: BeginArray, then NextElement until it returns false.
  void BeginArray();
  bool NextElement(bool& first);

 private:
  void SkipBlanks() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool Literal(std::string_view word);
  void ReadNumber(Value& out);
  void Open();
  bool Close(char closing, bool& first);

  const char* p_;
  const char* end_;
  size_t depth_ = 0;
  bool failed_ = false;
  std::string scratch_;  // strings read only to be checked
};

}  // namespace support::json
