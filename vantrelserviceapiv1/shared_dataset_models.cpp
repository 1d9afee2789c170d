/*
 * Defines, once, the decoder of each model the header lists.
 */
#include "vantrelserviceapiv1/shared_dataset_models.h"

#include "core/unmarshal.h"

namespace vantrelserviceapiv1 {

VANTREL_SHARED_DATASET_MODELS(VANTREL_DEFINE_MODEL_DECODER)

}  // namespace vantrelserviceapiv1
