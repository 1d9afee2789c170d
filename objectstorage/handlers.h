// Named handler lists: the fourteen phase lists that a client holds and every request
// copies, with handlers installed, replaced and removed by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace objectstorage {

class Request;

inline constexpr const char* kAnonymousHandler = "__anonymous";

struct NamedHandler {
  std::string Name;
  std::function<void(Request&)> Fn;
};

struct HandlerListRunItem {
  int Index = 0;
  const NamedHandler& Handler;
  objectstorage::Request& Request;
};

class HandlerList {
 public:
  // Called after each handler of a run; false ends the run.
  std::function<bool(const HandlerListRunItem&)> AfterEachFn;

  size_t Len() const { return list_.size(); }
  void Clear() { list_.clear(); }  // keeps the storage and AfterEachFn
  void PushBack(std::function<void(Request&)> fn) {
    PushBackNamed({kAnonymousHandler, std::move(fn)});
  }
  void PushBackNamed(NamedHandler h);
  void PushFront(std::function<void(Request&)> fn) {
    PushFrontNamed({kAnonymousHandler, std::move(fn)});
  }
  void PushFrontNamed(NamedHandler h);
  void Remove(const NamedHandler& h) { RemoveByName(h.Name); }
  void RemoveByName(std::string_view name);
  // Every entry of that name gets the callback; true when one did.
  bool SwapNamed(const NamedHandler& h);
  // Every entry of that name is replaced whole; true when one was.
  bool Swap(std::string_view name, const NamedHandler& replacement);
  void SetBackNamed(NamedHandler h);
  void SetFrontNamed(NamedHandler h);
  // Runs the entries there were when the run began, in order; an entry is copied before it
  // runs, so a handler may change the list that runs it.
  void Run(Request& r) const;

  const std::vector<NamedHandler>& entries() const { return list_; }

 private:
  std::vector<NamedHandler> list_;
};

struct Handlers {
  HandlerList Validate;
  HandlerList Build;
  HandlerList BuildStream;
  HandlerList Sign;
  HandlerList Send;
  HandlerList ValidateResponse;
  HandlerList Unmarshal;
  HandlerList UnmarshalStream;
  HandlerList UnmarshalMeta;
  HandlerList UnmarshalError;
  HandlerList Retry;
  HandlerList AfterRetry;
  HandlerList CompleteAttempt;
  HandlerList Complete;

  // Each list with storage of its own; the callbacks are shared.
  Handlers Copy() const { return *this; }
  void Clear();
  bool IsEmpty() const;
};

}  // namespace objectstorage
