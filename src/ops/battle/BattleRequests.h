#pragma once

#include <span>
#include <vector>

#include "framework/collections/Shared.h"
#include "game/flow/score/BattleScore.h"
#include "net/convert/Repeated.h"

class BaseEquipmentData;
class BaseItemData;
class EquipmentItem;
class GoodsItem;
class ItemData;
namespace PlaneTcp {
class DropInfo;
class NormalWaveDataVars;
}  // namespace PlaneTcp

/// What the requests of every battle mode share: the plane's material bonus, and the lists that a settlement reports.
namespace battle_requests {

/// Valid during the reply's handler only.
using DropList = std::span<const PlaneTcp::DropInfo* const>;
using GoodsList = std::span<const GoodsItem* const>;
using Waves = std::vector<BattleScore::NormalLevelWaveData>;

DropList ListOf(const Repeated<PlaneTcp::DropInfo>& drops);
GoodsList ListOf(const Repeated<GoodsItem>& goods);

/// The sage plane's material bonus from equipment; 0 for any other plane.
int SageSuitAdd();

/// A battle's items as the server counts them: goods merged by their row, equipment by row, level and suit. What is
/// neither is not reported.
struct ReportedItems {
    SharedList<ItemData> goods;
    SharedList<BaseEquipmentData> equipment;

    /// Adds to what is there, so that two lists may share one report.
    void Add(const SharedList<BaseItemData>& items);
    void FillGoods(Repeated<GoodsItem>& out) const;
    void FillEquipment(Repeated<EquipmentItem>& out) const;
};

ReportedItems Split(const SharedList<BaseItemData>& items);
void FillWaves(const Waves& waves, Repeated<PlaneTcp::NormalWaveDataVars>& out);

}  // namespace battle_requests
