// What the configuration record objects share: a record read once at the first operation (also
// when that read failed), one reader/writer lock over it, a save per change, errors to a handler.
// A save rewrites the file from what it holds at that moment with this process's change applied,
// so that what other processes saved since the first read is not lost; the getters keep
// answering from the first read and this process's own changes.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "hostkit/configuration/persistor.h"
#include "hostkit/configuration/raw_map.h"
#include "support/error.h"

namespace hostkit::configuration {

// Receives every error of a first read and of every save.
using ErrorHandler = std::function<void(const support::Error&)>;

// Data is a DataInterface with a RawMap member named raw.
template <class Data>
class RecordStore {
 public:
  // A change of the record; applied to the record in memory and to the file's record as it
  // stands when saved, so it must only set what it changes.
  using Change = std::function<void(Data&)>;

  RecordStore(Data data, std::shared_ptr<Persistor> persistor, ErrorHandler onError)
      : initial_(data),
        data_(data),
        disk_(std::move(data)),
        persistor_(std::move(persistor)),
        onError_(std::move(onError)) {}

  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  Persistor& persistor() { return *persistor_; }

  // Runs f on the record under the read lock.
  template <class F>
  auto Read(F&& f) {
    std::shared_lock lock(lock_);
    firstRead();
    return std::forward<F>(f)(static_cast<const Data&>(data_));
  }

  // Applies change under the write lock, rebuilds the key map from the record and saves the
  // whole record.
  void SaveWhole(Change change) { save(std::move(change), true); }

  // Applies change under the write lock and saves the key map.
  void SaveRaw(Change change) { save(std::move(change), false); }

 private:
  struct Unsaved {
    Change change;
    bool whole;
  };

  static void apply(Data& d, const Change& change, bool whole) {
    change(d);
    if (whole) d.raw.Reset(RecordToValue(d));
  }

  static support::Result<std::string> encode(Data& d, bool whole) {
    return whole ? d.Marshal() : d.raw.Marshal();
  }

  void save(Change change, bool whole) {
    std::unique_lock lock(lock_);
    firstRead();
    apply(data_, change, whole);
    Data next = disk_;
    support::Error err = persistor_->Update([&](const std::string* changed) {
      if (changed) {
        // Another writer saved since: this change goes into what it saved. (A file that cannot
        // be decoded now is written over with what this process knows of it.)
        Data current = initial_;
        if (!current.Unmarshal(*changed)) next = std::move(current);
      }
      // Changes whose save failed are written again, as a save of the whole memory would.
      for (const Unsaved& u : unsaved_) apply(next, u.change, u.whole);
      apply(next, change, whole);
      return encode(next, whole);
    });
    if (!err) {
      disk_ = std::move(next);
      unsaved_.clear();
      return;
    }
    unsaved_.push_back({std::move(change), whole});
    report(err);
  }

  // Called with lock_ held, shared or exclusive; concurrent first callers wait here.
  void firstRead() {
    std::lock_guard guard(initOnce_);
    if (initDone_) return;
    initDone_ = true;  // set first: a handler that throws must not cause a second read
    support::Error err = persistor_->Load(data_);
    disk_ = data_;
    report(err);
  }

  void report(const support::Error& err) {
    if (err && onError_) onError_(err);
  }

  const Data initial_;  // the record before the first read, to decode the file into again
  Data data_;           // what the getters answer: the first read and this process's changes
  Data disk_;           // the file as this process last read or wrote it
  std::vector<Unsaved> unsaved_;
  std::shared_ptr<Persistor> persistor_;
  std::mutex initOnce_;
  bool initDone_ = false;
  std::shared_mutex lock_;
  ErrorHandler onError_;
};

}  // namespace hostkit::configuration
