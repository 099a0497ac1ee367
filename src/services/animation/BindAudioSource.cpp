/*
 * Binds the audio tracks of the timelines beneath a node to one audio source, once, when the
 * component is created.
 */
#include "services/animation/BindAudioSource.h"

#include "engine/animation/timeline/AudioTrack.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"
#include "framework/sound/SoundManager.h"

void BindAudioSource::OnCreate() {
    // A source that is set already is kept; the sound manager's is only the fallback.
    if (!mBindSource_) {
        if (const Handle<SoundManager> sound = SoundManager::GetInstance()) mBindSource_ = sound->mSoundAudioSource_;
    }
    if (!mBindSource_) return;
    for (const Handle<TimelineDirector>& director :
         GetNode().GetComponentsInChildren<TimelineDirector>(Search::eIncludeInactive)) {
        const std::shared_ptr<Timeline>& timeline = director->GetTimeline();
        if (!timeline) continue;
        for (size_t track = 0; track < timeline->tracks.size(); ++track) {
            // Bindings go by the track's index, so the other kinds of track are counted too.
            if (dynamic_cast<const AudioTrack*>(timeline->tracks[track].get())) {
                director->Bind(static_cast<int>(track), Handle<Node>(&mBindSource_->GetNode()));
            }
        }
    }
}

REGISTER_CLASS(BindAudioSource, Component, mBindSource_);
