#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Prelude.h"
#include "framework/json/Json.h"

class BundleContainer;

/// The manifest of one asset version: the MD5 and size of every downloadable bundle, and which bundles each stage or
/// mode needs. A bundle named N with MD5 M lies in the download folder as "N_M.ab"; the server names it "N_M.abc".
/// Every leaf of the manifest text is a JSON string; any other leaf makes the parse throw.
class AssetBundleData {
public:
    using StageMaps = std::map<std::string, std::vector<std::string>, std::less<>>;

    static constexpr std::string_view assetVersionName = "assetVersion";
    static constexpr std::string_view abVersionName = "abVersions";
    static constexpr std::string_view mStageDependence = "StageDependence";
    static constexpr std::string_view abSizeName = "abSizes";
    static constexpr std::string_view GameDataName = "gamedata";
    static constexpr std::string_view GameDataOrvelName = "gamedataorvel";
    static constexpr std::string_view BundleMapKey = "map";
    static constexpr std::string_view ConfigFileName = "BundleConfig.ini";

    /// The manifest text; setting it parses it at once.
    const std::string& CurrentDependence() const { return currentDependence; }
    void CurrentDependence(std::string text);
    bool FirstUsed() const { return isFirstUsed; }
    /// Can only turn it off.
    void FirstUsed(bool value) { isFirstUsed = isFirstUsed && value; }
    uint32_t JsonVerion() const { return jsonVersion; }
    /// Only raises it.
    void JsonVerion(uint32_t value) { jsonVersion = std::max(jsonVersion, value); }

    /// Parses `currentDependence`; a text that is no JSON object changes nothing.
    AssetBundleData& InitAssetBundleData();

    std::string GetBundleVersion(std::string_view name) const;
    int64_t GetBundleSize(std::string_view name) const;
    int GetBundlesCount() const { return static_cast<int>(abVersions.size()); }
    Json AbVersions() const;
    Json AbSizes() const;
    Json StageDependence() const;
    void ModifyBundleVersion(std::string_view name, std::string_view md5);
    std::filesystem::path GetDeFilePath(std::string_view name, std::string_view md5) const;
    std::filesystem::path GetConfigPath() const;
    /// 32 upper-case hex digits; empty when the file cannot be read.
    static std::string CreateFileMD5(const std::filesystem::path& file);
    /// True when the bundle needs no download.
    bool MatchBundleVersion(std::string_view name, std::string_view md5) const;
    /// Appends the bundles of `entry` that still need a download; `other` gives the entry's MD5 and its map list.
    void UpdateList(std::vector<std::string>& list, const AssetBundleData& other, std::string_view entry) const;
    std::vector<std::string> GetUpdateGameData(const AssetBundleData& other) const;
    std::vector<std::string> CheckBundleOfCurrentStage(const AssetBundleData& other) const;
    static std::string GetCurrentStage();
    std::vector<std::string> GetStageMapBundleNameList(std::string_view entry) const;
    std::vector<std::string> GetStageMapIndexBundleNameList(std::string_view entry, std::string_view mapIndex) const;
    int GetStageUnLockNum(std::string_view entry) const;
    /// Deletes the ".ab" files of the download folder that this manifest does not list with their MD5.
    void ClearExpiredAbFile() const;
    /// Writes "BundleConfig.ini", unless the manifest to save has no asset version.
    void DataSaver(AssetBundleData* data);
    /// Which bundles the entries unlocked around `unlockStage` need, in unlock order, without repeats. The list is
    /// worked out on a thread of its own and handed to the callback on the main thread.
    void GetAllResNeedDownloadWithOrder(int unlockStage, std::function<void(std::vector<std::string>)> callback);
    /// The entries whose bundles that list covers, in unlock order.
    std::vector<std::string> PreDownloadCandidates(int unlockStage) const;
    /// Null unless the manifest lists the entry.
    std::shared_ptr<BundleContainer> GetStageContainer(std::string_view entry,
                                                       const std::vector<std::string>& mapBundles) const;

    /// The saved copy's text, and a manifest read back from it (null when it is unreadable).
    std::string ToSavedText() const;
    static std::unique_ptr<AssetBundleData> FromSavedText(std::string_view text);

    std::filesystem::path downloadPath;
    std::string currentDependence;
    bool isFirstUsed = true;
    std::string appVersion;
    uint32_t assetVersion = 0;
    uint32_t jsonVersion = 1;
    std::map<std::string, std::string, std::less<>> abVersions;
    std::map<std::string, StageMaps, std::less<>> allStageDepen;
    std::string ResourcesGameDataVersion;
    std::string ResourcesGameDataOrvelVersion;
    std::map<std::string, std::string, std::less<>> abSizes;
};

/// The bundle name in a download address or file name: "…/stage_05_MD5.abc" gives "stage_05".
std::string BundleNameOfAddress(std::string_view address);
