/*
 * Bodies of the validation helpers: the texts of required-field failures, the JSON media-type
 * tests, the home-directory lookup, exact list membership, and the splitting of a list's JSON text
 * into query texts, with a reader for quoted literals that turns each element back into plain
 * text.
 */
#include "core/validation.h"

#include <re2/re2.h>

#include <cstdlib>

#include "support/strings.h"

namespace core {

namespace internal {

std::string FieldPath(const std::string& path, std::string_view name) {
  return path + "." + std::string(name);
}

// For path "Options" and name "URL" this gives "Key: 'Options.URL' Error:Field validation for
// 'URL' failed on the 'required' tag".
void NoteUnset(const std::string& path, std::string_view name, std::vector<std::string>& lines) {
  lines.push_back(
      support::Sprintf("Key: '%s' Error:Field validation for '%s' failed on the '%s' tag",
                       FieldPath(path, name), name, "required"));
}

support::Error ValidationFailure(std::string_view param_name,
                                 const std::vector<std::string>& lines) {
  // The lines are joined with newlines and trimmed, so the list ends without a trailing newline.
  return support::Errorf("%s failed validation:\n%s", param_name,
                         support::TrimSpace(support::Join(lines, "\n")));
}

// Reads a double-quoted literal with backslash escapes; nullopt when it is not one.
static std::optional<std::string> Unquote(std::string_view s) {
  // Only text wrapped in double quotes is a literal; an unescaped quote or newline inside it makes
  // it not one.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  s = s.substr(1, s.size() - 2);
  std::string out;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  auto append_rune = [&](uint32_t r) {
    // Values past U+10FFFF and surrogates become U+FFFD. Values are then written as UTF-8: 0xE9
    // gives 0xC3 (0xC0|3) and 0xA9 (0x80|0x29).
    if (r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = 0xFFFD;
    if (r < 0x80) {
      out += static_cast<char>(r);
    } else if (r < 0x800) {
      out += static_cast<char>(0xC0 | (r >> 6));
      out += static_cast<char>(0x80 | (r & 0x3F));
    } else if (r < 0x10000) {
      out += static_cast<char>(0xE0 | (r >> 12));
      out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (r & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (r >> 18));
      out += static_cast<char>(0x80 | ((r >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (r & 0x3F));
    }
  };
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"' || c == '\n') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'v':
        out += '\v';
        break;
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'x':
      case 'u':
      case 'U': {
        size_t n = s[i] == 'x' ? 2 : (s[i] == 'u' ? 4 : 8);
        if (i + n >= s.size()) return std::nullopt;
        uint32_t v = 0;
        for (size_t k = 1; k <= n; ++k) {
          int h = hex(s[i + k]);
          if (h < 0) return std::nullopt;
          v = v * 16 + static_cast<uint32_t>(h);
        }
        // A \x value is stored as one raw byte, not encoded as UTF-8.
        if (n == 2)
          out += static_cast<char>(v);
        else
          append_rune(v);
        i += n;
        break;
      }
      default:
        // An octal escape needs exactly three octal digits, and any value over 255, such as \777
        // (511), is rejected.
        if (s[i] >= '0' && s[i] <= '7') {
          if (i + 2 >= s.size()) return std::nullopt;
          uint32_t v = 0;
          for (size_t k = 0; k < 3; ++k) {
            if (s[i + k] < '0' || s[i + k] > '7') return std::nullopt;
            v = v * 8 + static_cast<uint32_t>(s[i + k] - '0');
          }
          if (v > 255) return std::nullopt;
          out += static_cast<char>(v);
          // Advances 2 rather than 3 because the loop's ++i consumes the last digit.
          i += 2;
          break;
        }
        return std::nullopt;
    }
  }
  return out;
}

support::Result<std::vector<std::string>> SplitJsonList(const std::string& json) {
  // \S* fails on any whitespace between the brackets, so pretty-printed JSON falls through to
  // splitting the whole text.
  static const RE2 re(R"((?s)\[(\S*)\])");
  std::string inner;
  if (RE2::PartialMatch(json, re, &inner) && !inner.empty()) {
    // Splitting on every comma also splits a text element that contains one. ["a","b"] gives
    // "\"a\"" and "\"b\"", which are then unquoted.
    std::vector<std::string> pieces = support::Split(inner, ",");
    for (auto& piece : pieces) {
      auto unquoted = Unquote(piece);
      // Pieces that are not quoted literals, such as numbers, stay as JSON text, and an empty
      // string stays as its two quote characters.
      if (unquoted && !unquoted->empty()) piece = std::move(*unquoted);
    }
    return pieces;
  }
  return support::Split(json, ",");
}

}  // namespace internal

bool IsJSONMimeType(std::string_view mime_type) {
  if (mime_type.empty()) return false;
  // The pattern is compiled once; if it failed to compile, ok() makes every type count as not
  // JSON.
  static const RE2 re(R"((?i)^application\/((json)|(merge\-patch\+json))(;.*)?$)");
  return re.ok() && RE2::FullMatch(mime_type, re);
}

bool IsJSONPatchMimeType(std::string_view mime_type) {
  if (mime_type.empty()) return false;
  static const RE2 re(R"((?i)^application\/json\-patch\+json(;.*)?$)");
  return re.ok() && RE2::FullMatch(mime_type, re);
}

std::string UserHomeDir() {
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  // If only one of the two variables is set it is used on its own; USERPROFILE is read only when
  // both are empty.
  std::string home = env("HOMEDRIVE") + env("HOMEPATH");
  return home.empty() ? env("USERPROFILE") : home;
}

// The comparison is byte for byte, so case differences do not match.
bool SliceContains(const std::vector<std::string>& slice, std::string_view contains) {
  for (const auto& s : slice)
    if (s == contains) return true;
  return false;
}

}  // namespace core
