/*
 * Tweens the global time scale to 0 or 1, with one tween at a time, and switches the frame-rate
 * watch to match.
 */
#include "game/flow/show/GamePause.h"

#include "battle/player/Player.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/FrameRateWatch.h"

void GamePause::PauseGame(bool pause, float duration, Ease ease) {
    StopPauseGameTween();
    // Or else the plane's own slow motion would fight over the time scale.
    if (const auto player = Player::Current()) player->mIgnoreControlTimeScale_ = pause;

    // Must run in real time: in game time it would slow itself down as the scale nears 0, and
    // could never leave 0 again.
    mGameTimeScaleTween_ = Tween(&Host())
                               .Value(Time::Scale, Time::SetScale, pause ? 0.f : 1.f, duration)
                               .SetEase(ease)
                               .RealTime()
                               .SetId("TimeScale");
    if (pause) {
        WatchFrameRate(false);
    } else {
        // Only once the scale is back at 1, since the frames of the easing are still slow.
        mGameTimeScaleTween_.OnComplete([] { WatchFrameRate(true); });
    }
}

void GamePause::StopPauseGameTween() {
    std::exchange(mGameTimeScaleTween_, {}).Kill();
}
