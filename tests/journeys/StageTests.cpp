/*
 * Plays battles on the simulated clock to check the stage data and the rules that end a stage. Two
 * tests go through the wave tables, placing or loading every wave they list, and the others let
 * PlayUntil fly the plane until a condition on the battle holds or the seconds run out. Conditions
 * are read from the battle's shared managers, so each test starts a Journey of its own, and the
 * order of its waits matters: a state that is reset on the way must be read before the reset.
 */
#include <doctest/doctest.h>

#include "battle/enemies/Enemy.h"
#include "battle/field/DroppedItem.h"
#include "battle/map/loop/LoopMapSystem.h"
#include "battle/player/strikes/FlyHpRecoveryObject.h"
#include "battle/waves/WaveController.h"
#include "data/scene/BulletGroupList.h"
#include "data/stages/StageData.h"
#include "engine/core/scene/Scenes.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/waves/WaveCreation.h"
#include "game/session/TableLoading.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "support/KeepScreen.h"
#include "support/journey/PerfectPlay.h"
#include "support/player/Journey.h"
#include "tables/Activity.h"

TEST_CASE("every listed wave brings all of its enemies within the plane's reach") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    game.RunSeconds(3);
    WaveCreation& waves = Manager<WaveCreation>();
    const int count = std::ssize(Manager<TableLoading>().mAllWavesData->assetPaths);
    // Places run from 0 to count - 1, and the two nearest outside that range must load nothing.
    CHECK_FALSE(waves.LoadListedWave(-1));
    CHECK_FALSE(waves.LoadListedWave(count));

    for (int place = 0; place < count; ++place) {
        CAPTURE(place);
        // The current wave goes before the next is placed. At place 0 that is the wave with which
        // the battle began.
        Battle().mCurrentWaveController_->GetNode().DestroyNow();
        // The plane must outlast up to 20 seconds of each wave, and must not shoot enemies down
        // before they have come into reach.
        plane::SetInvincible(true);
        plane::SetFiring(false);
        const Handle<WaveController> wave = waves.PlaceWave(*waves.LoadListedWave(place));
        REQUIRE(wave->mTotalEnemyCount_ > 0);
        // A list of its own, since the condition below strikes enemies off and the wave's list has
        // to stay whole.
        auto awaited = wave->mEnemiesList_;
        const auto haveAllCome = [&] {
            // An enemy is struck off the first time it is seen within reach and may leave again
            // afterwards, so the enemies need not all be there at one moment. One whose handle has
            // gone empty is struck off as well.
            std::erase_if(awaited, [](Handle<AttackerAndAttackable> enemy) {
                return !enemy || (enemy->GetNode().IsActive() && IsWithinReach(*enemy.As<Enemy>()));
            });
            return awaited.empty();
        };
        CHECK(game.RunUntil(haveAllCome, 20));
        if (std::getenv("CONTRAIL_SCREENSHOTS")) {
            game.RunSeconds(2.2);
            KeepScreen(fmt::format("Wave{:02}", place));
        }
    }
}

TEST_CASE("the campaign's wave rows name only waves that exist") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    for (const auto& stage : Running<StageCatalogue>().mAllStageDataList_) {
        CAPTURE(stage->mIndex_);
        CHECK(std::ssize(stage->mBattleWaveDataList_) == stage->mWaveCount_);
        for (const auto& row : stage->mBattleWaveDataList_) {
            // The row's text is split at slashes and colons, so "3/7:12" would be checked as the
            // waves 3, 7 and 12.
            const auto places = SplitWords(row->mWaveCreateRandomStr_, "/:");
            const auto exists = [](const std::string& place) {
                return static_cast<bool>(Manager<WaveCreation>().LoadListedWave(Parse<int32_t>(place)));
            };
            // std::ranges::all_of holds for an empty range, so a row that names no wave has to be
            // refused separately. The inner parentheses are needed because doctest does not take a
            // bare && in a check.
            CHECK((!places.empty() && std::ranges::all_of(places, exists)));
        }
    }
}

TEST_CASE("the first stage goes from wave to wave as they are shot down, up to its boss") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    // The controller is tested first because there may be no current wave at the moment of asking.
    const auto bossHasCome = [] {
        return Battle().mCurrentWaveController_ && Battle().mCurrentWaveController_->mBossTag_;
    };
    REQUIRE(PlayUntil(game, bossHasCome, 200));
    // Waves count from 0, so index 9 is the tenth wave.
    CHECK(Battle().GetCurrentWaveIndex() == 9);
    CHECK(Manager<BattleMaps>().LoopMap()->mLoopMapDataAsset_);
    CHECK(PlayUntil(game, [] { return !Battle().IsLevelDefeat; }, 40));
}

TEST_CASE("a scroll map of one piece, or of a chain, is won at its last boss") {
    // Each activity is paired with the lowest piece index that it must have reached by its end: 0
    // for the single piece, 2 for the third piece of the chain.
    for (const auto [row, lastPiece] :
         {std::pair{tables::Activity::row::Annihilation, 0}, {tables::Activity::row::Chase, 2}}) {
        CAPTURE(row);
        Journey game = Journey::InBattle(Journey::Activity{row});
        REQUIRE(PlayUntil(game, [] { return Manager<BattleScore>().IsLevelComplete(); }, 90));
        CHECK(Battle().mMulitClipIndex_ >= lastPiece);
        CHECK(Manager<BattleScore>().GetLevelMaxCombo() > 15);
        CHECK(Manager<BattleMaps>().LoopMap()->mLoopMapSlot_->IsActive());
        CHECK(PlayUntil(game, [] { return !Battle().IsLevelDefeat; }, 10));
    }
}

