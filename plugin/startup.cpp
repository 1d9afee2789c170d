#include "plugin/startup.h"

#include <mutex>

#include "backend/apilibs/api_libs.h"
#include "backend/legacy/legacy_lib.h"
#include "backend/lib/common_lib.h"
#include "core/copies/core_copy.h"
#include "core/copies/sdk_user_agents.h"
#include "core/date_time.h"
#include "core/logger.h"
#include "objectstorage/awsutil/init.h"
#include "objectstorage/endpoints/default_catalogue.h"
#include "objectstorage/ini/init.h"
#include "objectstorage/init.h"
#include "objectstorage/s3/init.h"
#include "objectstorage/signer/init.h"

namespace plugin {

void StartUp() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Service SDK core, then the copies, whose date-time forms follow the core's.
    core::SdkLogger();
    core::InitDateTimeForms();
    core::copies::InitCoreCopy();
    core::copies::InitDocumentDbUserAgent();
    core::copies::InitPlatformServicesUserAgent();
    // Back-end packages: none imports another. The job-data schema is not in the program: only
    // its tests link it.
    backend::lib::Init();
    backend::apilibs::Init();
    backend::legacy::Init();
    // Endpoint catalogue, then the object-storage client that imports it: its record utilities
    // first, then the request package, then the signers, the S3
    // customisations (with host validation), the INI tables.
    objectstorage::endpoints::Init();
    objectstorage::awsutil::Init();
    objectstorage::Init();
    objectstorage::signer::Init();
    objectstorage::s3::Init();
    objectstorage::ini::Init();
  });
}

}  // namespace plugin
