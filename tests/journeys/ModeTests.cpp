/*
 * Plays the special battle modes through the real game and checks the rules that set each apart. A
 * choosing function sets the mode before the battle is entered; the test then plays on to a wave,
 * an event or the victory, and reads the managers' state. Some tests write waves, speeds or damage
 * straight into that state to reach a late or rare moment quickly. Journeys are local to a test or
 * a loop's turn, so each battle starts from a new one.
 */
#include <doctest/doctest.h>

#include <set>

#include "battle/field/EnemyBall.h"
#include "battle/map/loop/LoopMapClip.h"
#include "battle/map/loop/LoopMapSystem.h"
#include "battle/player/Player.h"
#include "battle/player/modes/PlayerInWorldBoss.h"
#include "battle/skills/PvpSkillItem.h"
#include "battle/waves/WaveController.h"
#include "chat/PvpMatch.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "engine/assets/Assets.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/map/EndlessMaps.h"
#include "game/flow/map/MapChange.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/flow/modes/EndlessWaves.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/HonorRoad.h"
#include "game/modes/TrialField.h"
#include "game/session/PlaneSelection.h"
#include "game/state/Roster.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/StageCatalogue.h"
#include "support/KeepScreen.h"
#include "support/LogWatch.h"
#include "support/journey/PerfectPlay.h"
#include "tables/Activity.h"

namespace {

namespace activity = tables::Activity::row;

// The index counts from 0, so 4 means the fifth wave. Asking for the fighting status as well keeps
// this from returning while the wave is still being brought on.
bool PlayToWave(Journey& game, int index, double limitSeconds) {
    const auto isFought = [index] {
        return Battle().GetCurrentWaveIndex() >= index && Battle().FightStatus == PlayerFightStatus::eFighting;
    };
    return PlayUntil(game, isFought, limitSeconds);
}

// Victory is read from IsLevelDefeat turning false, so that flag must be true while the battle is
// still undecided.
bool PlayToVictory(Journey& game, double limitSeconds) {
    return PlayUntil(game, [] { return !Battle().IsLevelDefeat; }, limitSeconds);
}

// Without the variable this returns at once and the battle does not advance, so no test may count
// on afterSeconds having passed.
void Photograph(Journey& game, std::string_view name, double afterSeconds) {
    if (!std::getenv("CONTRAIL_SCREENSHOTS")) return;
    game.RunSeconds(afterSeconds);
    KeepScreen(name);
}

void ChooseEndless() {
    Manager<EndlessBattle>().SetCurrentStageEndless();
}

void ChooseHitBall() {
    Manager<PlaneSelection>().mHB_CurSelectedPlaneIndex_ = 0;
    Battle().SetCurrentActivityModeType(activity::HitBall, true);
}

// The attacker has a place but no attack value set here. Tests that need a deadly blow set one
// themselves.
Handle<AttackerAndAttackable> AttackerAt(Vec3 position) {
    const auto attacker = Node::Create("Attacker")->AddComponent<AttackerAndAttackable>();
    attacker->GetNode().SetPosition(position);
    return attacker;
}

/// A ball battle in which the plane holds its fire, at the moment when the first ball appears.
Handle<EnemyBall> FirstBall(Journey& game) {
    // Fire is stopped as soon as the ball is counted, so that stray shots do not alter the speeds
    // the tests measure.
    REQUIRE(game.RunUntil([] { return Manager<HitBall>().mHB_CurrentBallCount_ == 1; }, 10));
    plane::SetFiring(false);
    plane::SetInvincible(true);
    return Scenes::FindAll<EnemyBall>().at(0);
}

}  // namespace

