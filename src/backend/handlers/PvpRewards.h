#pragma once

#include <cstdint>

class DataSets;
class UD;

namespace backend {

class Ledger;

/// What login tells of the duel rewards claimed: the ranks, the pass's two tracks, and whether its paid track is
/// open, which the season's pass decides.
void PutPvpClaims(const Ledger& ledger, const DataSets& tables, int64_t nowMillis, UD& ud);

}  // namespace backend
