/*
 * Finds the map path that fits the game mode, loads the asset and gives it to the scene's loop
 * map, which is refreshed afterwards. At the start of a battle InitLoopMapSystem does this through
 * ChooseMap; during an endless run RefreshLoopMapSystem swaps maps and keeps the replaced one
 * until ReleaseReplacedMap is called. The held bundle number ties both to EndlessMaps, whose
 * current index must already belong to the path in use.
 */
#include "game/flow/map/BattleMaps.h"

#include "battle/map/loop/LoopMapSystem.h"
#include "data/Tables.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/StageAssets.h"
#include "game/flow/map/EndlessMaps.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/modes/HonorRoad.h"
#include "tables/Activity.h"
#include "tables/FirstPlayStage.h"
#include "tables/HonorRoadStage.h"
#include "tables/Stage.h"

namespace {

// Activity mode looks the map up by activity type, other modes by the current stage. Without a
// stage the text is empty, which callers take as no map.
std::string MapOfStageRow() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsMode(GameModeType::eActivityMode)) return Cell(tables::Activity::Map, battle.mActivityModeType_);
    const auto stage = battle.CurrentStage();
    return stage ? Cell(tables::Stage::Map, stage->mIndex_) : "";
}

}  // namespace

Handle<LoopMapSystem> BattleMaps::LoopMap() const {
    return Manager<SceneRegistry>().GetRegisterGameObject<LoopMapSystem>("LoopMapSystem");
}

void BattleMaps::InitLoopMapSystem() {
    const Handle<LoopMapSystem> map = LoopMap();
    if (!map) return;
    // An empty path leaves the loop map with the asset it has. Homeland mode always comes out this
    // way, and goes on to hide the clouds.
    if (const auto [number, path] = ChooseMap(); !path.empty()) {
        Log::Quietly(LogLevel::eWarning,
                     Format("zqf---load bundle 1, mapIndex = {0}, mapAssetPath = {1}", number, path));
        const auto asset = StageAssets::LoadMap(number, path);
        Log::Quietly(LogLevel::eWarning, "zqf---load bundle 3");
        Log::Quietly(LogLevel::eWarning, "zqf---load bundle 4");
        if (asset) {
            Log::Quietly(LogLevel::eWarning, "zqf---load bundle 5");
            map->mLoopMapDataAsset_ = asset;
            mShownMap_ = asset;
            map->Refresh();
        }
    }
    if (!Manager<CurrentBattle>().IsMode(GameModeType::eHomelandMode)) return;
    if (const auto clouds = Manager<SceneRegistry>().GetRegisterGameObject("InGame_Cloud")) clouds->SetActive(false);
}

void BattleMaps::InitLoopMapSystemInActivityMode() {
    const Handle<LoopMapSystem> map = LoopMap();
    // A missing loop map also gives an empty path, so the one test below covers both cases.
    const std::string path = map ? MapOfStageRow() : "";
    if (path.empty()) return;
    Log::Quietly(LogLevel::eWarning, "zqf---load bundle 11, mapAssetPath " + path);
    const auto asset = StageAssets::LoadMap(0, path);
    Log::Quietly(LogLevel::eWarning, "zqf---load bundle 13");
    if (!asset) return;
    map->mLoopMapDataAsset_ = asset;
    if (const auto start = Manager<SceneRegistry>().GetRegisterGameObject("InitLoopMapSystem")) map->Refresh(start);
    map->GetNode().SetActive(true);
}

void BattleMaps::RefreshLoopMapSystem(const std::string& newMapAssetPath) {
    const Handle<LoopMapSystem> map = LoopMap();
    if (!map || newMapAssetPath.empty()) return;
    // The old number must be unloaded before the next line overwrites it, as nothing else
    // remembers it.
    if (mLastEndlessMapIndexInBundle_ != -1) StageAssets::UnloadMap(mLastEndlessMapIndexInBundle_);
    // Read from EndlessMaps and not passed in, so the caller must have taken the new path from
    // there first; otherwise number and path would not match.
    mLastEndlessMapIndexInBundle_ = Manager<EndlessMaps>().mEndlessMapIndex_;
    const auto asset = StageAssets::LoadMap(mLastEndlessMapIndexInBundle_, newMapAssetPath);
    if (!asset) return;
    map->GetNode().SetActive(true);
    // The timeline that hides the change may have cleared the loop map already.
    if (mShownMap_ != asset) mReplacedMap_ = std::exchange(mShownMap_, asset);
    map->mLoopMapDataAsset_ = asset;
    map->Refresh();
}

void BattleMaps::ReleaseReplacedMap() {
    // Emptied as it is read, so a second call does nothing. Only one replaced map is remembered,
    // so release it before the next swap.
    const std::shared_ptr<LoopMapDataAsset> gone = std::exchange(mReplacedMap_, nullptr);
    if (!gone) return;
    // The replaced map can be on show again, because InitLoopMapSystem sets the shown map without
    // touching the replaced one. It must then be kept.
    if (gone != mShownMap_) StageAssets::ReleaseMap(*gone, mShownMap_.get());
}

void BattleMaps::HideLoopMapSystem() {
    if (const Handle<LoopMapSystem> map = LoopMap()) map->GetNode().SetActive(false);
}

BattleMaps::Choice BattleMaps::OfWorldBoss(std::string_view alternatives) const {
    const std::vector<std::string> paths = Split(alternatives, '|');
    // For "a|b|c" an index of 1 gives number 1 and "b"; an index of 5 or -1 gives number 0 and
    // "a".
    const int number = SwitchWorldBossIndex >= 0 && SwitchWorldBossIndex < std::ssize(paths) ? SwitchWorldBossIndex : 0;
    return {number, paths[number]};
}

BattleMaps::Choice BattleMaps::ChooseMap() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    switch (battle.mGameModeType_) {
        case GameModeType::eHomelandMode:
            return {};
        case GameModeType::eHonorRoadMode:
            return ChooseHonorRoadMap();
        case GameModeType::eFirstPlayMode:
            return {0, Cell(tables::FirstPlayStage::Map, battle.mCurrentStageIndex_)};
        case GameModeType::eEndlessMode: {
            EndlessMaps& endless = Manager<EndlessMaps>();
            // Asking for the path can change the current index: at -1 some map is picked and its
            // place stored. The index is therefore read only after this call.
            std::string path = endless.GetEndlessMapPath(endless.mEndlessMapIndex_);
            mLastEndlessMapIndexInBundle_ = endless.mEndlessMapIndex_;
            return {endless.mEndlessMapIndex_, std::move(path)};
        }
        default:
            break;
    }
    return battle.IsActivity(ActivityType::eWorldBoss) ? OfWorldBoss(MapOfStageRow()) : Choice{0, MapOfStageRow()};
}

BattleMaps::Choice BattleMaps::ChooseHonorRoadMap() {
    const int maps = RowCount(tables::HonorRoadStage::kTable);
    // Also keeps the remainder below from dividing by zero.
    if (maps == 0) return {};
    // The wrapped level is written back to HonorRoad: with 10 maps, level 12 becomes 2 there as
    // well.
    const int level = Manager<HonorRoad>().mCurrentHonorRoadStageIndex_ %= maps;
    return {level, Cell(tables::HonorRoadStage::Map, level)};
}
