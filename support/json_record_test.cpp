#include <gtest/gtest.h>

#include "support/json.h"

namespace support::json {
namespace {

// A record of more fields than a record decoder notes while reading straight from the text:
// it is decoded through the tree, with the same rules.
// clang-format off
#define WIDE_FIELDS(F) \
  F(0) F(1) F(2) F(3) F(4) F(5) F(6) F(7) F(8) F(9) F(10) F(11) F(12) \
  F(13) F(14) F(15) F(16) F(17) F(18) F(19) F(20) F(21) F(22) F(23) F(24) F(25) \
  F(26) F(27) F(28) F(29) F(30) F(31) F(32) F(33) F(34) F(35) F(36) F(37) F(38) \
  F(39) F(40) F(41) F(42) F(43) F(44) F(45) F(46) F(47) F(48) F(49) F(50) F(51) \
  F(52) F(53) F(54) F(55) F(56) F(57) F(58) F(59) F(60) F(61) F(62) F(63) F(64)
// clang-format on
struct Wide {
#define WIDE_MEMBER(I) int f##I = 0;
  WIDE_FIELDS(WIDE_MEMBER)
#define WIDE_ROW(I) , Field("f" #I, &Wide::f##I)
  static constexpr auto JsonFields() { return Fields("Wide" WIDE_FIELDS(WIDE_ROW)); }
};

TEST(JsonRecordTest, RecordOfManyFieldsDecodes) {
  Wide w;
  EXPECT_FALSE(Decode(R"({"f64": 7, "F1": 3, "f0": 8})", w));
  EXPECT_EQ(w.f64, 7);
  EXPECT_EQ(w.f1, 3);  // a key matches case-insensitively
  EXPECT_EQ(w.f0, 8);
  EXPECT_FALSE(Decode(R"({"f63": 1, "f63": 2})", w));
  EXPECT_EQ(w.f63, 2);  // a repeated key's last value
  // A wrong-typed member is reported and the others are still read.
  EXPECT_TRUE(Decode(R"({"f2": "x", "f3": 4})", w));
  EXPECT_EQ(w.f3, 4);
}

}  // namespace
}  // namespace support::json
