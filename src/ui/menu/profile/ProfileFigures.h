#pragma once

#include <memory>

#include "data/hangar/HangarTypes.h"
#include "data/rules/TalentType.h"
#include "data/skills/ExtraSkillType.h"
#include "engine/core/base/OrderedMap.h"

class PlayerInfo;
class StageRankingShowData;
struct RankingShowData;

/// The attack, hit points and power that a profile shows, worked out from the record alone, so that another player's
/// card shows that player's planes, pilots and bonuses rather than ours. The figures are shown and never stored.
class ProfileFigures {
public:
    struct Figures {
        int attack = 0;
        int hp = 0;
        int power = 0;
    };
    /// The summed base values of the bonuses of one kind, and the link of the first.
    struct Extra {
        int base = 0;
        int base2 = 0;
        int linkIndex = 0;
    };

    /// The card that shows the figures. The duel room's card weighs the bonuses into power otherwise than the
    /// profile's: each kind of a piece's or a suit's bonus once, the skill effects and the crystals left out.
    enum class Card { eProfile, eDuel };

    explicit ProfileFigures(std::shared_ptr<const PlayerInfo> record, Card card = Card::eProfile)
        : mRecord_(std::move(record)), mCard_(card) {}

    void InitExtraAB();
    void InitPlaneAB();
    void InitPilotAB();
    Figures CalculateAtkAndHp() const;

    int GetExtraAdditionChangeVal(ExtraSkillType type) const;
    int GetPlaneAttributeVal(PlaneExtraABType type) const;
    int GetPilotAttributeVal(PilotExtraABType type) const;
    int GetTalentChangeVal(TalentType type) const;
    /// The tier of the crystal badge of a slot's sockets, -1 for none.
    int GetCrystalLevelByEquipPos(int slot) const;

    /// The percentage by which the current plane's own bonus raises both attack and hit points; 0 for most planes.
    int PlaneRise() const;

    engine::OrderedMap<ExtraSkillType, Extra> extraABDic;
    engine::OrderedMap<PlaneExtraABType, int> mPlaneABDic_;
    engine::OrderedMap<PilotExtraABType, int> mPilotABDic_;

private:
    bool PilotsCount() const;
    float SkillPower() const;

    std::shared_ptr<const PlayerInfo> mRecord_;
    Card mCard_;
};

namespace profile {

/// A stage-ranking row's equipment id: table * 1000000 + row * 1000 + level.
struct PackedEquipment {
    int table = 0;
    int row = 0;
    int level = 0;
};
constexpr PackedEquipment Unpack(int64_t itemId) {
    return {static_cast<int>(itemId / 1000000), static_cast<int>(itemId % 1000000 / 1000),
            static_cast<int>(itemId % 1000)};
}

/// The row's name, country and avatar go into the record, as do its frame's indexes.
void TakeRankingRow(PlayerInfo& record, const RankingShowData& row);
/// The same, and the row's planes, pilots, talents and equipment.
void TakeStageRankingRow(PlayerInfo& record, const StageRankingShowData& row);

}  // namespace profile
