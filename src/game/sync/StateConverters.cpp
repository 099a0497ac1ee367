/*
 * Builds the records that describe a fusion, a homeland cannon and the waves of a battle. Each
 * conversion makes a new record; only the fusion asks the running game for something more, namely
 * where its pieces are worn.
 */
#include "game/sync/StateConverters.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/homeland/HomelandCannonData.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/state/equipment/WornEquipment.h"
#include "net/convert/ItemConverters.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/tcp/battle/Waves.pb.h"
#include "tables/Cannon.h"

EquipmentCompositeGroup StateConverters::ConvertFrom(const std::array<std::shared_ptr<BaseEquipmentData>, 3>& pieces) {
    const auto slot = [](const auto& piece) {
        return static_cast<int>(Running<WornEquipment>().GetEquipedPosByData(piece));
    };
    const auto& [first, second, third] = pieces;
    EquipmentCompositeGroup group;
    // A null piece leaves its field unset, which a reader of the message can tell from an empty
    // one. Its position is still written below, so the slot lookup is also called with null.
    if (first) *group.mutable_equipment1() = ItemConverters::ConvertFrom(*first);
    if (second) *group.mutable_equipment2() = ItemConverters::ConvertFrom(*second);
    if (third) *group.mutable_equipment3() = ItemConverters::ConvertFrom(*third);
    group.set_position1(slot(first));
    group.set_position2(slot(second));
    group.set_position3(slot(third));
    return group;
}

std::shared_ptr<HL_CannonData> StateConverters::ConvertFromCannonDataToHL_CannonData(const HomelandCannonData& cannon) {
    const auto record = std::make_shared<HL_CannonData>();
    // The table's number says which kind of record this is; index, level and count come from the
    // cannon.
    record->InitData(tables::Cannon::kNumber, cannon.mDataIndex_, cannon.mLevel_, cannon.mCount_);
    return record;
}

PlaneTcp::NormalWaveDataVars StateConverters::ConvertFrom(const BattleScore::NormalLevelWaveData& wave) {
    PlaneTcp::NormalWaveDataVars reported;
    reported.set_showwaveid(wave.mShowWaveId_);
    // Only the index is shifted, 0 being sent as 1; the shown wave id goes as it is.
    reported.set_waveindex(wave.mWaveIndex + 1);
    return reported;
}

std::vector<PlaneTcp::NormalWaveDataVars> StateConverters::ConvertFrom(
    const std::vector<BattleScore::NormalLevelWaveData>& waves) {
    std::vector<PlaneTcp::NormalWaveDataVars> reported;
    // The order is kept, and no waves give an empty list.
    for (const auto& wave : waves) reported.push_back(ConvertFrom(wave));
    return reported;
}
