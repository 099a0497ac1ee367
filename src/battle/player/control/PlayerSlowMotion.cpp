/*
 * Drives the game's time scale from the touches. DoSlowMotionLogic moves mTimeScale_ between 0.01
 * and 1, brings sound and overlay in line with it, and writes it to Time. DoSkipTapLogic sets a
 * scale of 4 on its own; while mEnableUntouchSlow_ is on, that lasts only if
 * mIgnoreControlTimeScale_ keeps the slow-motion logic from overwriting it.
 */
#include "battle/player/control/PlayerSlowMotion.h"

#include "battle/player/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/sound/SoundManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerProgress.h"

namespace {

constexpr int kStageThatAllowsSkipping = 5;
constexpr float kSkipTimeScale = 4.f;

constexpr float kGraceSeconds = 0.5f;
constexpr float kSlowestScale = 0.01f;
// For each second of game time.
constexpr float kSlowDownRate = 5.f;
constexpr float kSpeedUpRate = 50.f;

// What is left when time stands still.
constexpr float kQuietestEffects = 0.5f;
constexpr float kQuietestMusic = 0.3f;
constexpr float kDarkestOverlay = 20.f / 33.f;

}  // namespace

void PlayerSlowMotion::DoSkipTapLogic() {
    if (!mIsCanTimeLineSpeedUp_ || mIsAlreadyTimeLineSpeedUp_ || Input::TouchCount() == 0) return;
    if (Running<PlayerProgress>().mAchieveStage_ < kStageThatAllowsSkipping) return;
    if (Input::GetTouch(0).phase != TouchPhase::eEnded) return;

    UI_Manager::Refresh("ShowOrHideInGameSkip", "notshow");
    Time::SetScale(kSkipTimeScale);
    mIsAlreadyTimeLineSpeedUp_ = true;
}

void PlayerSlowMotion::DoSlowMotionLogic() {
    if (mIgnoreControlTimeScale_) return;

    if (Manager<CurrentBattle>().mEnableUntouchSlow_) {
        FollowFinger();
        // Must come before SetScale: Time still holds the previous scale here, and afterwards the
        // two would be equal and sound and overlay would never follow.
        if (mTimeScaleBack_ && mTimeScale_ != Time::Scale()) MatchSoundAndOverlayToTime();
        Time::SetScale(mTimeScale_);
    } else if (mTimeScaleBack_ && mTimeScaleBack_->GetNode().IsActiveSelf()) {
        // It was switched off in the middle of a slow motion.
        ShowOverlay(false);
        // The overlay is hidden by now, so this reset runs once for each switch-off.
        DelaySlowMotion();
        mTimeScale_ = 1.f;
        MatchSoundAndOverlayToTime();
    }
}

void PlayerSlowMotion::DelaySlowMotion() {
    mTimeScaleEffectDelayTime_ = kGraceSeconds;
}

void PlayerSlowMotion::FollowFinger() {
    const Player& plane = Self();
    const float dt = Time::Delta();
    const bool inFight = !plane.mEmitterPause_ && plane.mIsPlayerCanControl_ && plane.mHadTouchScreen_;

    if (!inFight || Input::TouchCount() > 0) {
        // The step shrinks with time itself: at scale 0.01 a real frame of 0.02 s adds only 50 *
        // 0.0002 = 0.01, so the recovery starts gently and gathers speed.
        mTimeScale_ += kSpeedUpRate * dt;
        if (mTimeScale_ <= 1.f) return;
        mTimeScale_ = 1.f;
        ShowOverlay(false);
    } else if (mTimeScaleEffectDelayTime_ > 0.f) {
        mTimeScaleEffectDelayTime_ -= dt;
    } else {
        // The floor must stay above 0. At a scale of 0 the delta would be 0 too, and the scale
        // could never climb again.
        mTimeScale_ = std::max(mTimeScale_ - kSlowDownRate * dt, kSlowestScale);
        ShowOverlay(true);
    }
}

void PlayerSlowMotion::ShowOverlay(bool show) {
    if (mTimeScaleBack_) mTimeScaleBack_->GetNode().SetActive(show);
}

// At a scale of 0.5, effects get volume and pitch 0.75, music gets 0.65 and the overlay an alpha
// of about 0.3. Callers check mTimeScaleBack_ first.
void PlayerSlowMotion::MatchSoundAndOverlayToTime() {
    const Handle<SoundManager> sound = SoundManager::GetInstance();
    const float effects = Lerp(kQuietestEffects, 1.f, mTimeScale_);
    sound->SetSoundVolume(effects);
    sound->mSoundAudioSource_->SetPitch(effects);
    sound->SetMusicVolume(Lerp(kQuietestMusic, 1.f, mTimeScale_));

    mTimeScaleBackColor_ = kWhite.WithAlpha((1.f - mTimeScale_) * kDarkestOverlay);
    mTimeScaleBack_->SetColor(mTimeScaleBackColor_);
}