TEST_CASE("an endless run has a boss in its fifth wave, a new map after its tenth, and is won after its hundredth") {
    Journey game = Journey::InBattle(ChooseEndless);
    REQUIRE(PlayToWave(game, 4, 100));
    game.RunSeconds(0.2);
    CHECK(Battle().mCurrentWaveController_->mBossTag_);
    REQUIRE(PlayToWave(game, 9, 100));
    // Noted in the tenth wave, the last one on the first map, to compare with the map of the
    // eleventh.
    const auto firstMap = Manager<BattleMaps>().LoopMap()->mLoopMapDataAsset_;
    REQUIRE(PlayToWave(game, 10, 40));
    CHECK(Manager<BattleMaps>().LoopMap()->mLoopMapDataAsset_ != firstMap);
    CHECK(Battle().GetGameState() == GameState::ePlaying);
    Photograph(game, "Endless", 3);

    // Jumps over the waves between, which would take far too long to play. The count stands at 102
    // once the run is won.
    Battle().mCurrentWave_ = 100;
    CHECK(PlayToVictory(game, 60));
    CHECK(Battle().mCurrentWave_ == 102);
}

TEST_CASE("an endless run lets go of each map that it leaves, and builds one that comes round again afresh") {
    Journey game = Journey::InBattle(ChooseEndless);
    game.WaitForWave(0);
    plane::SetInvincible(true);
    // What a map holds: its pieces' templates, and the pictures that they show.
    struct Held {
        // Weak, so that this record does not itself keep the map alive; with a shared pointer the
        // check for expiry below could not pass.
        std::weak_ptr<LoopMapDataAsset> asset;
        // A handle tests false once its node is destroyed, which is how the pieces are checked
        // later.
        std::vector<Handle<Node>> pieces;
        std::vector<std::weak_ptr<engine::Texture>> pictures;
    };
    const auto heldByShownMap = [] {
        const std::shared_ptr<LoopMapDataAsset> map = Manager<BattleMaps>().LoopMap()->mLoopMapDataAsset_;
        Held held{map};
        // A copy, because the layers' clips are added to it and the asset's own list must stay as
        // it is.
        std::vector<Handle<LoopMapClip>> clips = map->mLoopMapClipData_;
        for (const MulitLayerMapData& layer : map->mMulitLayerMapDatasSet_)
            clips.insert(clips.end(), layer.mLoopMapClipData_.begin(), layer.mLoopMapClipData_.end());
        for (const Handle<LoopMapClip>& clip : clips) {
            held.pieces.push_back(clip->GetNode());
            for (const auto& sprite : clip->GetNode().GetComponentsInChildren<SpriteRenderer>(Search::eIncludeInactive))
                if (sprite->sprite) held.pictures.push_back(sprite->sprite->texture);
        }
        return held;
    };
    // Two expired pictures would compare equal, both locking to null, so callers must test for
    // expiry first.
    const auto isShown = [](const std::weak_ptr<engine::Texture>& picture, const Held& shown) {
        return std::ranges::any_of(shown.pictures, [&](const auto& other) { return other.lock() == picture.lock(); });
    };

    std::set<std::string> seen;
    Held before = heldByShownMap();
    seen.insert(before.asset.lock()->Path());
    // Every map of the table, and then one of them again.
    const int maps = std::ssize(Manager<EndlessMaps>().mAllEndlessMapPathList_);
    // With a single map, a change could not bring a different asset, and the wait below would run
    // out.
    REQUIRE(maps > 1);
    // With three maps, four changes show five maps counting the first. The set of paths can then
    // end at three only if each map came up and some came twice.
    for (int change = 1; change <= maps + 1; ++change) {
        CAPTURE(change);
        // The whole change, with the timeline that clears the old map and asks for the next.
        Manager<MapChange>().NextEndlessMap(0.f);
        const auto isChanged = [&] {
            return Manager<BattleMaps>().LoopMap()->mLoopMapDataAsset_ != before.asset.lock();
        };
        // The map may be null between the clearing and the building, which already counts as
        // changed, so the new asset must also be there.
        REQUIRE(game.RunUntil([&] { return isChanged() && Manager<BattleMaps>().LoopMap()->mLoopMapDataAsset_; }, 20));
        // The old pieces' objects are freed a few a frame; then the next wave releases what they held.
        game.RunSeconds(3);
        Assets::ReleaseUnused();
        const Held after = heldByShownMap();
        REQUIRE(!after.pieces.empty());
        CHECK(after.asset.lock() != before.asset.lock());
        // Nothing may still own the old asset, or each change would add another map to memory.
        CHECK(before.asset.expired());
        for (const Handle<Node>& piece : before.pieces)
            CHECK((!piece || std::ranges::find(after.pieces, piece) != after.pieces.end()));
        // Maps may share pictures, so one that is still loaded passes if the new map shows it.
        for (const auto& picture : before.pictures) CHECK((picture.expired() || isShown(picture, after)));
        // A map that comes round again shows, from templates of its own.
        CHECK(Manager<BattleMaps>().LoopMap()->GetNode().ChildCount() > 0);
        for (const Handle<Node>& piece : after.pieces) CHECK(piece);
        seen.insert(after.asset.lock()->Path());
        before = after;
    }
    CHECK(std::ssize(seen) == maps);
    CHECK(Battle().GetGameState() == GameState::ePlaying);
}

