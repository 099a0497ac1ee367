/*
 * Turns hits and heals into changes of the plane's hit points, and carries a lethal one through to
 * death or revival. Hits enter at TakeHpChange, which may soften or replace them, while heals go
 * straight to ChangePlayerHp, where both meet. When the points run out there, Die either spends a
 * stored rebirth through revive or hands over to the death show. The points and their maximum live
 * in the Player, so after a change the bar, the save and the player data are brought up to date
 * from there.
 */
#include "battle/player/health/PlayerHealth.h"

#include "battle/player/Player.h"
#include "battle/player/health/DeathAnalytics.h"
#include "battle/player/health/PlayerHpbar.h"
#include "data/activities/HonorRoadEventData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "framework/variables/GameVariablesManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/effects/BattleTexts.h"
#include "game/flow/effects/CombatServices.h"
#include "game/flow/ending/PlayerDeath.h"
#include "game/flow/events/FirstBattleEvents.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/show/TimelinePlayers.h"
#include "game/state/Talents.h"
#include "game/state/outlets/ArchiveSections.h"

namespace {

constexpr float kHealNumberSlowness = 3.f;
constexpr float kVibrationSeconds = 0.4f;

// A plane below this share of its hit points may survive a lethal hit, with at most the second share.
constexpr float kLowHpShare = 0.25f;
constexpr float kMostSparedShare = 0.1f;

/// In a new player's first battle nothing kills up to this wave counter.
constexpr int kLastTutorialWave = 5;

// Seconds of real time in which the time scale climbs from 0 back to 1 after a death.
constexpr float kTimeRecoverySeconds = 3.f;
constexpr Vec3 kRevivePlace{0.f, 0.5f, 0.f};
constexpr float kReviveProtectionSeconds = 5.f;

}  // namespace

// A maximum of 0 gives 0 instead of a division by zero. With 30 of 120 points the result is 25.
float PlayerHealth::HpPercent() const {
    return Self().mMaxHp_ > 0 ? Self().mHp_ * 100.f / Self().mMaxHp_ : 0.f;
}

void PlayerHealth::ShowHpOnBar() {
    if (mHpBar_) mHpBar_->SetPercent(Self().mHp_, Self().mMaxHp_);
}

// The rescues are tried in a fixed order. A hit softened by SpareLowHp leaves at least 1 point, so
// the revival share is spent only on a hit that is still lethal, and in the tutorial waves it is
// not touched at all.
void PlayerHealth::TakeHpChange(int v, int tag) {
    // Tested before the softening, so a hit that is later reduced to nothing still vibrates.
    if (v < 0 && tag == Player::HpChangeTag::eNone && mVibrate_) Input::Vibrate(kVibrationSeconds);
    v = SpareLowHp(v);

    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (v < 0 && battle.mFirstPlayTag_ && battle.mCurrentWave_ <= kLastTutorialWave) return TakeTutorialDamage(v);
    // The heal replaces the hit instead of being added to it: 20 of 200 points, a hit of 50 and a
    // share of 0.5 give +100, so 120 points remain.
    if (v + Self().mHp_ < 1 && mRemainingGenXing > 0.f) v = UseRevivalShare();
    ChangePlayerHp(v);
}

// Returns a smaller loss for a lethal hit, or the hit unchanged. With 20 of 160 points the share
// is 0.125, half of it is 0.0625, and so at most 10 is the bound: a roll of 1 to 9 is what stays.
// If 7 is rolled, the result is -13.
int PlayerHealth::SpareLowHp(int v) {
    const int hp = Self().mHp_, maxHp = Self().mMaxHp_;
    if (maxHp <= 1 || v >= 0 || hp + v >= 1 || mIsTriggerLowHpProtect_) return v;
    const float share = static_cast<float>(hp) / maxHp;
    // A failed roll leaves the flag clear, so if the revival share then saves the plane, a later
    // lethal hit may roll again.
    if (share >= kLowHpShare || Random::Range(0, 100) < 50) return v;

    const float most = std::min(kMostSparedShare, share * 0.5f) * maxHp;
    // The upper bound is exclusive. Raising it to 2 keeps the range from being empty when the
    // maximum is small, and then 1 point is left.
    int left = Random::Range(1, std::max(2, ToInt(most)));
    if (left >= hp) left = std::max(1, hp - 1);
    mIsTriggerLowHpProtect_ = true;
    return -std::max(0, hp - left);
}

