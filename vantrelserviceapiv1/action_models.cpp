/*
 * Defines, in one place, the decoder of every model named in VANTREL_ACTION_MODELS.
 */
#include "vantrelserviceapiv1/action_models.h"

#include "core/unmarshal.h"

namespace vantrelserviceapiv1 {

VANTREL_ACTION_MODELS(VANTREL_DEFINE_MODEL_DECODER)

}  // namespace vantrelserviceapiv1
