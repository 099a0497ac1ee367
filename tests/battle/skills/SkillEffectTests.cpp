/*
 * Runs skills and pick-ups in a bare TestGame and checks what they leave behind: fields of the
 * managers and running state, node sizes, or messages sent to the HUD. Most tests have no plane,
 * so they also show which effects depend on one. Listeners must be in place before a skill runs,
 * because only messages sent afterwards are collected.
 */
#include <doctest/doctest.h>

#include "battle/player/Player.h"
#include "battle/skills/AlchemyStageSkill.h"
#include "battle/skills/IncreaseDmgStageSkill.h"
#include "battle/skills/PvpSkillItem.h"
#include "data/skills/InteractionSkill.h"
#include "data/skills/PilotSkill.h"
#include "data/skills/PlatformSkill.h"
#include "data/stages/StageData.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/battle/WaveValues.h"
#include "support/game/TestGame.h"
#include "tables/InteractionSkill.h"

using enum StageSkillType;

namespace {

using Texts = std::vector<std::string>;

// Collects the messages of one group in order of arrival, so comparing the whole list also catches
// repeated ones. The list is shared between the listener and the test, and stays valid for
// whichever of them lasts longer.
std::shared_ptr<Texts> Hear(std::string_view group) {
    const auto heard = std::make_shared<Texts>();
    UI_Manager::Listen(&facets::CurrentManager(), group, [heard](const std::string& text) { heard->push_back(text); });
    return heard;
}

void Grant(StageSkillType type, int value) {
    const auto skill = StageSkill::Create(type);
    // The strength has to be set before the skill runs, since Execute takes no argument.
    skill->mBaseVal_ = value;
    skill->Execute();
}

}  // namespace

TEST_CASE("skills that change the battle's rules work without a plane, and the others do nothing") {
    TestGame game;
    const auto states = Hear("InGame_AddBattleStateInBall");
    Grant(eInvincible, 8);
    Grant(eDropSpeedUp, 6);
    // One message for each skill, in the order in which they were granted.
    CHECK(*states == Texts{"1200800", "1300600"});
    CHECK(Manager<HitBall>().mPlaneInvincibleTime_ == 8.f);
    CHECK(Manager<HitBall>().mBallDropSpeedRate_ == 1.5f);

    Grant(ePlayerReborn, 1);
    Grant(eEnemyBulletSpeedDown, 25);
    Grant(ePlayerExpRise, 30);
    Grant(ePlayerOneHitKill, 3);
    CHECK(Manager<CurrentBattle>().mPlayerRemainingRebornTime_ == 1);
    // The value is a percentage taken off the speed: 1 - 25 / 100 = 0.75. The experience bonus
    // below stays a plain percentage.
    CHECK(Manager<CurrentBattle>().mEnemyBulletSpeedDownFactor_ == 0.75f);
    CHECK(Running<BattleLevel>().mExpRisePercent_ == 30);
    // This skill needs a plane, so without one its value of 3 must leave no trace.
    CHECK(Manager<CurrentBattle>().mMustBeOneKillTime_ == 0);
}

TEST_CASE("a shrinking plane goes from twice its size to half, and notices enemies as far away as before") {
    TestGame game;
    const Handle<Node> plane = Node::Create(), lookout = Node::Create();
    Manager<CurrentBattle>().mPlayer_ = plane->AddComponent<Player>();
    // Only the node's size matters here, so the Player component is switched off and does not run
    // its own updates.
    Manager<CurrentBattle>().mPlayer_->SetEnabled(false);
    const auto circle = lookout->AddComponent<CircleCollider>();
    circle->SetRadius(0.4f);
    // The skill finds the circle under this registered name.
    Manager<SceneRegistry>().RegisterGameObject("EnemyAndBulletCheck", lookout);

    Grant(eScaleSmall, 50);
    // The doubled size is there as soon as the skill has run, before any frame. The shrinking to
    // 50 / 100 = 0.5 then takes up to 0.6 seconds.
    CHECK(plane->LocalScale().x == 2.f);
    game.RunSeconds(0.6);
    CHECK(plane->LocalScale().x == 0.5f);
    // The radius grows as the plane shrinks: 0.4 / 0.5 = 0.8, and 0.8 at half scale reaches the
    // same 0.4 as before.
    CHECK(circle->Radius() == 0.8f);
}

