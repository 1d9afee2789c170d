/*
 * Tests that EnvVar puts the prefix before the upper-cased name and that Flag lower-cases the
 * name.
 */
#include "config/constants.h"

#include <gtest/gtest.h>

namespace config {
namespace {

TEST(ConstTest, DerivedNames) {
  EXPECT_EQ((Const{"SERVER_URL"}).EnvVar(), "VANTREL_SERVER_URL");
  EXPECT_EQ((Const{"Server_Url"}).Flag(), "server_url");
}

}  // namespace
}  // namespace config
