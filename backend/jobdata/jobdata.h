// The job-data messages as this program names them (namespace data_v1) and the text form of
// their enumerations. The schema registers with the protocol-buffer run time as generated code
// does, when the program that links it starts: only the tests link it.
#pragma once

#include <string>

#include "backend/jobdata/dataservice.pb.h"

namespace data_v1 = ::data::v1;

namespace backend::jobdata {

// The schema file's path in the run time's file registry.
inline constexpr char kFileName[] = "dataservice.proto";

// A value's name, or its number in decimal when the enumeration has no such value.
std::string String(data_v1::FileDataType v);
std::string String(data_v1::RequestorType v);
std::string String(data_v1::DataType v);

}  // namespace backend::jobdata
