/*
 * Walks the tokens of one command-line level left to right, resolving each flag token to a
 * declared flag by name and recording its value in the slot with the same index. Parsing stops at
 * "--", at the first word that is not a flag, or at the first error. CheckTwoForms runs afterwards
 * over those slots to refuse one flag given under two of its names.
 */
#include "cli/flag_set.h"

#include <algorithm>

#include "support/fmt.h"
#include "support/strings.h"

namespace cli {

namespace {

int FindFlag(std::span<const Flag> flags, std::string_view name) {
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i].HasName(name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

ParsedFlags ParseFlags(std::span<const Flag> flags, std::span<const std::string> tokens) {
  ParsedFlags out;
  out.values.resize(flags.size());
  size_t i = 0;
  // On error, the kept arguments start after the token at i; when a value was read from the next
  // token, i already points at that value, so "-l ten" keeps nothing.
  auto fail = [&](support::Error err) {
    out.error = std::move(err);
    out.args.assign(tokens.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1, tokens.size())),
                    tokens.end());
    return out;
  };
  for (; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    if (token == "--") {
      ++i;
      break;
    }
    // A lone "-" or any word not starting with "-" ends the flags and stays in the arguments.
    if (token.size() < 2 || token[0] != '-') break;
    std::string_view body = std::string_view(token).substr(token[1] == '-' ? 2 : 1);
    // Three dashes, or an empty name as in "-=a", is a syntax error.
    if (body.empty() || body[0] == '-' || body[0] == '=')
      return fail(support::Errorf("bad flag syntax: %s", token));
    std::string name(body);
    std::string value;
    bool has_value = false;
    // The split is at the first "=", so "-i=a=b" gives the value "a=b".
    if (size_t eq = body.find('='); eq != std::string_view::npos) {
      name = body.substr(0, eq);
      value = body.substr(eq + 1);
      has_value = true;
    }
    int index = FindFlag(flags, name);
    if (index < 0) return fail(support::Errorf("flag provided but not defined: -%s", name));
    const Flag& flag = flags[index];
    FlagValue& slot = out.values[index];
    if (flag.kind == FlagKind::kBool) {
      bool yes = true;
      if (has_value) {
        auto parsed = support::ParseBool(value);
        if (!parsed)
          return fail(
              support::Errorf("invalid boolean value %q for -%s: parse error", value, name));
        yes = *parsed;
      }
      slot.yes = yes;
    } else {
      if (!has_value) {
        // A value flag takes the next token unchecked, so "--id --" gives the value "--".
        if (i + 1 >= tokens.size())
          return fail(support::Errorf("flag needs an argument: -%s", name));
        value = tokens[++i];
      }
      if (flag.kind == FlagKind::kInt) {
        // Base 10 only, so "0x10" fails; the text is also kept in texts.
        auto parsed = support::ParseInt(value, 10, 64);
        if (!parsed)
          return fail(support::Errorf("invalid value %q for flag -%s: parse error", value, name));
        slot.number = *parsed;
      }
      if (flag.kind == FlagKind::kTextList)
        slot.texts.push_back(value);
      else
        slot.texts.assign(1, value);
    }
    slot.set = true;
    if (std::find(slot.forms.begin(), slot.forms.end(), name) == slot.forms.end())
      slot.forms.push_back(name);
  }
  out.args.assign(tokens.begin() + static_cast<std::ptrdiff_t>(std::min(i, tokens.size())),
                  tokens.end());
  return out;
}

support::Error CheckTwoForms(std::span<const Flag> flags, const std::vector<FlagValue>& values) {
  for (size_t i = 0; i < flags.size() && i < values.size(); ++i) {
    if (values[i].forms.size() < 2) continue;
    // Scan the declared names in order; report the second one found, then the first.
    std::string first;
    // Declaration order, not command-line order, decides the message, so "-j --json" and "--json
    // -j" both report "j json"; only the first flag found with two forms is reported.
    for (const auto& n : flags[i].Names()) {
      const auto& forms = values[i].forms;
      if (std::find(forms.begin(), forms.end(), n) == forms.end()) continue;
      if (first.empty()) {
        first = n;
        continue;
      }
      return support::Errorf("Cannot use two forms of the same flag: %s %s", n, first);
    }
  }
  return {};
}

}  // namespace cli
