// A JSON list too long to keep in memory: its elements are encoded as they come into an
// unnamed temporary file, and the text is copied into the document it belongs to at the end.
// Memory holds one piece of encoded text at a time however long the list grows, and nothing
// of the document is written before the list is complete (a listing that fails half-way
// prints nothing of it). Where no temporary file can be made the text is kept in memory.
#pragma once

#include <cstddef>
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
  // options: those of the document the list goes into.
  explicit Spool(const WriteOptions& options);
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  template <class T>
  void Add(const T& element) {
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
  // The first encoding error of an element (a non-finite number), or a failure of the file.
  const Error& error() const;

  // Ends the list (no element can be added after) and writes it into w as its next value,
  // re-indented for where it goes. Returns the file's error, if any (the text is then
  // incomplete).
  Error WriteTo(Writer& w);

 private:
  void Begin();
  void Store(std::string_view piece);

  Writer writer_;
  int fd_ = -1;
  std::string memory_;  // the text when there is no file
  size_t count_ = 0;
  bool begun_ = false;
  bool finished_ = false;
  Error error_;
};

// Encodes record into sink as EncodeTo does, with the spooled list as the value of member
// (the record's own value of it is written only while the spool is empty). Nothing reaches
// sink when an element or the record cannot be encoded: the error is returned.
template <class R, class M>
Error EncodeWithSpool(const R& record, M R::*member, Spool& list, const WriteOptions& options,
                      const std::function<void(std::string_view)>& sink) {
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