TEST_CASE("a linked scroll map leads into the next, with a new backdrop and no combo") {
    Journey game = Journey::InBattle(Journey::Activity{tables::Activity::row::Survey});
    // Makes a condition out of a state, asking the battle anew each time RunUntil calls it.
    const auto isInState = [](GameState state) { return [state] { return Battle().GetGameState() == state; }; };
    REQUIRE(PlayUntil(game, [] { return Battle().mActivityModeType_ != tables::Activity::row::Survey; }, 60));
    // Kept while the first map is still the loaded one, to be compared once play goes on. The
    // combo is read here too, since the change sets it back to 0.
    const auto firstMap = Manager<BattleMaps>().LoopMap()->mLoopMapDataAsset_;
    CHECK(Manager<BattleScore>().GetLevelCombo() > 0);

    // The state without control is awaited first: a wait for ePlaying alone could be met at once,
    // before the change had begun.
    REQUIRE(game.RunUntil(isInState(GameState::ePlayingNotControl), 5));
    game.RunSeconds(2.7);
    KeepScreen("MapChange");
    REQUIRE(game.RunUntil(isInState(GameState::ePlaying), 3));
    CHECK(Manager<BattleScore>().GetLevelCombo() == 0);
    CHECK(Manager<BattleMaps>().LoopMap()->mLoopMapDataAsset_ != firstMap);
    CHECK(PlayUntil(game, [] { return Manager<BattleScore>().IsLevelComplete(); }, 60));
}

namespace {

/// Counts the pick-ups of a kind as they appear, a pooled one again each time it comes back. A coin comes back free,
/// after it has been called in.
template <class Pickup>
struct Appearances {
    static bool IsFree(const Pickup& pickup) {
        // Decided at compile time, so a pick-up type without mCurrentState_ still compiles.
        if constexpr (std::is_same_v<Pickup, DroppedItem>) {
            return pickup.mCurrentState_ == DroppedItem::State::mFreeMove;
        } else {
            return true;
        }
    }
    void Look() {
        std::vector<Handle<Pickup>> now;
        for (const Handle<Pickup>& pickup : Scenes::FindAll<Pickup>()) {
            if (!IsFree(*pickup)) continue;
            // Adds 1 only if the pick-up was not free at the last look. One that is free, then
            // gone, then free again over three looks counts twice; one that stays free counts
            // once.
            count += std::ranges::find(free, pickup) == free.end();
            now.push_back(pickup);
        }
        free = std::move(now);
    }
    // The pick-ups that were free at the last look; each look replaces the whole list.
    std::vector<Handle<Pickup>> free;
    int count = 0;
};

}  // namespace

TEST_CASE("a boss with no coins of its own drops fifty, and two heals, or one on hell") {
    for (const auto difficulty : {StageDifficulty::eSimple, StageDifficulty::eHell}) {
        CAPTURE(static_cast<int>(difficulty));
        // Both passes fight stage 0 and differ only in the difficulty written into its data.
        Journey game = Journey::InBattle([difficulty] {
            Running<PlayerProgress>().mAchieveStage_ = 0;
            Battle().SetCurrentStageIndex(0);
            Running<StageCatalogue>().mAllStageDataList_.at(0)->mStageDf_ = difficulty;
        });
        const auto bossIsHere = [] {
            const auto wave = Battle().mCurrentWaveController_;
            return wave && wave->mBossTag_ && wave->mBossCount_ > 0 &&
                   PlayerFightStatus::eFighting == Battle().FightStatus;
        };
        REQUIRE(PlayUntil(game, bossIsHere, 200));
        game.RunSeconds(2);
        const std::vector<Handle<Enemy>> bosses = Scenes::FindAll<Enemy>();
        const auto boss = std::ranges::find_if(bosses, [](const auto& enemy) { return enemy->mIsBoss(); });
        REQUIRE(boss != bosses.end());
        // The fifty coins are for a boss whose own count is below 1, so the test stops here if the
        // stage's boss has one.
        REQUIRE((*boss)->mGoldControlDropCount_ < 1);

        Appearances<DroppedItem> coins;
        Appearances<FlyHpRecoveryObject> heals;
        // The first look counts whatever is already lying about. With 3 coins there before, a
        // final count of 53 gives the 50 that are checked.
        coins.Look(), heals.Look();
        const int coinsBefore = coins.count, healsBefore = heals.count;
        (*boss)->SetHp(0);
        // A boss's drops come a few seconds after its death.
        for (int frame = 0; frame < 7 * 60; ++frame) {
            // A look follows each of the 420 steps, because a pick-up that left and came back
            // between two looks would be missed.
            game.Step();
            coins.Look(), heals.Look();
        }
        CHECK(coins.count - coinsBefore == 50);
        CHECK(heals.count - healsBefore == (difficulty == StageDifficulty::eHell ? 1 : 2));
    }
}
