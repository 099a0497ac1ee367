#pragma once

#include <cstdint>

namespace request_resets {

/// How many times the connection has been reset in this run, dropping every request on its way or queued with no
/// handler called: what waits for an answer to a request made before the last reset waits in vain.
uint64_t Count();

}  // namespace request_resets
