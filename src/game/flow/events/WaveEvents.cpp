/*
 * Decides from the wave counter whether a visitor, a wheel or a shop is due, and runs it as a
 * routine while the battle is stopped. The public routines test the counter first, then bracket
 * their scene with StopBattle and ContinueBattle, and wait until the window is destroyed or the
 * timeline is over. The angel's visit also raises the wave counter, which the others leave alone.
 * The devil and the wheels share one test, and the damage noted for the last wave chooses between
 * them.
 */
#include "game/flow/events/WaveEvents.h"

#include "battle/timeline/TimeLineManger.h"
#include "data/stages/BattleWaveData.h"
#include "game/flow/BattleAnalytics.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/show/TimelinePlayers.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/session/SceneTransitions.h"
#include "game/state/PlayerProgress.h"
#include "game/state/PlayerSettings.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/rewards/LuckyWheel.h"

using enum GameModeType;

namespace {

// How far the player must have come.
constexpr int kShopStage = 1;
constexpr int kDevilStage = 2;
constexpr int kSkipButtonStage = 5;

constexpr float kGatherSeconds = 1.f;
constexpr float kUnskippableSeconds = 0.5f;
constexpr float kSkipTimeScale = 4.f;
constexpr float kWheelOpeningSeconds = 0.35f;

enum class Wheel { ePassLevel, eAdvertisement };

int StageReached() {
    return Running<PlayerProgress>().mAchieveStage_;
}

void ShowButtons(bool show) {
    UI_Manager::Refresh("UI_InGame_Active_Btn", show ? "Active" : "");
}

void ShowSkipButton(bool show) {
    UI_Manager::Refresh("ShowOrHideInGameSkip", show ? "show" : "notshow");
}

// The state set here is the one that ContinueBattle looks for, so a change of state during the
// scene is not overwritten.
void StopBattle() {
    Manager<CurrentBattle>().SetGameState(GameState::ePlayingNotControl);
    plane::SetInvincible(true);
    plane::SetControl(false);
}

void ContinueBattle() {
    // The player may have quit meanwhile, and then the battle must stay over.
    CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.GetGameState() == GameState::ePlayingNotControl) battle.SetGameState(GameState::ePlaying);
    plane::SetInvincible(false);
}

/// The visitor's timeline opens the supply window, and loops until that sets the control value.
Routine ReceiveVisitor(std::string timeline, std::string controlValue) {
    TimelinePlayers& timelines = Manager<TimelinePlayers>();
    // The flag and the control value are reset before the timeline plays, so that what an earlier
    // visit left behind cannot end this one or its loop.
    timelines.mTLOverTag = false;
    TimeLineManger::GetInstance()->SetControlValue(controlValue, 0);
    timelines.PlayTimeLine(timeline);

    // A reference, so that the test after the wait sees a setting that was changed in the
    // meantime.
    const bool& autoSkip = Running<PlayerSettings>().mAutoSkipAngleEvil_;
    if (autoSkip) {
        Time::SetScale(kSkipTimeScale);
        ShowSkipButton(false);
        plane::MarkSpedUp();
    } else if (StageReached() >= kSkipButtonStage) {
        ShowSkipButton(true);
    }
    // Real time, because the scale may be 4 by now: half a second of game time would then pass in
    // an eighth of a second.
    co_await RealSeconds(kUnskippableSeconds);
    if (!autoSkip) plane::AllowSpeedUp();
    co_await timelines.UntilTimeLineOver();

    // Undone whichever way the scene was sped up, or the battle would go on at the faster scale.
    ShowSkipButton(false);
    Time::SetScale(1.f);
    plane::EndSpeedUp();
}

// The caller stops the battle before this and lets it go on afterwards; only the buttons are
// hidden here.
Routine MeetDevil() {
    plane::GlideHome();
    ShowButtons(false);
    co_await Seconds(kGatherSeconds);
    co_await ReceiveVisitor("Devil", "loopdevil");
}

Handle<Node> OpenWheel(Wheel wheel) {
    const Handle<Node> window = OpenBattleWindow("UI_LuckyWheel");
    if (window) {
        BattleScreen().ShowWheel(*window,
                                 wheel == Wheel::ePassLevel ? LuckyWheelType::TTT_passLevel : LuckyWheelType::TTT_ad);
    }
    return window;
}

/// The shop of the wave that was just finished, or -1.
int DueShop() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // The counter has been raised already, so the finished wave is one row back. A missing row
    // means no shop.
    const std::shared_ptr<BattleWaveData> finished = battle.WaveRow(battle.GetCurrentWaveIndex() - 1);
    return finished && StageReached() >= kShopStage ? finished->mLinkShopExpIndex_ : -1;
}

Wait VisitShop(int shop, bool pausePlayer) {
    const Handle<Node> window = OpenBattleWindow("UI_InGame_Shop_Exp");
    if (window) BattleScreen().ShowShop(*window, shop, pausePlayer);
    return UntilDestroyed(window);
}

