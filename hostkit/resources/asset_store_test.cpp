/*
 * Tests AssetStore over in-memory StoredFile entries built from compressed fixtures. It covers
 * lookups by exact and backslash names, the error texts for missing and damaged files, and a large
 * Gunzip round trip.
 */
#include "hostkit/resources/asset_store.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test/harness/compression.h"

namespace hostkit::resources {
namespace {

// The entry points into bytes, so the string must outlive the store that uses it.
StoredFile File(std::string_view name, const std::string& bytes, size_t original = 0) {
  return {name, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), original};
}

TEST(AssetStoreTest, FindsByExactNameWithBackslashesReadAsSlashes) {
  const std::string good = testing_support::Compressed(R"([{"id":"a","translation":"b"}])");
  const StoredFile files[] = {File("i18n/locales/en_US.all.json", good, 30)};
  AssetStore store(files);

  for (std::string_view name : {"i18n/locales/en_US.all.json", "i18n\\locales\\en_US.all.json"}) {
    auto bytes = store.Asset(name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_EQ(*bytes, R"([{"id":"a","translation":"b"}])");
  }
  // Case matters, and the error names the file as it was asked for.
  for (std::string_view name :
       {"i18n\\locales\\en_us.all.json", "", "/i18n/locales/en_US.all.json"}) {
    auto missing = store.Asset(name);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Text(), "Asset " + std::string(name) + " not found");
  }
  EXPECT_EQ(store.AssetNames(), std::vector<std::string>{"i18n/locales/en_US.all.json"});
}

TEST(AssetStoreTest, DamagedFilesGiveTheReadError) {
  const std::string good = testing_support::Compressed(std::string(5000, 'x'));
  const std::string not_gzip = "plain text";
  // Half the stream, so the inflater runs out of input mid-member.
  const std::string truncated = good.substr(0, good.size() / 2);
  std::string bad_crc = good;
  // A gzip trailer is a four-byte CRC-32 followed by a four-byte length, so size minus 6 lands
  // inside the CRC and only the checksum fails.
  bad_crc[bad_crc.size() - 6] ^= 0x55;
  const StoredFile files[] = {File("a/plain", not_gzip), File("a/short", truncated),
                              File("a/crc", bad_crc)};
  AssetStore store(files);

  struct Case {
    std::string name, error;
  } cases[] = {
      {"a\\plain", "Asset a\\plain can't read by error: Read \"a/plain\": gzip: invalid header"},
      {"a/short", "Asset a/short can't read by error: Read \"a/short\": unexpected EOF"},
      {"a/crc", "Asset a/crc can't read by error: Read \"a/crc\": gzip: invalid checksum"},
  };
  for (const Case& c : cases) {
    auto bytes = store.Asset(c.name);
    ASSERT_FALSE(bytes) << c.name;
    EXPECT_EQ(bytes.error().Text(), c.error);
  }
}

TEST(GunzipTest, LargeContentRoundTrips) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += std::to_string(i * 7919) + ",";
  auto back = Gunzip(testing_support::Compressed(text));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, text);
}

}  // namespace
}  // namespace hostkit::resources
