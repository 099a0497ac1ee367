#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/Prelude.h"

namespace engine {
class AudioClip;
}
class ParticleSystemExtend;

/// A vibration that goes with a sound.
struct HapticPatternAsset final : Asset {
    void Play() const;

    std::string iosPattern;
    std::vector<int64_t> androidPattern;
    std::vector<int32_t> androidAmplitudes;
};

/// Something that happens once in each playback of an effect.
struct PSE_EventBase {
    virtual ~PSE_EventBase() = default;

    virtual void Reset() {}
    /// Called in every frame of the playback.
    virtual void DoEvent(ParticleSystemExtend& pse, float curTime, Vec3 worldPos, Vec3 locaPos) {}
};

/// Runs the action that the game has registered under a name.
struct PSE_Event_StringTrigger final : PSE_EventBase {
    void Reset() override { mHadTriggered_ = false; }
    void DoEvent(ParticleSystemExtend& pse, float curTime, Vec3 worldPos, Vec3 locaPos) override;

    std::string mTriggerName_;
    float mTriggerTime_ = 0.f;
    bool mHadTriggered_ = false;
};

struct PSE_Event_PlaySound final : PSE_EventBase {
    void Reset() override { mPlayed_ = false; }
    void DoEvent(ParticleSystemExtend& pse, float curTime, Vec3 worldPos, Vec3 locaPos) override;

    float mPlayTime_ = 0.f;
    std::shared_ptr<AudioClip> mAudioClip_;
    std::shared_ptr<HapticPatternAsset> mMNV_;
    bool mUseRandomAudioClip_ = false;
    std::vector<std::shared_ptr<AudioClip>> mAudioClipRandom_;
    /// Each goes with the clip of its index; the list may be the shorter one.
    std::vector<std::shared_ptr<HapticPatternAsset>> mMNVRandom_;
    bool mNotEffectByTimeScale_ = false;
    bool mPlayed_ = false;
};

/// Puts a pooled object at a random place in a box round the effect.
struct PSE_Event_CreateTemplate final : PSE_EventBase {
    void Reset() override { mPlayed_ = false; }
    void DoEvent(ParticleSystemExtend& pse, float curTime, Vec3 worldPos, Vec3 locaPos) override;

    float mCreateTime_ = 0.f;
    Vec3 mRandomPosition_{0.f};
    Handle<Node> mTemplateObject;
    bool mPlayed_ = false;
};
