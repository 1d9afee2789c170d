/*
 * Tests the choice of base address for each region and for both tables, the shape of the two
 * tables, and which addresses the check lets through over plain http.
 */
#include "config/endpoints.h"

#include <gtest/gtest.h>

namespace config {
namespace {

TEST(VantrelEndpointTest, ChoosesTableAndGroup) {
  const std::string prod = "https://cloud.korvo.example";
  const std::string stage = "https://api.test.cloud.korvo.example";
  struct Case {
    std::string endpoint, region, want;
  };
  // Each row traces one branch: the us and eu regions, an unknown region falling to default,
  // case-sensitive matching of region and marker, and an empty endpoint, which has no marker and
  // so selects production.
  const Case cases[] = {
      {prod, "us-south", ProdServerList().at("us_geo")},
      {prod, "us-east", ProdServerList().at("us_geo")},
      {prod, "eu-de", ProdServerList().at("eu_geo")},
      {stage, "eu-gb", StageServerList().at("eu_geo")},
      {stage, "jp-tok", StageServerList().at("default")},
      {prod, "EU-DE", ProdServerList().at("default")},  // exact, case-sensitive
      {prod, "", ProdServerList().at("default")},
      {"https://api.TEST.cloud.korvo.example", "us-south", ProdServerList().at("us_geo")},
      {"", "eu-gb", ProdServerList().at("eu_geo")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VantrelEndpoint(c.endpoint, c.region), c.want) << c.endpoint << " " << c.region;
}

TEST(VantrelEndpointTest, TablesHoldThreeHttpsAddresses) {
  for (const auto* list : {&ProdServerList(), &StageServerList()}) {
    ASSERT_EQ(list->size(), 3u);
    for (const char* key : {"us_geo", "eu_geo", "default"}) {
      ASSERT_TRUE(list->count(key)) << key;
      // Each address in the tables must pass CheckServerURL itself.
      EXPECT_FALSE(CheckServerURL(list->at(key))) << list->at(key);
      EXPECT_TRUE(list->at(key).starts_with("https://")) << list->at(key);
    }
  }
  EXPECT_NE(StageServerList().at("default"), ProdServerList().at("default"));
}

TEST(CheckServerURLTest, PlainHttpOnlyToLoopback) {
  // The accepted forms cover upper-case schemes and hosts, the whole 127/8 range, ports, paths,
  // and userinfo in front of a loopback host.
  const char* accepted[] = {
      "https://vantrel.example.com", "HTTPS://vantrel.example.com/base",
      "http://127.0.0.1:8080",       "http://127.1.2.3/v",
      "http://localhost:99",         "HTTP://LocalHost",
      "http://[::1]:8080/x",         "http://user@127.0.0.1:1",
  };
  for (const char* url : accepted) EXPECT_FALSE(CheckServerURL(url)) << url;
  // The refused forms include hosts that only begin like a loopback name, userinfo hiding the real
  // host, a non-loopback IPv6 literal, no scheme, another scheme, an empty host and a leading
  // space.
  const char* refused[] = {
      "http://vantrel.example.com",
      "http://10.0.0.1:8080",
      "http://127.0.0.1.evil.example",
      "http://localhost.evil.example",
      "http://127.0.0.1@evil.example/",
      "http://[::2]/",
      "vantrel.example.com",  // a client would guess plain http
      "ftp://127.0.0.1",
      "http://",
      " http://127.0.0.1",
  };
  for (const char* url : refused) {
    support::Error err = CheckServerURL(url);
    ASSERT_TRUE(err) << url;
    EXPECT_EQ(err.Text().find(url), std::string::npos) << "the address is not repeated";
  }
}

}  // namespace
}  // namespace config
