// The terminal front end that every command uses: messages, warnings, failure reports,
// tables and questions, on an input file descriptor and two writers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/terminal/prompt.h"
#include "hostkit/terminal/table.h"
#include "hostkit/terminal/writer.h"
#include "support/error.h"
#include "support/fmt.h"

namespace hostkit::terminal {

using FmtArgs = std::vector<support::FmtArg>;

// The operations take a printf-style format and optional values. The *v forms are the
// interface; the variadic forms pass the values as a list.
class UI {
 public:
  virtual ~UI() = default;

  // A text answer (empty when the user just presses Enter); no default shown, no retry.
  template <class... A>
  support::Result<std::string> Ask(std::string_view format, const A&... values) {
    return Askv(format, {support::FmtArg(values)...});
  }
  // As Ask, read without echo on a console.
  template <class... A>
  support::Result<std::string> AskForPassword(std::string_view format, const A&... values) {
    return AskForPasswordv(format, {support::FmtArg(values)...});
  }
  // A yes/no answer, no unless answered yes; an answer that is neither is ErrInputNotBool.
  template <class... A>
  support::Result<bool> Confirm(std::string_view format, const A&... values) {
    return Confirmv(format, {support::FmtArg(values)...});
  }
  template <class... A>
  support::Result<bool> ConfirmWithDefault(bool default_value, std::string_view format,
                                           const A&... values) {
    return ConfirmWithDefaultv(default_value, format, {support::FmtArg(values)...});
  }
  // "FAILED" in the failure colour, the message and an empty line on the error stream. It
  // does not end the process.
  template <class... A>
  void Failed(std::string_view format, const A&... values) {
    Failedv(format, {support::FmtArg(values)...});
  }
  // With values the format is filled in; without, it is written unchanged. Then "\n".
  template <class... A>
  void Say(std::string_view format, const A&... values) {
    Sayv(format, {support::FmtArg(values)...});
  }
  // The index of the chosen choice; -1 after an empty answer (and with the error on failure).
  template <class... A>
  support::Result<int> SelectOne(const std::vector<std::string>& choices, std::string_view format,
                                 const A&... values) {
    return SelectOnev(choices, format, {support::FmtArg(values)...});
  }
  // The format always goes through the formatter; the result in the warning colour on the
  // output stream.
  template <class... A>
  void Warn(std::string_view format, const A&... values) {
    Warnv(format, {support::FmtArg(values)...});
  }

  virtual support::Result<std::string> Askv(std::string_view format, const FmtArgs& values) = 0;
  virtual support::Result<std::string> AskForPasswordv(std::string_view format,
                                                       const FmtArgs& values) = 0;
  virtual terminal::Prompt ChoicesPrompt(std::string message, std::vector<std::string> choices,
                                         PromptOptions options = {}) = 0;
  virtual support::Result<bool> Confirmv(std::string_view format, const FmtArgs& values) = 0;
  virtual support::Result<bool> ConfirmWithDefaultv(bool default_value, std::string_view format,
                                                    const FmtArgs& values) = 0;
  virtual void Failedv(std::string_view format, const FmtArgs& values) = 0;
  // "OK" in the success colour.
  virtual void Ok() = 0;
  virtual terminal::Prompt Prompt(std::string message, PromptOptions options = {}) = 0;
  virtual void Sayv(std::string_view format, const FmtArgs& values) = 0;
  virtual support::Result<int> SelectOnev(const std::vector<std::string>& choices,
                                          std::string_view format, const FmtArgs& values) = 0;
  virtual std::unique_ptr<terminal::Table> Table(std::vector<std::string> headers) = 0;
  virtual void Warnv(std::string_view format, const FmtArgs& values) = 0;
  // The output stream (the command-line application writes its help through it).
  virtual terminal::Writer& Writer() = 0;
};

class TerminalUI final : public UI {
 public:
  TerminalUI(int in_fd, terminal::Writer& out, terminal::Writer& err)
      : in_(in_fd), out_(&out), err_(&err) {}

  support::Result<std::string> Askv(std::string_view format, const FmtArgs& values) override;
  support::Result<std::string> AskForPasswordv(std::string_view format,
                                               const FmtArgs& values) override;
  terminal::Prompt ChoicesPrompt(std::string message, std::vector<std::string> choices,
                                 PromptOptions options = {}) override;
  support::Result<bool> Confirmv(std::string_view format, const FmtArgs& values) override;
  support::Result<bool> ConfirmWithDefaultv(bool default_value, std::string_view format,
                                            const FmtArgs& values) override;
  void Failedv(std::string_view format, const FmtArgs& values) override;
  void Ok() override;
  terminal::Prompt Prompt(std::string message, PromptOptions options = {}) override;
  void Sayv(std::string_view format, const FmtArgs& values) override;
  support::Result<int> SelectOnev(const std::vector<std::string>& choices, std::string_view format,
                                  const FmtArgs& values) override;
  std::unique_ptr<terminal::Table> Table(std::vector<std::string> headers) override;
  void Warnv(std::string_view format, const FmtArgs& values) override;
  terminal::Writer& Writer() override { return *out_; }

  // As Say, on the error stream.
  template <class... A>
  void Error(std::string_view format, const A&... values) {
    Errorv(format, {support::FmtArg(values)...});
  }
  void Errorv(std::string_view format, const FmtArgs& values);

 private:
  support::Result<bool> AskYesNo(bool start, std::string_view format, const FmtArgs& values);

  int in_;
  terminal::Writer* out_;
  terminal::Writer* err_;
};

// A UI over the given input and writers, which must outlive it.
std::unique_ptr<UI> NewUI(int in_fd, terminal::Writer& out, terminal::Writer& err);
// A UI over standard input, Output() and ErrOutput().
std::unique_ptr<UI> NewStdUI();

}  // namespace hostkit::terminal
