/*
 * Plays sounds from a sequence through SoundManager, either one fixed clip or a random pick from a
 * list of clips or paths. A picked path first goes through CheckSoundPath, which sends spoken
 * lines to the folder of the voice language. That language is a stored setting, which VoiceFolder
 * fills in from the interface language when it holds no valid value.
 */
#include "framework/actions/SoundActions.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Settings.h"
#include "framework/sound/SoundManager.h"

namespace {

constexpr std::string_view kVoiceKey = "Voice_Sound";
constexpr std::string_view kLanguageKey = "LocalLanguage_Sound";
constexpr std::string_view kSpokenFolders[] = {"Copilot", "Npc", "Player", "Voice"};

// The numbers are those of the two settings.
enum Voice { eEnglishVoice = 1, eChineseVoice = 2, eJapaneseVoice = 3 };
// eUnset stands in for a missing setting. It matches no language, so VoiceFor falls back to
// English.
enum InterfaceLanguage { eChinese = 1, eTraditionalChinese = 2, eJapanese = 3, eUnset = 1000 };

Voice VoiceFor(int language) {
    if (language == eChinese || language == eTraditionalChinese) return eChineseVoice;
    return language == eJapanese ? eJapaneseVoice : eEnglishVoice;
}

std::string_view VoiceFolder() {
    Settings& settings = Settings::Current();
    int voice = settings.GetInt(kVoiceKey);
    if (voice < eEnglishVoice || voice > eJapaneseVoice) {
        voice = VoiceFor(settings.GetInt(kLanguageKey, eUnset));
        // Once stored, the voice no longer follows the interface language. With no valid voice and
        // language 2, this stores 2 and the folder is CN.
        settings.SetInt(kVoiceKey, voice);
    }
    if (voice == eChineseVoice) return "CN";
    return voice == eJapaneseVoice ? "JP" : "EN";
}

// The list must not be empty; Play checks that before each call.
template <class T>
const T& AnyOf(const std::vector<T>& choices) {
    return choices[Random::Range(0, static_cast<int>(choices.size()))];
}

}  // namespace

Tween Action_Common_PlaySound::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    return PlaceCall(parent, [sound = clip] { SoundManager::GetInstance()->PlaySound(sound); });
}

Tween Action_Common_PlaySoundEx::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    // The copy picks its sound when the call fires, not when the sequence is built.
    return PlaceCall(parent, [action = *this] { action.Play(); });
}

void Action_Common_PlaySoundEx::Play() const {
    // Only the list that the flag selects is looked at. If it is empty nothing plays, even if the
    // other has entries.
    if (mUsePathPlay_ && !clipPathes.empty()) {
        SoundManager::GetInstance()->PlaySoundFromResources(CheckSoundPath(AnyOf(clipPathes)), mEffectByTimeScale_);
    } else if (!mUsePathPlay_ && !clips.empty()) {
        SoundManager::GetInstance()->PlaySound(AnyOf(clips), mEffectByTimeScale_);
    }
}

std::string Action_Common_PlaySoundEx::CheckSoundPath(std::string path) {
    const std::string_view voice = VoiceFolder();
    for (const std::string_view folder : kSpokenFolders) {
        // With the Japanese voice, "Sounds/Npc/a" becomes "Sounds/JP/Npc/a", while
        // "Sounds/Other/a" stays as it is. A path already changed no longer matches, so a second
        // pass leaves it alone.
        path = ReplaceAll(path, Format("Sounds/{0}/", folder), Format("Sounds/{0}/{1}/", voice, folder));
    }
    return path;
}

void Action_Common_PlaySoundEx::UsePathPlayChanged() {
    mUsePathPlay_ ? clips.clear() : clipPathes.clear();
}

REGISTER_CLASS(Action_Common_PlaySound, ActionBase, clip);
REGISTER_CLASS(Action_Common_PlaySoundEx, ActionBase, mUsePathPlay_, clipPathes, clips, mEffectByTimeScale_);
