// The host's access token as the run sees it: the "bearer " prefix removed, and whether the
// token has to be refreshed before the run talks to the service.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace utils {

// How long before its expiry a token already counts as expired.
inline constexpr int64_t kTokenRefreshMarginSeconds = 600;

// Everything up to and including the last "bearer " (in any case) of each line removed.
std::string TrimBearer(std::string_view token);

// True unless the token (with or without its "bearer " prefix) is a JSON Web Token whose
// "exp" claim is a non-zero number no earlier than now plus kTokenRefreshMarginSeconds.
// The signature is not checked; anything unreadable counts as expired.
bool IsTokenExpired(std::string_view token, int64_t now_unix_seconds);
// The same against the system clock.
bool IsTokenExpired(std::string_view token);

}  // namespace utils
