// The one JSON tokenizer: a pull reader over one JSON text. It builds the document tree (Parse,
// support/json.h) and decodes documents straight into records without building it first
// (Decode). Numbers are read as NumberValue reads them, repeated keys of an object as the tree
// keeps them. On anything it does not take (a syntax fault, nesting past kMaxDepth, or a key
// that repeats in a record, which the record decoders give up on) it marks itself failed and
// notes where: a record decoder then decodes the document again through the tree, which gives
// the answer and the error text of record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace support::json {

using Value = nlohmann::ordered_json;

// Passed over at the very start of a document, wherever it is read: no other place holds one.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Reader {
 public:
  enum class Kind : uint8_t { kEnd, kNull, kBool, kNumber, kString, kObject, kArray, kBad };

  explicit Reader(std::string_view text)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  // The kind of the next value, by its first byte (blanks skipped); kEnd once failed.
  Kind Peek();
  bool failed() const { return failed_; }
  // Gives up on the value that starts at the next byte: it does not fit where it stands.
  void Fail() { Refuse(p_, true); }
  // Only blanks remain.
  bool AtEnd();
  // Where the reader stands in the text: after Peek, at the first byte of the next value.
  size_t Offset() const { return static_cast<size_t>(p_ - begin_); }

  void ReadNull();
  // Decodes a string into out (replacing what it held).
  void ReadString(std::string& out);
  // Any value as a free-form value, repeated keys as the tree keeps them.
  void ReadValue(Value& out);
  // Reads and checks a value and drops it.
  void SkipValue();
  // At the very start: passes over a byte order mark (one broken off is a fault there).
  void SkipByteOrderMark();
  // A whole document as the tree has it: a byte order mark at the very start is passed over,
  // then one value, then only blanks.
  void ReadDocument(Value& out);

  // Objects: BeginObject, then NextKey until it returns false (the closing brace read).
  void BeginObject();
  bool NextKey(std::string& key, bool& first);
  // Arrays: BeginArray, then NextElement until it returns false.
  void BeginArray();
  bool NextElement(bool& first);

  // Why reading failed: nesting past kMaxDepth, or else a syntax fault at FaultOffset.
  bool too_deep() const { return too_deep_; }
  // The offset of the byte at fault, or the text's size when the text ended first. A token that
  // does not fit where it stands is at fault at its last byte, or at its first faulty one when
  // it is broken itself; punctuation that does not fit, and a byte that starts no token, at
  // itself.
  size_t FaultOffset() const;

 private:
  void SkipBlanks() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  // Fails with the fault at `at`: the byte itself, or (whole_token) the token starting there.
  void Refuse(const char* at, bool whole_token);
  // Fails with the fault at the current byte.
  void Broken() { Refuse(p_, false); }
  bool Literal(std::string_view word);
  void ReadNumber(Value& out);
  void Open();
  bool Close(char closing, bool& first);

  const char* begin_;
  const char* p_;
  const char* end_;
  size_t depth_ = 0;
  bool failed_ = false;
  bool too_deep_ = false;
  bool fault_is_token_ = false;
  const char* fault_ = nullptr;
  std::string scratch_;  // strings read only to be checked
};

}  // namespace support::json
