/*
 * Resolves the pilots' voice on each call, so while None is stored the voice follows a change of
 * text language; choosing a voice, or None to clear it, is saved at once.
 */
#include "game/session/VoiceSetting.h"

#include "framework/localization/Localizer.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/SettingsSections.h"

VoiceSetting::VoiceType VoiceSetting::VoiceTypeLanguage() const {
    if (mVoiceType_ != VoiceType::None) return mVoiceType_;
    const std::string& language = Localizer::Language();
    if (language == "Chinese" || language == "TW") return VoiceType::Chinese;
    return language == "JA" ? VoiceType::Japene : VoiceType::English;
}

void VoiceSetting::SetVoiceTypeLanguage(VoiceType type) {
    mVoiceType_ = type;
    SettingsSections::SaveSettingInfo(CurrentArchive(), true);
}
