/*
 * Carries out the timed events of an effect: running a named action, playing a sound with its
 * vibration, or placing a pooled object. Each DoEvent is called again and again with the playback
 * time and passes through Fire, which lets it act once until Reset clears its flag.
 */
#include "framework/effects/PSE_Events.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/data/Register.h"
#include "framework/effects/ParticleSystemExtend.h"
#include "framework/helpers/VibrationHelper.h"
#include "framework/math/VectorExtension.h"
#include "framework/pools/PoolManager.h"
#include "framework/sound/SoundManager.h"

namespace {

/// True once, when the time has come.
bool Fire(bool& fired, float curTime, float dueTime) {
    // The time is tested first, so the flag is set only once the event is due. With dueTime 0.5,
    // calls at 0.4, 0.6 and 0.7 give false, true and false.
    return curTime >= dueTime && !std::exchange(fired, true);
}

void Vibrate(const std::shared_ptr<HapticPatternAsset>& pattern) {
    if (pattern) pattern->Play();
}

}  // namespace

void HapticPatternAsset::Play() const {
    VibrationHelper::VibrationAdvance({iosPattern, androidPattern, androidAmplitudes});
}

void PSE_Event_StringTrigger::DoEvent(ParticleSystemExtend& pse, float curTime, Vec3, Vec3) {
    if (Fire(mHadTriggered_, curTime, mTriggerTime_)) pse.TriggerAtion(mTriggerName_);
}

void PSE_Event_PlaySound::DoEvent(ParticleSystemExtend&, float curTime, Vec3, Vec3) {
    // The flag is spent before the manager is looked up, so a sound that finds no manager is not
    // tried again in this playback.
    if (!Fire(mPlayed_, curTime, mPlayTime_)) return;
    const Handle<SoundManager> sounds = SoundManager::GetInstance();
    if (!sounds) return;

    if (!mUseRandomAudioClip_) {
        sounds->PlaySound(mAudioClip_, !mNotEffectByTimeScale_);
        Vibrate(mMNV_);
    } else if (!mAudioClipRandom_.empty()) {
        const size_t index = Random::Range(0, static_cast<int32_t>(mAudioClipRandom_.size()));
        sounds->PlaySound(mAudioClipRandom_[index], !mNotEffectByTimeScale_);
        // With three clips and two patterns, index 2 plays its sound without vibrating.
        if (index < mMNVRandom_.size()) Vibrate(mMNVRandom_[index]);
    }
}

void PSE_Event_CreateTemplate::DoEvent(ParticleSystemExtend&, float curTime, Vec3 worldPos, Vec3) {
    if (!Fire(mPlayed_, curTime, mCreateTime_)) return;
    const Handle<PoolManager> pools = PoolManager::GetInstance();
    if (const Handle<Node> object = pools ? pools->GetPoolObject(mTemplateObject, true) : nullptr) {
        object->SetPosition(worldPos + VectorExtension::Random(mRandomPosition_));
    }
}

// The fired flags are not listed, as they belong to the running playback.
REGISTER_CLASS(HapticPatternAsset, Asset, iosPattern, androidPattern, androidAmplitudes);
REGISTER_RECORD(PSE_EventBase);
REGISTER_CLASS(PSE_Event_StringTrigger, PSE_EventBase, mTriggerName_, mTriggerTime_);
REGISTER_CLASS(PSE_Event_PlaySound, PSE_EventBase, mPlayTime_, mAudioClip_, mMNV_, mUseRandomAudioClip_,
               mAudioClipRandom_, mMNVRandom_, mNotEffectByTimeScale_);
REGISTER_CLASS(PSE_Event_CreateTemplate, PSE_EventBase, mCreateTime_, mRandomPosition_, mTemplateObject);
