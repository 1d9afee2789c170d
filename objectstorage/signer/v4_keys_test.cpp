/*
 * Checks the key chain against known expected keys for two dates under one region, service and
 * secret, plus the UTC time texts. At builds a UTC time point from calendar fields.
 */
#include "objectstorage/signer/v4_keys.h"

#include <gtest/gtest.h>

#include "support/strings.h"

namespace objectstorage::v4 {
namespace {

TimePoint At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(V4KeysTest, SigningKeyOfThePublishedExamples) {
  const char* secret = "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY";
  // Only the date of the time point enters the key, so midnight stands for the whole day.
  EXPECT_EQ(support::HexEncode(deriveSigningKey("us-east-1", "iam", secret, At(2015, 8, 30))),
            "c4afb1cc5771d871763a393e44b703571b55cc28424d1a5e86da6ed3c154a4b9");
  EXPECT_EQ(support::HexEncode(deriveSigningKey("us-east-1", "iam", secret, At(2012, 2, 15))),
            "f4780e2d9f65fa895f9c67b32ce1baf0b0d8a43505a000a1a9e090d414db404d");
}

TEST(V4KeysTest, TimeTextsAreUtc) {
  EXPECT_EQ(formatTime(At(2020, 1, 31, 23, 59, 59)), "20200131T235959Z");
  EXPECT_EQ(formatShortTime(At(2020, 1, 31, 23, 59, 59)), "20200131");
  // Fractions of a second are dropped, not rounded.
  EXPECT_EQ(formatTime(At(2020, 1, 31, 23, 59, 59) + std::chrono::milliseconds(999)),
            "20200131T235959Z");
  // Pins hashSHA256 to the well-known SHA-256 of empty input, hex-encoded from its raw bytes.
  EXPECT_EQ(support::HexEncode(hashSHA256("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace objectstorage::v4
