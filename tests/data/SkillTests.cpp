#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/InteractionSkill.h"
#include "data/skills/PlatformSkill.h"
#include "data/skills/StageSkill.h"
#include "data/skills/TalentSkill.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/equipment/WornEquipment.h"
#include "support/client/TestGame.h"
#include "tables/InteractionSkill.h"
#include "tables/SkillModule.h"
#include "tables/StageSkill.h"
#include "tables/Talent.h"
#include "tables/TalentUpgrade.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

using enum StageSkillType;
using enum StageDifficulty;

namespace {

StageData& Enter(int sortId, StageDifficulty difficulty) {
    const auto stage = Running<StageCatalogue>().mCurrentStageData_ = std::make_shared<StageData>();
    stage->mSortId_ = sortId;
    stage->mStageDf_ = difficulty;
    Manager<CurrentBattle>().IsInFightScene = true;
    return *stage;
}

/// Unlocked at stage 4 with the value 10, and improved at stage 20 with 15.
std::shared_ptr<StageSkill> ImprovableSkill() {
    const auto skill = StageSkill::Create(ePlayerCriLower);
    skill->mBaseVal_ = 10;
    skill->mUnlockStage_ = 4;
    skill->mImprovedInfo = StageSkillImprovedInfo{.mImprovedBaseVal = 15, .mImprovedUnlockStage = 20};
    return skill;
}

StageSkill& Hold(StageSkillType type) {
    return *(Running<HeldSkills>().mAllGettedStageSkillDic_[type] = StageSkill::Create(type));
}

}  // namespace

TEST_CASE("every row of skills builds its record") {
    TestGame game;
    int named = 0;
    for (int row = 0; row < RowCount(tables::StageSkill::kTable); ++row) {
        CAPTURE(row);
        const auto skill = BaseItemData::CreateBaseItem<StageSkill>(tables::StageSkill::kNumber, row);
        REQUIRE(skill);
        if (skill->mNameKey_.empty()) continue;
        ++named;
        CHECK(skill->IsAsyncDataReady());
        CHECK(skill->mDescription_() != skill->mDescriptionKey_);
    }
    CHECK(named == 92);
    CHECK(BaseItemData::CreateBaseItem<BaseEquipmentData>(tables::SkillModule::kNumber, 0)->mAtachSkill_);

    int talentLevels = 0, steps = 0;
    for (const auto& talent : RecordsOf<TalentSkill>(tables::Talent::kTable)) talentLevels += talent->mMaxLv_;
    const auto ladder = RecordsOf<TalentUpgradeData>(tables::TalentUpgrade::kTable);
    while (ladder.at(steps)->mNextLv_ == steps + 1) ++steps;
    CHECK(steps == talentLevels);

    for (int row = 0; row < RowCount(tables::InteractionSkill::kTable); ++row) {
        CHECK(InteractionSkill(row).IsAsyncDataReady());
    }
    CHECK(PlatformSkill::LoadAll().at(2)->mType_ == PlatformSkill::SkillType::ePlayerControlChange);
}

TEST_CASE("a skill stops at its highest level, unless it has none") {
    TestGame game;
    for (const auto [limit, reached] : {std::pair{3, 3}, {0, 6}, {-1, 6}}) {
        const auto skill = StageSkill::Create(ePlayerCriLower);
        skill->mMaxLv_ = limit;
        for (int i = 0; i < 5; ++i) skill->LevelUp();
        CHECK(skill->mValue_() == reached * skill->mBaseVal_);
    }
}

