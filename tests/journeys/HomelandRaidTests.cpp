/*
 * Flies raids on homeland bases built from lists of decks, and checks their waves, their cannons
 * and how they end. Raid installs the decks and the mode before the battle starts, Meet waits for
 * a wave and hands out its enemies, and Kill empties their hit points so that the raid can move
 * on. Waves are met in order, since Meet waits for the battle to stand at exactly the index asked
 * for.
 */
#include <doctest/doctest.h>

#include "battle/enemies/Enemy.h"
#include "battle/field/homeland/HL_BattleMap.h"
#include "battle/player/Player.h"
#include "battle/waves/WaveController.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "protocol/common/Homeland.pb.h"
#include "support/KeepScreen.h"
#include "support/game/HomeDecks.h"
#include "support/player/Journey.h"

namespace {

using Mode = HomelandBoosters::HLBattleModeType;

/// A raid on a base whose cannons are of each family in turn. An empty window stands in for its result.
class Raid : public Journey {
public:
    explicit Raid(std::vector<HomeDeck> decks, Mode mode = Mode::eAtk) {
        // In place of the report, which would send this battle of no server's to the server.
        AddFile("Windows/Homeland/UI_Home_ATK_End.xml", R"(<Node name="UI_Home_ATK_End"><Canvas/></Node>)");
        // Captures by copy, so the callback holds its own decks and mode however late it runs.
        Begin({.chooseBattle = [=] {
            HomelandLayouts& layouts = Manager<HomelandLayouts>();
            layouts.RefreshHLOtherPlayerPlatformConfigData(DeckMessages(decks));
            // Has to follow the refresh, which fills the dictionary that is read here.
            layouts.mHLInGamePlatformConfigDataDic_ = layouts.mHLOtherPlayerPlatformConfigDataDic_;
            Manager<HomelandBoosters>().mHLBattleModeType_ = mode;
            HomelandRaid::SetCurrentHomelandMode();
        }});
    }

    /// The enemies of that wave, once they are there.
    std::vector<Handle<Enemy>> Meet(int index) {
        // The index alone is not enough: the controller may still be empty or its wave without
        // enemies. The test for the controller comes before its count is read.
        const auto isThere = [index] {
            const CurrentBattle& battle = Manager<CurrentBattle>();
            const auto wave = battle.mCurrentWaveController_;
            return battle.GetCurrentWaveIndex() == index && wave && wave->mEnemyCount_ > 0;
        };
        REQUIRE(RunUntil(isThere, 30));
        std::vector<Handle<Enemy>> enemies;
        for (const auto& enemy : Manager<CurrentBattle>().mCurrentWaveController_->mEnemiesList_) {
            enemies.push_back(enemy->GetComponent<Enemy>());
        }
        return enemies;
    }
};

void Kill(const std::vector<Handle<Enemy>>& enemies) {
    for (const Handle<Enemy>& enemy : enemies) {
        // A handle is empty once its enemy is gone, so a list taken earlier can be passed again
        // after some of it has fallen.
        if (enemy) enemy->SetHp(0);
    }
}

}  // namespace

TEST_CASE("a raid goes over three platforms and their bosses, and then shows its result") {
    Raid game({{0, 1, 5, 0}, {1, 2, 6, 1, 20}, {2, 3, 8, 2, 80}});
    REQUIRE(game.RunUntil([] { return HasManager() && Manager<HomelandRaid>().mHLBattleMap_; }));
    game.RunSeconds(2);
    KeepScreen("raid_entry");
    // Two waves to a platform, the cannons and then a boss: indexes 0, 2 and 4 hold 5, 6 and 8
    // enemies, and 1, 3 and 5 hold one each.
    const std::vector<size_t> counts{5, 1, 6, 1, 8, 1};
    for (int index = 0; index < 6; ++index) {
        CAPTURE(index);
        const auto enemies = game.Meet(index);
        CHECK(enemies.size() == counts[index]);
        plane::SetInvincible(true);
        game.RunSeconds(5);
        KeepScreen(fmt::format("raid{}", index));
        CHECK(plane::GetNode()->IsActive());
        CHECK(enemies.back()->GetNode().Position().y < Manager<CurrentBattle>().mMaxScreenY_);
        // An enemy that is already gone counts as hit, since the plane's fire may have destroyed
        // it during the five seconds.
        CHECK(std::ranges::any_of(enemies, [](auto enemy) { return !enemy || enemy->GetHp() < enemy->GetMaxHp(); }));
        Kill(enemies);
    }
    game.WaitFor("UI_Home_ATK_End", 20);
    CHECK(Manager<HomelandRaid>().mHLDefeatStatusList_ == std::array{true, true, true});
}

TEST_CASE("cannons have their platform's numbers too, rampage when one falls, and need a slot") {
    Raid game({{0, 0, 5, -1}}, Mode::eTest);
    const auto cannons = game.Meet(0);
    REQUIRE(cannons.size() == 4);
    // Each sum keeps its two shares apart, so 5000 hit points and 90 attack show that both were
    // added.
    CHECK(cannons[0]->GetMaxHp() == 2000 + 3000);
    CHECK(cannons[0]->GetAttackValue() == 40 + 50);
    game.RunSeconds(2);
    // Checked before the kill as well, so that the rampage seen afterwards can be put down to the
    // fallen cannon.
    CHECK_FALSE(cannons[1]->mIsCrazy_);
    Kill({cannons[0]});
    game.RunSeconds(1);
    KeepScreen("raid_rampage");
    CHECK(cannons[1]->mIsCrazy_);

    // The empty decks are flown over, and a test has no result to show.
    Kill(cannons);
    // With no result window to wait for, this flag marks the raid's end; only then does the check
    // below mean anything.
    CHECK(game.RunUntil([] { return Manager<HomelandRaid>().IsNeedShowMainHomelandUI_; }, 40));
    CHECK_FALSE(game.IsOpen("UI_Home_ATK_End"));
}

TEST_CASE("a raider who is shot down gets one result and no revive") {
    Raid game({{0, 0, 4, 0}});
    game.Meet(0);
    game.RunSeconds(2);
    Player::Current()->ChangeHp(-1'000'000);
    game.WaitFor("UI_Home_ATK_End", 20);
    // The HUD stays under it.
    CHECK(game.OpenWindows() == std::vector<std::string>{"UI_InGame", "UI_Home_ATK_End"});
    CHECK_FALSE(Manager<HomelandRaid>().mHLDefeatStatusList_[0]);

    Manager<HomelandAssets>().SetHomelandBundleContainer();
    // No frame runs after the call above, so both members must be filled by the time it returns.
    CHECK(Manager<HomelandAssets>().mBossIconSA_);
    CHECK(Manager<HomelandAssets>().mCannonThumbSA_);
}
