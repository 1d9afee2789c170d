#include "objectstorage/s3err/xml_error.h"

#include <expat.h>

#include <memory>
#include <string_view>

#include "objectstorage/endpoints/awserr.h"
#include "support/fmt.h"

namespace objectstorage::s3err {
namespace {

// Separates a namespace from a local name in the names expat hands over; XML forbids the
// character in names and namespace addresses alike.
constexpr char kNamespaceSeparator = '\x01';

constexpr std::string_view kRootName = "Error";

// The children the document's fields name; any other child is skipped.
struct ChildField {
  std::string_view local;
  std::string xmlErrorResponse::*field;
};
constexpr ChildField kChildFields[] = {
    {"Code", &xmlErrorResponse::Code},
    {"Message", &xmlErrorResponse::Message},
};

ElementName SplitName(const XML_Char* name) {
  std::string_view full(name);
  auto sep = full.find(kNamespaceSeparator);
  if (sep == std::string_view::npos) return {"", std::string(full)};
  return {std::string(full.substr(0, sep)), std::string(full.substr(sep + 1))};
}

// The decoder's state while expat walks the document: the open depth, the field that takes
// the current child's text, and whether the root has ended or was refused.
struct Walk {
  Walk(XML_Parser p, xmlErrorResponse& t) : parser(p), target(t) {}
  XML_Parser parser;
  xmlErrorResponse& target;
  int depth = 0;
  bool started = false;
  bool finished = false;
  std::string refused;  // why the root was refused, when it was
  std::string* text = nullptr;

  bool stopped() const { return finished || !refused.empty(); }
};

void OnStart(void* data, const XML_Char* name, const XML_Char**) {
  auto& w = *static_cast<Walk*>(data);
  if (w.stopped()) return;
  ++w.depth;
  w.started = true;
  ElementName element = SplitName(name);
  if (w.depth == 1) {
    if (element.Local != kRootName) {
      w.refused =
          support::Sprintf("expected element type <%s> but have <%s>", kRootName, element.Local);
      XML_StopParser(w.parser, XML_FALSE);
      return;
    }
    w.target.XMLName = std::move(element);
  } else if (w.depth == 2) {
    w.text = nullptr;
    for (const auto& child : kChildFields) {
      if (child.local == element.Local) {
        w.text = &(w.target.*child.field);
        w.text->clear();  // a repeated child keeps its last text
      }
    }
  }
}

void OnEnd(void* data, const XML_Char*) {
  auto& w = *static_cast<Walk*>(data);
  if (w.stopped()) return;
  if (w.depth == 2) w.text = nullptr;
  if (--w.depth == 0) {
    // Whatever follows the root is not ours to read.
    w.finished = true;
    XML_StopParser(w.parser, XML_FALSE);
  }
}

// Only the text directly inside a wanted child counts, not that of elements nested in it.
void OnText(void* data, const XML_Char* s, int len) {
  auto& w = *static_cast<Walk*>(data);
  if (w.stopped() || w.depth != 2 || w.text == nullptr) return;
  w.text->append(s, static_cast<size_t>(len));
}

struct ParserFree {
  void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

support::Error SyntaxError(XML_Parser p) {
  return support::Error::New(support::Sprintf("XML syntax error on line %d: %s",
                                              static_cast<long long>(XML_GetCurrentLineNumber(p)),
                                              XML_ErrorString(XML_GetErrorCode(p))));
}

// Whether the bytes read since the last call (fresh) wait before expat is given them. Expat scans
// a token that the end of its input cut off again from its start at every call, so a long token
// arriving in small reads would cost the square of its length: one longer than any an error
// document holds is handed the next bytes only once as many have come as it holds so far, which
// keeps every byte's scans few. Shorter ones get each read at once.
bool TokenWaits(XML_Parser p, size_t handed, size_t fresh) {
  constexpr XML_Index kLongToken = 1024;
  // Where the token expat holds begins: what it has read whole comes before.
  const XML_Index consumed = XML_GetCurrentByteIndex(p);
  if (consumed < 0 || static_cast<size_t>(consumed) > handed) return false;
  const XML_Index held = static_cast<XML_Index>(handed) - consumed;
  return held > kLongToken && static_cast<XML_Index>(fresh) < held;
}

}  // namespace

support::Error UnmarshalXMLError(xmlErrorResponse& target, Reader& stream) {
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(
      XML_ParserCreateNS(nullptr, kNamespaceSeparator));
  if (!parser) return support::Error::New("out of memory");
  Walk walk(parser.get(), target);
  XML_SetUserData(parser.get(), &walk);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);

  std::string taken;  // every byte read from the stream, for the error value
  size_t handed = 0;  // how much of it expat has been given
  const auto hand_on = [&] {
    const XML_Status done = XML_Parse(parser.get(), taken.data() + handed,
                                      static_cast<int>(taken.size() - handed), XML_FALSE);
    handed = taken.size();
    return done;
  };
  support::Error cause;
  XML_Status status = XML_STATUS_OK;
  char buf[4096];
  for (;;) {
    ReadResult got = stream.Read(buf);
    if (got.n > 0) {
      taken.append(buf, got.n);
      if (!TokenWaits(parser.get(), handed, taken.size() - handed)) status = hand_on();
      if (status != XML_STATUS_OK) break;
    }
    const bool end = IsEof(got.err) || (got.n == 0 && !got.err);
    if ((end || got.err || taken.size() > kMaxErrorDocumentBytes) && handed < taken.size()) {
      // The bytes held back are read before the stream's end, its failure or the bound decides:
      // the document may have ended, or broken, in them.
      status = hand_on();
      if (status != XML_STATUS_OK) break;
    }
    if (end) {
      status = XML_Parse(parser.get(), nullptr, 0, XML_TRUE);
      break;
    }
    if (got.err) {
      cause = got.err;
      break;
    }
    if (taken.size() > kMaxErrorDocumentBytes) {
      cause = support::Error::New(
          support::Sprintf("error document exceeds %d bytes", kMaxErrorDocumentBytes));
      break;
    }
  }

  if (walk.finished) return {};
  if (!walk.refused.empty()) {
    cause = support::Error::New(walk.refused);
  } else if (!cause && status != XML_STATUS_OK) {
    // Nothing but declarations, comments and blanks: the stream held no document at all.
    if (!walk.started && XML_GetErrorCode(parser.get()) == XML_ERROR_NO_ELEMENTS) return {};
    cause = SyntaxError(parser.get());
  } else if (!cause) {
    return {};
  }
  return support::Error(
      awserr::NewUnmarshalError(cause, "failed to unmarshal error message", std::move(taken)));
}

}  // namespace objectstorage::s3err
