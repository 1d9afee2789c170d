/*
 * Asks a question on a writer and reads the answer from a file descriptor, then either converts it
 * into a typed destination or picks one entry of a numbered list. Resolve sends prompts without
 * choices to ResolveSingle and the rest to ResolveChoices. Each one builds the question with a
 * hint of the current value, then loops: ReadAnswer writes the question and reads a line, and the
 * answer is checked and stored. A failure is shown as a complaint and the question is asked again,
 * unless NoLoop is set. An empty answer leaves the destination as it was, unless Required is set.
 * For hidden input on a console, ReadPassword turns echo off and installs a SIGINT/SIGTERM handler
 * that restores the console from two globals and exits with status 2.
 */
#include "hostkit/terminal/prompt.h"

#include <cxxabi.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <typeinfo>

#include "hostkit/i18n/i18n.h"
#include "hostkit/terminal/colors.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace hostkit::terminal {

namespace {

// A sentinel's identity is its ErrorInfo object: IsError compares these objects, so each ErrInput
// error matches only itself, never a new error with the same text.
class AnswerError : public support::ErrorInfo {
 public:
  explicit AnswerError(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

support::Error NewAnswerError(std::string text) {
  return support::Error::Make<AnswerError>(std::move(text));
}

using Kind = Destination::Kind;

// If demangling fails it falls back to the raw mangled name; the unique_ptr frees the buffer that
// __cxa_demangle allocates.
std::string Demangle(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The spelling shown in the unsupported-destination message, e.g. an int destination of 32 bits
// gives "*int32".
std::string TypeName(const Destination& d) {
  switch (d.kind()) {
    case Kind::kNull:
      return "nil";
    case Kind::kBool:
      return "*bool";
    case Kind::kInt:
      return "*int" + std::to_string(d.bits());
    case Kind::kUint:
      return "*uint" + std::to_string(d.bits());
    case Kind::kFloat32:
      return "*float32";
    case Kind::kFloat64:
      return "*float64";
    case Kind::kString:
      return "*string";
    case Kind::kHolder:
      return "*std::any";
  }
  return "";
}

// Calls f with a Destination over a value of the holder's content type, or returns false
// when the content is of no accepted type.
template <class F>
bool WithHolderContent(std::any& holder, F&& f) {
// For each accepted type, the content is copied out and f gets a Destination over the copy, which
// is written back only when f returns true. A failed conversion therefore leaves the holder
// untouched. The first matching type returns true even when f returned false.
#define VT_TRY_TYPE(T)                          \
  if (holder.type() == typeid(T)) {             \
    T value = std::any_cast<T>(holder);         \
    if (f(Destination(&value))) holder = value; \
    return true;                                \
  }
  VT_TRY_TYPE(bool)
  VT_TRY_TYPE(std::string)
  VT_TRY_TYPE(float)
  VT_TRY_TYPE(double)
  VT_TRY_TYPE(signed char)
  VT_TRY_TYPE(short)
  VT_TRY_TYPE(int)
  VT_TRY_TYPE(long)
  VT_TRY_TYPE(long long)
  VT_TRY_TYPE(unsigned char)
  VT_TRY_TYPE(unsigned short)
  VT_TRY_TYPE(unsigned int)
  VT_TRY_TYPE(unsigned long)
  VT_TRY_TYPE(unsigned long long)
#undef VT_TRY_TYPE
  return false;
}

bool IsYesNo(const Destination& d) {
  // A holder counts as yes/no only while it holds a bool; any other content gets the value hint
  // instead.
  if (d.kind() == Kind::kHolder) return static_cast<std::any*>(d.ptr())->type() == typeid(bool);
  return d.kind() == Kind::kBool;
}

support::FmtArg CurrentValue(const Destination& d) {
  switch (d.kind()) {
    case Kind::kBool:
      return *static_cast<bool*>(d.ptr());
    case Kind::kInt: {
      const uint64_t raw = d.LoadInteger();
      return static_cast<int64_t>(raw);
    }
    case Kind::kUint:
      return d.LoadInteger();
    case Kind::kFloat32:
      return *static_cast<float*>(d.ptr());
    case Kind::kFloat64:
      return *static_cast<double*>(d.ptr());
    case Kind::kString:
      return *static_cast<std::string*>(d.ptr());
    case Kind::kHolder: {
      support::FmtArg value;
      // The lambda returns false, so the holder is only read, never written back.
      WithHolderContent(*static_cast<std::any*>(d.ptr()), [&](const Destination& inner) {
        value = CurrentValue(inner);
        return false;
      });
      return value;
    }
    case Kind::kNull:
      break;
  }
  // kNull gives an empty FmtArg.
  return {};
}

// Converts a non-empty answer into the destination.
support::Error Convert(const std::string& answer, const Destination& d) {
  switch (d.kind()) {
    case Kind::kBool: {
      // Case is ignored: "YES" and "n" both convert, while "ja" gives ErrInputNotBool.
      const std::string lower = support::ToLower(answer);
      if (lower == "y" || lower == "yes")
        *static_cast<bool*>(d.ptr()) = true;
      else if (lower == "n" || lower == "no")
        *static_cast<bool*>(d.ptr()) = false;
      else
        return ErrInputNotBool;
      return {};
    }
    case Kind::kInt: {
      // Parsed in base 10 at the destination's width, so a failed or out-of-width parse reports
      // ErrInputNotNumber.
      auto v = support::ParseInt(answer, 10, d.bits());
      if (!v) return ErrInputNotNumber;
      d.StoreInteger(static_cast<uint64_t>(*v));
      return {};
    }
    case Kind::kUint: {
      auto v = support::ParseUint(answer, 10, d.bits());
      if (!v) return ErrInputNotNumber;
      d.StoreInteger(*v);
      return {};
    }
    case Kind::kFloat32:
    case Kind::kFloat64: {
      auto v = support::ParseFloat(answer);
      if (!v) return ErrInputNotFloatNumber;
      if (d.kind() == Kind::kFloat32)
        *static_cast<float*>(d.ptr()) = static_cast<float>(*v);
      else
        *static_cast<double*>(d.ptr()) = *v;
      return {};
    }
    case Kind::kString:
      *static_cast<std::string*>(d.ptr()) = answer;
      return {};
    case Kind::kHolder: {
      support::Error err;
      // Returning !err writes the copy back only on success; the error itself is handed to the
      // caller.
      WithHolderContent(*static_cast<std::any*>(d.ptr()), [&](const Destination& inner) {
        err = Convert(answer, inner);
        return !err;
      });
      return err;
    }
    case Kind::kNull:
      break;
  }
  return support::Error::New("invalid destination: nil");
}

std::string Complaint(const support::Error& err) {
  // The sentinel errors get translated messages; any other error, such as one from ValidateFunc,
  // is shown with its own text.
  if (IsError(err, ErrInputEmpty)) return i18n::T("Please enter value.");
  if (IsError(err, ErrInputNotNumber)) return i18n::T("Please enter a valid number.");
  if (IsError(err, ErrInputNotFloatNumber)) return i18n::T("Please enter a valid floating number.");
  if (IsError(err, ErrInputNotBool)) return i18n::T("Please enter 'y', 'n', 'yes' or 'no'.");
  return err.Text();
}

support::Error ReadFailure(const support::Error& err) {
  return support::Error::New(i18n::T("Could not read from input: ") + err.Text());
}

support::Error ErrnoError(int err) { return support::Error::New(std::strerror(err)); }

// The console state the interrupt handler puts back while a password is read.
int g_password_fd = -1;
// These are globals because a signal handler takes no other argument; ReadPassword fills them
// before installing the handler.
termios g_saved_state;

// Puts back the saved console state, then ends with status 2. _exit runs no atexit handlers and
// flushes no stdio buffers, so the handler touches nothing beyond these two calls.
extern "C" void RestoreConsoleAndExit(int) {
  tcsetattr(g_password_fd, TCSANOW, &g_saved_state);
  _exit(2);
}

}  // namespace

const support::Error ErrInputEmpty = NewAnswerError("input is empty");
const support::Error ErrInputNotNumber = NewAnswerError("input is not a number");
const support::Error ErrInputNotFloatNumber =
    NewAnswerError("input is not a floating point number");
const support::Error ErrInputNotBool = NewAnswerError("input must be 'y', 'n', 'yes' or 'no'");
const support::Error ErrInputOutOfRange = NewAnswerError("input is out of range");

bool IsError(const support::Error& err, const support::Error& target) {
  // Both sides must be non-null, so a null target matches nothing.
  return err && target && err.As<support::ErrorInfo>() == target.As<support::ErrorInfo>();
}

// Reads one byte at a time, so nothing after the newline is taken from fd and a later prompt on
// the same fd still sees it. EINTR is retried. End of input before a newline fails even if text
// was read. The line is trimmed.
support::Result<std::string> ReadLine(int fd) {
  std::string line;
  for (;;) {
    char c;
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0) {
      if (errno == EINTR) continue;
      return support::Fail(ErrnoError(errno));
    }
    if (n == 0) return support::Fail("EOF");
    if (c == '\n') break;
    line.push_back(c);
  }
  return support::TrimSpace(line);
}

support::Result<std::string> ReadPassword(int fd) {
  termios saved;
  // The state is saved before anything is changed, and the globals are set before the handler
  // exists, so the handler never restores an unset state.
  if (tcgetattr(fd, &saved) != 0) return support::Fail(ErrnoError(errno));
  g_password_fd = fd;
  g_saved_state = saved;

  struct sigaction on_signal, old_int, old_term;
  std::memset(&on_signal, 0, sizeof on_signal);
  on_signal.sa_handler = RestoreConsoleAndExit;
  sigemptyset(&on_signal.sa_mask);
  // The previous handlers are kept so they can be put back after the read.
  sigaction(SIGINT, &on_signal, &old_int);
  sigaction(SIGTERM, &on_signal, &old_term);

  termios quiet = saved;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  // ICANON delivers the line only once Enter is pressed, ISIG keeps Ctrl-C raising SIGINT for the
  // handler, and ICRNL turns Enter's CR into the LF that ends the loop.
  quiet.c_lflag |= ICANON | ISIG;
  quiet.c_iflag |= ICRNL;
  support::Result<std::string> result;
  if (tcsetattr(fd, TCSANOW, &quiet) != 0) {
    result = support::Fail(ErrnoError(errno));
  } else {
    std::string line;
    for (;;) {
      char c;
      const ssize_t n = ::read(fd, &c, 1);
      if (n < 0) {
        if (errno == EINTR) continue;
        result = support::Fail(ErrnoError(errno));
        break;
      }
      // End of input with nothing read fails; after some bytes, it returns them as the answer.
      if (n == 0 && line.empty()) {
        result = support::Fail("EOF");
        break;
      }
      if (n == 0 || c == '\n') {
        // Only a trailing CR is dropped, with no trimming, so " s3cret " keeps its spaces.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        result = std::move(line);
        break;
      }
      line.push_back(c);
    }
    // The console is restored on every path that changed it, read errors included.
    tcsetattr(fd, TCSANOW, &saved);
  }

  // The signal handlers are restored only after the console is, so an interrupt in between still
  // finds the saved state.
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
  return result;
}

Prompt::Prompt(std::string message, std::vector<std::string> choices, PromptOptions options,
               int reader_fd, Writer& writer)
    : message_(std::move(message)),
      choices_(std::move(choices)),
      options_(std::move(options)),
      reader_fd_(reader_fd),
      writer_(&writer) {}

Prompt NewPrompt(std::string message, PromptOptions options, int reader_fd, Writer& writer) {
  return Prompt(std::move(message), {}, std::move(options), reader_fd, writer);
}

Prompt NewChoicesPrompt(std::string message, std::vector<std::string> choices,
                        PromptOptions options, int reader_fd, Writer& writer) {
  return Prompt(std::move(message), std::move(choices), std::move(options), reader_fd, writer);
}

support::Error Prompt::Resolve(Destination destination) {
  return choices_.empty() ? ResolveSingle(destination) : ResolveChoices(destination);
}

support::Result<std::string> Prompt::ReadAnswer(const std::string& question) {
  writer_->Write(support::Sprintf("%s%s ", question, PromptColor(">")));
  const bool console = IsTerminal(reader_fd_);
  support::Result<std::string> answer;
  if (options_.HideInput) {
    // ReadPassword is used only on a console; piped hidden input goes through ReadLine and is
    // trimmed. The newline stands in for the Enter that was not echoed.
    answer = console ? ReadPassword(reader_fd_) : ReadLine(reader_fd_);
    writer_->Write("\n");
  } else {
    answer = ReadLine(reader_fd_);
    // Piped input: show the answer as if it had been typed.
    if (!console) writer_->Write((answer ? *answer : std::string()) + "\n");
  }
  return answer;
}

support::Error Prompt::ResolveSingle(Destination destination) {
  if (destination.kind() == Kind::kNull)
    return support::Errorf("%s (%v)", message_, "invalid destination: nil");
  if (destination.kind() == Kind::kHolder) {
    auto& holder = *static_cast<std::any*>(destination.ptr());
    // Probing with a lambda that returns false checks the content's type without changing it; an
    // empty holder is named "<nil>".
    if (!WithHolderContent(holder, [](const Destination&) { return false; }))
      return support::Errorf(
          "%s (%v)", message_,
          support::Sprintf("invalid destination: pointer to an interface of an unknown type %s",
                           holder.has_value() ? Demangle(holder.type()) : std::string("<nil>")));
  }

  std::string question = message_;
  if (!options_.HideDefault) {
    if (IsYesNo(destination)) {
      // The capital letter marks the current value, e.g. false gives " [y/N]"; Required shows "
      // [y/n]" because an empty answer is refused.
      const bool yes = std::get<bool>(CurrentValue(destination).storage());
      question += options_.Required ? " [y/n]" : (yes ? " [Y/n]" : " [y/N]");
    } else if (!options_.Required) {
      // An optional value shows its current value as the default, e.g. "Port (8080)".
      question = support::Sprintf("%s (%v)", message_, CurrentValue(destination));
    }
  }

  for (;;) {
    auto answer = ReadAnswer(question);
    if (!answer) return ReadFailure(answer.error());
    support::Error err;
    // An empty answer skips both validation and conversion, so the destination keeps its current
    // value.
    if (!answer->empty()) {
      if (options_.ValidateFunc) err = options_.ValidateFunc(*answer);
      if (!err) err = Convert(*answer, destination);
    } else if (options_.Required) {
      err = ErrInputEmpty;
    }
    if (!err) return {};
    // With NoLoop the first error is returned; otherwise the complaint is shown and the question
    // asked again.
    if (options_.NoLoop) return err;
    writer_->Write(FailureColor(Complaint(err)) + "\n");
  }
}

support::Error Prompt::ResolveChoices(Destination destination) {
  if (destination.kind() == Kind::kNull)
    return support::Errorf("%s (%v)", message_, "invalid destination: nil");
  if (destination.kind() != Kind::kString)
    return support::Errorf("%s (unsupported destination type: %s)", message_,
                           TypeName(destination));
  auto& text = *static_cast<std::string*>(destination.ptr());

  std::string question = message_;
  for (size_t i = 0; i < choices_.size(); ++i)
    question += "\n" + support::Sprintf("%d. %s", i + 1, choices_[i]);
  question += i18n::T("\nEnter a number");
  if (!options_.HideDefault && !options_.Required) {
    // Holds the 1-based index of the last choice equal to the current text, or 0 when none is
    // equal. For example, choices {"a","b"} with text "b" give " (2)", and text "c" gives " ()".
    size_t current = 0;
    for (size_t i = 0; i < choices_.size(); ++i)
      if (choices_[i] == text) current = i + 1;
    question += current ? support::Sprintf(" (%d)", current) : std::string(" ()");
  }

  const int64_t count = static_cast<int64_t>(choices_.size());
  for (;;) {
    auto answer = ReadAnswer(question);
    if (!answer) return ReadFailure(answer.error());
    support::Error err;
    int64_t chosen = 0;
    if (!answer->empty()) {
      // The answer must lie between 1 and count: "0", or a number above count, gives
      // ErrInputOutOfRange.
      auto number = support::ParseInt(*answer, 10, 64);
      if (!number)
        err = ErrInputNotNumber;
      else if (*number < 1 || *number > count)
        err = ErrInputOutOfRange;
      else
        chosen = *number;
    } else if (options_.Required) {
      err = ErrInputEmpty;
    }
    if (!err) {
      // chosen stays 0 for an empty answer that is not required, and the text keeps its value.
      if (chosen) text = choices_[static_cast<size_t>(chosen - 1)];
      return {};
    }
    if (options_.NoLoop) return err;
    // Every failure here shows the range message, even a non-number or an empty required answer,
    // instead of Complaint.
    writer_->Write(FailureColor(i18n::T("Please enter a number between 1 to {{.Count}}.",
                                        {{"Count", count}})) +
                   "\n");
  }
}

}  // namespace hostkit::terminal
