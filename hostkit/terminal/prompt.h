// One question on the terminal with a typed answer: shows the question, reads a line from
// the input file descriptor byte by byte (never buffered ahead, so the next question gets its
// own answer), converts it into the caller's destination and, unless told otherwise, asks
// again after an unusable answer. Hidden input is read without echo on a console.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "hostkit/terminal/writer.h"
#include "support/error.h"

namespace hostkit::terminal {

// The answer errors, each one value compared by identity (IsError).
extern const support::Error ErrInputEmpty;           // "input is empty"
extern const support::Error ErrInputNotNumber;       // "input is not a number"
extern const support::Error ErrInputNotFloatNumber;  // "input is not a floating point number"
extern const support::Error ErrInputNotBool;         // "input must be 'y', 'n', 'yes' or 'no'"
extern const support::Error ErrInputOutOfRange;      // "input is out of range"

// True when err is the very error value target.
bool IsError(const support::Error& err, const support::Error& target);

// A check of a non-empty answer of a single-value prompt.
using ValidateFunc = std::function<support::Error(const std::string& answer)>;

struct PromptOptions {
  bool Required = false;     // an empty answer is an error
  bool HideInput = false;    // read without echo (passwords)
  bool HideDefault = false;  // show neither the current value nor the yes/no hint
  bool NoLoop = false;       // return the first answer error instead of asking again
  terminal::ValidateFunc ValidateFunc;
};

// Where an answer goes: a yes/no, a signed or unsigned integer of any width (an answer out
// of the destination's range is not a number), a 32- or 64-bit float, a text, or a std::any
// holding one of those (the answer replaces the content with a value of the same type).
class Destination {
 public:
  Destination(std::nullptr_t) {}
  Destination(bool* p) : kind_(Kind::kBool), ptr_(p) { Check(p); }
  Destination(std::string* p) : kind_(Kind::kString), ptr_(p) { Check(p); }
  Destination(float* p) : kind_(Kind::kFloat32), ptr_(p) { Check(p); }
  Destination(double* p) : kind_(Kind::kFloat64), ptr_(p) { Check(p); }
  Destination(std::any* p) : kind_(Kind::kHolder), ptr_(p) { Check(p); }
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> &&
                                          !std::is_same_v<I, char>,
                                      int> = 0>
  Destination(I* p)
      : kind_(std::is_signed_v<I> ? Kind::kInt : Kind::kUint),
        ptr_(p),
        bits_(static_cast<int>(sizeof(I) * 8)),
        load_([](const void* q) { return static_cast<uint64_t>(*static_cast<const I*>(q)); }),
        store_([](void* q, uint64_t v) { *static_cast<I*>(q) = static_cast<I>(v); }) {
    Check(p);
  }

  enum class Kind { kNull, kBool, kInt, kUint, kFloat32, kFloat64, kString, kHolder };
  Kind kind() const { return kind_; }
  void* ptr() const { return ptr_; }
  int bits() const { return bits_; }
  // Integers only: the value's bits (two's complement for signed types), read and written
  // through the destination's own type.
  uint64_t LoadInteger() const { return load_(ptr_); }
  void StoreInteger(uint64_t v) const { store_(ptr_, v); }

 private:
  void Check(const void* p) {
    if (!p) kind_ = Kind::kNull;
  }

  Kind kind_ = Kind::kNull;
  void* ptr_ = nullptr;
  int bits_ = 0;
  uint64_t (*load_)(const void*) = nullptr;
  void (*store_)(void*, uint64_t) = nullptr;
};

class Prompt {
 public:
  // A single-value prompt when choices is empty, else a numbered choice of them.
  Prompt(std::string message, std::vector<std::string> choices, PromptOptions options,
         int reader_fd, Writer& writer);

  // Runs the dialogue; on success the destination holds the answer (unchanged after an
  // accepted empty answer). A read failure is "Could not read from input: " and its text.
  support::Error Resolve(Destination destination);

 private:
  support::Error ResolveSingle(Destination destination);
  support::Error ResolveChoices(Destination destination);
  support::Result<std::string> ReadAnswer(const std::string& question);

  std::string message_;
  std::vector<std::string> choices_;
  PromptOptions options_;
  int reader_fd_;
  Writer* writer_;
};

// A single-value prompt and a choices prompt over the reader and writer.
Prompt NewPrompt(std::string message, PromptOptions options, int reader_fd, Writer& writer);
Prompt NewChoicesPrompt(std::string message, std::vector<std::string> choices,
                        PromptOptions options, int reader_fd, Writer& writer);

// Reads one line byte by byte: a read error (the end of the input included, also after some
// bytes) gives no answer; the line feed ends the line; white space is trimmed at both ends.
support::Result<std::string> ReadLine(int fd);
// Reads one line from a console without echo, the console restored afterwards; an interrupt
// meanwhile restores the console and ends the process with exit code 2.
support::Result<std::string> ReadPassword(int fd);

}  // namespace hostkit::terminal