/// The last stage on which no wheel follows the shop.
int LastStageWithoutWheel() {
    // A remote 0 falls back to 1, which gives wheels from stage 2 on. A remote 4 gives 3, and so
    // wheels from stage 4 on.
    const int remote = RemoteInt("wheel_time");
    return remote == 0 ? 1 : remote - 1;
}

}  // namespace

// In the default case a counter of 6 is wave 5, so the angel comes at counters 6, 16, 26 and so
// on. In defend mode the remainders 2 and 4 give counters 3, 5, 8 and 10.
bool WaveEvents::IsShowAngelStage(int stageIndex) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.mFirstPlayTag_) return false;
    const int wave = stageIndex - 1;
    switch (battle.mGameModeType_) {
        case eBossMode:
        case eActivityMode:
        case eFirstPlayMode:
            return false;
        case eDefendMode:
            return wave % 5 == 2 || wave % 5 == 4;
        default:
            return wave % 10 == 5;
    }
}

bool WaveEvents::IsShowDevilOrTurnTable(int stageIndex) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const int wavesDone = stageIndex - CurrentBattle::kWaveCounterLead;
    if (battle.IsMode(eBossMode)) return true;
    // Zero waves done pass this test as well, whereas the general rule below excludes them.
    if (battle.IsMode(eDefendMode)) return wavesDone % 5 == 0;
    return wavesDone != 0 && wavesDone % 10 == 0 && battle.CurrentStageKind() != ActivityType::eBossRush;
}

Routine WaveEvents::DoShowAngleLogic() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (!IsShowAngelStage(battle.mCurrentWave_)) co_return;
    // The stage, the wave and the tracking choice are copied now, because the wave index is raised
    // before the success is reported and both reports must name the same wave.
    const int stage = battle.mCurrentStageIndex_;
    const int wave = battle.mCurrentWave_ - 1;
    const bool tracked = battle.mCurrentWaveSecondStep_ == 0;
    if (tracked && !battle.IsMode(eEndlessMode)) TrackWave("level_start", stage, wave);

    StopBattle();
    UI_Manager::Refresh("UpdateBattleUI_Wave");
    ShowButtons(false);
    plane::GlideHome();
    co_await RealSeconds(kGatherSeconds);
    co_await ReceiveVisitor("Angel", "loopangel");
    // The player may have left during the visit. The battle is then neither moved to the next wave
    // nor resumed.
    if (!battle.IsInFightScene) co_return;

    Manager<WaveProgress>().IncreaseWaveIndex();
    ContinueBattle();
    ShowButtons(true);
    if (tracked) TrackWave("success", stage, wave);
}

Routine WaveEvents::DoShowDevilOrTurnTableLogic() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (!IsShowDevilOrTurnTable(battle.mCurrentWave_)) co_return;
    StopBattle();
    // An entry for the last wave leads to a wheel or a shop, no entry to the devil. Below the
    // devil's stage an unhurt player gets nothing, and the battle simply goes on.
    if (battle.mPlayerDmgStatisMap_.contains(battle.mCurrentWave_ - 1)) {
        const bool hasNoShops =
            battle.IsMode(eActivityMode) || battle.IsMode(eFirstPlayMode) || battle.IsScrollMapStage();
        co_await (hasNoShops ? OfferWheels() : OfferShopAndWheel());
    } else if (StageReached() >= kDevilStage) {
        co_await MeetDevil();
    }
    ContinueBattle();
    ShowButtons(true);
}

Routine WaveEvents::DoShowShopInGame() {
    if (IsShowDevilOrTurnTable(Manager<CurrentBattle>().mCurrentWave_)) {
        StopBattle();
        co_await RealSeconds(kGatherSeconds);
        if (const int shop = DueShop(); shop != -1) co_await VisitShop(shop, true);
        ContinueBattle();
    }
    // Awaited on both paths, so the caller loses at least a frame even when no shop is due.
    co_await NextFrame();
}

Routine WaveEvents::OfferWheels() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const Handle<Node> wheel = OpenWheel(Wheel::ePassLevel);
    // The unused pools are cleared behind the wheel, once it has had time to open. The wait for
    // its closing comes after that, so the clearing is finished before the battle resumes.
    co_await RealSeconds(kWheelOpeningSeconds);
    co_await Manager<SceneTransitions>().DoPoolManagerClearUnused();
    co_await UntilDestroyed(wheel);
    if (battle.mCurrentStageIndex_ > 0 && mAdTurntableTimes > 0 && !battle.IsMode(eActivityMode)) {
        co_await UntilDestroyed(OpenWheel(Wheel::eAdvertisement));
    }
}

Routine WaveEvents::OfferShopAndWheel() {
    const int shop = DueShop();
    // No shop means no wheel either, since here the wheel only follows a shop.
    if (shop == -1) co_return;
    co_await VisitShop(shop, false);
    if (Manager<CurrentBattle>().mCurrentStageIndex_ > LastStageWithoutWheel() && mAdTurntableTimes > 0) {
        co_await UntilDestroyed(OpenWheel(Wheel::eAdvertisement));
    }
}
