/*
 * Puts extra events into a skeleton's clips at start and runs the matching action when the
 * skeleton reports one. The event carries no pointer to its action: its name holds the marker and
 * the animation, its argument the place in that animation's list. OnStart writes this form and
 * OnSkelEvent takes it apart, so the two must change together.
 */
#include "services/animation/SkelEvent.h"

#include <charconv>

#include "engine/core/data/Register.h"
#include "framework/sound/SoundManager.h"

void SkelEventPlaySound::DoEvent() {
    if (mType_ == SkelEventPlaySoundType::eUseAudioClip && mClip_) {
        SoundManager::GetInstance()->PlaySound(mClip_, mEffectByTimeScale_);
    }
}

void SkelEvent::OnStart() {
    // The graphic wins if both handles are set.
    Skeleton* skeleton = mSkelGraphic_ ? static_cast<Skeleton*>(mSkelGraphic_.Get())
                                       : (mSkelAnimation_ ? static_cast<Skeleton*>(mSkelAnimation_.Get()) : nullptr);
    if (!skeleton || !skeleton->Data()) return;
    const std::vector<std::shared_ptr<AnimationClip>>& clips = skeleton->Data()->clips;
    for (const auto& [animation, actions] : mEventsList_) {
        const auto index = mAnimationNameToIndexDic_.find(animation);
        // An animation with no index, or one outside the clips, gets no events, and the others go
        // on.
        if (index == mAnimationNameToIndexDic_.end() || index->second < 0 ||
            index->second >= static_cast<int>(clips.size())) {
            continue;
        }
        for (size_t j = 0; j < actions.size(); ++j) {
            // Empty places are skipped but still counted, so j stays the true position in the
            // list.
            if (!actions[j]) continue;
            // The argument finds the action again: its clip's name and its place in that clip's list.
            clips[index->second]->events.push_back(
                {actions[j]->Time, std::string(kMarker) + animation, std::to_string(j)});
        }
    }
    skeleton->OnEvent.Add(this, [this](const ClipEvent& event) { OnSkelEvent(event); });
}

void SkelEvent::OnSkelEvent(const ClipEvent& event) {
    // Lets the animation file's own events pass by.
    if (!event.name.starts_with(kMarker)) return;
    // An event "#SkelEvent:walk" with the argument "2" runs the third action of "walk".
    const auto actions = mEventsList_.find(event.name.substr(kMarker.size()));
    if (actions == mEventsList_.end()) return;
    size_t index = 0;
    const auto [end, error] =
        std::from_chars(event.argument.data(), event.argument.data() + event.argument.size(), index);
    // The lists can be changed after OnStart, so the place is checked again before use.
    if (error != std::errc{} || index >= actions->second.size() || !actions->second[index]) return;
    actions->second[index]->DoEvent();
}

REGISTER_RECORD(SkelEventBase, Name, Time, AnimationName);
REGISTER_CLASS(SkelEventPlaySound, SkelEventBase, mType_, mClip_, mClipPath_, mEffectByTimeScale_);
REGISTER_CLASS(SkelEvent, Component, mSkelGraphic_, mSkelAnimation_, mAnimationNameToIndexDic_, mEventsList_);
