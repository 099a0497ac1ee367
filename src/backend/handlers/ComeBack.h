#pragma once

#include <cstdint>

namespace backend {

class Ledger;

/// The player's last return after an absence of a week or more, as the login that ended it books it: one record that
/// each come-back gift reads with its own least absence.
namespace comeback {

/// Whole days away after which a login counts as a return.
inline constexpr int64_t kLeastDays = 7;

/// Books a return when the last login lies a week or more before this one.
void NoteLogin(Ledger& ledger, int64_t lastLoginMillis, int64_t nowMillis);
/// When the player last came back after `days` away or more (Unix ms), 0 for never.
int64_t ReturnedAfter(const Ledger& ledger, int64_t days);
/// The whole days that the last return ended.
int64_t DaysAway(const Ledger& ledger);

}  // namespace comeback
}  // namespace backend
