/*
 * One list of keys serves both directions: SettingsKeys ties stored names to live fields of
 * several managers, and kSettings runs it for saving and for loading. A load sets the default
 * quality, reads the section and then applies the quality, in that order. The mute switches take
 * another path: they have archive fields of their own and go to the SoundManager at once. The
 * volume getters read those same archive fields.
 */
#include "save/sections/account/SettingsSections.h"

#include "engine/core/runtime/Settings.h"
#include "framework/helpers/VibrationHelper.h"
#include "framework/sound/SoundManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SocialAccount.h"
#include "game/session/VoiceSetting.h"
#include "game/state/PlayerSettings.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveErrors.h"
#include "save/files/SectionLayout.h"

namespace {

// Pointers of 4 bytes make this true and pointers of 8 bytes make it false. It is fixed at compile
// time, so a 32-bit build counts as low-end on whatever device it runs.
constexpr bool kIsLowEndDevice = sizeof(void*) < 8;

// The helper and the load flag change only when Key returns true; otherwise both keep their state.
void VibrationKey(Section& keys, std::string_view name, bool& vibrate) {
    if (!keys.Key(name, vibrate)) return;
    VibrationHelper::SetVibrationEnable(vibrate);
    Running<PlayerSettings>().mIsLoadVibrate_ = true;
}

void VoiceKey(Section& keys, std::string_view name, VoiceSetting::VoiceType& voice) {
    using enum VoiceSetting::VoiceType;
    // A number outside English to Japene becomes None, so no unknown voice stays in the field. The
    // test rests on the order of the enumerators: one added after Japene needs a new upper bound
    // here.
    if (keys.Key(name, voice) && (voice < English || voice > Japene)) voice = None;
}

// Takes the choice from PlayerSettings, so mUseHighQuality_ must be set before the call.
void ApplyQuality() {
    Manager<RemoteSettings>().ChangeQuality(Running<PlayerSettings>().mUseHighQuality_, true, false);
}

void SettingsKeys(Section& keys) {
    auto& settings = Running<PlayerSettings>();
    auto& battle = Manager<CurrentBattle>();
    VibrationKey(keys, "VibrateTag", settings.mVibrateTag_);
    keys.Key("PlayerControlMode", battle.mPlayerControlMode_);
    keys.Key("PilotSkillMode", battle.mPilotSkillMode_);
    keys.Key("UseHighQuality", settings.mUseHighQuality_);
    keys.Key("HadShowChangeQualityHint", settings.mHadShowChangeQualityHint_);
    keys.Key("EnableUntouchSlow", battle.mEnableUntouchSlow_);
    keys.Key("AutoPickupTag", settings.mIsAutoPickupTag_);
    keys.Key("PayChangeDiff", battle.mIsPayChangeDifficulty_);
    keys.Key("IsShowHurtText", settings.mIsShowHurtText_);
    keys.Key("AutoSkilAngleEvil", settings.mAutoSkipAngleEvil_);
    keys.Key("FirstClickFB", Manager<SocialAccount>().mFirstClickFB_);
    // The strings are the stored names. Correcting a spelling here would lose the value in
    // archives already written.
    VoiceKey(keys, "VideoLuangague", Manager<VoiceSetting>().mVoiceType_);
    keys.Key("IsChangedHurtText", settings.mIsChangedHurtText_);
}

constexpr SectionLayout kSettings{&ArchiveData::_mSettingInfos_, "LoadSettingData Error", SettingsKeys};

}  // namespace

void SettingsSections::SaveSettingInfo(ArchiveData* data, bool isDirectSave) {
    kSettings.Save(data, isDirectSave);
}

void SettingsSections::LoadSettingData(const ArchiveData* data) {
    // A stored choice overrules this.
    if (kIsLowEndDevice) Running<PlayerSettings>().mUseHighQuality_ = false;
    kSettings.Load(data);
    // Comes last, so that RemoteSettings gets the final value, be it the default or the stored
    // choice.
    ApplyQuality();
}

void SettingsSections::ChooseFirstQuality() {
    Running<PlayerSettings>().mUseHighQuality_ = !kIsLowEndDevice;
    ApplyQuality();
}

void SettingsSections::SetMusicMute(bool isMute) {
    // The archive is touched only once it is loaded; the SoundManager is told in either case.
    if (Manager<PlayerArchive>().ArchiveIsLoad()) CurrentArchive()->_IsMusicMute = isMute;
    SoundManager::GetInstance()->SetMusicMute(isMute);
    // Music plays before the login, and so before there is an archive.
    Settings::Current().SetInt("music", isMute ? 1 : 0);
    Settings::Current().Save();
}

void SettingsSections::SetSoundMute(bool isMute) {
    if (Manager<PlayerArchive>().ArchiveIsLoad()) CurrentArchive()->_IsSoundMute = isMute;
    SoundManager::GetInstance()->SetSoundMute(isMute);
}

// Restores the two switches, not the volumes; a null archive leaves the sound as it is.
void SettingsSections::LoadSoundAndMusicVolumeByArchive(const ArchiveData* data) {
    if (!data) return;
    RunArchiveSteps("LoadSoundAndMusicVolumeByArchive Error", [data] {
        SoundManager::GetInstance()->SetMusicMute(data->_IsMusicMute);
        SoundManager::GetInstance()->SetSoundMute(data->_IsSoundMute);
    });
}

float SettingsSections::GetMusicVolume() {
    const ArchiveData* data = CurrentArchive();
    if (!data) return 1.f;
    // Muting leaves the stored volume alone: 0.8 reads as 0 while muted and as 0.8 again
    // afterwards.
    return data->_IsMusicMute ? 0.f : data->_mMusicVolume_;
}

float SettingsSections::GetSoundVolume() {
    const ArchiveData* data = CurrentArchive();
    if (!data) return 1.f;
    return data->_IsSoundMute ? 0.f : data->_mSoundVolume_;
}
