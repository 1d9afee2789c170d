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

bool Register() {
  // What the generated file's runner did before main (the build takes it out of the file).
  static const google::protobuf::internal::AddDescriptorsRunner registration(
      &descriptor_table_dataservice_2eproto);
  (void)registration;
  return Registered();
}

bool Registered() { return descriptor_table_dataservice_2eproto.is_initialized; }

std::string String(data_v1::FileDataType v) { return Register(), EnumText(v); }
std::string String(data_v1::RequestorType v) { return Register(), EnumText(v); }
std::string String(data_v1::DataType v) { return Register(), EnumText(v); }

}  // namespace backend::jobdata
