/*
 * Instantiates the decoders of every model in the KMS list, in this one place.
 */
#include "vantrelserviceapiv1/kms_models.h"

#include "core/unmarshal.h"

namespace vantrelserviceapiv1 {

VANTREL_KMS_MODELS(VANTREL_DEFINE_MODEL_DECODER)

}  // namespace vantrelserviceapiv1
