/*
 * Implements the terminal UI on one input descriptor and two writers. Each question builds a
 * prompt over the input and the output writer, resolves it into a typed answer and returns any
 * read error as a failed result. Messages and warnings pass through one line builder to the output
 * writer, while errors and failure reports go to the error writer. The two yes/no questions share
 * AskYesNo, which puts the default in the answer before the prompt resolves.
 */
#include "hostkit/terminal/ui.h"

#include <unistd.h>

#include "hostkit/i18n/i18n.h"
#include "hostkit/terminal/colors.h"

namespace hostkit::terminal {
namespace {

std::string Line(std::string_view format, const FmtArgs& values) {
  // Without values the format is written as it stands, so "100%" stays "100%" and is not read as a
  // verb.
  std::string line = values.empty() ? std::string(format) : support::Sprintfv(format, values);
  line.push_back('\n');
  return line;
}

// Options for Ask, AskForPassword and the yes/no questions. NoLoop makes them take one answer, so
// "perhaps" to a yes/no question fails with ErrInputNotBool instead of asking again.
PromptOptions AnswerOnce(bool hide_input) {
  PromptOptions options;
  options.HideInput = hide_input;
  options.HideDefault = true;
  options.NoLoop = true;
  return options;
}

}  // namespace

support::Result<std::string> TerminalUI::Askv(std::string_view format, const FmtArgs& values) {
  std::string answer;
  auto p = NewPrompt(support::Sprintfv(format, values), AnswerOnce(false), in_, *out_);
  if (support::Error err = p.Resolve(&answer)) return support::Fail(err);
  return answer;
}

support::Result<std::string> TerminalUI::AskForPasswordv(std::string_view format,
                                                         const FmtArgs& values) {
  std::string answer;
  auto p = NewPrompt(support::Sprintfv(format, values), AnswerOnce(true), in_, *out_);
  if (support::Error err = p.Resolve(&answer)) return support::Fail(err);
  return answer;
}

terminal::Prompt TerminalUI::ChoicesPrompt(std::string message, std::vector<std::string> choices,
                                           PromptOptions options) {
  return NewChoicesPrompt(std::move(message), std::move(choices), std::move(options), in_, *out_);
}

support::Result<bool> TerminalUI::AskYesNo(bool start, std::string_view format,
                                           const FmtArgs& values) {
  // The answer starts as the default, and an empty reply keeps it: ConfirmWithDefault(true, ...)
  // answered with Enter gives true.
  bool answer = start;
  auto p = NewPrompt(support::Sprintfv(format, values), AnswerOnce(false), in_, *out_);
  if (support::Error err = p.Resolve(&answer)) return support::Fail(err);
  return answer;
}

support::Result<bool> TerminalUI::Confirmv(std::string_view format, const FmtArgs& values) {
  return AskYesNo(false, format, values);
}

support::Result<bool> TerminalUI::ConfirmWithDefaultv(bool default_value, std::string_view format,
                                                      const FmtArgs& values) {
  return AskYesNo(default_value, format, values);
}

void TerminalUI::Failedv(std::string_view format, const FmtArgs& values) {
  // The steps run in this order and write three lines: the coloured header, the message, and an
  // empty format that gives a blank line.
  Errorv(FailureColor(i18n::T("FAILED")), {});
  Errorv(format, values);
  Errorv("", {});
}

void TerminalUI::Ok() { Sayv(SuccessColor(i18n::T("OK")), {}); }

terminal::Prompt TerminalUI::Prompt(std::string message, PromptOptions options) {
  return NewPrompt(std::move(message), std::move(options), in_, *out_);
}

void TerminalUI::Sayv(std::string_view format, const FmtArgs& values) {
  out_->Write(Line(format, values));
}

support::Result<int> TerminalUI::SelectOnev(const std::vector<std::string>& choices,
                                            std::string_view format, const FmtArgs& values) {
  PromptOptions options;
  // NoLoop is not set here, so an out-of-range number shows the list again.
  options.HideDefault = true;
  std::string answer;
  auto p = NewChoicesPrompt(support::Sprintfv(format, values), choices, options, in_, *out_);
  if (support::Error err = p.Resolve(&answer)) return support::Fail(err);
  // The answer text is mapped back to its index by the first equal choice. An empty answer matches
  // no choice and gives -1.
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i] == answer) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<terminal::Table> TerminalUI::Table(std::vector<std::string> headers) {
  return NewTable(*out_, std::move(headers));
}

void TerminalUI::Warnv(std::string_view format, const FmtArgs& values) {
  // Unlike Say, the format is always filled in, so "100%" becomes "100%!(NOVERB)". The result is
  // passed with no values so that Sayv does not format it a second time.
  Sayv(WarningColor(support::Sprintfv(format, values)), {});
}

void TerminalUI::Errorv(std::string_view format, const FmtArgs& values) {
  err_->Write(Line(format, values));
}

std::unique_ptr<UI> NewUI(int in_fd, terminal::Writer& out, terminal::Writer& err) {
  return std::make_unique<TerminalUI>(in_fd, out, err);
}

// Standard input together with the process-wide output and error writers.
std::unique_ptr<UI> NewStdUI() { return NewUI(STDIN_FILENO, Output(), ErrOutput()); }

}  // namespace hostkit::terminal
