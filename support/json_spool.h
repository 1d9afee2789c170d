// A JSON list too long to keep in memory: its elements are encoded as they come into an
// unnamed temporary file, and the text is copied into the document it belongs to at the end.
// Memory holds one piece of encoded text at a time however long the list grows, and nothing
// of the document is written before the list is complete (a listing that fails half-way
// prints nothing of it). Where no temporary file can be made the text is kept in memory, and
// so is the rest of it once the file takes no more (a full disk, a file size limit, whose signal
// is ignored while the spool writes): the text stays whole, what the file holds first. Memory
// takes its share in pieces of kMemoryPiece bytes, a piece at a time, so that it holds at most
// the bound and one piece, never a buffer grown to twice what it holds. The text has a bound:
// past it the list is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"
#include "support/json.h"

namespace support::json {

// Adds an element's encoded text to a hash of the elements of a list before it (0 for none).
inline size_t HashElementText(size_t hash, std::string_view text) {
  return hash * 1000003 ^ std::hash<std::string_view>{}(text);
}

class Spool {
 public:
  static constexpr size_t kMemoryPiece = size_t{1} << 20;

  // options: those of the document the list goes into; max_bytes: the most text the list may
  // take, brackets and layout included.
  explicit Spool(const WriteOptions& options, uint64_t max_bytes = UINT64_MAX);
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // Each element is encoded once, through its own writer, and its text placed in the list.
  // Nothing is added to a list past its bound.
  template <class T>
  void Add(const T& element) {
    Place(Encoded(element));
  }
  // Adds the elements in order and returns a hash of their texts (HashElementText, element by
  // element): what tells one run of elements from another, taken from that one encoding. It
  // covers every element, those past the bound too.
  template <class T>
  size_t AddAll(const std::vector<T>& elements) {
    size_t hash = 0;
    for (const T& e : elements) {
      const std::string_view text = Encoded(e);
      hash = HashElementText(hash, text);
      Place(text);
    }
    return hash;
  }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The first encoding error of an element (a non-finite number), or else storage_error().
  const Error& error() const;
  // The list grown past its bound (exceeded()), or the text that could not be read back.
  const Error& storage_error() const { return error_; }
  // Whether the text grew past max_bytes: it is then dropped, and nothing more is kept.
  bool exceeded() const { return exceeded_; }

  // Ends the list: no element can be added after (nothing is begun for an empty one).
  void Finish();
  // Ends the list and writes it into w as its next value, re-indented for where it goes.
  // Returns storage_error(), if any (the text is then incomplete).
  Error WriteTo(Writer& w);

 private:
  // The text of element, encoded alone for its place in the list (kept until the next one).
  template <class T>
  std::string_view Encoded(const T& element) {
    element_.out().clear();
    Traits<T>::Write(element_, element);
    return element_.out();
  }
  void Place(std::string_view element_text);
  void Begin();
  void Store(std::string_view piece);
  void KeepInMemory(std::string_view text);
  void Drop();

  Writer element_;  // encodes one element at a time
  Writer writer_;   // lays the elements' texts out as the list
  uint64_t max_bytes_;
  uint64_t kept_ = 0;  // the bytes of text stored, in the file and in memory
  int fd_ = -1;
  uint64_t in_file_ = 0;  // the head of the text, in the file
  bool file_full_ = false;
  std::vector<std::string> memory_;  // the rest of the text, after what the file holds
  size_t count_ = 0;
  bool begun_ = false;
  bool finished_ = false;
  bool exceeded_ = false;
  Error error_;
};

// Encodes record into sink as EncodeTo does, with the spooled list as the value of member
// (the record's own value of it is written only while the spool is empty). Nothing reaches
// sink when an element or the record cannot be encoded, or the list is past its bound: the
// error is returned.
template <class R, class M>
Error EncodeWithSpool(const R& record, M R::*member, Spool& list, const WriteOptions& options,
                      const std::function<void(std::string_view)>& sink) {
  list.Finish();  // the list's last piece is kept (or refused) before anything reaches sink
  if (list.error()) return list.error();
  // The record's own members are checked first: the list is written only once, as it goes.
  const auto splice = [&list, member] { return list.empty() ? nullptr : member; };
  Error failed;
  const auto write_list = [&](Writer& w) {
    if (Error err = list.WriteTo(w)) failed = err;
  };
  {
    Writer check(options);
    check.CheckOnly();
    Traits<R>::Write(check, record, splice(), [](Writer& w) { w.Null(); });
    if (check.error()) return check.error();
  }
  Writer w(options);
  w.StreamTo(sink);
  Traits<R>::Write(w, record, splice(), write_list);
  w.Flush();
  return failed;
}

}  // namespace support::json