TEST_CASE("a resumed endless run replays its wave, and skips one that cannot be made") {
    // The resume values are written before the battle is entered, since they decide which wave it
    // opens with.
    Journey game = Journey::InBattle([] {
        ChooseEndless();
        Battle().mResumeGameTag = true;
        Battle().mCurrentWave_ = 2;
        Manager<EndlessRun>().mResumeEndlessWaveIndex = 16;
        // The third entry is spoilt, so the run meets it straight after the resumed wave.
        Manager<EndlessWaves>().mAllEndlessWaveDataList_[2].mWaveIndexStr = "-4";
    });
    game.WaitForWave(1);
    game.RunSeconds(0.2);
    CHECK(Manager<EndlessRun>().mEndlessRunnningWaveIndex == 16);

    // Declared before playing on, so that the error logged on the way is an expected one. Reaching
    // index 3 then shows that the spoilt entry at 2 was passed over.
    const ExpectedError skipped("波数数据异常");
    CHECK(PlayToWave(game, 3, 40));
}

TEST_CASE("a duel waits for its pair of pick-ups, and goes round its last five waves") {
    Journey game = Journey::InBattle([] {
        Battle().SetCurrentActivityModeType(activity::Duel, true);
        Running<StageCatalogue>().SetCurrentPvpData(PvpLevelDataType::eCoinLevel);
        // A reference, so that the changes reach the stage's own list.
        WaveDataList& waves = Battle().CurrentStage()->mBattleWaveDataList_;
        waves.resize(8);
        // The eight waves are given the texts "9" to "16" in order.
        for (int i = 0; i < 8; ++i) waves[i]->mWaveCreateRandomStr_ = std::to_string(9 + i);
    });
    const auto haveDropped = [] { return !Scenes::FindAll<PvpSkillItem>().empty(); };
    for (int wave = 0; wave < 4; ++wave) {
        CAPTURE(wave);
        REQUIRE(PlayToWave(game, wave, 20));
        REQUIRE(PlayUntil(game, haveDropped, 30));
        // Leaves time for the second pick-up of the pair to appear.
        game.RunSeconds(2);
        const auto items = Scenes::FindAll<PvpSkillItem>();
        REQUIRE(items.size() == 2);
        // In the first three waves the pair carries no attack skill of this kind; in the fourth it
        // does.
        CHECK((items[0]->mAttackGoalSkill != nullptr) == (wave == 3));
        // The pair has lain there for two seconds untaken, and the wave must not have moved on.
        CHECK(Battle().GetCurrentWaveIndex() == wave);
        Photograph(game, wave == 3 ? "DuelTricks" : "DuelSkills", 0);
    }
    // The list has eight waves, indices 0 to 7, so index 8 can be reached only by going round.
    REQUIRE(PlayToWave(game, 8, 120));
    game.RunSeconds(0.2);
    CHECK(Battle().mCurrentWaveController_->GetNode().Name().starts_with("Serpent"));
}

