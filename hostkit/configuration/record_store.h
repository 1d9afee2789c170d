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

// Receives every error of a first read and of every save, and the warning of a first read that
// found a value of the wrong type (a DefaultedValueWarning), after which the store goes on.
using ErrorHandler = std::function<void(const support::Error&)>;

// Data is a DataInterface with a RawMap member named raw.
template <class Data>
class RecordStore {
 public:
  // A change of the record; applied to the record in memory and to the file's record as it
  // stands when saved, so it must only set what it changes.
  using Change = std::function<void(Data&)>;
  // A condition on the file's record as it stands when a change is saved.
  using Holds = std::function<bool(const Data&)>;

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
  void SaveWhole(Change change) { report(save(std::move(change), true)); }

  // Applies change under the write lock and saves the key map.
  void SaveRaw(Change change) { report(save(std::move(change), false)); }

  // As SaveRaw, but the change is saved only into a file whose record, as read under the save
  // lock, satisfies holds; a file that does not, that is gone or that cannot be decoded now is
  // left as it is, and nothing is written. The record in memory takes the change either way.
  // A failed save is returned, not handed to the handler: the caller goes on with the change.
  [[nodiscard]] support::Error SaveRawIf(Holds holds, Change change) {
    return save(std::move(change), false, std::move(holds));
  }

 private:
  struct Unsaved {
    Change change;
    bool whole;
    Holds holds;  // empty: saved into whatever the file holds
  };

  static void apply(Data& d, const Change& change, bool whole) {
    change(d);
    if (whole) d.raw.Reset(RecordToValue(d));
  }

  static support::Result<std::string> encode(Data& d, bool whole) {
    return whole ? d.Marshal() : d.raw.Marshal();
  }

  // Returns the save's error; the change stays in memory and is saved again by the next save.
  support::Error save(Change change, bool whole, Holds holds = {}) {
    std::unique_lock lock(lock_);
    firstRead();
    apply(data_, change, whole);
    Data next = disk_;
    bool left = false;  // the file failed the condition and was left as it is
    support::Error err =
        persistor_->Update([&](const std::string* changed,
                               bool missing) -> support::Result<std::optional<std::string>> {
          // Asked again when the file changed while the last answer was written.
          next = disk_;
          left = false;
          bool as_it_stands = !missing;  // next is the file's record now
          if (changed) {
            // Another writer saved since: this change goes into what it saved, a value of the
            // wrong type included. A file that its record does not take at all is left as it
            // is; one it does not decode for another reason is written over with what this
            // process knows of it.
            Data current = initial_;
            if (support::Error unread = current.Unmarshal(*changed);
                !unread || unread.As<MistypedValue>()) {
              next = std::move(current);
            } else if (holds || !unread.As<UntakenContent>()) {
              as_it_stands = false;
            } else {
              return support::Fail(unread);
            }
          }
          // Conditions are tried on the file as it stands, before any change is applied to it.
          auto fits = [&](const Holds& h) { return !h || (as_it_stands && h(next)); };
          if (!fits(holds)) {
            left = true;
            return std::nullopt;
          }
          std::vector<char> fit;
          for (const Unsaved& u : unsaved_) fit.push_back(fits(u.holds));
          // Changes whose save failed are written again, as a save of the whole memory would.
          for (size_t i = 0; i < unsaved_.size(); ++i)
            if (fit[i]) apply(next, unsaved_[i].change, unsaved_[i].whole);
          apply(next, change, whole);
          auto bytes = encode(next, whole);
          if (!bytes) return support::Fail(bytes.error());
          return std::optional<std::string>(std::move(*bytes));
        });
    if (!err) {
      if (left) return {};  // what was known of the file and the changes still unsaved stay
      disk_ = std::move(next);
      unsaved_.clear();
      return {};
    }
    unsaved_.push_back({std::move(change), whole, std::move(holds)});
    return err;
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
