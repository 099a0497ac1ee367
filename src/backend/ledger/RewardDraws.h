#pragma once

#include <cstdint>
#include <vector>

#include "data/table/DataType.h"

class DataSets;
class PaymentItems;
class RewardItems;

namespace engine {
class RandomSource;
}

namespace backend {

class Ledger;

/// Rolls the random pieces of equipment among a reward's goods into pieces, level 1 and of no suit, so that the
/// ledger and the client hold the same things.
void RollRandomPieces(const DataSets& tables, RewardItems& rewards, uint64_t seed);
/// Rolls the random materials among a reward's goods into the stacks that they stand for, by the client's own rule: a
/// share of the count to each material drawn in turn, module cells only from the stage that opens modules. The
/// client would roll a random material that it is handed by itself, and the ledger would never see its stacks.
void RollRandomMaterials(const DataSets& tables, RewardItems& rewards, uint64_t seed, int furthestStage);
/// The same, drawing from `random` only when there is a random material to roll.
void RollRandomMaterials(const DataSets& tables, RewardItems& rewards, engine::RandomSource& random, int furthestStage);

/// A table row's reward, from its links to the item table that hold a count each: gold and gems as such, the rest as
/// goods. Links to other tables are left out.
RewardItems RewardOfLinks(const std::vector<DataLinkList>& links);
/// Grants such a reward, its random pieces and materials rolled, and adds it to what a reply reports as paid.
void GrantLinks(Ledger& ledger, const DataSets& tables, const std::vector<DataLinkList>& links, uint64_t seed,
                int furthestStage, PaymentItems& paid);

}  // namespace backend
