/*
 * Makes deep copies of values described by runtime type descriptions, driven by the type's kind.
 * Both CopyOf overloads first make a zero value of the destination type and then let Rcopy walk
 * source and destination in step, descending through maps, references, lists and records. Along
 * the way Rcopy makes each new map, list or referenced value. Stream references and dynamic values
 * are assigned rather than descended into, so the copy shares what they hold with the source.
 */
#include "objectstorage/awsutil/copy.h"

namespace objectstorage::awsutil {

namespace {

// Copies the value src of type t into dst, a place of the same type.
void Rcopy(const Type& t, void* dst, void* src) {
  // dst is expected to be a zero value of type t, which is what CopyOf passes at every level; an
  // unset source container or reference therefore leaves dst unset by simply returning.
  switch (t.kind) {
    case Kind::Map: {
      const auto& map = static_cast<const MapType&>(t);
      if (!map.IsSet(src)) return;
      map.MakeEmpty(dst);
      // Each entry's key is inserted first, and its value is then copied into the slot the insert
      // returns.
      for (const auto& e : map.Entries(src)) Rcopy(map.Elem(), map.Insert(dst, e.key), e.value);
      return;
    }
    case Kind::Reference: {
      const auto& ref = static_cast<const ReferenceType&>(t);
      void* target = ref.Target(src);
      if (!target) return;
      const Type& elem = ref.Elem();
      // Streams are shared, not copied; a time value is copied whole.
      if (elem.kind == Kind::Stream) {
        // The reference itself is assigned, so source and copy point at one stream.
        t.Assign(dst, src);
        return;
      }
      // The copy gets its own target even where the target is a time value, so changing one side's
      // time leaves the other alone.
      void* made = ref.SetNew(dst);
      if (!made) detail::Fatal("CopyOf: a referenced value of this type cannot be made");
      if (elem.kind == Kind::Time)
        elem.Assign(made, target);
      else
        Rcopy(elem, made, target);
      return;
    }
    case Kind::List:
    case Kind::ByteList: {
      const auto& list = static_cast<const ListType&>(t);
      if (!list.IsSet(src)) return;
      const size_t n = list.Len(src);
      // The source's capacity is passed on as well as its length, so a list reserved to 5 comes
      // out with capacity 5.
      list.Make(dst, n, list.Cap(src));
      for (size_t i = 0; i < n; ++i) Rcopy(list.Elem(), list.At(dst, i), list.At(src, i));
      return;
    }
    case Kind::Record:
      for (const Field& f : static_cast<const RecordType&>(t).Fields())
        if (f.Public()) Rcopy(f.type(), f.at(dst), f.at(src));
      return;
    case Kind::Stream:
      return;  // a stream held by value has no public parts to copy
    case Kind::Dynamic:
    case Kind::Time:
    case Kind::Plain:
      t.Assign(dst, src);
      return;
  }
}

}  // namespace

// A null src still yields a fresh zero value, not null.
std::shared_ptr<void> CopyOf(const Type& t, const void* src) {
  auto dst = t.New();
  if (!dst) detail::Fatal("CopyOf: a value of this type cannot be made");
  // Only the const is cast away, to fit Rcopy's signature.
  if (src) Rcopy(t, dst.get(), const_cast<void*>(src));
  return dst;
}

Any CopyOf(const Any& src) {
  const Any v = Unwrapped(src);
  if (!v.has_value() || v.type()->kind != Kind::Reference)
    detail::Fatal("CopyOf: the value is not a reference");
  const auto& ref = static_cast<const ReferenceType&>(*v.type());
  if (ref.Elem().kind == Kind::Stream)
    detail::Fatal("CopyOf: a reference to a stream cannot be copied");
  // The target is made even when the source reference is unset, so the result always refers to
  // something: a zero value in that case.
  auto dst = v.type()->New();
  void* target = ref.SetNew(dst.get());
  if (!target) detail::Fatal("CopyOf: a referenced value of this type cannot be made");
  if (void* from = ref.Target(v.get())) Rcopy(ref.Elem(), target, from);
  return Any::Holding(*v.type(), std::move(dst));
}

}  // namespace objectstorage::awsutil