// Caps the loss at 1 - hp, so 1 point remains: at 30 points a hit of 50 becomes -29. Once the
// plane is down to that point, a hit can only start the scripted transformation, provided the boss
// has already run away.
void PlayerHealth::TakeTutorialDamage(int v) {
    const int hp = Self().mHp_;
    if (hp > 1) ChangePlayerHp(std::max(v, 1 - hp));

    auto& battle = Manager<FirstBattleEvents>();
    if (Self().mHp_ > 1 || !battle.hasBossRunAway || battle.hasTransfigurated) return;
    if (GameVariablesManager::GetInstance()->GetVariableValue("TuitionBoss") != 1) return;
    // Set before the routine starts, so that the next hit does not start a second one.
    battle.hasTransfigurated = true;
    facets::CurrentManager().StartRoutine(battle.PlayerPlaneTransfiguration(), "PlayerPlaneTransfiguration");
}

// Empties the share while reading it, so it serves once, and saves the battle at once with the
// mark that it was used.
int PlayerHealth::UseRevivalShare() {
    const int heal = ToInt(std::exchange(mRemainingGenXing, 0.f) * Self().mMaxHp_);
    Manager<SavedBattle>().mExtraGenxingUsedTag_ = true;
    SaveSection(ArchiveSection::eBattle);
    return heal;
}

void PlayerHealth::ChangePlayerHp(int hp) {
    Player& plane = Self();
    // A heal cannot bring back a dead plane, and a further hit cannot make it die twice. Revival
    // therefore sets the points through SetPlayerHP.
    if (plane.mHp_ < 1) return;

    if (hp > 0) {
        // Shows what is really gained: a heal of 20 at 95 of 100 points shows 5.
        Manager<BattleTexts>().ShowHpRecoverEffect(std::min(hp, plane.GetMaxHp() - plane.mHp_), kHealNumberSlowness);
    } else if (hp < 0) {
        // Comes before the extra hit points are asked, so a loss that they absorb also ends the
        // perfect dodge.
        Manager<BattleScore>().SetLevelPerfectDodge(false);
        if (plane.ChangeExtraHp(hp)) hp = 0;
    }
    // In this activity a change counts as one point at most, whatever its size.
    if (Manager<CurrentBattle>().IsActivity(ActivityType::eBall)) hp = Clamp(hp, -1, 1);

    plane.mHp_ += std::min(hp, plane.mMaxHp_ - plane.mHp_);
    // Must stand before the death check, since it lifts the points back to 1 while the skill
    // lasts.
    if (plane.mHp_ < 1 && plane.mPilotSkillNeverDieTime > 0.f) plane.mHp_ = 1;
    // May return with the plane already revived at full points, so the bar and the save below take
    // the value as it is afterwards.
    if (plane.mHp_ < 1) Die();

    ShowHpOnBar();
    SaveSection(ArchiveSection::eBattleDetail);
    if (hp < 0) Manager<CombatServices>().AddPlayerStatisticsDmg(hp);
    plane.RefreshPlayerData(false, false);
}

// Writes the value directly, without extra hit points, statistics or a death check.
void PlayerHealth::SetPlayerHP(int hp) {
    Self().mHp_ = std::min(hp, Self().mMaxHp_);
    ShowHpOnBar();
    Self().RefreshPlayerData(false, true);
    SaveSection(ArchiveSection::eBattleDetail);
}

