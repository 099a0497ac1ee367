#pragma once

#include <cstdint>

class DataSets;
class RewardItems;

namespace backend {

/// Rolls the random pieces of equipment among a reward's goods into pieces, level 1 and of no suit, so that the
/// ledger and the client hold the same things. Other random goods stay as they are: the client rolls those itself.
void RollRandomPieces(const DataSets& tables, RewardItems& rewards, uint64_t seed);

}  // namespace backend
