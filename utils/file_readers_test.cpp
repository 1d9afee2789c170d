/*
 * Checks the file readers against temporary files: whole reads, path cleaning, the wording of the
 * path errors, an unreadable file read as an unprivileged user, and JSON decoding from a stream.
 */
#include "utils/file_readers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "test/harness/process.h"
#include "test/harness/unprivileged.h"
#include "utils/output_test_support.h"
#include "vantrel/models_v1.h"

namespace utils {
namespace {

using FileReaderTest = OutputTest;

TEST_F(FileReaderTest, ReadsWholeFiles) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("payload.json", "{\"name\":\"ws\"}\n");
  auto reader = FileReader(path);
  ASSERT_TRUE(reader.has_value()) << reader.error().Text();
  auto bytes = ReaderToBuffer(**reader);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, "{\"name\":\"ws\"}\n");

  // The doubled slash and the "." element are cleaned away before the read, so the same content
  // comes back.
  auto text = ReadStringFromFile(dir.path() + "//./payload.json");
  ASSERT_TRUE(text.has_value()) << text.error().Text();
  EXPECT_EQ(*text, "{\"name\":\"ws\"}\n");
}

TEST_F(FileReaderTest, FailuresNameThePath) {
  testing_support::TempDir dir;
  const std::string missing = dir.path() + "/missing.json";
  auto r = FileReader(missing);
  ASSERT_FALSE(r.has_value());
  // The stat failure's reason is lower-cased and followed by the path as given; ReadStringFromFile
  // passes the same error on unchanged.
  EXPECT_EQ(r.error().Text(), "no such file or directory: " + missing);

  auto s = ReadStringFromFile(missing);
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error().Text(), "no such file or directory: " + missing);

  // The path is one line of the error: a line break in it is shown escaped.
  auto broken = FileReader(dir.path() + "/missing\nFAILED.json");
  ASSERT_FALSE(broken.has_value());
  EXPECT_EQ(broken.error().Text(),
            "no such file or directory: " + dir.path() + "/missing\\x0aFAILED.json");

  // A directory passes stat but is refused with the English text of not_a_file.
  auto d = FileReader(dir.path());
  ASSERT_FALSE(d.has_value());
  EXPECT_EQ(d.error().Text(), "Not a file. Retry your request with a valid file.");
}

TEST_F(FileReaderTest, UnreadableFileGivesTheOpenError) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("secret.json", "{}");
  // Mode 0 lets stat succeed but not the open, so the error comes from the read and names the
  // cleaned path, without the "/./" that was given.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  testing_support::AsUnprivilegedUser(dir.path(), [&] {
    // The path is read in its cleaned form.
    auto r = FileReader(dir.path() + "/./secret.json");
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().Text(), "open " + path + ": permission denied");
  });
}

TEST_F(FileReaderTest, UnmarshalReaderDecodesOrReturnsTheDecoderError) {
  vantrel::WorkspaceVariableResponse v;
  std::istringstream good("{\"name\":\"region\",\"value\":\"eu-de\",\"secure\":true}");
  EXPECT_FALSE(UnmarshalReader(good, v));
  EXPECT_EQ(v.Name, "region");
  EXPECT_EQ(v.Value, "eu-de");
  EXPECT_TRUE(v.Secure);

  // Truncated JSON: the error must equal the decoder's own text for the same input, and the target
  // keeps its empty name.
  const std::string broken = "{\"name\": \"x\",";
  vantrel::WorkspaceVariableResponse w, expected;
  std::istringstream bad(broken);
  support::Error err = UnmarshalReader(bad, w);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), support::json::Decode(broken, expected).Text());
  EXPECT_EQ(w.Name, "");
}

}  // namespace
}  // namespace utils
