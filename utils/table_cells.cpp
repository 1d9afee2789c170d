/*
 * Builds the text of table cells: times, cut descriptions, title-cased words, booleans and tag
 * lists. TitleCase walks the text one UTF-8 character at a time with DecodeRune. It re-encodes
 * each character with AppendRune, and StartsWord, given the previous character, decides whether to
 * apply ICU title-casing. FullTime names the zone through the C library's local-time data.
 */
#include "utils/table_cells.h"

#include <unicode/uchar.h>

#include <ctime>

#include "hostkit/terminal/colors.h"
#include "support/fmt.h"

namespace utils {
namespace {

constexpr std::string_view kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One UTF-8 character at pos: its code point and length; an invalid byte gives -1 and 1.
int32_t DecodeRune(std::string_view s, size_t pos, size_t* len) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  *len = 1;
  if (b0 < 0x80) return b0;
  // The lead byte gives the length. Bytes 0x80 to 0xC1 are continuation bytes or two-byte overlong
  // leads, so they give 0.
  size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
  // Leads above 0xF4 would exceed U+10FFFF, and a sequence cut short by the end of the string is
  // invalid.
  if (n == 0 || b0 > 0xF4 || pos + n > s.size()) return -1;
  // The mask keeps only the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
  // 0x07 for four.
  int32_t cp = b0 & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr int32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // Overlong forms are rejected, for example E0 80 80 decodes to 0, which is below 0x800.
  // Surrogates are rejected as well.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  *len = n;
  return cp;
}

// The code point is expected to be valid, since it comes only from DecodeRune or u_totitle.
void AppendRune(std::string& out, int32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// ASCII letters, digits and "_" continue a word. Non-ASCII letters and digits also continue one,
// while Unicode white space starts one. Other non-ASCII characters, such as punctuation, do not
// start a word.
bool StartsWord(int32_t previous) {
  if (previous < 0x80) {
    const bool alnum = (previous >= '0' && previous <= '9') ||
                       (previous >= 'a' && previous <= 'z') ||
                       (previous >= 'A' && previous <= 'Z') || previous == '_';
    return !alnum;
  }
  if (u_isalpha(previous) || u_isdigit(previous)) return false;
  return u_isUWhiteSpace(previous);
}

// The abbreviation of the local zone when it has this offset at this instant.
std::string LocalZoneName(const support::Time& t) {
  const time_t secs = static_cast<time_t>(t.unix_seconds);
  struct tm tm;
  // A name is returned only when the local offset at that instant equals the time's own offset;
  // otherwise the result is empty.
  if (!localtime_r(&secs, &tm) || tm.tm_gmtoff != t.offset_seconds || !tm.tm_zone) return {};
  return tm.tm_zone;
}

}  // namespace

std::string ShortTime(const support::Time& t) {
  const support::Time::Civil c = t.ToCivil();
  // The weekday index starts at Sunday and the month is 1-based; the day is not padded.
  return support::Sprintf("%s %s %d %02d:%02d:%02d", kWeekdays[c.weekday], kMonths[c.month - 1],
                          c.day, c.hour, c.minute, c.second);
}

std::string FullTime(const support::Time& t) {
  const support::Time::Civil c = t.ToCivil();
  std::string out = support::Sprintf("%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                                     c.hour, c.minute, c.second);
  if (t.nanos != 0) {
    // For example, 120000000 ns becomes "120000000", which is trimmed to "12". The trimming loop
    // stops at a nonzero digit, which must exist because nanos is not zero.
    std::string fraction = support::Sprintf("%09d", t.nanos);
    while (fraction.back() == '0') fraction.pop_back();
    out += "." + fraction;
  }
  // The absolute value is used so the sign is printed separately; for example, -27000 s gives 450
  // minutes, which prints as "-0730".
  const int32_t minutes = (t.offset_seconds < 0 ? -t.offset_seconds : t.offset_seconds) / 60;
  const std::string offset =
      support::Sprintf("%s%02d%02d", t.offset_seconds < 0 ? "-" : "+", minutes / 60, minutes % 60);
  // Offset 0 is named "UTC" whatever the local zone is.
  std::string zone = t.offset_seconds == 0 ? "UTC" : LocalZoneName(t);
  if (zone.empty()) zone = offset;
  return out + " " + offset + " " + zone;
}

std::string CutDescription(std::string_view description) {
  if (description.size() <= 40) return std::string(description);
  return std::string(description.substr(0, 40)) + "...";
}

std::string TitleCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Starting from a blank makes the first character a word start.
  int32_t previous = ' ';
  for (size_t pos = 0; pos < text.size();) {
    size_t len;
    const int32_t cp = DecodeRune(text, pos, &len);
    if (cp < 0) {
      out.append(text.substr(pos, len));
      // An invalid byte is copied as it is. The replacement character is neither white space nor
      // ASCII, so the next character does not start a word.
      previous = 0xFFFD;
    } else {
      AppendRune(out, StartsWord(previous) ? u_totitle(cp) : cp);
      previous = cp;
    }
    pos += len;
  }
  return out;
}

std::string FlagWord(bool value) { return value ? "true" : "false"; }

std::string tagsRow(const std::vector<std::string>& tags) {
  std::string cell = "[TAGS]";
  for (const std::string& tag : tags) cell += "\n- " + tag;
  return cell;
}

void SayEmptyList(hostkit::terminal::UI& ui, std::string_view message) {
  // The "\n" in the format is the source of the empty line after the message.
  ui.Say("%s\n", hostkit::terminal::PromptColor(message));
}

std::unique_ptr<hostkit::terminal::Table> RecordTable(hostkit::terminal::UI& ui) {
  // Both headings are empty, so the table has no visible heading row.
  return ui.Table({"", ""});
}

void CloseAndPrint(hostkit::terminal::Table& table, size_t cells) {
  // The row of empty cells is added before printing.
  table.Add(std::vector<std::string>(cells));
  table.Print();
}

}  // namespace utils
