#pragma once

#include <cstdint>
#include <string>

class AllNoviceTaskData;

namespace backend {

class Ledger;

/// The ledger's counters of the week's claims: a task at a place of a day (from 0), the points, a chest.
inline constexpr const char* kNovicePoints = "ever.novice.points";
std::string NoviceClaimCounter(int day, int place);
std::string NoviceChestCounter(int chest);

/// The seven-day event of a new player, as the login record gives it. Each kind counts the task events that the
/// ledger booked since the account was made, as the daily and weekly tasks count those of their period. The day
/// follows the server's days since the account was made; the claims, points and chests are the ledger's.
void PutNoviceProgress(const Ledger& ledger, int64_t registeredMillis, int64_t nowMillis, AllNoviceTaskData& novice);

}  // namespace backend