void PlayerHealth::RecoveryHp(int hp, bool playSound) {
    if (playSound) Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_Recovery_String);
    ChangePlayerHp(hp);
}

// The talent's value is the number of points healed. Below 1 there is neither sound nor heal.
bool PlayerHealth::LevelupRecoverHp() {
    const int hp = Running<Talents>().GetTalentChangeVal(TalentType::eRiseLevelupRecovery);
    if (hp < 1) return false;
    RecoveryHp(hp, true);
    return true;
}

void PlayerHealth::Die() {
    Player& plane = Self();
    plane.mHp_ = 0;
    plane.GetNode().SetActive(false);
    SetEscortsActive(false);
    plane.HideSkillButton();
    plane.DestroyAllShadows();

    // Time stops at once and eases back in. The tween has to run on real time, because scaled time
    // stands still at 0.
    Time::SetScale(0.f);
    Tween(&plane).Value(0.f, 1.f, kTimeRecoverySeconds, Time::SetScale).SetEase(Ease::eInSine).RealTime();

    auto& battle = Manager<CurrentBattle>();
    if (battle.mPlayerRemainingRebornTime_ >= 1) {
        --battle.mPlayerRemainingRebornTime_;
        revive();
    } else {
        if (plane.mAllHonorRoadEventTypeData_.erase(HonorRoadEventType::eRevive)) {
            Manager<EndlessRun>().EndlessChangePlaneRemainingTime = 1;
        }
        Manager<PlayerDeath>().ShowPlayerDeadEffect();
    }
    Manager<DeathAnalytics>().TrackDeath();
}

// Reverses what Die switched off, and also clears the buffs, fills the hit points and sets a new
// destination.
void PlayerHealth::revive() {
    Player& plane = Self();
    plane.mDestPos_ = kRevivePlace;
    plane.RemoveAllBufEffector();
    SetPlayerHP(plane.mMaxHp_);

    plane.GetNode().SetActive(true);
    // Die destroyed the shadows but left the tag alone, so the tag still tells whether they have
    // to be built again.
    if (plane.mShowShadowsTag) plane.InitShadows();
    SetEscortsActive(true);
    Instantiate(*Assets::LoadPrefab("Effects/Revival"), plane.GetNode().Position(), kNoRotation);
    UI_Manager::Refresh("Player_Revived");
    ProtectAfterRevive();

    plane.RefreshPlayerData(true, true);
    // Each life gets its own low-HP rescue. The revival share is not refilled here.
    mIsTriggerLowHpProtect_ = false;
    plane.SetEmitterPause(true);
    Manager<PlayerDeath>().Revived();
    Manager<TimelinePlayers>().PlayTimeLine("PlayerEnter");
    plane.RestoreSkillButton();
    Manager<DeathAnalytics>().TrackRevival();
}

// Switches the wingmen, the rotating shield and the crosshair along with the plane. Handles that
// are empty are passed over.
void PlayerHealth::SetEscortsActive(bool active) {
    std::vector<Handle<Node>> escorts = Self().WingmanNodes();
    escorts.push_back(Self().mRotateSheildRootTransform_);
    escorts.push_back(Self().mCrosshairTransform_);
    for (const Handle<Node> escort : escorts) {
        if (escort) escort->SetActive(active);
    }
}

// The shield is raised without an end of its own, so the delayed call takes it down after 5
// seconds, together with switching the collider back on. It stays up if isDefenceInvincible is set
// by then.
void PlayerHealth::ProtectAfterRevive() {
    Player& plane = Self();
    plane.InitInvincibleShield(Player::kUntilEnded);
    if (!plane.mColliderCom_) return;

    plane.SetBodyColliderEnabled(false);
    plane.CallAfter(Seconds(kReviveProtectionSeconds), [&plane] {
        plane.SetBodyColliderEnabled(true);
        if (!plane.isDefenceInvincible) plane.EndInvincibleShield();
    });
}