TEST_CASE("a ball is pushed by hits, and three seconds after the last is lost another is served") {
    Journey game = Journey::InBattle(ChooseHitBall);
    HitBall& run = Manager<HitBall>();
    const Handle<EnemyBall> ball = FirstBall(game);
    // Clears the fall, so that the speed after the blow is the push alone.
    ball->mMoveSpeedYA_ = 0.f;
    // The blow comes from half a unit to the left, so the ball is driven to the right as well as
    // up.
    ball->DoBeAttackLogic(AttackerAt(ball->GetNode().Position() - kRight * 0.5f));
    CHECK(ball->mMoveSpeedXA_ == doctest::Approx(0.1));
    CHECK(ball->mMoveSpeedYA_ == doctest::Approx(0.2));
    game.RunSeconds(0.2);
    // The ball still has upward speed, but is held 0.1 below the top of the screen.
    CHECK(ball->GetNode().Position().y == doctest::Approx(Battle().mMaxScreenY_ - 0.1f));

    Running<HeldSkills>().AddStageSkillToPlayer(StageSkill::Create(StageSkillType::eFixedBall), false, false);
    const Vec3 frozenAt = ball->GetNode().Position();
    // Stops 0.1 seconds short of the end of the freeze, when the ball must not have moved at all.
    // The next 0.2 seconds carry it past the end, and the skill must be gone.
    game.RunSeconds(run.mFixedBallTime_ - 0.1);
    CHECK(ball->GetNode().Position() == frozenAt);
    game.RunSeconds(0.2);
    CHECK_FALSE(Running<HeldSkills>().IsStageSkillLearned(StageSkillType::eFixedBall));

    for (int round = 0; round < 2; ++round) {
        REQUIRE(game.RunUntil([&] { return run.mHB_CurrentBallCount_ == 0; }, 5));
        const double lostAt = Time::Now();
        REQUIRE(game.RunUntil([&] { return run.mHB_CurrentBallCount_ == 1; }, 30));
        // The tolerance is relative: 0.02 of 1 + 3.8, or about 0.1 seconds either way.
        CHECK(Time::Now() - lostAt == doctest::Approx(3.8).epsilon(0.02));
    }
}

TEST_CASE("the plane's fire lifts a ball, and balls that last pay more with each wave") {
    Journey game = Journey::InBattle(ChooseHitBall);
    const Handle<EnemyBall> first = FirstBall(game);
    plane::SetFiring(true);
    CHECK(game.RunUntil([&] { return first->mMoveSpeedYA_ > 0.f; }, 1));
    Photograph(game, "Skyball", 0.3);

    // Hits each ball that has sunk below height 2, from the ball's own position and so without a
    // sideways offset, and returns whether the battle is won. It thus serves both as the step and
    // as the condition of a wait.
    const auto juggleToTheEnd = [&] {
        for (const Handle<EnemyBall>& ball : Scenes::FindAll<EnemyBall>()) {
            if (ball->GetNode().Position().y < 2.f) ball->DoBeAttackLogic(AttackerAt(ball->GetNode().Position()));
        }
        return !Battle().IsLevelDefeat;
    };
    // The comma drops the juggler's own result, so this wait ends on the fifth wave and not on
    // victory.
    REQUIRE(PlayUntil(game, [&] { return juggleToTheEnd(), Battle().GetCurrentWaveIndex() == 4; }, 60));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) {
        // Juggling must go on during these seconds, or the balls would be lost and the score below
        // would fall short.
        CHECK_FALSE(game.RunUntil(juggleToTheEnd, 5.5));
        KeepScreen("SkyballFinale");
    }
    REQUIRE(PlayUntil(game, juggleToTheEnd, 30));
    CHECK(Manager<HitBall>().mHB_CurrentBallCount_ == 5);
    // Five balls earn 100 each, four of them 200 more, and so on to the one that lasts through all
    // five steps. That ball brings 100 + 200 + 400 + 700 + 1000 = 2400 of the 4900.
    CHECK(Manager<HitBall>().mHB_ScoreFromBall_ == 5 * 100 + 4 * 200 + 3 * 400 + 2 * 700 + 1000);
}

