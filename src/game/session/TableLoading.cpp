/*
 * Fills the two configuration data sets at start-up, with downloaded bundles taking precedence
 * over built-in assets. LoadNewVersionEditorData must run first: it leaves a set as it was when
 * its bundle cannot be used, and LoadEditorData then fills only the sets that are null. Parsing
 * comes after that, for both sources alike, followed by the wave list and the AI tables.
 */
#include "game/session/TableLoading.h"

#include "battle/ai/table/AICondActoinCreator.h"
#include "battle/ai/table/AIDataManager.h"
#include "data/Tables.h"
#include "data/ai/AIDataStruct.h"
#include "data/scene/BulletGroupList.h"
#include "data/table/GameDataBuffer.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/core/runtime/Engine.h"
#include "engine/render/assets/Material.h"
#include "services/bundles/AssetBundleManager.h"

namespace {

using Container = std::shared_ptr<GameDataContainer>;

constexpr std::string_view kWaveListPath = "ScenePrefab/GameWaves/GameWaveList";
constexpr float kPauseAfterLoadSeconds = 0.5f;
constexpr float kWarningDelaySeconds = 2.f;

/// The records read the tables of the manager that runs.
const TablesSource kTablesSource([]() -> const DataSets& { return Manager<TableLoading>(); });

/// Where the bundle lies once the version that the working manifest names is downloaded.
std::filesystem::path DownloadedFile(std::string_view bundle) {
    const auto manager = AssetBundleManager::GetInstance();
    if (!manager) return {};
    return manager->bundleData->GetDeFilePath(bundle, manager->GetBundleVersion(bundle));
}

Routine LoadFromBundle(std::string_view name, std::string_view bufferPath, Container& set,
                       std::shared_ptr<Bundle>& held) {
    co_await NextFrame();
    // The bundle is held only once its set has been read, so a repeated call keeps both as they
    // are.
    if (held) co_return;
    const std::shared_ptr<Bundle> bundle = Bundle::Open(DownloadedFile(name));
    if (!bundle) co_return;
    const auto buffer = bundle->AllFiles().find(bufferPath);
    if (buffer == bundle->AllFiles().end()) co_return;
    try {
        // The order matters: if the conversion throws, neither the set nor the bundle has been
        // assigned, and LoadIfMissing later finds the set still null. Only a FormatError is
        // absorbed here; another exception leaves the routine.
        set = GameDataBuffer(buffer->second).ToGameDataContainer();
        held = bundle;
    } catch (const FormatError& error) {
        Log::Warning("The downloaded data set \"{}\" is unreadable, so the built-in one stands in: {}", name,
                     error.what());
    }
}

Container BuiltInSet(std::string_view name) {
    return Assets::Load<GameDataContainer>(name, AssetScope::BuiltIn());
}

// A set that is already there returns before the first wait. With both sets downloaded this step
// costs no pause; with neither, the two pauses add up to 2 x 0.5 = 1 second.
Routine LoadIfMissing(std::string_view name, Container& set) {
    if (set) co_return;
    co_await NextFrame();
    set = BuiltInSet(name);
    co_await Seconds(kPauseAfterLoadSeconds);
}

// Rethrows a parsing error under the name of the set, so that the message tells which of the two
// failed.
void PreParse(std::string_view name, const Container& set) {
    if (!set) throw MissingDataError(fmt::format("the data set \"{}\" is missing", name));
    try {
        set->LoadData();
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("the data set \"{}\" is broken: {}", name, error.what()));
    }
}

}  // namespace

Routine TableLoading::LoadNewVersionEditorData() {
    // The loads below wait across frames while holding references to members of this facet, so the
    // manager is pinned until the routine ends.
    const Pin manager(&Host());
    co_await LoadFromBundle("gamedataorvel", GameDataBuffer::OrvelDataPath, mEditorDataOrvel, mEditorDataOrvelAB);
    co_await LoadFromBundle("gamedata", GameDataBuffer::TamriDataPath, mEditorDataTamri, mEditorDataTamriAB);
}

Routine TableLoading::LoadEditorData() {
    const Pin manager(&Host());
    co_await LoadIfMissing(kMainAsset, mEditorDataTamri);
    co_await LoadIfMissing(kSecondAsset, mEditorDataOrvel);
    PreParse(kMainAsset, mEditorDataTamri);
    PreParse(kSecondAsset, mEditorDataOrvel);

    co_await NextFrame();
    mAllWavesData = Assets::Load<BulletGroupList>(kWaveListPath, AssetScope::BuiltIn());
    co_await NextFrame();
    LoadAIData();
}

void TableLoading::LoadAIData() {
    const auto asset = Assets::Load<AIDataStruct>(GameDataBuffer::AIDataPath, AssetScope::BuiltIn());
    AIDataManager::GetInstance()->InitWithAssetData(asset.get());
    AICondActoinCreator::RegisterAllAICond();
    AICondActoinCreator::RegisterAllAIAction();
}

// Replaces whatever sets are there, without looking at downloaded bundles and without the pauses
// of LoadEditorData. The wave list and the AI tables are not loaded on this path.
void TableLoading::LoadEditorDataInTestScene() {
    mEditorDataTamri = BuiltInSet(kMainAsset);
    PreParse(kMainAsset, mEditorDataTamri);
    mEditorDataOrvel = BuiltInSet(kSecondAsset);
    PreParse(kSecondAsset, mEditorDataOrvel);
    Host().StartRoutine(BeforeStartBattle_LoadProtoTypeObject());
}

Routine TableLoading::BeforeStartGame_LoadProtoTypeObject() {
    MStageOutlineMat_ = Assets::Load<Material>("Materials/StageModelOutline");
    MStageMat_ = Assets::Load<Material>("Materials/StageModel");
    co_await NextFrame();
}

Routine TableLoading::BeforeStartBattle_LoadProtoTypeObject() {
    co_await NextFrame();
}

Routine TableLoading::LoadAsyncSpineData() {
    co_await Seconds(kWarningDelaySeconds);
    // If the prefab cannot be loaded the handle is empty and no warning is placed.
    if (const Handle<Node> warning = Assets::LoadPrefab("Timelines/BossOmen"))
        Instantiate(*warning, Vec3(0.f), kNoRotation);
}
