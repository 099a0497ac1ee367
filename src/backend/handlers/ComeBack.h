#pragma once

#include <cstdint>

namespace backend {

class Ledger;

namespace comeback {

/// A login keeps how long the player was away before it, which the come-back gifts require.
void NoteLogin(Ledger& ledger, int64_t lastLoginMillis, int64_t nowMillis);

}  // namespace comeback
}  // namespace backend
