/*
 * Turns a battle's client objects into the protobuf lists that requests carry, and lends the lists
 * of a reply to callers as spans. Items pass through Split or Add, which sort them into goods and
 * equipment; the two Fill methods then have the converters build the messages and append those to
 * the request's field. SageSuitAdd supplies the bonus by the plane selected at the moment of the
 * call.
 */
#include "ops/battle/BattleRequests.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/skills/ExtraSkillType.h"
#include "game/session/PlaneSelection.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "game/sync/StateConverters.h"
#include "net/convert/ItemConverters.h"
#include "protocol/tcp/battle/Waves.pb.h"

namespace battle_requests {

namespace {

/// The plane whose equipment yields extra material.
constexpr int kSagePlane = 13;

}  // namespace

DropList ListOf(const Repeated<PlaneTcp::DropInfo>& drops) {
    return {drops.data(), static_cast<size_t>(drops.size())};
}

GoodsList ListOf(const Repeated<GoodsItem>& goods) {
    return {goods.data(), static_cast<size_t>(goods.size())};
}

int SageSuitAdd() {
    if (Manager<PlaneSelection>().GetCurSelectedPlaneIndex() != kSagePlane) return 0;
    return Running<EquipmentBonuses>().GetExtraAdditionChangeVal(ExtraSkillType::eExtraSageRiseMaterial);
}

// The type tag picks the cast and the cast has to succeed too, so an entry whose tag and class
// disagree is left out, as is a null one.
void ReportedItems::Add(const SharedList<BaseItemData>& items) {
    for (const auto& item : items) {
        if (!item) continue;
        if (item->mBaseItemType_ == BaseItemType::eItem) {
            if (auto goods = std::dynamic_pointer_cast<ItemData>(item)) this->goods.push_back(std::move(goods));
        } else if (item->mBaseItemType_ == BaseItemType::eEquipment) {
            if (auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(item)) equipment.push_back(std::move(piece));
        }
    }
}

// Appends, so what the field already holds stays.
void ReportedItems::FillGoods(Repeated<GoodsItem>& out) const {
    for (const GoodsItem& stack : ItemConverters::ConvertToGoodsItemList(goods)) *out.Add() = stack;
}

void ReportedItems::FillEquipment(Repeated<EquipmentItem>& out) const {
    for (const EquipmentItem& kind : ItemConverters::ConvertFrom(equipment)) *out.Add() = kind;
}

ReportedItems Split(const SharedList<BaseItemData>& items) {
    ReportedItems reported;
    reported.Add(items);
    return reported;
}

void FillWaves(const Waves& waves, Repeated<PlaneTcp::NormalWaveDataVars>& out) {
    for (const PlaneTcp::NormalWaveDataVars& wave : StateConverters::ConvertFrom(waves)) *out.Add() = wave;
}

}  // namespace battle_requests
