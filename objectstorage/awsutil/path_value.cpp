/*
 * Reads and writes values in records by path. ValuesAtPath runs a query through Search and
 * flattens its result into a list of values. SetValueAtPath asks WalkPath for the places a dotted
 * path selects, creating missing records. It then stores one value into each place through
 * SetValue. Clearing is left to the walk itself, through its nil_term option.
 */
#include "objectstorage/awsutil/path_value.h"

#include "objectstorage/awsutil/path_walk.h"
#include "objectstorage/awsutil/query.h"

namespace objectstorage::awsutil {

namespace {

// Stores one value into one place: no conversion is made.
void SetValue(Place place, const Any& v) {
  // A place that is a reference is written through to its target. SetValueAtPath passes only set
  // references here, so that target exists.
  const Type* t = place.value.type();
  void* at = place.value.get();
  if (t->kind == Kind::Reference) {
    const auto& ref = static_cast<const ReferenceType&>(*t);
    at = ref.Target(at);
    t = &ref.Elem();
  }
  if (!v.has_value()) {
    t->Reset(at);
    return;
  }
  const Type* vt = v.type();
  const void* from = v.get();
  if (vt->kind == Kind::Reference) {
    const auto& ref = static_cast<const ReferenceType&>(*vt);
    from = ref.Target(v.get());
    vt = &ref.Elem();
    if (!from) {
      t->Reset(at);
      return;
    }
  }
  // Types are compared by descriptor identity, so a value must be of exactly the place's type; no
  // conversion is tried.
  if (vt != t) detail::Fatal("SetValueAtPath: the value is not of the type of the place");
  t->Assign(at, from);
}

}  // namespace

support::Result<std::vector<Any>> ValuesAtPath(const Any& i, std::string_view path) {
  auto found = Search(path, i);
  if (!found) return support::Fail(found.error());
  const Any& r = *found;
  if (!r.has_value()) return std::vector<Any>{};
  const Type& t = *r.type();
  if (t.kind == Kind::Reference && !static_cast<const ReferenceType&>(t).IsSet(r.get()))
    return std::vector<Any>{};
  // A result that already holds a list of values is returned as it is.
  if (auto* list = r.As<std::vector<Any>>()) return *list;
  // A map that is not empty is not spread into its entries: it comes back as one value.
  if (t.kind == Kind::Map && static_cast<const MapType&>(t).Len(r.get()) == 0)
    return std::vector<Any>{};
  if (t.kind == Kind::List || t.kind == Kind::ByteList) {
    const auto& list = static_cast<const ListType&>(t);
    std::vector<Any> out;
    for (size_t k = 0; k < list.Len(r.get()); ++k)
      out.push_back(r.Inner(list.Elem(), list.At(r.get(), k)));
    return out;
  }
  return std::vector<Any>{r};
}

void SetValueAtPath(const Any& i, std::string_view path, const Any& v) {
  const Any value = Unwrapped(v);
  for (const Place& p :
       WalkPath(i, path,
                {.create_path = true, .case_sensitive = false, .nil_term = !value.has_value()})) {
    if (!p.settable) continue;  // a hidden field cannot be stored into
    // An unset reference here is one the walk has just cleared under nil_term, so nothing is left
    // to store.
    if (p.value.type()->kind == Kind::Reference &&
        !static_cast<const ReferenceType*>(p.value.type())->IsSet(p.value.get()))
      continue;
    SetValue(p, value);
  }
}

}  // namespace objectstorage::awsutil
