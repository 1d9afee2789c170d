#include "objectstorage/protocol/rand_reader.h"

#include <gtest/gtest.h>

#include "objectstorage/protocol/init.h"

namespace objectstorage::protocol {
namespace {

TEST(RandReaderTest, FillsTheWholeBufferWithFreshBytes) {
  Init();
  Reader* first = &RandReader();
  std::string a(64, '\0'), b(64, '\0');
  const auto ra = RandReader().Read(a);
  const auto rb = RandReader().Read(b);
  EXPECT_EQ(ra.n, 64u);
  EXPECT_FALSE(ra.err);
  EXPECT_EQ(rb.n, 64u);
  EXPECT_NE(a, b);
  // One source for the process: a second Init makes nothing anew.
  Init();
  EXPECT_EQ(&RandReader(), first);
}

}  // namespace
}  // namespace objectstorage::protocol
