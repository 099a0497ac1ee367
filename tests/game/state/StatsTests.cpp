/*
 * Checks the numbers a player takes into battle: bonuses from equipment, attack, fire rate, hit
 * points, repairs, wingmen and the timing of a buff. Most cases start from BarePlayer, whose round
 * base values make the expected sums easy to follow, and then add single sources with WearWith and
 * Hold. The stats are read from the shared state at the time of the call, so a case can change one
 * source and ask again.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/equipment/SuitData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/skills/StageSkill.h"
#include "data/skills/TalentSkill.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/Talents.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/stats/BuffRecords.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "game/state/stats/PlayerStats.h"
#include "game/state/stats/WingmanStats.h"
#include "game/sync/EquipmentCatalogue.h"
#include "support/game/NewPlayer.h"
#include "tables/Effect.h"

namespace {

using enum EquipGoodPos;
using enum ExtraSkillType;

// The lock comes last here but before the value in Init. For a suit it is the number of worn
// pieces from which the skill counts.
ExtraSkill Skill(ExtraSkillType type, int value, int lock = 0) {
    ExtraSkill skill;
    skill.Init(static_cast<int>(type), lock, value, 1);
    return skill;
}

/// A player with nothing worn, and a plane of 200 attack and 1000 hit points.
struct BarePlayer : NewPlayer {
    // The base and the member references are ready before this body runs. The starter weapon is
    // taken off because its attack would be part of the sums.
    BarePlayer() {
        Running<WornEquipment>().UnsetEquipmentFromPos(eWeapon);
        const auto plane = Running<Roster>().GetPlayerPlaneData();
        plane->mAtkBaseVal_ = 200;
        plane->mHpBaseVal_ = 1000;
    }

    static Piece WearWith(EquipGoodPos slot, std::string_view row, std::vector<ExtraSkill> skills) {
        const Piece piece = Wear(slot, row);
        // Replaces the skills the piece came with, so the bonuses are exactly those the case
        // lists. The piece returned is the worn one, and changes to it count.
        piece->mExtraSkillList_ = std::move(skills);
        return piece;
    }
    static void Hold(StageSkillType type, int value) {
        // Stored by type, so holding the same type again replaces the earlier skill.
        const auto skill = Running<HeldSkills>().mAllGettedStageSkillDic_[type] = StageSkill::Create(type);
        skill->mImprovedInfo.reset();
        skill->mBaseVal_ = value;
    }
    // The mode and the stage's activity belong together, so both are set. The current stage is
    // replaced by an empty one.
    static void EnterActivity(ActivityType kind) {
        Manager<CurrentBattle>().mGameModeType_ = GameModeType::eActivityMode;
        Running<StageCatalogue>().mCurrentStageData_ = std::make_shared<StageData>();
        Running<StageCatalogue>().mCurrentStageData_->mActivityType_ = kind;
    }

    PlayerStats& stats = Running<PlayerStats>();
    EquipmentBonuses& bonuses = Running<EquipmentBonuses>();
};

}  // namespace

TEST_CASE_FIXTURE(BarePlayer, "bonuses add up over pieces, suits and crystals, except in the trial field") {
    Running<EquipmentCatalogue>().mSuitDataDic.at(1)->mExtraSkillList = {Skill(eExtraGold, 10, 3)};
    const auto sockets = Running<WornEquipment>().mCrystalInlaidDic_[4] = std::make_shared<CrystalInlaidData>();
    sockets->mTotalLevel_ = 10;
    // The total level is 10, so the first entry counts and the one for 11 does not; its 1000 would
    // stand out in the sum.
    sockets->mLevelExtraSkillDic_ = {{10, Skill(eExtraGold, 100)}, {11, Skill(eExtraGold, 1000)}};
    WearWith(eWeapon, "PulseWhite", {Skill(eExtraGold, 1)})->mSuitIndex_ = 1;
    WearWith(eArmor, "AlloyWhite", {})->mSuitIndex_ = 1;
    // The weapon's 1 and the crystals' 100 make two sources. The suit has two of the three pieces
    // it needs.
    CHECK(bonuses.GetExtraAdditionChangeValTuple(eExtraGold) == std::pair(101, 2));
    WearWith(eLeftWingman, "DartWhite", {Skill(eExtraGold, 2)})->mSuitIndex_ = 1;
    // The third piece completes the suit: 100 + 1 + 100 + 10 + 2. The next check gives 11, the
    // weapon's 1 and the suit's 10, without the wingman's 2 and the crystals' 100.
    CHECK(stats.GetPlayerNormalLevelGoldRiseValueInt() == 213);
    CHECK(bonuses.GetExtraAdditionStatisticsExceptWingman(false).at(0).mBaseVal_ == 11);
    CHECK(bonuses.GetExtraAdditionStatisticsForCalculatePower().size() == 4);

    EnterActivity(ActivityType::eTrialField);
    CHECK(bonuses.GetExtraAdditionChangeVal(eExtraGold) == 0);
    CHECK_FALSE(bonuses.IsExtraAdditionExist(eExtraGold));
    // The trial field silences the bonuses in the two queries above, while this one still tells
    // the full 113.
    CHECK(bonuses.GetExtraAdditionInfo(eExtraGold)->first == 113);
}

TEST_CASE_FIXTURE(BarePlayer, "skill modules strengthen only the skill that they carry") {
    const auto carried = WearWith(eLeftSkill, "InfernoWhite", {Skill(eExtra_SkillHurt, 15)})->mAtachSkill_->mSkillType_;
    WearWith(eRightSkill, "InfernoWhite", {Skill(eExtra_SkillHurt, 35), Skill(eExtra_SkillChance, 4)});
    bonuses.RefreshSkillAddtion();
    // Both modules come from the same row and carry the same skill, so their 15 and 35 add up.
    CHECK(bonuses.GetSkillAdditionVal(carried, eExtra_SkillHurt) == 50);
    CHECK(bonuses.GetSkillAdditionVal(StageSkillType::ePlayerHpChange, eExtra_SkillHurt) == 0);
    CHECK_FALSE(bonuses.IsExtraAdditionExist(eExtra_SkillHurt));
}

TEST_CASE_FIXTURE(BarePlayer, "attack takes its percentages before the crystals, and leaves wingmen out") {
    const auto weapon = WearWith(eWeapon, "PulseWhite", {Skill(eExtraAttack, 50), Skill(eExtraCrystalAtkUp, 7)});
    const auto wingman =
        WearWith(eRightWingman, "DartWhite",
                 {Skill(eExtraSelfAttack, 100), Skill(eExtraSelfCrit, 5), Skill(eExtraCrystalWingmanCritUp, 25)});
    const auto talent = Running<Talents>().GetTalentSkillByKey(TalentType::eRiseAttack);
    talent->mLv_ = 1000;
    // Together with the weapon the talent gives exactly 100, whatever the weapon's table value is.
    // With no change per level, the level 1000 adds nothing and is cut to the top.
    talent->mBaseVal_ = 100 - weapon->GetAtkValue(0.f);
    talent->mChangeVal_ = 0;
    // The plane's 200 and the 100 from weapon and talent make 300; half of that is added, and the
    // crystals' 7 comes last, untouched by the percentage.
    CHECK(stats.GetPlayerBaseAttackValue() == 300 + 150 + 7);
    CHECK(talent->mLv_ == talent->mMaxLv_);

    Running<Roster>().GetCurPilotData()->mAtkBaseVal_ = 100;
    Running<Roster>().GetCurPilotData()->mABList_.clear();
    Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_ = true;
    // The pilot's 100 joins the base before the percentage, so it brings 150 in all.
    CHECK(stats.GetPlayerBaseAttackValue() == 400 + 200 + 7);

    // The wingman doubles its own attack and takes nothing from the weapon's 50 percent.
    CHECK(Running<WingmanStats>().GetPlayerRightWingmanAttackValue() == 2 * wingman->GetAtkValue(0.f));
    CHECK(Running<WingmanStats>().GetPlayerRightWingmanCriValue() == doctest::Approx(7.5));
    CHECK(Running<WingmanStats>().GetPlayerLeftWingmanCriValue() == 0.f);
}

TEST_CASE_FIXTURE(BarePlayer, "the fire rate has a limit") {
    WearWith(eWeapon, "PulseWhite", {Skill(eExtraSpeed, 20), Skill(eExtraCrystalSpeedUp, 50)});
    CHECK(stats.GetPlayerBaseAtkSpeed() == doctest::Approx(0.75));
    WearWith(eArmor, "AlloyWhite", {Skill(eExtraSpeed, 90)});
    // The weapon is still worn, so the bonuses come to 110 percent, and the result stops at the
    // limit.
    CHECK(stats.GetPlayerBaseAtkSpeed() == 0.05f);
}

TEST_CASE_FIXTURE(BarePlayer, "each change to the hit points of a battle is a share of those at its start") {
    CHECK(stats.MaxHpOf({.eventHpPercent = -25}) == 750);
    Hold(StageSkillType::ePlayerMaxHpChange, 50);
    Running<BattleTally>().mMasterOption_ = BattleTally::kMasterHp;
    Running<BattleTally>().mDevilSelectedTime_ = 3;
    // Each share is taken from the 1000 at the start: 500 for the skill, 150 for the master
    // option, and 200 off for each of the three devil choices.
    CHECK(stats.MaxHpOf({}) == 1000 + 500 + 150 - 600);
    Running<BattleTally>().mMasterOption_ = 0;
    CHECK(stats.MaxHpOf({.diesInOneHit = true}) == 1);
    Running<BattleTally>().mDevilSelectedTime_ = 9;
    // Nine choices would take 1800 from 1500, so the result is held at 1.
    CHECK(stats.MaxHpOf({}) == 1);
}

TEST_CASE_FIXTURE(BarePlayer, "the ball activity and a homeland's booster set the hit points") {
    const auto booster = [](ItemType type, int64_t secondsLeft, int percent) {
        return std::make_shared<HL_BoosterData>(
            HL_BoosterData{kStartUtcMillis + secondsLeft * 1000, ItemData::Create(type, 1), 0, percent});
    };
    // One booster ended 5 seconds ago and one is of another kind, so the last one's 10 percent is
    // what the homeland takes off.
    Manager<HomelandBoosters>().mHLOtherBoosterList_ = {booster(ItemType::eBooster_BloodLimitation3, -5, 50),
                                                        booster(ItemType::eBooster_Slow, 5, 40),
                                                        booster(ItemType::eBooster_BloodLimitation1, 5, 10)};
    CHECK(stats.GetPlayerMaxHp() == 1000);
    Manager<CurrentBattle>().mGameModeType_ = GameModeType::eHomelandMode;
    CHECK(stats.GetPlayerMaxHp() == 900);
    EnterActivity(ActivityType::eBall);
    CHECK(stats.GetPlayerMaxHp() == 3);
}

TEST_CASE_FIXTURE(BarePlayer, "triage makes repairs stronger with each tenth of the hit points that is missing") {
    Running<BattleTally>().mHpRecoverRisePercent_ = 5;
    Hold(StageSkillType::ePlayerHpChangeEffectHpRecover, 10);
    Hold(StageSkillType::ePlane_MoreRecover, 20);
    // Three quarters are missing, which is 7.5 tenths at 10 each. A part of a tenth counts too, or
    // the middle term would be 70.
    CHECK(stats.RecoverRisePercentOf({.hp = 250, .maxHp = 1000}) == 5 + 75 + 20);
}

TEST_CASE("a buff takes its timing from its row of the effects") {
    TestGame game;
    const BufEffector buff = BuffRecords::CreateBufEffectorFrom(BufType::ePoison, 3, 250, 0);
    // The value is given in thousandths, so 250 becomes 0.25. The two times below are kept in the
    // table as hundredths of a second.
    CHECK(buff.mAttackChangeValue_ == doctest::Approx(0.25));
    CHECK(buff.mEffectHoldTime_ * 100 == doctest::Approx(Cell(tables::Effect::Duration, 3)));
    CHECK(buff.mEffectTriggerDamageInterval_ * 100 == doctest::Approx(Cell(tables::Effect::Interval, 3)));
    CHECK(buff.mExIndex_ == 3);
}
