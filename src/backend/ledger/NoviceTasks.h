#pragma once

#include <cstdint>

class AllNoviceTaskData;

namespace backend {

class Ledger;

/// The seven-day event of a new player, as the login record gives it. Its progress has no request of its own: each
/// kind counts the task events that the ledger booked since the account was made, as the daily and weekly tasks count
/// those of their period. The day follows the server's days since the account was made; what was claimed is kept
/// from the stored record.
void PutNoviceProgress(const Ledger& ledger, int64_t registeredMillis, int64_t nowMillis, AllNoviceTaskData& novice);

}  // namespace backend
