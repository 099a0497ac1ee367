#pragma once

#include <cstdint>

namespace backend {

class Ledger;

/// Whole days away after which a login counts as a return, and from which the larger welcome-back gift is due, as
/// the client reckons them.
inline constexpr int kComeBackDays = 7;
inline constexpr int kLongAbsenceDays = 41;

/// Books a return when the last login lies a week or more before this one; its welcome-back gift is then due once.
void NoteReturn(Ledger& ledger, int64_t lastLoginMillis, int64_t nowMillis);

}  // namespace backend
