// A JSON list too long to keep in memory: its elements are encoded as they come into an
// unnamed temporary file, and the text is copied into the document it belongs to at the end.
// Memory holds one piece of encoded text at a time however long the list grows, and nothing
// of the document is written before the list is complete (a listing that fails half-way
// prints nothing of it). Where no temporary file can be made the text is kept in memory, and
// so is the rest of it once the file takes no more (a full disk): the text stays whole, what
// the file holds first. The text has a bound: past it the list is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/error.h"
#include "support/json.h"

namespace support::json {

class Spool {
 public:
  // options: those of the document the list goes into; max_bytes: the most text the list may
  // take, brackets and layout included.
  explicit Spool(const WriteOptions& options, uint64_t max_bytes = UINT64_MAX);
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // Nothing is added to a list past its bound.
  template <class T>
  void Add(const T& element) {
    if (exceeded_) return;
    Begin();
    Traits<T>::Write(writer_, element);
    ++count_;
  }
  template <class T>
  void AddAll(const std::vector<T>& elements) {
    for (const T& e : elements) Add(e);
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
  void Begin();
  void Store(std::string_view piece);
  void Drop();

  Writer writer_;
  uint64_t max_bytes_;
  uint64_t kept_ = 0;  // the bytes of text stored, in the file and in memory
  int fd_ = -1;
  uint64_t in_file_ = 0;  // the head of the text, in the file
  bool file_full_ = false;
  std::string memory_;  // the rest of the text, after what the file holds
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
  const auto write = [&](Writer& w) -> Error {
    Error failed;
    w.BeginObject();
    internal::ForEachIndex<Traits<R>::kCount>([&](auto i) {
      constexpr auto f = std::get<decltype(i)::value>(R::JsonFields().fields);
      const auto& m = record.*(f.member);
      using F = std::remove_cvref_t<decltype(m)>;
      bool spliced = false;
      if constexpr (std::is_same_v<F, M>) spliced = f.member == member && !list.empty();
      const std::string_view key = Traits<R>::kKeys.key(decltype(i)::value);
      if (spliced) {
        w.Key(key);
        if (Error err = list.WriteTo(w); err && !failed) failed = err;
        return;
      }
      if ((f.flags & kOmitEmpty) && Traits<F>::IsEmpty(m)) return;
      w.Key(key);
      Traits<F>::Write(w, m);
    });
    w.EndObject();
    return failed;
  };
  {
    // The record's own members, without the list (which is written only once).
    Writer check(options);
    check.CheckOnly();
    Traits<R>::Write(check, record);
    if (check.error()) return check.error();
  }
  Writer w(options);
  w.StreamTo(sink);
  Error failed = write(w);
  w.Flush();
  return failed;
}

}  // namespace support::json