TEST_CASE("the world boss takes no harm, and the run ends with the last plane") {
    Journey game = Journey::InBattle([] {
        // Two more planes are marked as owned before the battle starts, which is why three are
        // expected to fly below.
        for (const int row : {1, 2}) Running<Roster>().mAllPlaneDataDic_[row]->mGotTag_ = true;
        Battle().SetCurrentActivityModeType(activity::WorldBoss, true);
    });
    WorldBossRun& run = Manager<WorldBossRun>();
    game.WaitForWave(0);
    game.RunSeconds(4);
    Photograph(game, "WorldBoss", 2);
    const Handle<Enemy> boss = Scenes::FindAll<Enemy>().at(0);
    // Clears the damage dealt in the opening seconds, so that the blow below is counted alone.
    run.ResetWorldBossData();
    boss->ChangeHp(-12'000);
    // The blow leaves the boss at full health, yet is entered in full as damage and is what the
    // coins are reckoned from.
    CHECK(boss->GetHp() == boss->GetMaxHp());
    CHECK(run.AtkWorldBossDamage() == 12'000);
    CHECK(run.GetCoinByDamage() == 7000);

    const auto planes = Scenes::FindAll<PlayerInWorldBoss>();
    REQUIRE(planes.size() == 3);
    const auto blow = AttackerAt(Vec3(0.f));
    blow->SetAttackValue(1e7f);
    for (const Handle<PlayerInWorldBoss>& plane : planes) {
        // Checked before each plane falls, so the battle must go on with one or two already down.
        CHECK(Battle().GetGameState() == GameState::ePlaying);
        // The blow is repeated at every poll, as a single one may not bring the plane down. The
        // comma leaves the plane's vanishing as the condition.
        REQUIRE(game.RunUntil([&] { return plane->DoBeAttackLogic(blow), !plane->GetNode().IsActive(); }, 10));
    }
    game.RunSeconds(0.1);
    CHECK(Battle().GetGameState() == GameState::eEndPlay);
}

TEST_CASE("a world-boss run quit to its settlement is settled once, though its last plane falls under it") {
    Journey game = Journey::InBattle([] { Battle().SetCurrentActivityModeType(activity::WorldBoss, true); });
    game.WaitForWave(0);
    game.RunSeconds(1);
    OpenSettlement();  // as the quit does, while the battle still plays
    game.RunSeconds(0.5);
    const auto blow = AttackerAt(Vec3(0.f));
    blow->SetAttackValue(1e7f);
    for (const Handle<PlayerInWorldBoss>& plane : Scenes::FindAll<PlayerInWorldBoss>())
        REQUIRE(game.RunUntil([&] { return plane->DoBeAttackLogic(blow), !plane->GetNode().IsActive(); }, 10));
    game.RunSeconds(1);
    // The removal must succeed, which proves that the first settlement was open. Taking it away
    // lets a second one be noticed.
    REQUIRE(UI_Manager::GetInstance()->RemoveWindowByName("UI_GameOver"));
    // Gives a settlement set off by the last plane's fall ample time to open.
    game.RunSeconds(8);
    CHECK_FALSE(SettlementIsOpen());
}

TEST_CASE("a boss rush, a level of the honour road, a trial and a forbidden zone can each be won") {
    // Each function picks its mode and is run as the battle is being set up, not when this table
    // is built.
    const std::pair<const char*, std::function<void()>> battles[] = {
        {"BossRush", [] { Battle().SetCurrentActivityModeType(activity::BossRush, true); }},
        {"HonorRoad", [] { Manager<HonorRoad>().SetCurrentHonorRoadModeIndex(1); }},
        {"Trial", [] { Manager<TrialField>().SetCurrentTrialFieldModeIndex(1); }},
        {"Zone", [] { Battle().SetCurrentActivityModeType(activity::Zone1, true); }},
    };
    for (const auto& [name, choose] : battles) {
        CAPTURE(name);
        Journey game = Journey::InBattle(choose);
        plane::SetInvincible(true);
        Photograph(game, name, 8);
        CHECK(PlayToVictory(game, 150));
        // A victory must also have scored, so a battle that ends with nothing shot down does not
        // pass.
        CHECK(Manager<BattleScore>().GetLevelScore() > 0);
    }
}
