/*
 * Reads date-time texts by trying a list of fixed forms in order, and writes them back in UTC with
 * milliseconds. The list starts with the type's ten forms. The core's start-up appends the
 * service's eight, and each copy of the core may append them again while installing the normaliser
 * used for writing. ReadForm walks the text with a Cursor, checks the shape the form requires and
 * then the field ranges, and ParseDateTime keeps the last form's error when no form reads the
 * whole text.
 */
#include "core/date_time.h"

#include <array>
#include <cstdio>
#include <mutex>

#include "support/fmt.h"
#include "support/http_client.h"

namespace core {

namespace {

// kExact3 and kExact6 require a point and exactly that many digits; kUpTo9 takes a point with one
// to nine digits only if one is present, while kAny takes any number of digits.
enum class Fraction { kAny, kExact3, kExact6, kUpTo9 };   // kAny: optional, any digits
enum class Zone { kNone, kLetterZ, kColon, kHhmm, kHh };  // kColon..kHh also accept "Z"

struct Form {
  const char* layout;  // shown in errors
  char separator;      // between date and time
  bool seconds;
  Fraction fraction;
  Zone zone;
};

// The date-time type's own ten forms, then the service's eight (rows 12 and 18 repeat earlier
// rows and are never reached).
constexpr std::array<Form, 18> kForms = {{
    {"yyyy-mm-ddThh:mm:ss.ffffffZhh:mm", 'T', true, Fraction::kExact6, Zone::kColon},
    {"yyyy-mm-ddThh:mm:ss.ffffffZhhmm", 'T', true, Fraction::kExact6, Zone::kHhmm},
    {"yyyy-mm-ddThh:mm:ss.fffZhh:mm", 'T', true, Fraction::kExact3, Zone::kColon},
    {"yyyy-mm-ddThh:mm:ss.fffZhhmm", 'T', true, Fraction::kExact3, Zone::kHhmm},
    {"yyyy-mm-ddThh:mm:ssZhh:mm", 'T', true, Fraction::kAny, Zone::kColon},
    {"yyyy-mm-ddThh:mm:ss.fffffffffZhh:mm", 'T', true, Fraction::kUpTo9, Zone::kColon},
    {"yyyy-mm-ddThh:mm:ss", 'T', true, Fraction::kAny, Zone::kNone},
    {"yyyy-mm-ddThh:mmZ", 'T', false, Fraction::kAny, Zone::kLetterZ},
    {"yyyy-mm-ddThh:mm", 'T', false, Fraction::kAny, Zone::kNone},
    {"yyyy-mm-dd hh:mm:ss", ' ', true, Fraction::kAny, Zone::kNone},
    {"yyyy-mm-ddThh:mm:ss.fffZhh", 'T', true, Fraction::kExact3, Zone::kHh},
    {"yyyy-mm-ddThh:mm:ssZhh:mm", 'T', true, Fraction::kAny, Zone::kColon},
    {"yyyy-mm-ddThh:mm:ssZhhmm", 'T', true, Fraction::kAny, Zone::kHhmm},
    {"yyyy-mm-ddThh:mm:ssZhh", 'T', true, Fraction::kAny, Zone::kHh},
    {"yyyy-mm-ddThh:mmZhh:mm", 'T', false, Fraction::kAny, Zone::kColon},
    {"yyyy-mm-ddThh:mmZhhmm", 'T', false, Fraction::kAny, Zone::kHhmm},
    {"yyyy-mm-ddThh:mmZhh", 'T', false, Fraction::kAny, Zone::kHh},
    {"yyyy-mm-dd hh:mm:ss", ' ', true, Fraction::kAny, Zone::kNone},
}};

constexpr size_t kTypeForms = 10;
constexpr size_t kServiceForms = kForms.size() - kTypeForms;

// The reading list in order: the type's forms, then each copy of the core's eight. Written only
// at start-up; later copies change no result since they follow their first occurrences.
struct FormList {
  // Room for the ten type forms plus four appends of the eight service forms, 10 + 32 = 42 slots;
  // an append that would go past that is skipped.
  std::array<const Form*, kTypeForms + 4 * kServiceForms> forms{};
  size_t count = 0;
  // Stays null until the first append; FormatDateTime calls it, so InitDateTimeForms must have run
  // first.
  DateTimeNormalizer normalizer = nullptr;
};

FormList& List() {
  static FormList list = [] {
    FormList l;
    for (size_t i = 0; i < kTypeForms; ++i) l.forms[l.count++] = &kForms[i];
    return l;
  }();
  return list;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool AtEnd() const { return i_ == s_.size(); }
  bool Peek(char c) const { return i_ < s_.size() && s_[i_] == c; }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++i_;
    return true;
  }
  // Exactly n digits.
  bool Digits(int n, int& out) {
    // The cursor moves only when all n characters are digits, so a failed call leaves the position
    // unchanged.
    if (s_.size() - i_ < static_cast<size_t>(n)) return false;
    int v = 0;
    for (int k = 0; k < n; ++k) {
      char c = s_[i_ + k];
      if (!IsDigit(c)) return false;
      v = v * 10 + (c - '0');
    }
    i_ += n;
    out = v;
    return true;
  }
  // One or two digits.
  bool Hour(int& out) {
    if (!Digits(1, out)) return false;
    int second;
    // A second digit is taken when present, so "5" and "05" both read as 5; a third digit is left
    // for the colon check to refuse.
    if (i_ < s_.size() && IsDigit(s_[i_]) && Digits(1, second)) out = out * 10 + second;
    return true;
  }
  // Digits after a point: returns the count and the nanoseconds of the first nine.
  size_t FractionDigits(int32_t& nanos) {
    size_t n = 0;
    int64_t v = 0;
    while (i_ < s_.size() && IsDigit(s_[i_])) {
      // Digits past the ninth are consumed but ignored, and fewer than nine are scaled up: "12"
      // gives 120000000 ns and "9999" gives 999900000.
      if (n < 9) v = v * 10 + (s_[i_] - '0');
      ++n;
      ++i_;
    }
    for (size_t k = n; k < 9; ++k) v *= 10;
    nanos = static_cast<int32_t>(v);
    return n;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads text by one form; an error names the form.
support::Result<support::Time> ReadForm(std::string_view text, const Form& form) {
  auto fail = [&]() {
    return support::Fail(
        support::Sprintf("cannot parse %s as %q", support::EchoedQuote(text), form.layout));
  };
  Cursor c(text);
  // Only second needs a start value, for forms without seconds; the others are set by the chain
  // below, which returns on any failure before they are used.
  int year, month, day, hour, minute, second = 0;
  int32_t nanos = 0;
  if (!c.Digits(4, year) || !c.Take('-') || !c.Digits(2, month) || !c.Take('-') ||
      !c.Digits(2, day) || !c.Take(form.separator) || !c.Hour(hour) || !c.Take(':') ||
      !c.Digits(2, minute))
    return fail();
  if (form.seconds) {
    if (!c.Take(':') || !c.Digits(2, second)) return fail();
    switch (form.fraction) {
      case Fraction::kExact3:
      case Fraction::kExact6: {
        size_t want = form.fraction == Fraction::kExact3 ? 3 : 6;
        if (!c.Take('.') || c.FractionDigits(nanos) != want) return fail();
        break;
      }
      case Fraction::kAny:
      case Fraction::kUpTo9:
        if (c.Peek('.')) {
          // Reads on a copy, so a point with no digits, or with more than nine for kUpTo9, is left
          // unread and is then refused by the end check.
          Cursor probe = c;
          probe.Take('.');
          int32_t n;
          size_t digits = probe.FractionDigits(n);
          if (digits > 0 && (form.fraction == Fraction::kAny || digits <= 9)) {
            c = probe;
            nanos = n;
          }
        }
        break;
    }
  }
  int offset = 0;
  if (form.zone == Zone::kLetterZ) {
    if (!c.Take('Z')) return fail();
  } else if (form.zone != Zone::kNone && !c.Take('Z')) {
    int sign = c.Take('+') ? 1 : (c.Take('-') ? -1 : 0);
    int zh = 0, zm = 0;
    if (sign == 0 || !c.Digits(2, zh)) return fail();
    if (form.zone == Zone::kColon && (!c.Take(':') || !c.Digits(2, zm))) return fail();
    if (form.zone == Zone::kHhmm && !c.Digits(2, zm)) return fail();
    if (zh > 23 || zm > 59) return fail();
    // Signed seconds east of UTC: "-05" gives -18000, so 05:06-05 is 10:06 in UTC.
    offset = sign * (zh * 3600 + zm * 60);
  }
  if (!c.AtEnd()) return fail();
  // Ranges are checked only once the whole text fits the form's shape; 29 February passes only in
  // leap years, and second 60 is refused.
  if (month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return support::Fail(support::Sprintf("cannot parse %s as %q: a value is out of range",
                                          support::EchoedQuote(text), form.layout));
  return support::Time::FromCivil(year, month, day, hour, minute, second, nanos, offset);
}

}  // namespace

support::Result<DateTime> ParseDateTime(std::string_view text) {
  if (text.empty()) return DateTime{support::Time::FromUnix(0)};
  InitDateTimeForms();  // the core's share is in place before the first use
  support::Error last;
  const FormList& list = List();
  for (size_t i = 0; i < list.count; ++i) {
    auto t = ReadForm(text, *list.forms[i]);
    // The first form that reads the whole text wins, so later repeats of a form never change a
    // result.
    if (t) return DateTime{*t};
    last = t.error();
  }
  // Only the last form's error survives, so the message names that form's layout.
  return support::Fail(last);
}

void AppendServiceDateTimeForms(DateTimeNormalizer normalizer) {
  FormList& list = List();
  // When capacity would be exceeded the forms are not appended, but the normaliser below is still
  // replaced.
  if (list.count + kServiceForms <= list.forms.size())
    for (size_t i = kTypeForms; i < kForms.size(); ++i) list.forms[list.count++] = &kForms[i];
  list.normalizer = normalizer;
}

void InitDateTimeForms() {
  static std::once_flag once;
  // Performs the core's single append; later calls do nothing, so reading and writing can call
  // this every time.
  std::call_once(once, [] { AppendServiceDateTimeForms(NormalizeDateTimeUTC); });
}

support::Time NormalizeDateTimeUTC(const support::Time& t) {
  support::Time utc = t;
  // Only offset_seconds changes, so the civil fields read from the result come out in UTC, as the
  // tests' written values show.
  utc.offset_seconds = 0;
  return utc;
}

std::string FormatDateTime(const DateTime& value) {
  InitDateTimeForms();  // the core's share is in place before the first use
  const support::Time utc = List().normalizer(value.time);
  const auto c = utc.ToCivil();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02d.%03dZ",
                static_cast<long long>(c.year), c.month, c.day, c.hour, c.minute, c.second,
                static_cast<int>(utc.nanos / 1000000));
  return buf;
}

}  // namespace core
