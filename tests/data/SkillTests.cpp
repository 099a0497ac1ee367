/*
 * Checks the skills offered during a stage: their levels, copies, improved versions and the
 * conditions for an offer. The skills take the player's progress, the current stage and the held
 * skills from the game's facts, so most tests change those facts and ask the skill again. Enter
 * puts a fight in place, ImprovableSkill gives a skill with known numbers, and Hold makes the
 * player own one. Skills that belong to talents, platforms or interactions are only built from
 * their tables.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/InteractionSkill.h"
#include "data/skills/PlatformSkill.h"
#include "data/skills/StageSkill.h"
#include "data/skills/TalentSkill.h"
#include "data/stages/StageData.h"
#include "support/data/TestTables.h"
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

// The facts own the stage, so the returned reference holds until another stage is entered. Callers
// use it to change the stage after the fight has begun.
StageData& Enter(PlainFacts& facts, int sortId, StageDifficulty difficulty) {
    const auto stage = facts.currentStage = std::make_shared<StageData>();
    stage->mSortId_ = sortId;
    stage->mStageDf_ = difficulty;
    facts.inFight = true;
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

// Replaces a held skill of the same type, which ends any reference to the old one unless someone
// else shares it.
StageSkill& Hold(PlainFacts& facts, StageSkillType type) {
    return *(facts.heldSkills[type] = StageSkill::Create(type));
}

}  // namespace

TEST_CASE("every row of skills builds its record") {
    TestTables game;
    int named = 0;
    for (int row = 0; row < RowCount(tables::StageSkill::kTable); ++row) {
        CAPTURE(row);
        const auto skill = BaseItemData::CreateBaseItem<StageSkill>(tables::StageSkill::kNumber, row);
        REQUIRE(skill);
        // Rows without a name are still built, but have no texts to check. The total below notices
        // if named rows drop out this way.
        if (skill->mNameKey_.empty()) continue;
        ++named;
        CHECK(skill->IsAsyncDataReady());
        // A description equal to its key would mean that the text was not found.
        CHECK(skill->mDescription_() != skill->mDescriptionKey_);
    }
    CHECK(named == 92);
    CHECK(BaseItemData::CreateBaseItem<BaseEquipmentData>(tables::SkillModule::kNumber, 0)->mAtachSkill_);

    int talentLevels = 0, steps = 0;
    for (const auto& talent : RecordsOf<TalentSkill>(tables::Talent::kTable)) talentLevels += talent->mMaxLv_;
    // Row 0 must lead to level 1, row 1 to level 2 and so on. The run has to be as long as all
    // talents' levels together, so that each can be raised to its top. The table must also hold a
    // row that breaks the run, as at() throws past the end.
    const auto ladder = RecordsOf<TalentUpgradeData>(tables::TalentUpgrade::kTable);
    while (ladder.at(steps)->mNextLv_ == steps + 1) ++steps;
    CHECK(steps == talentLevels);

    for (int row = 0; row < RowCount(tables::InteractionSkill::kTable); ++row) {
        CHECK(InteractionSkill(row).IsAsyncDataReady());
    }
    CHECK(PlatformSkill::LoadAll().at(2)->mType_ == PlatformSkill::SkillType::ePlayerControlChange);
}

TEST_CASE("a skill stops at its highest level, unless it has none") {
    TestTables game;
    // A skill starts at level 1, so five level-ups reach 6 without a limit, and 0 and -1 both mean
    // none. With the limit 3 the last three calls change nothing. The value is the level times the
    // base value.
    for (const auto [limit, reached] : {std::pair{3, 3}, {0, 6}, {-1, 6}}) {
        const auto skill = StageSkill::Create(ePlayerCriLower);
        skill->mMaxLv_ = limit;
        for (int i = 0; i < 5; ++i) skill->LevelUp();
        CHECK(skill->mValue_() == reached * skill->mBaseVal_);
    }
}

TEST_CASE("a copy of a card equals it until one of them gains a level") {
    TestTables game;
    StageSkill weapon, wingman;
    weapon.InitWeaponSkill(tables::Weapon::kNumber, 9);
    // A copy starts at level 0 while the original is at 1, and levels count in the comparison. So
    // the two differ at first, and one LevelUp makes them equal.
    const auto copy = weapon.Clone();
    CHECK(copy->mWeaponIndex_ == 9);
    CHECK(copy->mLv_ == 0);
    CHECK(weapon.mLv_ == 1);
    CHECK(*copy != weapon);
    copy->LevelUp();
    CHECK(*copy == weapon);

    wingman.InitWingmanSkill(tables::Wingman::kNumber, 9);
    CHECK(wingman.Clone()->mWingmanIndex_ == 9);
    // Both have row 9 and level 1, but in different tables, so the index alone does not make two
    // cards equal.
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
    // Sort ids run one below the unlock stages: sort id 3 satisfies unlock stage 4, and 2 does
    // not, even with 30 stages achieved. Progress must suffice as well, so the improvement at 20
    // needs both sort id 19 and 20 achieved. Hell shows the improved version and offers the skill
    // even at sort id 1, but keeps the base value 10.
    for (const Case& c : std::initializer_list<Case>{{3, 3, eSimple, false, 10, false},
                                                     {4, 3, eSimple, false, 10, true},
                                                     {30, 2, eSimple, false, 10, false},
                                                     {30, 18, eHard, false, 10, true},
                                                     {19, 19, eHard, false, 10, true},
                                                     {20, 19, eHard, true, 15, true},
                                                     {4, 1, eHell, true, 10, true}}) {
        INFO("achieved ", c.achieved, " in ", c.sortId);
        // Made anew for each case, so that no stage or progress carries over.
        TestTables game;
        game.facts.reachedStage = c.achieved;
        Enter(game.facts, c.sortId, c.difficulty);
        const auto skill = ImprovableSkill();
        CHECK(skill->IsImproved() == c.shownImproved);
        CHECK(skill->mName_().ends_with("+") == c.shownImproved);
        CHECK(skill->mValue_() == c.value);
        CHECK(skill->IsLvUpCurrentStageValid() == c.offered);
    }
}

TEST_CASE("activities improve what is unlocked, except for the proving ground") {
    TestTables game;
    game.facts.reachedStage = 20;
    game.facts.inActivityMode = true;
    // An activity has no place among the stages, hence -1; with 20 stages reached, progress alone
    // unlocks the improvement.
    StageData& stage = Enter(game.facts, -1, eSimple);
    const auto skill = ImprovableSkill();
    CHECK(skill->IsImproved());
    CHECK(skill->GetBaseVal() == 15);

    stage.mActivityType_ = ActivityType::eTrialField;
    game.facts.onTrialField = true;
    CHECK_FALSE(skill->IsImproved());
    // Setting the flag by hand changes what IsImproved says but not the base value, so the two may
    // differ on the proving ground.
    skill->SetIsImproved(true);
    CHECK(skill->IsImproved());
    CHECK(skill->GetBaseVal() == 10);
}

TEST_CASE("what is held and worn decides which skills may be offered") {
    TestTables game;
    StageData& stage = Enter(game.facts, 5, eSimple);
    // Asks before and after the change, so a pass proves that this change turned the answer. The
    // changes pile up in the shared facts, which makes the order of the calls below matter.
    const auto checkTurns = [](StageSkillType type, bool to, auto change) {
        CAPTURE(static_cast<int>(type));
        CHECK(StageSkill::IsLvUpVaildStatic(type) != to);
        change();
        CHECK(StageSkill::IsLvUpVaildStatic(type) == to);
    };
    checkTurns(eAddRotateAttackerZone, true, [&] { Hold(game.facts, eAddRotateAttackerPoison); });
    checkTurns(eWingmanAtkUp, true, [&] { game.facts.wearsWingman = true; });
    // The plane's and the player's version of an effect shut each other out; the next line checks
    // another pair the other way round.
    checkTurns(ePlayerDodgeBullet, false, [&] { Hold(game.facts, ePlane_DodgeBullet); });
    checkTurns(ePlane_HpChangeEffectAtk, false, [&] { Hold(game.facts, ePlayerHpChangeEffectAtk); });
    checkTurns(ePlayerExpRise, false, [&] { stage.mStageType_ = StageType::eScrollMap; });
    checkTurns(ePlayerQuickShot, false, [&] { game.facts.excluded.insert(ePlayerQuickShot); });
    checkTurns(ePlayerReborn, false, [&] { Hold(game.facts, ePlayerReborn); });
    // Needs the line before, which turned the offer off. The held skill is replaced by one without
    // a highest level, so it can be offered again.
    checkTurns(ePlayerReborn, true, [&] { Hold(game.facts, ePlayerReborn).mMaxLv_ = 0; });
}
