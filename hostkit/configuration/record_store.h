// What the configuration record objects share: a record read once at the first operation (also
// when that read failed), one reader/writer lock over it, a save per change, errors to a handler.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>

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
  RecordStore(Data data, std::shared_ptr<Persistor> persistor, ErrorHandler onError)
      : data_(std::move(data)), persistor_(std::move(persistor)), onError_(std::move(onError)) {}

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
  template <class F>
  void SaveWhole(F&& change) {
    std::unique_lock lock(lock_);
    firstRead();
    std::forward<F>(change)(data_);
    data_.raw.Reset(RecordToValue(data_));
    report(persistor_->Save(data_));
  }

  // Applies change under the write lock and saves the key map as it stands.
  template <class F>
  void SaveRaw(F&& change) {
    std::unique_lock lock(lock_);
    firstRead();
    std::forward<F>(change)(data_);
    report(persistor_->Save(data_.raw));
  }

 private:
  // Called with lock_ held, shared or exclusive; concurrent first callers wait here.
  void firstRead() {
    std::lock_guard guard(initOnce_);
    if (initDone_) return;
    initDone_ = true;  // set first: a handler that throws must not cause a second read
    report(persistor_->Load(data_));
  }

  void report(const support::Error& err) {
    if (err && onError_) onError_(err);
  }

  Data data_;
  std::shared_ptr<Persistor> persistor_;
  std::mutex initOnce_;
  bool initDone_ = false;
  std::shared_mutex lock_;
  ErrorHandler onError_;
};

}  // namespace hostkit::configuration
