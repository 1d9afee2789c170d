/*
 * Runs UnmarshalXMLError on whole bodies, on bodies handed out one byte per read, and on streams
 * that fail after one chunk. Each case checks either the decoded record, or the UnmarshalError's
 * cause together with the bytes it carries. The byte-by-byte runs with long tokens must give the
 * same results as whole reads.
 */
#include "objectstorage/s3err/xml_error.h"

#include <span>

#include <gtest/gtest.h>

#include "objectstorage/endpoints/awserr.h"
#include "objectstorage/test_support.h"

namespace objectstorage::s3err {
namespace {

// Gives its first chunk, then fails every later read: a decoder that reads past the root fails.
class OneChunkThenFail : public Reader {
 public:
  explicit OneChunkThenFail(std::string chunk) : chunk_(std::move(chunk)) {}
  // The first read copies at most buf.size() bytes and drops the rest, so a chunk must fit one
  // read buffer; the chunks these tests use are short.
  ReadResult Read(std::span<char> buf) override {
    if (done_) return {0, support::Error::New("read past the document")};
    done_ = true;
    size_t n = std::min(buf.size(), chunk_.size());
    std::copy_n(chunk_.data(), n, buf.data());
    return {n, {}};
  }

 private:
  std::string chunk_;
  bool done_ = false;
};

// Hands out its bytes one at a time, as a slow connection may.
class ByteByByte : public Reader {
 public:
  explicit ByteByByte(std::string data) : data_(std::move(data)) {}
  ReadResult Read(std::span<char> buf) override {
    // Past the last byte, each read reports the end; an empty buffer gets no byte and no error.
    if (at_ == data_.size()) return {0, Eof()};
    if (buf.empty()) return {0, {}};
    buf[0] = data_[at_++];
    return {1, {}};
  }

 private:
  std::string data_;
  size_t at_ = 0;
};

struct DecodeCase {
  const char* name;
  std::string body;
  // These are the expected namespace, local root name, code and message; all four are empty when
  // the stream held no element.
  std::string space, local, code, message;
};

// Each case's body read through Stream decodes to the case's record.
template <class Stream>
void ExpectDecoded(std::span<const DecodeCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xmlErrorResponse doc;
    Stream stream(c.body);
    ASSERT_FALSE(UnmarshalXMLError(doc, stream));
    EXPECT_EQ(doc.XMLName.Space, c.space);
    EXPECT_EQ(doc.XMLName.Local, c.local);
    EXPECT_EQ(doc.Code, c.code);
    EXPECT_EQ(doc.Message, c.message);
  }
}

TEST(UnmarshalXMLErrorTest, DecodesDocuments) {
  // A namespace lands in the root's Space and a prefix is dropped from the local name. Entities
  // are expanded, so "&#233;" becomes the UTF-8 bytes c3 a9. Text of elements nested in a child is
  // skipped, so "a<b>x</b>c" gives "ac". Bodies with no element decode as no error and leave the
  // record empty.
  const DecodeCase cases[] = {
      {"plain", "<Error><Code>NoSuchKey</Code><Message>The key does not exist</Message></Error>",
       "", "Error", "NoSuchKey", "The key does not exist"},
      {"declaration, comment and blanks first",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- x -->\n"
       "<Error><Code>A</Code><Message>B</Message><RequestId>1</RequestId></Error>",
       "", "Error", "A", "B"},
      {"default namespace", "<Error xmlns=\"http://s3.test/doc\"><Code>A</Code></Error>",
       "http://s3.test/doc", "Error", "A", ""},
      {"prefixed root and children",
       "<s:Error xmlns:s=\"urn:s\"><s:Code>A</s:Code><s:Message>M</s:Message></s:Error>", "urn:s",
       "Error", "A", "M"},
      {"bytes after the root ignored", "<Error><Code>A</Code></Error>trailing <junk & not xml", "",
       "Error", "A", ""},
      {"entities and CDATA",
       "<Error><Code>A&amp;B</Code><Message><![CDATA[<x>]]> &#233;</Message></Error>", "", "Error",
       "A&B", "<x> \xc3\xa9"},
      {"text of nested elements skipped", "<Error><Code>a<b>x</b>c</Code></Error>", "", "Error",
       "ac", ""},
      {"repeated child keeps its last text", "<Error><Code>first</Code><Code>second</Code></Error>",
       "", "Error", "second", ""},
      {"blanks kept", "<Error><Message> spaced </Message></Error>", "", "Error", "", " spaced "},
      {"missing children", "<Error/>", "", "Error", "", ""},
      {"empty stream", "", "", "", "", ""},
      {"comments only", "<!-- nothing --> \n<!-- here -->", "", "", "", ""},
      {"declaration only", "<?xml version=\"1.0\"?>\n", "", "", "", ""},
  };
  ExpectDecoded<BytesReader>(cases);
}

TEST(UnmarshalXMLErrorTest, StopsReadingAtTheEndOfTheRoot) {
  xmlErrorResponse doc;
  // The root ends within the first read, so the decoder returns without a second read, which would
  // fail.
  OneChunkThenFail stream("<Error><Code>A</Code></Error>");
  EXPECT_FALSE(UnmarshalXMLError(doc, stream));
  EXPECT_EQ(doc.Code, "A");
}

struct FailCase {
  const char* name;
  std::string body;
  std::string cause;
};

TEST(UnmarshalXMLErrorTest, FailuresCarryTheCauseAndTheBytesTaken) {
  // Every body here fits one read, so the bytes carried are the whole body. A body cut short
  // inside the root is reported by expat as "no element found".
  const FailCase cases[] = {
      {"other root", "<Fault><Code>A</Code></Fault>",
       "expected element type <Error> but have <Fault>"},
      {"prefixed other root", "<x:Err xmlns:x=\"urn:x\"/>",
       "expected element type <Error> but have <Err>"},
      {"no XML at all", "Service Unavailable", "XML syntax error on line 1: syntax error"},
      {"cut short", "<Error><Code>A</Code>", "XML syntax error on line 1: no element found"},
      {"mismatched tag", "<Error><Code>A</Message></Error>",
       "XML syntax error on line 1: mismatched tag"},
      {"unbound prefix", "<x:Error/>", "XML syntax error on line 1: unbound prefix"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xmlErrorResponse doc;
    BytesReader stream(c.body);
    support::Error err = UnmarshalXMLError(doc, stream);
    const auto* bad = err.As<awserr::UnmarshalError>();
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->Code(), "UnmarshalError");
    EXPECT_EQ(bad->Message(), "failed to unmarshal error message");
    EXPECT_EQ(bad->OrigErr().Text(), c.cause);
    EXPECT_EQ(bad->Bytes(), c.body);
  }
}

TEST(UnmarshalXMLErrorTest, FailureTextCarriesADumpOfTheBytes) {
  xmlErrorResponse doc;
  BytesReader stream("<Fault/>");
  support::Error err = UnmarshalXMLError(doc, stream);
  // The dump gives the offset, the bytes in hex and the printable text between bars, then the
  // cause on its own line.
  EXPECT_EQ(err.Text(),
            "UnmarshalError: failed to unmarshal error message\n"
            "\t00000000  3c 46 61 75 6c 74 2f 3e                           |<Fault/>|\n\n"
            "caused by: expected element type <Error> but have <Fault>");
}

TEST(UnmarshalXMLErrorTest, AReadFailureIsTheCause) {
  xmlErrorResponse doc;
  // The stream fails before the root ends, so the cause is the read failure rather than a syntax
  // error, and the carried bytes are those taken so far.
  OneChunkThenFail stream("<Error><Code>A");
  support::Error err = UnmarshalXMLError(doc, stream);
  const auto* bad = err.As<awserr::UnmarshalError>();
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->OrigErr().Text(), "read past the document");
  EXPECT_EQ(bad->Bytes(), "<Error><Code>A");
}

