// The decoder every described model of the generated client has, named Unmarshal<Model>:
// each member read in field order through the core's model decoding. A models header lists
// its models once, in an X-macro, and expands the list into the decoders' declarations; its
// .cpp expands the same list into their definitions, so that each model's decoding is
// instantiated in one place and not in every file that includes the models:
//
//   #define VANTREL_KMS_MODELS(X) X(KMSSettings) X(KMSDiscovery)
//   VANTREL_KMS_MODELS(VANTREL_DECLARE_MODEL_DECODER)  // kms_models.h
//   VANTREL_KMS_MODELS(VANTREL_DEFINE_MODEL_DECODER)   // kms_models.cpp
#pragma once

#include <optional>

#include "core/unmarshal.h"

#define VANTREL_DECLARE_MODEL_DECODER(Model) \
  support::Error Unmarshal##Model(const core::RawObject* m, std::optional<Model>* result);

#define VANTREL_DEFINE_MODEL_DECODER(Model)                                                 \
  support::Error Unmarshal##Model(const core::RawObject* m, std::optional<Model>* result) { \
    return core::UnmarshalFromTable(m, result);                                             \
  }
