/*
 * Carries a battle against a home base from the plane's entry to the report of its end.
 * HomelandModeStartGame places the plane and asks HomelandFireLevel how strong its main weapon may
 * be. DoHomelandGameOver starts EndRaid, a routine that waits, takes control away, ends play and
 * lets the plane fly out before it chooses between the main menu and the result window. The two
 * map routines between them hand the work to the battle map and wait for it.
 */
#include "game/modes/homeland/HomelandRaid.h"

#include "battle/field/homeland/HL_BattleMap.h"
#include "battle/player/Player.h"
#include "data/skills/StageSkill.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/ending/VictoryFlight.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/state/battle/StageCatalogue.h"

void HomelandRaid::SetCurrentHomelandMode() {
    Running<StageCatalogue>().SetCurrentHomelandData();
    Manager<CurrentBattle>().mGameModeType_ = GameModeType::eHomelandMode;
}

void HomelandRaid::HomelandModeStartGame() {
    const Handle<Player> player = Manager<CurrentBattle>().mPlayer_;
    // A plane that was shot down is hidden too, and must stay so.
    if (!player || player->GetNode().IsActiveSelf() || player->GetHp() <= 0) return;
    if (mHLBattleMap_) mHLBattleMap_->HidePlayerModel();
    // The plane is moved while it is still hidden, so it does not appear at its old place first.
    player->GetNode().SetPosition(plane::kHome);
    player->GetNode().SetActive(true);
    player->SetEmitterPause(false);
    player->StartRoutine(player->InitPlayerWingmanEmitterAndModel());
    player->mIsPlayerCanControl_ = true;
    player->ScaleShadow(1.f);
    player->SetMainEmitterGroupByIndex(HomelandFireLevel());
}

int HomelandRaid::HomelandFireLevel() {
    const int highest = StageSkill::Create(StageSkillType::ePlayerWeaponUpgrand)->mMaxLv_;
    const auto limits = Manager<HomelandBoosters>().RunningBoosters(ItemType::eBooster_FireLimitation1,
                                                                    ItemType::eBooster_FireLimitation3);
    // Only the first running limitation counts. With a highest level of 10 and a changeValut of 2
    // the result is 8; a changeValut of 0 or less leaves it at 10.
    if (limits.empty() || limits.front()->changeValut < 1) return highest;
    Log::Info(Format("The homeland lowers the fire level by {0}", limits.front()->changeValut));
    return highest - limits.front()->changeValut;
}

void HomelandRaid::DoHomelandGameOver(float delaySeconds) {
    Log::Info("DoHomelandGameOver");
    // The time may run out while the plane is leaving; the raid is still reported only once.
    if (!mRaidEnding_.IsRunning()) mRaidEnding_ = Host().StartRoutine(EndRaid(delaySeconds));
}

// Control stays with the player through the delay and is taken just before the state changes, so
// the flight out is not steered.
Routine HomelandRaid::EndRaid(float delaySeconds) {
    plane::SetFiring(true);
    co_await Seconds(delaySeconds);
    plane::SetControl(false);
    Manager<CurrentBattle>().SetGameState(GameState::eEndPlay);
    co_await VictoryFlight::WaitPlayerGoOut();

    if (Manager<HomelandBoosters>().mHLBattleModeType_ == HomelandBoosters::HLBattleModeType::eTest) {
        // The flag is set before the curtain closes, so that the main menu finds it when it comes
        // up.
        IsNeedShowMainHomelandUI_ = true;
        CloseCurtain();
    } else {
        OpenBattleWindow("UI_Home_ATK_End");
    }
}

Routine HomelandRaid::DoHLBattleMapOpenDoor(int platform) {
    // The routine is started on the map but awaited here. Without a map it still takes one frame.
    if (const Handle<HL_BattleMap> map = mHLBattleMap_) co_await map->StartRoutine(map->OpenDoorByIndex(platform));
    co_await NextFrame();
}

Routine HomelandRaid::DoHLBattleMapMove(int platform) {
    // MovePlatform takes the index of the platform that is left: for platform 2 it gets 1.
    // OpenDoorByIndex takes the number unchanged.
    if (const Handle<HL_BattleMap> map = mHLBattleMap_) co_await map->StartRoutine(map->MovePlatform(platform - 1));
    co_await NextFrame();
}
