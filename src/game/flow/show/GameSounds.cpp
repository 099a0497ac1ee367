#include "game/flow/show/GameSounds.h"

#include "data/Tables.h"
#include "data/stages/StageData.h"
#include "framework/sound/SoundManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/VoiceSetting.h"
#include "tables/Paths.h"

namespace {

const std::string& PathOf(OrvelGameDataId id) {
    return Cell(Column<std::string>{tables::Paths::kTable, id}, tables::Paths::row::Only);
}

std::string_view VoiceFolder() {
    switch (Manager<VoiceSetting>().VoiceTypeLanguage()) {
        case VoiceSetting::VoiceType::Chinese:
            return "CN";
        case VoiceSetting::VoiceType::Japene:
            return "JP";
        default:
            return "EN";
    }
}

std::string InVoiceLanguage(std::string path) {
    constexpr std::string_view kRoot = "Sounds/";
    for (std::string_view voices : {"Sounds/Copilot/", "Sounds/Npc/", "Sounds/Player/", "Sounds/Voice/"}) {
        for (size_t at = path.find(voices); at != std::string::npos; at = path.find(voices, at + voices.size())) {
            path.insert(at + kRoot.size(), fmt::format("{}/", VoiceFolder()));
        }
    }
    return path;
}

}  // namespace

void GameSounds::PlaySound(OrvelGameDataId id) const {
    PlaySoundsFramePath(PathOf(id), true);
}

void GameSounds::PlayMusic(OrvelGameDataId id, bool loop) const {
    SoundManager::GetInstance()->PlayMusicFromResources(PathOf(id), loop);
}

void GameSounds::PlaySoundsFramePath(std::string_view path, bool timeScaled) const {
    SoundManager::GetInstance()->PlaySoundFromResources(InVoiceLanguage(std::string(path)), timeScaled);
}

void GameSounds::PlayBGMInBattleScene(bool boss) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsMode(GameModeType::eEndlessMode)) return PlayBGMInEndlessMode(boss);
    if (const auto stage = battle.CurrentStage()) {
        SoundManager::GetInstance()->PlayMusicFromResources(
            boss ? stage->mStageBossMusicPath_ : stage->mStageBattleMusicPath_, true);
    }
}

void GameSounds::PlayBGMInEndlessMode(bool boss) {
    const std::string& path = boss ? mEndlessBossMusicPath_ : mEndlessBatlleMusicPath_;
    if (path.empty() || path == LastBattleMusicPath) return;
    SoundManager::GetInstance()->PlayMusicFromResources(path, true);
    LastBattleMusicPath = path;
}

void GameSounds::LoadEndlessMusicPaths() {
    if (Tables().mEditorDataOrvel) {
        mEndlessBatlleMusicPath_ = PathOf(GD_ID_MainOption_UnlimitStageMusic_String);
        mEndlessBossMusicPath_ = PathOf(GD_ID_MainOption_UnlimitBOSSMusic_String);
    }
    LastBattleMusicPath.clear();
}
