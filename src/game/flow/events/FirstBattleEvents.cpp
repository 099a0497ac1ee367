/*
 * Plays the scripted turns of the first battle as routines that wait for a dialog's window to be
 * destroyed before they go on. BossAngry multiplies the boss's attack and
 * PlayerPlaneTransfiguration divides it again, so the second must follow the first; both hold the
 * battle meanwhile. FirstPlayOverDialog only stops the firing.
 */
#include "game/flow/events/FirstBattleEvents.h"

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "battle/player/Player.h"
#include "battle/waves/WaveController.h"
#include "framework/variables/GameVariablesManager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/show/GamePause.h"
#include "game/flow/show/TimelinePlayers.h"

namespace {

constexpr float kPauseSeconds = 0.5f;
constexpr float kRampageFactor = 20.f;

// Clicks are refused while the pause holds, so a hold needs its release later in the same routine.
void HoldBattle(bool hold) {
    Manager<CurrentBattle>().IsClickResponse = !hold;
    Manager<GamePause>().PauseGame(hold, kPauseSeconds, hold ? Ease::eInSine : Ease::eOutSine);
}

/// The boss is the first enemy of its wave.
void ScaleBossAttack(float factor) {
    // Without a wave or an enemy nothing is scaled. An attack of 10 becomes 200, and the factor
    // 1/20 brings it back to 10.
    const Handle<WaveController> wave = Manager<CurrentBattle>().mCurrentWaveController_;
    if (!wave || wave->mEnemiesList_.empty()) return;
    if (const auto boss = wave->mEnemiesList_.front()) boss->SetAttackValue(boss->GetAttackValue() * factor);
}

}  // namespace

Routine FirstBattleEvents::BossAngry() {
    HoldBattle(true);
    co_await UntilDestroyed(OpenDialog("DialogMsg/0_8_Boss_Rampage"));
    HoldBattle(false);
    hasBossRunAway = true;
    if (const auto player = Player::Current()) player->SetDodgeChanceValue(0.f);
    ScaleBossAttack(kRampageFactor);
}

Routine FirstBattleEvents::PlayerPlaneTransfiguration() {
    HoldBattle(true);
    co_await UntilDestroyed(OpenDialog("DialogMsg/0_9_Player_Armored"));

    TimelinePlayers& timelines = Manager<TimelinePlayers>();
    const Handle<Node> show = timelines.CreateAndPlayTimeLine("Transformation");
    // The plane changes in a routine of its own, while this one waits for the timeline.
    if (const auto player = Player::Current()) player->StartRoutine(player->TransToSuperPlane());
    co_await timelines.UntilTimeLineOver();

    ScaleBossAttack(1.f / kRampageFactor);
    if (show) show->Destroy();
    // Set after the attack is scaled back, so that whoever reads the new value meets the weaker
    // boss.
    GameVariablesManager::GetInstance()->SetVariableValue(kBossVariable, kPlaneTransformed);
    HoldBattle(false);
}

Routine FirstBattleEvents::FirstPlayOverDialog() {
    plane::SetFiring(false);
    co_await UntilDestroyed(OpenDialog("DialogMsg/0_10_Boss_Death"));
    co_await UntilDestroyed(OpenDialog("DialogMsg/0_11_GJ"));
}
