/*
 * Checks which streams count as seekable through wrappers and offset readers, and that SeekerLen
 * returns the bytes left and puts the position back. It also checks how a wrapper's GetLen prefers
 * a reported length, then seeking, then -1, and that a wrapper of nothing reads, seeks and closes
 * as no-ops.
 */
#include "objectstorage/streams.h"

#include <gtest/gtest.h>

#include "objectstorage/offset_reader.h"
#include "objectstorage/test_support.h"

namespace objectstorage {
namespace {

using testing::BrokenSeeker;
using testing::OneShotReader;

// Seekable but without a length report.
class SeekOnly : public Reader, public Seeker {
 public:
  explicit SeekOnly(std::string d) : inner_(std::move(d)) {}
  ReadResult Read(std::span<char> b) override { return inner_.Read(b); }
  support::Result<int64_t> Seek(int64_t o, int w) override {
    ++seeks;
    return inner_.Seek(o, w);
  }
  // Counts calls to Seek, so a test can tell whether a length was found by seeking.
  int seeks = 0;

 private:
  BytesReader inner_;
};

TEST(StreamsTest, IsReaderSeekable) {
  auto seekable = std::make_shared<BytesReader>("x");
  auto plain = std::make_shared<OneShotReader>("x");
  EXPECT_FALSE(IsReaderSeekable(nullptr));
  EXPECT_TRUE(IsReaderSeekable(seekable.get()));
  EXPECT_FALSE(IsReaderSeekable(plain.get()));
  ReaderSeekerCloser over_plain(plain), over_seekable(seekable), over_nothing(nullptr);
  EXPECT_FALSE(IsReaderSeekable(&over_plain));
  EXPECT_TRUE(IsReaderSeekable(&over_seekable));
  EXPECT_FALSE(IsReaderSeekable(&over_nothing));
  // An offset reader offers Seek whatever it reads; the payload under it decides.
  auto view = [](std::shared_ptr<Reader> payload) {
    return OffsetReader::New(std::move(payload), 0).value();
  };
  EXPECT_TRUE(IsReaderSeekable(view(seekable).get()));
  EXPECT_FALSE(IsReaderSeekable(view(std::make_shared<ReaderSeekerCloser>(plain)).get()));
  EXPECT_TRUE(IsReaderSeekable(view(std::make_shared<ReaderSeekerCloser>(seekable)).get()));
}

TEST(StreamsTest, SeekerLenRestoresThePosition) {
  SeekOnly s(std::string(100, 'x'));
  ASSERT_TRUE(s.Seek(10, SeekStart));
  // At byte 10 of 100, 90 bytes are left, and the following Seek shows the position is still 10.
  EXPECT_EQ(SeekerLen(s).value(), 90);
  EXPECT_EQ(s.Seek(0, SeekCurrent).value(), 10);
  ASSERT_TRUE(s.Seek(0, SeekEnd));
  EXPECT_EQ(SeekerLen(s).value(), 0);

  BrokenSeeker broken;
  // The seek failure comes back as SeekerLen's error.
  EXPECT_EQ(SeekerLen(broken).error().Text(), "seek failed");
}

TEST(StreamsTest, WrapperLength) {
  auto lenner = std::make_shared<SeekOnly>("abc");
  // A reader that reports its length is not sought.
  ReaderSeekerCloser reported(std::make_shared<BytesReader>("abcd"));
  EXPECT_EQ(reported.GetLen().value(), 4);
  ReaderSeekerCloser sought(lenner);
  EXPECT_EQ(sought.GetLen().value(), 3);
  EXPECT_GT(lenner->seeks, 0);
  ReaderSeekerCloser neither(std::make_shared<OneShotReader>("abc"));
  EXPECT_EQ(neither.GetLen().value(), -1);
  // SeekerLen on a wrapper goes to GetLen, so a reader that can neither report nor seek gives -1
  // instead of the "stream cannot seek" failure.
  EXPECT_EQ(SeekerLen(neither).value(), -1);
}

TEST(StreamsTest, WrapperOfNothingDoesNothing) {
  ReaderSeekerCloser none(nullptr);
  char buf[4];
  ReadResult r = none.Read(buf);
  EXPECT_EQ(r.n, 0u);
  EXPECT_FALSE(r.err);
  // The wrapper of nothing answers a seek with position 0, whatever offset is asked.
  EXPECT_EQ(none.Seek(5, SeekStart).value(), 0);
  EXPECT_FALSE(none.Close());
  auto closable = std::make_shared<OneShotReader>("x");
  ReaderSeekerCloser wraps(closable);
  EXPECT_FALSE(wraps.Close());
  EXPECT_TRUE(closable->closed);
}

}  // namespace
}  // namespace objectstorage
