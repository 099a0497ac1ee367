#pragma once

#include <cstdint>
#include <vector>

#include "data/table/DataType.h"

class DataSets;
class PaymentItems;
class RewardItems;

namespace backend {

class Ledger;

/// Rolls the random pieces of equipment among a reward's goods into pieces, level 1 and of no suit, so that the
/// ledger and the client hold the same things. Other random goods stay as they are: the client rolls those itself.
void RollRandomPieces(const DataSets& tables, RewardItems& rewards, uint64_t seed);

/// A table row's reward, from its links to the item table that hold a count each: gold and gems as such, the rest as
/// goods. Links to other tables are left out.
RewardItems RewardOfLinks(const std::vector<DataLinkList>& links);
/// Grants such a reward, its random pieces rolled, and adds it to what a reply reports as paid.
void GrantLinks(Ledger& ledger, const DataSets& tables, const std::vector<DataLinkList>& links, uint64_t seed,
                PaymentItems& paid);

}  // namespace backend
