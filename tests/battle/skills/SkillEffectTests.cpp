#include <doctest/doctest.h>

#include "data/skills/InteractionSkill.h"
#include "data/skills/PilotSkill.h"
#include "data/skills/PlatformSkill.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/HitBall.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/battle/WaveValues.h"
#include "support/client/TestGame.h"
#include "tables/InteractionSkill.h"

using enum StageSkillType;

namespace {

using Texts = std::vector<std::string>;

std::shared_ptr<Texts> Hear(std::string_view group) {
    const auto heard = std::make_shared<Texts>();
    UI_Manager::Listen(&facets::CurrentManager(), group, [heard](const std::string& text) { heard->push_back(text); });
    return heard;
}

void Grant(StageSkillType type, int value) {
    const auto skill = StageSkill::Create(type);
    skill->mBaseVal_ = value;
    skill->Execute();
}

}  // namespace

TEST_CASE("skills that change the battle's rules work without a plane, and the others do nothing") {
    TestGame game;
    const auto states = Hear("InGame_AddBattleStateInBall");
    Grant(eInvincible, 8);
    Grant(eDropSpeedUp, 6);
    CHECK(*states == Texts{"1200800", "1300600"});
    CHECK(Manager<HitBall>().mPlaneInvincibleTime_ == 8.f);
    CHECK(Manager<HitBall>().mBallDropSpeedRate_ == 1.5f);

    Grant(ePlayerReborn, 1);
    Grant(eEnemyBulletSpeedDown, 25);
    Grant(ePlayerExpRise, 30);
    Grant(ePlayerOneHitKill, 3);
    CHECK(Manager<CurrentBattle>().mPlayerRemainingRebornTime_ == 1);
    CHECK(Manager<CurrentBattle>().mEnemyBulletSpeedDownFactor_ == 0.75f);
    CHECK(Running<BattleLevel>().mExpRisePercent_ == 30);
    CHECK(Manager<CurrentBattle>().mMustBeOneKillTime_ == 0);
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
    CHECK(*shown == Texts{Format("a|b|1|{0}|1", blackout.mIndex_)});
    CHECK(*blinded == Texts{"2.5"});

    InteractionSkill(TestGame::Row(tables::InteractionSkill::kTable, "Tar")).Execute();
    PlatformSkill::LoadAll().back()->Execute();
    CHECK(*slowed == Texts{"15"});
    CHECK(*slowedAtHome == Texts{"8"});
}
