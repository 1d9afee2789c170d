/*
 * Runs UnixTime through a described record: encoding drops the fraction of a second, decoding
 * yields the same instant with the local offset, and a member that is not an in-range integer is
 * reported while the rest still decode.
 */
#include "hostkit/common/types/unix_time.h"

#include <gtest/gtest.h>

#include "support/json.h"

namespace hostkit::types {
namespace {

struct Stamp {
  UnixTime exp;
  std::string name;
  static constexpr auto JsonFields() {
    return support::json::Fields("Stamp", support::json::Field("exp", &Stamp::exp),
                                 support::json::Field("name", &Stamp::name));
  }
};

TEST(UnixTimeTest, WritesBareIntegerAndReadsBackInLocalTime) {
  Stamp s;
  s.exp.time = support::Time::FromUnix(1700000000, 900000000);  // the fraction is dropped
  s.name = "a";
  const std::string text = support::json::Encode(s);
  EXPECT_EQ(text, R"({"exp":1700000000,"name":"a"})");

  Stamp back;
  // Decode returns an error, so false means it succeeded.
  ASSERT_FALSE(support::json::Decode(text, back));
  EXPECT_EQ(back.exp.Time(), support::Time::FromUnix(1700000000));
  EXPECT_EQ(back.exp.Time().offset_seconds,
            support::Time::FromUnix(1700000000).Local().offset_seconds);
}

// Negative seconds are read and written back unchanged, and "-0" reads as second 0.
TEST(UnixTimeTest, NegativeSecondsRoundTrip) {
  Stamp s;
  ASSERT_FALSE(support::json::Decode(R"({"exp":-5})", s));
  EXPECT_EQ(s.exp.Time().unix_seconds, -5);
  EXPECT_EQ(support::json::Encode(s), R"({"exp":-5,"name":""})");
  // "-0" is the integer 0 (the reader keeps its text, for its sign).
  ASSERT_FALSE(support::json::Decode(R"({"exp":-0})", s));
  EXPECT_EQ(s.exp.Time().unix_seconds, 0);
}

TEST(UnixTimeTest, AnythingButAnIntegerIsADecodingError) {
  const char* cases[] = {
      R"({"exp":"1700000000","name":"x"})", R"({"exp":1.5,"name":"x"})",
      R"({"exp":1e9,"name":"x"})",          R"({"exp":true,"name":"x"})",
      R"({"exp":{},"name":"x"})",           R"({"exp":9223372036854775808,"name":"x"})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    Stamp s;
    // Decode reports the bad member but keeps going: "exp" stays the zero Time and "name" is still
    // filled.
    EXPECT_TRUE(support::json::Decode(text, s));
    EXPECT_TRUE(s.exp.Time().IsZero());
    EXPECT_EQ(s.name, "x");  // the other members are still read
  }
}

// An absent member is no error and leaves the zero Time.
TEST(UnixTimeTest, MissingMemberLeavesTheZeroTime) {
  Stamp s;
  ASSERT_FALSE(support::json::Decode(R"({"name":"x"})", s));
  EXPECT_TRUE(s.exp.Time().IsZero());
}

}  // namespace
}  // namespace hostkit::types
