#include "vantrelserviceapiv1/shared_dataset_models.h"

#include "core/unmarshal.h"

namespace vantrelserviceapiv1 {

VANTREL_DEFINE_MODEL_DECODER(SharedDatasetData)
VANTREL_DEFINE_MODEL_DECODER(SharedDatasetResponse)
VANTREL_DEFINE_MODEL_DECODER(SharedDatasetResponseList)
VANTREL_DEFINE_MODEL_DECODER(VantrelLocations)
VANTREL_DEFINE_MODEL_DECODER(ResourceGroupResponse)
VANTREL_DEFINE_MODEL_DECODER(VersionResponse)

}  // namespace vantrelserviceapiv1
