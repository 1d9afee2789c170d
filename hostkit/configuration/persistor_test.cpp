#include "hostkit/configuration/persistor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/configuration/raw_map.h"
#include "test/harness/process.h"
#include "test/harness/unprivileged.h"

namespace hostkit::configuration {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A record that accepts only the text "good" and writes what it holds.
class FakeRecord : public DataInterface {
 public:
  std::string held = "defaults";
  bool fail_marshal = false;
  int unmarshals = 0;

  support::Result<std::string> Marshal() override {
    if (fail_marshal) return support::Fail("cannot encode");
    return held;
  }
  support::Error Unmarshal(std::string_view bytes) override {
    ++unmarshals;
    if (bytes != "good") return support::Error::New("cannot decode");
    held = bytes;
    return {};
  }
};

TEST(DiskPersistorTest, LoadOfAMissingFileWritesTheRecordInNewDirectories) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/home/.pellmor/config.json";
  DiskPersistor p(path);
  EXPECT_FALSE(p.Exists());
  FakeRecord rec;
  EXPECT_FALSE(p.Load(rec));
  EXPECT_TRUE(p.Exists());
  EXPECT_EQ(dir.Read("home/.pellmor/config.json"), "defaults");
  EXPECT_EQ(ModeOf(dir.path() + "/home"), 0700u);
  EXPECT_EQ(ModeOf(dir.path() + "/home/.pellmor"), 0700u);
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(DiskPersistorTest, LoadReadsADecodableFileAndReplacesAnUndecodableOne) {
  testing_support::TempDir dir;
  FakeRecord rec;
  DiskPersistor good(dir.Write("good.json", "good"));
  EXPECT_FALSE(good.Load(rec));
  EXPECT_EQ(rec.held, "good");
  EXPECT_EQ(dir.Read("good.json"), "good");

  FakeRecord other;
  DiskPersistor bad(dir.Write("bad.json", "not json"));
  EXPECT_FALSE(bad.Load(other));
  EXPECT_EQ(dir.Read("bad.json"), "defaults");
}

TEST(DiskPersistorTest, ADirectoryThatCannotBeMadeFailsTheWriteToo) {
  testing_support::TempDir dir;
  const std::string plain = dir.Write(".doduzivevo", "");
  DiskPersistor p(plain + "/config.json");
  FakeRecord rec;
  support::Error err = p.Load(rec);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "open " + plain + "/config.json: not a directory");
  EXPECT_EQ(rec.unmarshals, 0);
}

TEST(DiskPersistorTest, AFailedEncodingTouchesNoFile) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("config.json", "keep me");
  DiskPersistor p(path);
  FakeRecord rec;
  rec.fail_marshal = true;
  support::Error err = p.Save(rec);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "cannot encode");
  EXPECT_EQ(dir.Read("config.json"), "keep me");
}

TEST(DiskPersistorTest, ARefusedFileIsReturnedAndLeftUntouched) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("config.json", "not json");
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  testing_support::AsUnprivilegedUser(dir.path(), [&] {
    DiskPersistor p(path);
    FakeRecord rec;
    support::Error err = p.Load(rec);
    ASSERT_TRUE(err);
    EXPECT_EQ(err.Text(), "open " + path + ": permission denied");
  });
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(dir.Read("config.json"), "not json");
}

TEST(RawMapTest, WritesSortedKeysIndentedWithNumbersAsRead) {
  RawMap raw;
  ASSERT_FALSE(raw.Unmarshal(
      R"({"b": 30, "a": {"z": 1.5, "y": [1, 2.0, "<&>"]}, "C": null, "big": 1e21})"));
  raw.Set("IAMToken", "Bearer x");
  auto out = raw.Marshal();
  ASSERT_TRUE(out);
  EXPECT_EQ(*out,
            "{\n"
            "  \"C\": null,\n"
            "  \"IAMToken\": \"Bearer x\",\n"
            "  \"a\": {\n"
            "    \"y\": [\n"
            "      1,\n"
            "      2,\n"
            "      \"\\u003c\\u0026\\u003e\"\n"
            "    ],\n"
            "    \"z\": 1.5\n"
            "  },\n"
            "  \"b\": 30,\n"
            "  \"big\": 1e+21\n"
            "}");
}

TEST(RawMapTest, OnlyAnObjectReplacesTheMap) {
  RawMap raw;
  ASSERT_FALSE(raw.Unmarshal(R"({"kept": true})"));
  for (std::string_view bad : {"[1]", "\"text\"", "7", "not json", ""}) {
    EXPECT_TRUE(raw.Unmarshal(bad)) << bad;
    EXPECT_EQ(raw.value().dump(), R"({"kept":true})") << bad;
  }
  EXPECT_FALSE(raw.Unmarshal("null"));
  EXPECT_EQ(*raw.Marshal(), "{}");
}

}  // namespace
}  // namespace hostkit::configuration
