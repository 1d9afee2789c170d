// The job-data messages as this program names them (namespace data_v1), their registration
// with the protocol-buffer run time and the text form of their enumerations.
#pragma once

#include <string>

#include "backend/jobdata/dataservice.pb.h"

namespace data_v1 = ::data::v1;

namespace backend::jobdata {

// The schema file's path in the run time's file registry.
inline constexpr char kFileName[] = "dataservice.proto";

// Enters the schema file in the generated pool's database and its message types in the
// generated factory, once, on the first call (nothing does before main); returns true once
// they are there. Every lookup by name in the generated pool needs this call first; the
// records' own descriptor accessors register by themselves. Descriptors are built on first use,
// as the run time does for every file.
bool Register();
// Whether the schema is registered yet, without registering it.
bool Registered();

// A value's name, or its number in decimal when the enumeration has no such value.
std::string String(data_v1::FileDataType v);
std::string String(data_v1::RequestorType v);
std::string String(data_v1::DataType v);

}  // namespace backend::jobdata
