/*
 * Stores one choice under two keys, for the texts and for the voices, but reads back only the
 * first, so a different value under the voice key would not show here.
 */
#include "game/session/LanguageSetting.h"

#include "engine/core/runtime/Settings.h"
#include "game/session/AppFrame.h"

namespace {

constexpr std::string_view kLanguageKey = "LocalLanguage";
constexpr std::string_view kVoiceLanguageKey = "LocalLanguage_Sound";

}  // namespace

int LanguageSetting::mLocalLanguage_() const {
    return engine::Settings::Current().GetInt(kLanguageKey, AppFrame::kLanguageNotChosen);
}

void LanguageSetting::mLocalLanguage_(int language) {
    engine::Settings& settings = engine::Settings::Current();
    settings.SetInt(kLanguageKey, language);
    settings.SetInt(kVoiceLanguageKey, language);
    settings.Save();
}
