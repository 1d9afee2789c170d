/*
 * Keeps ordered lists of named request handlers and runs them in order. Adding, replacing and
 * removing all match on the name, and every entry with that name is affected. Handlers groups the
 * fourteen phase lists, and kLists lets Clear and IsEmpty walk all of them.
 */
#include "objectstorage/handlers.h"

#include <algorithm>

namespace objectstorage {

namespace {

// Pointers to each phase list; a list added to Handlers but not listed here is skipped by Clear
// and IsEmpty.
constexpr HandlerList Handlers::*kLists[] = {
    &Handlers::Validate,
    &Handlers::Build,
    &Handlers::BuildStream,
    &Handlers::Sign,
    &Handlers::Send,
    &Handlers::ValidateResponse,
    &Handlers::Unmarshal,
    &Handlers::UnmarshalStream,
    &Handlers::UnmarshalMeta,
    &Handlers::UnmarshalError,
    &Handlers::Retry,
    &Handlers::AfterRetry,
    &Handlers::CompleteAttempt,
    &Handlers::Complete,
};

}  // namespace

void HandlerList::PushBackNamed(NamedHandler h) {
  // The first push reserves room for five entries.
  if (list_.capacity() == 0) list_.reserve(5);
  list_.push_back(std::move(h));
}

void HandlerList::PushFrontNamed(NamedHandler h) { list_.insert(list_.begin(), std::move(h)); }

void HandlerList::RemoveByName(std::string_view name) {
  std::erase_if(list_, [&](const NamedHandler& e) { return e.Name == name; });
}

// Only the callback changes; the name and position stay, and duplicates all change.
bool HandlerList::SwapNamed(const NamedHandler& h) {
  bool changed = false;
  for (auto& e : list_)
    if (e.Name == h.Name) {
      e.Fn = h.Fn;
      changed = true;
    }
  return changed;
}

bool HandlerList::Swap(std::string_view name, const NamedHandler& replacement) {
  bool changed = false;
  for (auto& e : list_)
    if (e.Name == name) {
      e = replacement;
      changed = true;
    }
  return changed;
}

// With an existing name the entry is replaced where it stands instead of being appended.
void HandlerList::SetBackNamed(NamedHandler h) {
  if (!SwapNamed(h)) PushBackNamed(std::move(h));
}

void HandlerList::SetFrontNamed(NamedHandler h) {
  if (!SwapNamed(h)) PushFrontNamed(std::move(h));
}

void HandlerList::Run(Request& r) const {
  const size_t count = list_.size();
  // The count is fixed when the run begins, so entries pushed during it wait for the next run; the
  // size check stops early if a handler shrank the list.
  for (size_t i = 0; i < count && i < list_.size(); ++i) {
    // A copy: the handler may push onto this list and move its storage.
    const NamedHandler h = list_[i];
    h.Fn(r);
    // A false result skips every remaining handler of this run.
    if (AfterEachFn && !AfterEachFn(HandlerListRunItem{static_cast<int>(i), h, r})) return;
  }
}

void Handlers::Clear() {
  for (auto list : kLists) (this->*list).Clear();
}

bool Handlers::IsEmpty() const {
  return std::all_of(std::begin(kLists), std::end(kLists),
                     [this](auto list) { return (this->*list).Len() == 0; });
}

}  // namespace objectstorage
