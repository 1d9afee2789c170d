/*
 * Defines the decoder of every model listed in workspace_models.h.
 */
#include "vantrelserviceapiv1/workspace_models.h"

#include "core/unmarshal.h"

namespace vantrelserviceapiv1 {

VANTREL_WORKSPACE_MODELS(VANTREL_DEFINE_MODEL_DECODER)

}  // namespace vantrelserviceapiv1
