/*
 * Holds one process-wide colour state, created lazily at first use, which decides whether the
 * colour functions wrap text in SGR sequences. InitColorSupport later recomputes that decision
 * from the environment, the host setting and the console test. Decolorize strips sequences
 * independently of that state, using a small matcher that tries digit counts from longest to
 * shortest.
 */
#include "hostkit/terminal/colors.h"

#include <unistd.h>

#include "hostkit/env.h"
#include "hostkit/terminal/writer.h"

namespace hostkit::terminal {
namespace {

struct ColorState {
  bool terminal_supports_colors = false;
  std::string user_asked_for_colors;
  // Defaults to off; the initializer in State replaces it on first use.
  bool no_color = true;
};

// Set up at the first use: the console test, then the colour switch from the environment
// and the console alone (the host setting is not known yet).
ColorState& State() {
  static ColorState state = [] {
    ColorState s;
    s.terminal_supports_colors = IsTerminal(STDOUT_FILENO);
    s.no_color = !ColorsEnabled(EnvColor.Get(), "", s.terminal_supports_colors);
    return s;
  }();
  return state;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits of length 1 or 2 at pos, greedy first; returns the lengths to try.
int Digits(std::string_view s, size_t pos) {
  int n = 0;
  while (n < 2 && pos + n < s.size() && IsDigit(s[pos + n])) ++n;
  return n;
}

bool IsEnd(std::string_view s, size_t pos) {
  return pos < s.size() && (s[pos] == 'm' || s[pos] == '|' || s[pos] == 'K');
}

// Length of a colour sequence starting at pos (ESC already checked), or 0.
size_t SequenceLength(std::string_view s, size_t pos) {
  if (pos + 1 >= s.size() || s[pos + 1] != '[') return 0;
  const size_t body = pos + 2;
  // Tries the longest digit run first, then one digit. For "\x1b[12|", two digits end at "|" and
  // the length is 5. For "\x1b[1;234m", the second number stops at "4" or "3", neither an end, so
  // nothing matches and the length is 0.
  for (int first = Digits(s, body); first >= 1; --first) {
    size_t after_first = body + first;
    if (after_first < s.size() && s[after_first] == ';') {
      for (int second = Digits(s, after_first + 1); second >= 1; --second) {
        const size_t end = after_first + 1 + second;
        if (IsEnd(s, end)) return end + 1 - pos;
      }
    }
    if (IsEnd(s, after_first)) return after_first + 1 - pos;
  }
  // With no digits at all, ESC [ followed by m, | or K is still a sequence, as for the reset
  // "\x1b[m".
  if (IsEnd(s, body)) return body + 1 - pos;
  return 0;
}

}  // namespace

std::string Colorize(std::string_view text, std::string_view params) {
  if (State().no_color) return std::string(text);
  std::string out = "\x1b[";
  out.append(params).append("m").append(text).append("\x1b[0m");
  return out;
}

std::string HeaderColor(std::string_view text) { return Colorize(text, "1"); }
std::string CommandColor(std::string_view text) { return Colorize(text, "33;1"); }
std::string FailureColor(std::string_view text) { return Colorize(text, "31;1"); }
std::string SuccessColor(std::string_view text) { return Colorize(text, "32;1"); }
std::string PromptColor(std::string_view text) { return Colorize(text, "36;1"); }
std::string TableContentHeaderColor(std::string_view text) { return Colorize(text, "36;1"); }
std::string WarningColor(std::string_view text) { return Colorize(text, "35;1"); }

std::string Decolorize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\x1b') {
      // An ESC that starts no recognised sequence is copied like any other byte.
      if (size_t n = SequenceLength(text, i)) {
        i += n;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

bool TerminalSupportsColors() { return State().terminal_supports_colors; }

std::string UserAskedForColors() { return State().user_asked_for_colors; }

void SetUserAskedForColors(std::string setting) {
  State().user_asked_for_colors = std::move(setting);
}

bool ColorsEnabled(std::string_view env_color, std::string_view setting, bool terminal) {
  if (env_color == "false") return false;
  if (setting == "false" && env_color != "true") return false;
  if (setting == "true" || env_color == "true") return true;
  // Neither side holds an exact "true" or "false" (for example env "yes", setting "no"), so the
  // console decides.
  return terminal;
}

bool ColorsEnabled(const Environment& env) {
  return ColorsEnabled(EnvColor.Get(env), State().user_asked_for_colors,
                       State().terminal_supports_colors);
}

// Only no_color changes here; the colour functions read it on every call, so later output follows
// the new decision.
void InitColorSupport(const Environment& env) { State().no_color = !ColorsEnabled(env); }

}  // namespace hostkit::terminal
