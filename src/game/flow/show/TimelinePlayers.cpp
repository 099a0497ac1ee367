/*
 * Keeps directors by name, starts them, and turns the event texts they send into flags that
 * waiting routines poll. A director in manual mode is also driven by a coroutine that moves its
 * time on frame by frame; the others get only the Play call. A wait for the end works only if
 * mTLOverTag was cleared before the timeline started, since the wait itself does not reset it.
 */
#include "game/flow/show/TimelinePlayers.h"

#include "battle/timeline/TimeLineManger.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "framework/helpers/Debug.h"
#include "framework/sound/SoundManager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/FrameRateWatch.h"

namespace {

constexpr std::string_view kEndMarkers[] = {"Angel_Over", "Devil_Over", "PlayerEnterAttack_Over", "FirstIntro_Over",
                                            "Transformation_Over"};

/// The timeline loops until the window sets the control value, so without a window we let it go on ourselves.
void OpenSupply(const std::string& controlValue) {
    const Handle<Node> window = OpenBattleWindow("UI_Supply");
    if (!window) return TimeLineManger::GetInstance()->SetControlValue(controlValue, 1);
    BattleScreen().ShowSupply(*window, controlValue == "loopangel");
}

}  // namespace

void TimelinePlayers::RegisterTimeLinePlayer(std::string name, Handle<TimelineDirector> director) {
    if (director) mTimelinePlayerList.try_emplace(std::move(name), director);
}

Handle<TimelineDirector> TimelinePlayers::GetTimeLinePlayerByName(std::string_view name) const {
    const auto found = mTimelinePlayerList.find(name);
    return found == mTimelinePlayerList.end() ? nullptr : found->second;
}

void TimelinePlayers::PlayTimeLine(std::string_view name) {
    if (const Handle<TimelineDirector> director = GetTimeLinePlayerByName(name)) {
        // An end marker turns the watch on again, in RunCustomTimelineEvent.
        WatchFrameRate(false);
        director->Play();
        if (director->IsManual()) Host().StartRoutine(PlayTimeCoroutine(director->Duration(), director));
    }
    // The timelines' sounds bypass the sound manager, and so its mute switch.
    if (const auto source = Manager<SceneRegistry>().GetRegisterGameObject<AudioSource>("MainAudioSource")) {
        source->SetEnabled(!SoundManager::GetInstance()->IsSoundMute());
    }
}

Handle<Node> TimelinePlayers::CreateAndPlayTimeLine(std::string_view name) {
    const Handle<Node> prefab = Assets::LoadPrefab(fmt::format("Timelines/{}", name));
    const Handle<Node> made = prefab ? Instantiate(*prefab) : nullptr;
    mTLOverTag = false;
    // The director is looked up by name, so the new instance must have registered it by now.
    // Without a prefab, a director already registered under that name still plays.
    PlayTimeLine(name);
    return made;
}

Wait TimelinePlayers::UntilTimeLineOver() const {
    // Leaving the fight scene ends the wait too, or a timeline cut off before its end marker would
    // hold the waiting routine for good.
    return Until([this] { return mTLOverTag || !Manager<CurrentBattle>().IsInFightScene; });
}

void TimelinePlayers::PauseOrResumeTimeLine(bool pause) {
    LogManager::Log("=======PauseOrResumeTimeLine-{0}", pause);
    pauseTimeLine_ = pause;
}

void TimelinePlayers::RunCustomTimelineEvent(std::string_view event) {
    if (event == "loopangel" || event == "loopdevil") {
        OpenSupply(std::string(event));
    } else if (event == "PlayerEnterAttack_MapMove") {
        mHLMapMoveTag = true;
    } else if (std::ranges::count(kEndMarkers, event) > 0) {
        mTLOverTag = true;
        WatchFrameRate(true);
    }
}

Routine TimelinePlayers::PlayTimeCoroutine(double duration, Handle<TimelineDirector> director) {
    // The director may be destroyed between two frames, so the handle is tested on every pass and
    // once more before Stop.
    while (director && director->GetTime() < duration) {
        // While paused, the loop still runs each frame but leaves the time alone, so the timeline
        // goes on from the same point.
        if (!pauseTimeLine_) {
            director->SetTime(director->GetTime() + Time::Delta());
            director->Evaluate();
        }
        co_await NextFrame();
    }
    if (director) director->Stop();
}
