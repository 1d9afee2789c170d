#include "backend/apilibs/api_libs.h"

#include <chrono>

#include "backend/apilibs/policy_tables.h"
#include "backend/apilibs/resource_docs.h"
#include "support/time.h"

namespace backend::apilibs {

namespace {

using namespace std::chrono_literals;

// The stored templates are valid; a failure would leave an empty template.
support::TextTemplate ParseTemplate(const char* text) {
  auto t = support::TextTemplate::Parse(text);
  return t ? *t : support::TextTemplate();
}

}  // namespace

const support::TextTemplate& LazyTemplate::operator*() const {
  std::call_once(once_, [this] { parsed_ = ParseTemplate(text_); });
  return parsed_;
}

ApiLib::ApiLib()
    : jwksCache(1h, 30s), TestDummyBuildDate(support::FormatRFC3339(support::Time::Now())) {}

const ApiLib& InitApiLib() {
  static const ApiLib lib;
  return lib;
}

const GitHostnameConfig& InitCodeLibrary() {
  static const GitHostnameConfig config = {
      {"github.com", {}}, {"gitlab.com", {}}, {"git.cloud.korvo.example", {}}};
  return config;
}

platform::ExpiringCache& InitAuthenticationCache() {
  static platform::ExpiringCache cache(55min, 55min);
  return cache;
}

void Init() {
  InitApiLib();               // API support library (lib)
  InitCodeLibrary();          // codelibrary; kmssettings' maps are constant data
  InitAuthenticationCache();  // key-management adapter (authentication); rest and dekactions are
                              // constant
  InitPolicyTables();         // policy enforcement; the data-job sets are constant
}

}  // namespace backend::apilibs