TEST_CASE("a copy of a card equals it until one of them gains a level") {
    TestGame game;
    StageSkill weapon, wingman;
    weapon.InitWeaponSkill(tables::Weapon::kNumber, 9);
    const auto copy = weapon.Clone();
    CHECK(copy->mWeaponIndex_ == 9);
    CHECK(copy->mLv_ == 0);
    CHECK(weapon.mLv_ == 1);
    CHECK(*copy != weapon);
    copy->LevelUp();
    CHECK(*copy == weapon);

    wingman.InitWingmanSkill(tables::Wingman::kNumber, 9);
    CHECK(wingman.Clone()->mWingmanIndex_ == 9);
    CHECK(wingman != weapon);
    CHECK_FALSE(weapon.Equals(nullptr));
}

TEST_CASE("the stage and the player's progress decide a skill's version, and whether it is offered") {
    struct Case {
        int achieved, sortId;
        StageDifficulty difficulty;
        bool shownImproved;
        int value;
        bool offered;
    };
    for (const Case& c : std::initializer_list<Case>{{3, 3, eSimple, false, 10, false},
                                                     {4, 3, eSimple, false, 10, true},
                                                     {30, 2, eSimple, false, 10, false},
                                                     {30, 18, eHard, false, 10, true},
                                                     {19, 19, eHard, false, 10, true},
                                                     {20, 19, eHard, true, 15, true},
                                                     {4, 1, eHell, true, 10, true}}) {
        INFO("achieved ", c.achieved, " in ", c.sortId);
        TestGame game;
        Running<PlayerProgress>().mAchieveStage_ = c.achieved;
        Enter(c.sortId, c.difficulty);
        const auto skill = ImprovableSkill();
        CHECK(skill->IsImproved() == c.shownImproved);
        CHECK(skill->mName_().ends_with("+") == c.shownImproved);
        CHECK(skill->mValue_() == c.value);
        CHECK(skill->IsLvUpCurrentStageValid() == c.offered);
    }
}

TEST_CASE("activities improve what is unlocked, except for the proving ground") {
    TestGame game;
    Running<PlayerProgress>().mAchieveStage_ = 20;
    Manager<CurrentBattle>().mGameModeType_ = GameModeType::eActivityMode;
    StageData& stage = Enter(-1, eSimple);
    const auto skill = ImprovableSkill();
    CHECK(skill->IsImproved());
    CHECK(skill->GetBaseVal() == 15);

    stage.mActivityType_ = ActivityType::eTrialField;
    CHECK_FALSE(skill->IsImproved());
    skill->SetIsImproved(true);
    CHECK(skill->IsImproved());
    CHECK(skill->GetBaseVal() == 10);
}

TEST_CASE("what is held and worn decides which skills may be offered") {
    TestGame game;
    StageData& stage = Enter(5, eSimple);
    const auto checkTurns = [](StageSkillType type, bool to, auto change) {
        CAPTURE(static_cast<int>(type));
        CHECK(StageSkill::IsLvUpVaildStatic(type) != to);
        change();
        CHECK(StageSkill::IsLvUpVaildStatic(type) == to);
    };
    checkTurns(eAddRotateAttackerZone, true, [] { Hold(eAddRotateAttackerPoison); });
    checkTurns(eWingmanAtkUp, true, [] {
        Running<WornEquipment>().mEquipedGoodDic_[EquipGoodPos::eRightWingman] =
            BaseItemData::CreateBaseItem<BaseEquipmentData>(tables::Wingman::kNumber, 0);
    });
    checkTurns(ePlayerDodgeBullet, false, [] { Hold(ePlane_DodgeBullet); });
    checkTurns(ePlane_HpChangeEffectAtk, false, [] { Hold(ePlayerHpChangeEffectAtk); });
    checkTurns(ePlayerExpRise, false, [&] { stage.mStageType_ = StageType::eScrollMap; });
    checkTurns(ePlayerQuickShot, false, [] { Running<HeldSkills>().mExcludeStageSkillSet_.insert(ePlayerQuickShot); });
    checkTurns(ePlayerReborn, false, [] { Hold(ePlayerReborn); });
    checkTurns(ePlayerReborn, true, [] { Hold(ePlayerReborn).mMaxLv_ = 0; });
}