TEST_CASE("the copy of an aura keeps its class and the strength that its plane gave it") {
    TestGame game;
    const auto aura = StageSkill::Create(eDmgIncreaseRange);
    aura->SetLinkValues(std::array{25});
    // The link value 25 is kept as the fraction 0.25. The cast gives null if the clone has lost
    // its class, so the class is tested along with the value.
    CHECK(std::dynamic_pointer_cast<IncreaseDmgStageSkill>(aura->Clone())->mExtraValue == 0.25f);
    // Asking for a class that does not match the skill type gives null and not a wrongly typed
    // skill.
    CHECK_FALSE(StageSkill::CreateStageSkill<IncreaseDmgStageSkill>(static_cast<int>(eAlchemy)));
}

TEST_CASE("alchemy pays the stage's own rate, or else the wave's") {
    TestGame game;
    // The catalogue and the test share this object, so a later write through it changes the
    // current stage.
    const auto stage = Running<StageCatalogue>().mCurrentStageData_ = std::make_shared<StageData>();
    Running<PlayerProgress>().mAchieveStage_ = 4;
    Running<WaveValues>().mStageGoldValueOfSage_ = 50;
    CHECK(AlchemyStageSkill::GoldPerBullet() == 50);
    Manager<CurrentBattle>().mGameModeType_ = GameModeType::eActivityMode;
    CHECK(AlchemyStageSkill::GoldPerBullet() == 2);
    Running<WaveValues>().mStageGoldValueOfSage_ = 10;
    CHECK(AlchemyStageSkill::GoldPerBullet() == 5);
    // Set last on purpose: once the stage has its own rate, the wave's value no longer counts, and
    // the cases above would all give 7.
    stage->mDropGoldEachEnemy_ = 7;
    CHECK(AlchemyStageSkill::GoldPerBullet() == 7);
}

TEST_CASE("an opponent's tricks reach the HUD") {
    TestGame game;
    const auto shown = Hear("GetPvpSkillShow"), blinded = Hear("ShowBlindEffect");
    const auto slowed = Hear("RefreshPlayerMoveSlowTime"), slowedAtHome = Hear("RefreshPlayerMoveSlowTime_HL");
    InteractionSkill blackout(TestGame::Row(tables::InteractionSkill::kTable, "Blackout"));
    blackout.mName_ = "a";
    blackout.mDescription_ = "b";
    blackout.mFloatVal_ = 2.5f;
    blackout.Execute();
    // The fields are joined by bars, with the name first, then the description, and the skill's
    // index in fourth place.
    CHECK(*shown == Texts{Format("a|b|1|{0}|1", blackout.mIndex_)});
    CHECK(*blinded == Texts{"2.5"});

    InteractionSkill(TestGame::Row(tables::InteractionSkill::kTable, "Tar")).Execute();
    // This takes whichever platform skill comes last in the loaded list, so adding another behind
    // it changes what is tested. It reports to the second group, apart from the opponent's skill.
    PlatformSkill::LoadAll().back()->Execute();
    CHECK(*slowed == Texts{"15"});
    CHECK(*slowedAtHome == Texts{"8"});
}

TEST_CASE("a duel's pick-ups start apart, and go together") {
    TestGame game;
    auto& battle = Manager<CurrentBattle>();
    battle.mMinLeftScreenX_ = battle.mMinScreenY_ = -3;
    battle.mMinRightScreenX_ = battle.mMaxScreenY_ = 3;
    // The model is switched off because it serves only as the pattern for the pool's copies.
    const Handle<Node> model = game.Spawn(R"(<Node active="false"><SpriteRenderer/>
        <PvpSkillItem leftSceneObject="Left" rightSceneObject="Right"/><Node name="Left"/><Node name="Right"/></Node>)");
    const auto drop = [&](bool right) {
        const auto item = PoolManager::GetInstance()->GetPoolObject(model)->GetComponent<PvpSkillItem>();
        item->Init(right, right);
        return item;
    };
    const auto left = drop(false), right = drop(true);
    // Each item starts in the middle of its own half: -1.5 lies halfway between the left edge at
    // -3 and 0, and 1.5 mirrors it.
    CHECK(left->GetNode().Position().x == -1.5f);
    CHECK(right->GetNode().Position().x == 1.5f);

    // Only the left item is sped up. The play area is 6 high, so the crossing takes about a
    // second, and the right item must stop along with the left one.
    left->mSpeed_ = 6;
    game.RunSeconds(1);
    CHECK((left->IsRunning() && right->IsRunning()));
    game.RunSeconds(0.2);
    CHECK_FALSE((left->IsRunning() || right->IsRunning()));
}
