// Deep copies of records: everything reachable through references, lists, maps and records is
// new, while streams and what dynamic values hold are shared with the source.
#pragma once

#include <memory>

#include "objectstorage/awsutil/value.h"

namespace objectstorage::awsutil {

// A new value of type t that is a deep copy of *src; the zero value when src is null.
std::shared_ptr<void> CopyOf(const Type& t, const void* src);

// A new reference, of src's type, to a deep copy of what src refers to; to a zero value when
// src is unset. src must hold a reference that does not refer to a stream.
Any CopyOf(const Any& src);

template <class T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& src) {
  return std::static_pointer_cast<T>(CopyOf(TypeOf<T>(), src.get()));
}

}  // namespace objectstorage::awsutil
