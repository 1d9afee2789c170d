// The pretty printer: any value as indented, human-readable text, as the text forms of the
// object-storage result records show them.
#pragma once

#include <string>

#include "objectstorage/awsutil/value.h"

namespace objectstorage::awsutil {

// The text of what i holds at indentation 0; "<invalid value>" when it holds nothing.
std::string Prettify(const Any& i);

template <class T>
std::string Prettify(const T& value) {
  return Prettify(Any::View(value));
}

}  // namespace objectstorage::awsutil
