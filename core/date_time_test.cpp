/*
 * Checks every reading form through a parse-then-write round trip, and checks that malformed or
 * out-of-range texts are refused with the last form's message.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// One case: an input text and what FormatDateTime should write for it.
struct Row {
  const char* text;
  const char* written;  // UTC, milliseconds
};

TEST(DateTime, ReadsEveryForm) {
  // The first seventeen rows give one text for each of the first seventeen layouts in table order.
  // Each written value moves the time by the negated offset, so +01:00 turns 05:06 into 04:06.
  const Row rows[] = {
      {"2021-03-04T05:06:07.123456+01:00", "2021-03-04T04:06:07.123Z"},
      {"2021-03-04T05:06:07.123456+0100", "2021-03-04T04:06:07.123Z"},
      {"2021-03-04T05:06:07.123Z", "2021-03-04T05:06:07.123Z"},
      {"2021-03-04T05:06:07.123-0500", "2021-03-04T10:06:07.123Z"},
      {"2021-03-04T05:06:07Z", "2021-03-04T05:06:07.000Z"},
      {"2021-03-04T05:06:07.123456789+01:00", "2021-03-04T04:06:07.123Z"},
      {"2021-03-04T05:06:07", "2021-03-04T05:06:07.000Z"},
      {"2021-03-04T05:06Z", "2021-03-04T05:06:00.000Z"},
      {"2021-03-04T05:06", "2021-03-04T05:06:00.000Z"},
      {"2021-03-04 05:06:07", "2021-03-04T05:06:07.000Z"},
      {"2021-03-04T05:06:07.123+01", "2021-03-04T04:06:07.123Z"},
      {"2021-03-04T05:06:07+01:00", "2021-03-04T04:06:07.000Z"},
      {"2021-03-04T05:06:07+0100", "2021-03-04T04:06:07.000Z"},
      {"2021-03-04T05:06:07-05", "2021-03-04T10:06:07.000Z"},
      {"2021-03-04T05:06+01:00", "2021-03-04T04:06:00.000Z"},
      {"2021-03-04T05:06+0100", "2021-03-04T04:06:00.000Z"},
      {"2021-03-04T05:06-05", "2021-03-04T10:06:00.000Z"},
      // A fraction after the seconds of a form without one; a one-digit hour.
      {"2021-03-04T05:06:07.12Z", "2021-03-04T05:06:07.120Z"},
      {"2021-03-04T5:06:07Z", "2021-03-04T05:06:07.000Z"},
      {"2021-03-04T05:06:07.9999Z", "2021-03-04T05:06:07.999Z"},
      {"2021-03-04 05:06:07.5", "2021-03-04T05:06:07.500Z"},
      {"2020-02-29T00:00:00Z", "2020-02-29T00:00:00.000Z"},
      {"", "1970-01-01T00:00:00.000Z"},
  };
  // ASSERT stops at the first unreadable row and prints its parse error.
  for (const auto& row : rows) {
    auto t = ParseDateTime(row.text);
    ASSERT_TRUE(t) << row.text << ": " << t.error().Text();
    EXPECT_EQ(FormatDateTime(*t), row.written) << row.text;
  }
}

TEST(DateTime, RefusesTextsNoFormReads) {
  // These are refused, in turn, for: no 29 February in 2021, month 13, hour 24, minute 60, a
  // one-digit month, a point without digits, a one-digit offset, text after the Z, a date alone,
  // and a different field order.
  for (const char* text :
       {"2021-02-29T00:00:00Z", "2021-13-01T00:00:00Z", "2021-03-04T24:00:00Z",
        "2021-03-04T05:60:00Z", "2021-3-04T05:06:07Z", "2021-03-04T05:06:07.Z",
        "2021-03-04T05:06:07+1", "2021-03-04T05:06:07Zjunk", "2021-03-04", "04/03/2021"}) {
    auto t = ParseDateTime(text);
    EXPECT_FALSE(t) << text;
  }
  // Every form fails on "x", so the message names the final layout; in the next check, 5000000
  // bytes minus the 16384 quoted leaves 4983616 more.
  EXPECT_EQ(ParseDateTime("x").error().Text(), "cannot parse \"x\" as \"yyyy-mm-dd hh:mm:ss\"");
  // A text of an answer is quoted by its head past 16 KiB.
  EXPECT_EQ(ParseDateTime(std::string(5'000'000, 'x')).error().Text(),
            "cannot parse \"" + std::string(16384, 'x') +
                "\"... (4983616 more bytes) as \"yyyy-mm-dd hh:mm:ss\"");
}

}  // namespace
}  // namespace core