TEST(UnmarshalXMLErrorTest, LongTokensArrivingByteByByteAreReadInOnePass) {
  // Tokens of half the bound, one byte a read: scanned again from their start at each read,
  // each would take minutes here.
  const std::string filler(kMaxErrorDocumentBytes / 2, 'a');
  // Each filler is half the 1 << 20 bound, so every document stays under the bound while its long
  // token makes the decoder hold bytes back between one-byte reads.
  const DecodeCase cases[] = {
      {"a long comment", "<Error><Code>A</Code><!--" + filler + "--><Message>M</Message></Error>",
       "", "Error", "A", "M"},
      {"a long attribute", "<Error x=\"" + filler + "\"><Code>A</Code></Error>trailing", "",
       "Error", "A", ""},
      {"a long namespace", "<Error xmlns=\"urn:" + filler + "\"><Code>A</Code></Error>",
       "urn:" + filler, "Error", "A", ""},
      {"a long declaration first", "<?pi " + filler + "?><Error><Message>M</Message></Error>", "",
       "Error", "", "M"},
      {"a long text", "<Error><Message>" + filler + "</Message></Error>", "", "Error", "", filler},
  };
  ExpectDecoded<ByteByByte>(cases);
  // Broken in a long token, or cut off in it, the document fails as it does whole.
  for (const std::string& body : {"<Error><!--" + filler + "-- -->", "<Error><!--" + filler,
                                  "<Error x=\"" + filler + "<\"/>"}) {
    xmlErrorResponse whole_doc, doc;
    BytesReader whole(body);
    ByteByByte stream(body);
    // Each body breaks or ends inside a long token. The held-back bytes must still reach the
    // parser before the end, so the cause matches the one-read result and every byte is carried.
    const support::Error expected = UnmarshalXMLError(whole_doc, whole);
    const support::Error err = UnmarshalXMLError(doc, stream);
    const auto* bad = err.As<awserr::UnmarshalError>();
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->OrigErr().Text(), expected.As<awserr::UnmarshalError>()->OrigErr().Text());
    EXPECT_EQ(bad->Bytes(), body);
  }
}

TEST(UnmarshalXMLErrorTest, AnEndlessDocumentIsRefused) {
  // The body runs 8192 bytes past the bound with the root never closed, so only the bound can end
  // the reading.
  std::string body = "<Error><Message>" + std::string(kMaxErrorDocumentBytes + 8192, 'x');
  xmlErrorResponse doc;
  BytesReader stream(body);
  support::Error err = UnmarshalXMLError(doc, stream);
  const auto* bad = err.As<awserr::UnmarshalError>();
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->OrigErr().Text(), "error document exceeds 1048576 bytes");
  // Reading stops at the first read that passes the bound, so at most one 4096-byte read more than
  // the bound is kept.
  EXPECT_LE(bad->Bytes().size(), kMaxErrorDocumentBytes + 4096);
}

}  // namespace
}  // namespace objectstorage::s3err
