/*
 * Finds the clip for a sound or tune and hands it to the SoundManager. Effects go through
 * InVoiceLanguage, which redirects the voice folders, while music paths are used as they stand.
 * ReadyBattleSounds loads a fight's clips ahead and keeps the table's effects by id, where
 * PlaySound looks first. In endless mode LoadEndlessMusicPaths has to come before it, as the two
 * tunes are read from the members which that fills.
 */
#include "game/flow/show/GameSounds.h"

#include "data/Tables.h"
#include "data/stages/StageData.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "framework/sound/SoundManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/VoiceSetting.h"
#include "tables/Paths.h"

namespace {

/// What a fight plays: effects of the table, whole folders, and single files.
constexpr OrvelGameDataId kBattleEffects[] = {
    GD_ID_MainOption_Se_LevelUp_String,   GD_ID_MainOption_Se_Recovery_String,
    GD_ID_MainOption_Se_SkillShow_String, GD_ID_MainOption_Se_SkillEquiped_String,
    GD_ID_MainOption_Se_Laser_String,     GD_ID_MainOption_Se_BossWarning_String,
    GD_ID_MainOption_Se_GoldPick_String,  GD_ID_MainOption_Se_GemPick_String,
    GD_ID_MainOption_Se_HitShield_String, GD_ID_MainOption_Se_ReviveCount_String};
constexpr std::string_view kBattleSoundFolders[] = {"Sounds/Enemies", "Sounds/Player", "Sounds/Skills"};
constexpr std::string_view kBattleSoundFiles[] = {"Sounds/expget", "Sounds/recovery", "Sounds/ItemPick",
                                                  "Sounds/UI/skill_show"};

const std::string& PathOf(OrvelGameDataId id) {
    return Cell(Column<std::string>{tables::GD_TYPE_MainOption, id}, tables::Paths::row::Only);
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
        // With Chinese voices "Sounds/Player/hit" becomes "Sounds/CN/Player/hit", while
        // "Sounds/UI/skill_show" stays. A path that already has its language no longer matches, so
        // a second pass changes nothing.
        for (size_t at = path.find(voices); at != std::string::npos; at = path.find(voices, at + voices.size())) {
            path.insert(at + kRoot.size(), fmt::format("{}/", VoiceFolder()));
        }
    }
    return path;
}

}  // namespace

void GameSounds::PlaySound(OrvelGameDataId id) const {
    const auto read =
        std::ranges::find(mReadEffects_, id, &std::pair<OrvelGameDataId, std::shared_ptr<AudioClip>>::first);
    // The clips belong to the voice language of the moment they were loaded. After a change of
    // language the path is worked out anew instead.
    if (read != mReadEffects_.end() && mReadEffectsVoice_ == VoiceFolder()) {
        return SoundManager::GetInstance()->PlaySound(read->second, true);
    }
    PlaySoundsFramePath(PathOf(id), true);
}

void GameSounds::PlayMusic(OrvelGameDataId id, bool loop) const {
    SoundManager::GetInstance()->PlayMusicFromResources(PathOf(id), loop);
}

void GameSounds::PlaySoundsFramePath(std::string_view path, bool timeScaled) const {
    SoundManager::GetInstance()->PlaySoundFromResources(InVoiceLanguage(std::string(path)), timeScaled);
}

std::vector<std::shared_ptr<AudioClip>> GameSounds::ReadyBattleSounds() {
    std::vector<std::shared_ptr<AudioClip>> decoded;
    mReadEffects_.clear();
    // A view is enough to keep, as VoiceFolder returns string literals, which live as long as the
    // program.
    mReadEffectsVoice_ = VoiceFolder();
    for (const OrvelGameDataId effect : kBattleEffects) {
        if (auto clip = Assets::Load<AudioClip>(InVoiceLanguage(PathOf(effect)))) {
            // Copied here before the move below. The member shares the clip, which therefore
            // outlives the returned list until the next call clears it.
            mReadEffects_.emplace_back(effect, clip);
            decoded.push_back(std::move(clip));
        }
    }
    std::vector<std::string> paths;
    for (const std::string_view file : kBattleSoundFiles) paths.push_back(InVoiceLanguage(std::string(file)));
    for (const std::string_view folder : kBattleSoundFolders) {
        // The voice folders are matched with their closing slash, so it is added for the lookup
        // and removed again: "Sounds/Player" turns into "Sounds/Player/", "Sounds/JP/Player/" and
        // at last "Sounds/JP/Player".
        std::string spoken = InVoiceLanguage(std::string(folder) + '/');
        spoken.pop_back();
        std::ranges::move(Assets::List(spoken, AudioClip::kExtension), std::back_inserter(paths));
    }
    // The battle's and the boss's tunes, which take some milliseconds to read and decode: the fight changes between
    // them at its bosses, and lets go of the one that stops.
    std::ranges::move(BattleMusicPaths(), std::back_inserter(paths));
    for (const std::string& path : paths) {
        // A path that yields no clip is left out, so the list holds no nulls.
        if (auto clip = Assets::Load<AudioClip>(path)) decoded.push_back(std::move(clip));
    }
    return decoded;
}

std::vector<std::string> GameSounds::BattleMusicPaths() const {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsMode(GameModeType::eEndlessMode)) return {mEndlessBatlleMusicPath_, mEndlessBossMusicPath_};
    const auto stage = battle.CurrentStage();
    // Outside endless mode there may be no stage; then no music is loaded ahead, and
    // PlayBGMInBattleScene plays none.
    if (!stage) return {};
    return {stage->mStageBattleMusicPath_, stage->mStageBossMusicPath_};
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
    // Asking again for the tune that was started last does not restart it. An empty path leaves
    // the present music on.
    if (path.empty() || path == LastBattleMusicPath) return;
    SoundManager::GetInstance()->PlayMusicFromResources(path, true);
    LastBattleMusicPath = path;
}

void GameSounds::LoadEndlessMusicPaths() {
    if (Tables().mEditorDataOrvel) {
        mEndlessBatlleMusicPath_ = PathOf(GD_ID_MainOption_UnlimitStageMusic_String);
        mEndlessBossMusicPath_ = PathOf(GD_ID_MainOption_UnlimitBOSSMusic_String);
    }
    // Otherwise a new endless battle that opens with the tune the last one ended on would take it
    // as already playing.
    LastBattleMusicPath.clear();
}
