/*
 * Puts the effects of the running battle on top of the base numbers. PlaneInBattle copies what is
 * needed from the flying plane into a PlaneStatus, and the methods that take one do the sums from
 * it. Without a plane the callers fall back on the base, the tally or 0. Held skills, the tally
 * and the homeland's boosters are read anew on each call.
 */
#include "battle/player/Player.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/items/ItemData.h"
#include "data/skills/StageSkill.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/session/Calendar.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/stats/PlayerStats.h"
#include "game/state/stats/StatSources.h"

namespace {

using namespace stats;
using enum StageSkillType;

constexpr int kBallModeHp = 3;
constexpr int kDevilDealHpPercent = 20;
constexpr float kMasterHpShare = 0.15f;
constexpr float kMasterAttackShare = 0.1f;
/// The last-stand recovery counts the missing hit points in tenths.
constexpr float kMissingHpSteps = 10.f;

/// Nothing outside a battle.
std::optional<PlayerStats::PlaneStatus> PlaneInBattle() {
    const Handle<Player> plane = Player::Current();
    if (!plane) return std::nullopt;
    return PlayerStats::PlaneStatus{
        .hp = plane->mHp_,
        .maxHp = plane->mMaxHp_,
        .baseAttack = static_cast<float>(plane->mPlayerBaseAttackValue_),
        .diesInOneHit = plane->mAllHonorRoadEventTypeData_.contains(HonorRoadEventType::eOneShotKill),
        .eventHpPercent = plane->HonorRoadPercent(HonorRoadEventType::eHp)};
}

/// 0 when it is not held.
int SkillValue(StageSkillType type) {
    const auto skill = Running<HeldSkills>().GetGettedStageSkillByType(type);
    return skill ? skill->mValue_() : 0;
}

/// With what the skill modules add to it.
float EnhancedSkillValue(StageSkillType type) {
    // A value of 20 with a rise of 50 % counts as 30. Without a rise the plain value stays.
    const int rise = Running<EquipmentBonuses>().GetSkillAdditionVal(type, ExtraSkillType::eExtra_SkillEffectEnhance);
    return (1.f + Percent(rise)) * SkillValue(type);
}

/// The percentage of the raider's hit points that the homeland's first running booster of that kind takes.
int HomelandHpCut() {
    const int64_t now = Calendar::GetTimeStamp(true);
    for (const auto& booster : Manager<HomelandBoosters>().BoostersInBattle()) {
        // A booster whose end time is this very second no longer counts.
        if (!booster->mData || booster->mEndTime_ <= now) continue;
        const ItemType type = booster->mData->mItemType_;
        // Relies on the three kinds standing next to each other in the enum.
        if (type >= ItemType::eBooster_BloodLimitation1 && type <= ItemType::eBooster_BloodLimitation3) {
            return booster->changeValut;
        }
    }
    return 0;
}

}  // namespace

int PlayerStats::GetPlayerMaxHp() const {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // Comes first because this mode has a fixed number of hit points, which no event, skill or
    // deal changes.
    if (battle.IsBallActivity()) return kBallModeHp;
    const auto plane = PlaneInBattle();
    const int hp = plane ? MaxHpOf(*plane) : GetPlayerBaseMaxHp();
    const int cut = battle.mGameModeType_ == GameModeType::eHomelandMode ? HomelandHpCut() : 0;
    // Whole-number division drops the rest: 999 hit points with a cut of 10 leave 899.
    return cut > 0 ? (100 - cut) * hp / 100 : hp;
}

int PlayerStats::MaxHpOf(const PlaneStatus& plane) const {
    const BattleTally& tally = Running<BattleTally>();
    const int start = plane.diesInOneHit ? 1 : GetPlayerBaseMaxHp();
    // Shares are taken of the starting value, not of the running sum, so their order does not
    // matter. From 1000, an event of -10 and a skill of 20 lead to 1100.
    const auto share = [start](int percent) { return ToInt(Percent(start * percent)); };

    int hp = start + share(plane.eventHpPercent) + share(SkillValue(ePlayerMaxHpChange));
    if (tally.mMasterOption_ == BattleTally::kMasterHp) hp += GetMasterHp();
    // Each deal takes another 20 % of the start: after two, the 1100 above become 700. At least
    // one hit point is left, however many deals were made.
    if (tally.mDevilSelectedTime_ > 0) hp = std::max(1, hp - share(tally.mDevilSelectedTime_ * kDevilDealHpPercent));
    return hp;
}

int PlayerStats::GetMasterHp() const {
    // Rounded down: a base of 1010 adds 151.
    return FloorToInt(GetPlayerBaseMaxHp() * kMasterHpShare);
}

int PlayerStats::GetMasterAtk() const {
    const auto plane = PlaneInBattle();
    return plane ? FloorToInt(plane->baseAttack * kMasterAttackShare) : 0;
}

int PlayerStats::GetPlayerHpRecoverRisePercentInBattleScene() const {
    const auto plane = PlaneInBattle();
    return plane ? RecoverRisePercentOf(*plane) : Running<BattleTally>().mHpRecoverRisePercent_;
}

int PlayerStats::RecoverRisePercentOf(const PlaneStatus& plane) const {
    float percent = Running<BattleTally>().mHpRecoverRisePercent_;
    // Guards the division; without a maximum the last-stand skill adds nothing.
    if (plane.maxHp > 0) {
        // Parts of a tenth count too. With 750 of 1000 hit points left this is 2.5, and a skill
        // value of 4 adds 10 to the percentage.
        const float missing = (plane.maxHp - plane.hp) * kMissingHpSteps / plane.maxHp;
        percent += missing * EnhancedSkillValue(ePlayerHpChangeEffectHpRecover);
    }
    percent += EnhancedSkillValue(ePlayerHpRecoverRise);
    percent += SkillValue(ePlane_MoreRecover);
    // Rounded once, at the end, so that the fractions of the single bonuses can still add up to a
    // whole percent.
    return FloorToInt(percent);
}

float PlayerStats::GetPlayerBaseDropRecoveryRiseValue() const {
    // Equipment and plane bonuses join here as whole percentages, before the sum becomes a
    // fraction.
    return Percent(GetPlayerHpRecoverRisePercentInBattleScene() + Bonus(ExtraSkillType::eExtraRecovery) +
                   Bonus(PlaneExtraABType::pabRecover));
}
