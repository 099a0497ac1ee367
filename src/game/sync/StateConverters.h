#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/flow/score/BattleScore.h"

class BaseEquipmentData;
class EquipmentCompositeGroup;
class HomelandCannonData;
struct HL_CannonData;
namespace PlaneTcp {
class NormalWaveDataVars;
}

/// Between the server's messages and what only the running game knows: where a piece is worn, the homeland's own
/// records, the waves of the battle. The records of the tables convert through `ItemConverters`.
class StateConverters {
public:
    /// The three pieces of a fusion, with the slots in which they are worn.
    static EquipmentCompositeGroup ConvertFrom(const std::array<std::shared_ptr<BaseEquipmentData>, 3>& pieces);

    static std::shared_ptr<HL_CannonData> ConvertFromCannonDataToHL_CannonData(const HomelandCannonData& cannon);

    /// The server counts waves from 1.
    static PlaneTcp::NormalWaveDataVars ConvertFrom(const BattleScore::NormalLevelWaveData& wave);
    static std::vector<PlaneTcp::NormalWaveDataVars> ConvertFrom(
        const std::vector<BattleScore::NormalLevelWaveData>& waves);
};
