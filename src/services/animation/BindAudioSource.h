#pragma once

#include "engine/audio/AudioSource.h"
#include "framework/Prelude.h"

/// Makes the sound tracks of the timelines in a plane's model play through the game's sound-effect source, so that
/// they follow its volume and mute.
class BindAudioSource final : public Component {
public:
    Handle<AudioSource> mBindSource_;

private:
    void OnCreate() override;
};
