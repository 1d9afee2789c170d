/*
 * Turns the job-data enumerations into text through the protocol-buffer descriptors of their
 * generated types, and falls back to the decimal number for a value the enumeration does not
 * declare.
 */
#include "backend/jobdata/jobdata.h"

#include <google/protobuf/descriptor.h>

namespace backend::jobdata {

namespace {

template <class E>
std::string EnumText(E v) {
  const auto* value = google::protobuf::GetEnumDescriptor<E>()->FindValueByNumber(v);
  return value ? value->name() : std::to_string(static_cast<int>(v));
}

}  // namespace

std::string String(data_v1::FileDataType v) { return EnumText(v); }
std::string String(data_v1::RequestorType v) { return EnumText(v); }
std::string String(data_v1::DataType v) { return EnumText(v); }

}  // namespace backend::jobdata
