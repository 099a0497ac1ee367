#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons/Singleton.h"
#include "services/bundles/AssetBundleData.h"

class BundleContainer;

/// One MD5 check, for a worker thread: its answer goes to the main thread.
struct VerifyBundleAsyncUtil {
    std::filesystem::path filePath;
    std::string version;
    std::function<void(bool)> callback;

    void Run() const;
};

/// The predownload list of some entries, in their order and without repeats, for a thread of its own. It works on a
/// copy of the manifest, which the main thread may replace meanwhile.
struct UpdateBundleListUtil {
    AssetBundleData manifest;
    std::vector<std::string> allStageNameList;
    std::function<void(std::vector<std::string>)> callback;

    void Run() const;
};

/// The one keeper of the downloadable bundles: the working manifest, the fetch of the remote one at start-up, the
/// addresses of the bundle files, their MD5 checks, which bundles a stage still lacks, and the background download of
/// the next stages' bundles. Worker threads hand their results to the main thread through AddCall.
class AssetBundleManager final : public Singleton<AssetBundleManager> {
public:
    static constexpr std::string_view DependenceName = "Dependence.json";

    /// "stage_" and the number padded to two digits.
    static std::string GetBundleName(std::string_view stageNumber);
    /// The bundle of a zero-based stage number.
    static std::string GetStageName(int stage);
    /// The platform's application version name.
    static std::string AppVersionName();

    const std::string& UrlPrex() const { return urlPrexfix; }
    void UrlPrex(std::string prefix) { urlPrexfix = std::move(prefix); }

    std::string GetBundleVersion(std::string_view name) const;
    std::string GetUrl(std::string_view name, bool withVersion) const;
    /// Queues the files of the bundles, in order, with the bundle file downloader.
    void DownloadBundle(const std::vector<std::string>& names) const;
    /// Stores a bundle received in memory under its name and MD5, and checks it.
    bool UpdateBundleResult(std::string_view address, std::string_view bytes);
    /// Checks a file that the downloader wrote, off the main thread; the answer comes on the main thread.
    void UpdateBundleResultAsync(std::string_view address, std::filesystem::path file, std::function<void(bool)> done);
    /// Deletes a file whose MD5 differs.
    static bool VerifyBundle(const std::filesystem::path& file, std::string_view md5);
    void VerifyBundleAsync(std::filesystem::path file, std::string md5, std::function<void(bool)> done);
    bool IsFileCompleteness(std::string_view name) const;
    std::filesystem::path GetGameDataPath() const;
    std::filesystem::path GetGameDataOrvelPath() const;
    static int64_t GetBundleSize(std::string_view name);
    static std::string GetDownloadBundleSize(const std::vector<std::string>& names);
    static std::string GetSizeString(int64_t bytes);
    uint32_t GetJsonVersion() const { return bundleData->jsonVersion; }
    uint32_t GetAssetVersion() const { return bundleData->assetVersion; }

    using GameDataResult = std::function<void(std::vector<std::string> list, bool ok, std::string size)>;
    /// Fetches the remote manifest until one can be adopted, then names the game-data bundles to download.
    Routine RequestedGameData(std::string url, uint32_t assetVersion, GameDataResult result);
    Routine GetDependenceJson(std::string url, uint32_t assetVersion,
                              std::function<void(bool ok, std::vector<std::string> list)> result, int depth);
    void StartPreDownload(bool inGame);
    /// The platform's extra data, a JSON object: "bundle_predownload" true switches the predownload on.
    void ReadPreDownloadSwitch(std::string_view extraData);
    /// Stops the downloads in progress.
    static void ClearUnUsed();

    // Bundles still missing for a stage or mode, and whether none is.
    std::vector<std::string> BundlesOfAsset(std::string_view entry) const;
    std::vector<std::string> BundleOfStage(std::string_view stageNumber) const;
    bool IsStageAvailable(int stage) const { return BundleOfStage(std::to_string(stage)).empty(); }
    std::vector<std::string> BundleOfActivityStage(int index) const;
    bool IsActivityAvailable(int index) const { return BundleOfActivityStage(index).empty(); }
    std::vector<std::string> BundleOfEndlessStage(int index) const;
    bool IsEndlessStageAvailable(int index) const { return BundleOfEndlessStage(index).empty(); }
    std::vector<std::string> BundleOfBossRushStage(int index) const;
    bool IsBossRushAvailable(int index) const { return BundleOfBossRushStage(index).empty(); }
    std::vector<std::string> BundleOfExpeditionStage(int index) const;
    bool IsExpeditionStageAvailable(int index) const { return BundleOfExpeditionStage(index).empty(); }
    std::vector<std::string> BundleOfHonorRoadStage(int index) const;
    bool IsHonorRoadAvailable(int index) const { return BundleOfHonorRoadStage(index).empty(); }
    std::vector<std::string> BundlesOfPictureAsset(std::string_view name) const { return BundlesOfAsset(name); }
    std::vector<std::string> BundlesOfHomelandAsset(std::string_view name) const;

    // Containers of the battle's bundles; null where the content is built in.
    std::shared_ptr<BundleContainer> GetStageContainer(int stage) const;
    std::shared_ptr<BundleContainer> GetActivityContainer(int index) const;
    std::shared_ptr<BundleContainer> GetEndlessStageContainer(int index) const;
    std::shared_ptr<BundleContainer> GetBossRushStageContainer(int index) const;
    std::shared_ptr<BundleContainer> GetExpeditionStageContainer(int index) const;
    std::shared_ptr<BundleContainer> GetHonorRoadContainer(int index) const;
    std::shared_ptr<BundleContainer> GetPictureAssetContainer(std::string_view name) const;
    std::shared_ptr<BundleContainer> GetHomelandAssetContainer(std::string_view name) const;

    /// Any thread: runs the action on the main thread, in a later frame.
    static void AddCall(std::function<void()> action);
    static void SafeCallback(std::function<void()> action) {
        if (action) AddCall(std::move(action));
    }
    template <class T>
    static void SafeCallback(std::function<void(T)> action, T value) {
        if (action)
            AddCall([action = std::move(action), value = std::move(value)]() mutable { action(std::move(value)); });
    }
    /// Runs what the workers have posted.
    void DrainCallbacks();

    std::shared_ptr<AssetBundleData> bundleData;
    std::shared_ptr<AssetBundleData> CurrentBundleData;
    std::string urlPrexfix;
    bool mPreDownloadActive_ = false;
    static inline std::vector<std::string> _allNeedPreDownloadBundle;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Update() override;
    void DataCreator();
    std::shared_ptr<BundleContainer> ContainerOf(const std::string& entry) const;
    const AssetBundleData& Current() const { return CurrentBundleData ? *CurrentBundleData : *bundleData; }

    static inline std::vector<std::function<void()>> _callbackList;
    static inline std::atomic<int> _callbackCount = 0;
    static inline std::recursive_mutex _locker;
};
