/*
 * Checks the rules of a running battle: experience, resumed goods, endless waves, and the choice
 * of skills to offer. A fixture starts a battle for a player with everything unlocked, and tests
 * then shape the state by holding skills or replacing the links of a level. Offers are random, so
 * rules about them are tested over many draws or with a pool so small that one result is possible.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "game/GameManager.h"
#include "game/GameRunningData.h"
#include "game/modes/sweep/SweepData.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"
#include "tables/Activity.h"
#include "tables/BattleLevel.h"
#include "tables/StageSkill.h"

namespace {

using enum StageSkillType;
using Types = std::vector<StageSkillType>;

// How often a random offer is drawn again, so that a broken rule has many chances to show.
constexpr int kRepeats = 40;

/// A player who has unlocked everything, at the start of a battle on that stage.
struct InBattle : NewPlayer {
    explicit InBattle(int stage = 20) {
        data.mAchieveStage_ = 30;
        // The stage is chosen before the battle data is set up, so the set-up already finds it.
        manager.SetCurrentStageIndex(stage);
        data.InitWhenBattleStart();
    }

    /// Holds it without applying it.
    void Hold(StageSkillType type, int level = 1) {
        (data.mAllGettedStageSkillDic_[type] = StageSkill::Create(type))->mLv_ = level;
        // A held skill is known in two places, the dictionary with its level and this list of
        // types. Both are filled, as code that reads either one must find it.
        data.mAllGettedStageSkillTypeList_.push_back(type);
    }

    // Replaces the links of row 0 with one link per given type, using the enum's number as the
    // row. Offers for level 0 then have just these types to draw from.
    static void SetFirstLevel(const Types& types) {
        std::vector<DataLinkList> links;
        for (const auto type : types)
            links.push_back({tables::StageSkill::kNumber, static_cast<int>(type), {0, 0, 0, 0}});
        SetLinks(tables::BattleLevel::kTable, 0, links);
    }

    // Both references are bound after the NewPlayer base is built and before the constructor's
    // body runs, which already uses them.
    GameManager& manager = Manager<GameManager>();
    GameRunningData& data = Running<GameRunningData>();
};

Types TypesOf(const StageSkillList& skills) {
    Types types;
    for (const auto& skill : skills) types.push_back(skill->mSkillType_);
    return types;
}

// Counts the types from first to last, both included. It relies on a family having consecutive
// numbers in the enum.
int CountBetween(const StageSkillList& skills, StageSkillType first, StageSkillType last) {
    return std::ranges::count_if(TypesOf(skills), [&](auto type) { return type >= first && type <= last; });
}

}  // namespace

TEST_CASE_FIXTURE(InBattle, "a gain of experience raises one level at most, and endless mode queues none") {
    // The first level costs 4, the next 6. With 3 nothing happens; 20 more make 23, and one level
    // leaves 23 - 4 = 19, although that would pay for the next one too.
    data.mPlayerLevelUpNeedExpListInBattleScene_ = {4, 6};
    CHECK_FALSE(data.AddPlayerExpInBattleScene(3));
    CHECK(data.AddPlayerExpInBattleScene(20));
    CHECK(data.GetPlayerExpInBattleScene() == 19);
    // Adding nothing still raises a level, because the 19 left over cover the 6 needed. The need
    // then stays at 6, the last entry of the list.
    CHECK(data.AddPlayerExpInBattleScene(0));
    CHECK(data.GetPlayerMaxExpInBattleScene() == 6);

    manager.mGameModeType_ = GameModeType::eEndlessMode;
    CHECK(data.AddPlayerExpInBattleScene(0));
    CHECK(data.GetPlayerLevelInBattleScene() == 4);
    // Three levels were gained, from 1 to 4, but the third came in endless mode and is not in the
    // queue.
    CHECK(data.mSavedLevelUpInfoList_ == std::vector{1, 2});
}

TEST_CASE_FIXTURE(InBattle, "a resumed battle has the goods that it had picked up") {
    manager.AddDropItemInBattleScene(ItemData::Create(ItemType::eGoldChest, 2), false);
    manager.AddDropItemInBattleScene(ItemData::Create(ItemType::eGoldChest, 3), false);
    // Emptied to stand for a battle that starts again: the resume must rebuild the count, 2 + 3 =
    // 5, from what the manager still has.
    data.mDroppedDictInBattleScene_.clear();
    data.InitWhenBattleResume();
    CHECK(manager.GetDropItemCountInBattleScene(720918) == 5);
    CHECK(data.mDroppedItemCountInBattleScene_ == 5);
}

TEST_CASE_FIXTURE(InBattle, "endless waves past the table repeat its last ten, and grow stronger") {
    manager.mGameModeType_ = GameModeType::eEndlessMode;
    // With 60 entries the last ten begin at 50, and wave 62 lands on that one. Its attack grows
    // from 1 to 1.02 and its health from 2 to 2.07, while the experience stays at 7.
    manager.mAllEndlessWaveDataList_.resize(60);
    manager.mAllEndlessWaveDataList_[50] = {.mAtkRatio_ = 1.f, .mHpRatio_ = 2.f, .mWaveExp_ = 7};
    manager.mCurrentWave_ = 62;
    data.initNewWaveSomeVar();
    CHECK(data.mStageEnemyAtkRiseFactor_ == doctest::Approx(1.02));
    CHECK(data.mStageEnemyHpRiseFactor_ == doctest::Approx(2.07));
    CHECK(data.mStageExpValue_ == 7);
}

TEST_CASE_FIXTURE(InBattle, "the chase is scaled once, and a sweep's key is taken once") {
    // Read before the first visit, while the rate is still unscaled. Scaling on both visits would
    // give 900 times the rate and not 30.
    const int rate = data.GetActivityStageData(tables::Activity::row::Chase)->mBaseDropReate_;
    for (int visit = 0; visit < 2; ++visit) data.SetCurrentActivityStageData(tables::Activity::row::Chase);
    CHECK(data.GetCurrentStageData()->mBaseDropReate_ == 30 * rate);

    const SaveWatch saves;
    // The second attempt must not save again: the watch would then list more than the one section.
    for (int attempt = 0; attempt < 2; ++attempt) data.AddSweepData(1, std::make_shared<SweepData>());
    CHECK(saves.Sections() == std::vector{ArchiveSection::eSweeps});
}

TEST_CASE_FIXTURE(InBattle, "a second grant raises the held copy, and a resumed one is not saved again") {
    const RefreshWatch announced("GetSkillShow");
    const auto card = StageSkill::Create(ePlayerAtkUpNormal);
    data.AddStageSkillToPlayer(card, false, false);
    data.AddStageSkillToPlayer(card, true, true);
    // The card passed in stays at level 1 while the held skill reaches 2, so the player holds a
    // copy and raising it does not change the caller's card.
    CHECK(card->mLv_ == 1);
    CHECK(data.HeldLevel(ePlayerAtkUpNormal) == 2);
    // Both grants enter this list. The two lists checked next take just the first, since the
    // second grant is marked as resumed.
    CHECK(data.mAllGettedStageSkillTypeList_.size() == 2);
    CHECK(data.mAllGettedStageSkillTypeListWithExpedition_.size() == 1);
    CHECK(manager.mGettedStageSkillIndexList_ == std::vector{6});
    CHECK(announced.Texts().size() == 2);
}

TEST_CASE_FIXTURE(InBattle, "a level-up offers three different skills, none recent and one of a family at most") {
    Hold(ePlayerAtkUpNormal);
    for (int level = 0; level < kRepeats; ++level) {
        const StageSkillList offer = data.GetLvUpAbleStageSkillsData(level).offered;
        const Types types = TypesOf(offer);
        // A set drops duplicates, so a size of 3 means three different types.
        CHECK(std::set(types.begin(), types.end()).size() == 3);
        CHECK(std::ranges::count(types, ePlayerAtkUpNormal) == 0);
        CHECK(CountBetween(offer, eAddEmitterGroupMissileFire, eAddEmitterGroupMissilePoison) <= 1);
    }
}

TEST_CASE_FIXTURE(InBattle, "an offer is filled when its level has too little left") {
    SUBCASE("with one family") {
        SetFirstLevel({eAddFieldFire, eAddFieldIce, eAddFieldPoison});
        // The rule of one per family gives way here: three members of one family are all there is,
        // and the offer must still be full.
        CHECK(CountBetween(data.GetLvUpAbleStageSkillsData(0).offered, eAddFieldFire, eAddFieldPoison) == 3);
    }
    SUBCASE("with fillers") {
        SetFirstLevel({ePlayerQuickShot});
        // At level 99 the single skill of this level has nothing more to give, so all three places
        // go to the same filler, which may repeat.
        Hold(ePlayerQuickShot, 99);
        CHECK(TypesOf(data.GetLvUpAbleStageSkillsData(0).offered) == Types(3, eMonsterDeadForce));
    }
}

// Builds the fixture by hand, because TEST_CASE_FIXTURE would use the default stage 20.
TEST_CASE("every offer of the first stage has a missile") {
    InBattle game(1);
    for (int i = 0; i < kRepeats; ++i) {
        const StageSkillList offer = game.data.GetLvUpAbleStageSkillsData(8).offered;
        CHECK(CountBetween(offer, eAddEmitterGroupMissileFire, eAddEmitterGroupMissilePoison) >= 1);
    }
}

TEST_CASE_FIXTURE(InBattle, "a boxed skill counts as taken until its box is gone") {
    const StageSkillList boxed = data.GetLvUpAbleStageSkillsDataInActivityLevel(2).offered;
    // With a highest level of 1, the copy in the box uses up all that can be gained, until it is
    // pulled out.
    boxed[0]->mMaxLv_ = 1;
    CHECK_FALSE(data.IsLvUpValidByBox(*boxed[0]));
    data.PullInBoxStageSkill(boxed[0]);
    CHECK(data.IsLvUpValidByBox(*boxed[0]));
}

TEST_CASE_FIXTURE(InBattle, "modes and events do not repeat themselves") {
    // Each group gets one skill of its own, so six different types in six draws mean that no group
    // came twice.
    for (int group = 0; group < 6; ++group) data.mHonorRoadFixLevelSkillGroup_[group] = {23 + group};
    std::set<StageSkillType> groupsSeen;
    for (int i = 0; i < 6; ++i) groupsSeen.insert(data.GetFixStageSkillInHonorRoad(1).at(0)->mSkillType_);
    CHECK(groupsSeen.size() == 6);

    Hold(ePlayerAtkUpNormal);
    StageSkillType last = ePlayerHpChange;
    for (int i = 0; i < kRepeats; ++i) {
        const StageSkillType next = data.GetPvpSkillList()->mSkillType_;
        // The exchange returns the previous type and stores the new one, so every draw is compared
        // with the one before it; the first is compared with ePlayerHpChange.
        CHECK(std::exchange(last, next) != next);
        CHECK(data.GetShowDevilUISkillsData()->mSkillType_ != ePlayerAtkUpNormal);
    }
    const Types gifts = TypesOf(data.GetShowAngleUISkillsData());
    REQUIRE(gifts.size() == 2);
    CHECK(gifts[0] == ePlayerHpChange);
}

TEST_CASE_FIXTURE(InBattle, "a trial field that has run out of skills offers what is left") {
    data.SetCurrentTrialFieldStageData(0);
    CHECK(data.GetTrialFieldSkillList().size() == 3);

    // Replaced after the full offer above. Two of these three links can still give a skill, so the
    // list comes back short, with an error, and is not padded.
    data.mCurrentStageData_->mDroppableDataList_ = {DataLink{15, 6, 0, 1}, DataLink{15, 9, 0, 2},
                                                    DataLink{15, 12, 0, 2}};
    const ExpectedError shortage("trial field");
    CHECK(TypesOf(data.GetTrialFieldSkillList()) == Types{ePlayerAtkSpeedUpNormal, ePlayerCriNormal});
}
