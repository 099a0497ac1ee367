#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/table/Column.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/battle/Waves.pb.h"

class DataSets;

namespace backend {

/// What a battle may drop, as the entry's reply tells the client: each wave's items, which the client hands to the
/// enemies that it kills. The client reports what it picked up, and the settlement grants no more than this.
struct DropRules {
    /// The row whose links list the items, each with its weight and the most that drop at once.
    TableId pool;
    int poolRow = -1;
    int waves = 0;
    /// Per mille, for each kill.
    int dropRate = 0;
    int mostEquipment = 0;
    int mostItems = 0;
    /// The player's furthest stage, which decides what a random material may become.
    int furthestStage = 0;
};

/// Waves from 0, with at least one item each; waves that drop nothing are left out. A random material is planned as
/// the materials that it becomes, so that the client drops, and the ledger grants, the same.
std::vector<PlaneTcp::DropInfo> PlanDrops(const DataSets& tables, const DropRules& rules, engine::RandomSource& random);

/// What of the report lies within the plan: a goods stack or a piece is cut down to what the plan holds of it.
RewardItems AllowedDrops(const PlaneTcp::StageDrop& plan, const google::protobuf::RepeatedPtrField<GoodsItem>& goods,
                         const google::protobuf::RepeatedPtrField<EquipmentItem>& equipment);

/// A seed of its own for each player and each battle.
uint64_t DropSeed(const std::string& uuid, int64_t battle, int64_t nowMillis);

}  // namespace backend
