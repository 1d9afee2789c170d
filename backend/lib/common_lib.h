// The common library's start-up: its production logger with the component field, the
// context that carries it, and the account cache with its sweeper.
#pragma once

#include "backend/lib/account_cache.h"
#include "backend/lib/logger.h"

namespace backend::lib {

// Once; later calls do nothing.
void Init();

// The start-up context (empty before Init).
const Context& StartupContext();

}  // namespace backend::lib
