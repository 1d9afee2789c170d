// The common library's account cache: instance CRNs and account records kept for an hour,
// swept every two hours; every operation logs its entry and exit at info level.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "backend/lib/logger.h"
#include "backend/lib/records.h"
#include "backend/platform/expiring_cache.h"

namespace backend::lib {

class AccountCache {
 public:
  // `now` replaces the clock in tests.
  explicit AccountCache(platform::ExpiringCache::Now now = nullptr);

  void PutInstanceCRN(const Context* ctx, const std::string& account, const std::string& crn);
  std::pair<std::string, bool> GetInstanceCRN(const Context* ctx, const std::string& account);
  void DeleteInstanceCRN(const Context* ctx, const std::string& account);
  void PutAccountRecord(const Context* ctx, const std::string& account,
                        const AccountRecord& record);
  std::pair<AccountRecord, bool> GetAccountRecord(const Context* ctx, const std::string& account);
  void DeleteAccountRecord(const Context* ctx, const std::string& account);
  void Flush(const Context* ctx);

  const platform::ExpiringCache& cache() const { return cacheInstance_; }

 private:
  platform::ExpiringCache cacheInstance_;
};

// The one account cache, created on the first call (thread-safe).
AccountCache* createAccountCache();
// The account cache if it exists yet.
AccountCache* ExistingAccountCache();

}  // namespace backend::lib
