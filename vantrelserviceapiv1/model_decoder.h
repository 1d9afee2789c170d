// The decoder every described model of the generated client has, named Unmarshal<Model>:
// each member read in field order through the core's model decoding. The large model
// families declare theirs here and define them once, in their own .cpp.
#pragma once

#include <optional>

#include "core/unmarshal.h"

#define VANTREL_MODEL_DECODER(Model)                                                      \
  inline support::Error Unmarshal##Model(const core::RawObject* m,                        \
                                         std::optional<Model>* result) {                  \
    return core::UnmarshalFromTable(m, result);                                           \
  }

#define VANTREL_DECLARE_MODEL_DECODER(Model) \
  support::Error Unmarshal##Model(const core::RawObject* m, std::optional<Model>* result);

#define VANTREL_DEFINE_MODEL_DECODER(Model)                                                 \
  support::Error Unmarshal##Model(const core::RawObject* m, std::optional<Model>* result) { \
    return core::UnmarshalFromTable(m, result);                                             \
  }
