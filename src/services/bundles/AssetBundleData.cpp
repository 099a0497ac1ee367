/*
 * Keeps the manifest of downloadable bundles, decides which files must be fetched, and saves the
 * record of the downloads. The manifest's text is parsed into tables of versions, sizes and stage
 * maps; the queries work on those tables, and DataSaver turns them back into text. A bundle's file
 * is named after its name and MD5, which links the checks, the clean-up and the container's paths.
 * The tables have no lock, so the background job gets its own copy.
 */
#include "services/bundles/AssetBundleData.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "data/Tables.h"
#include "data/rules/FeatureStages.h"
#include "data/table/GameDataContainer.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainThread.h"
#include "framework/json/Json.h"
#include "net/wire/Md5.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/bundles/BundleContainer.h"
#include "services/bundles/StageDownloads.h"

namespace {

constexpr int kActivityTable = 47;
constexpr int kActivityUnlockColumn = 17;
constexpr int kExpeditionActivity = 8;
constexpr int kBossRushActivity = 6;

/// The text of a leaf, which must be a string.
std::string Leaf(const Json& value, std::string_view where) {
    if (!value.is_string()) throw std::invalid_argument(fmt::format("the manifest's {} is no string", where));
    return value.get<std::string>();
}

/// A bundle's name and MD5 become the name of its file in the download folder, so neither may lead out of it.
std::string FileNamePiece(std::string text, std::string_view where) {
    // The length is given because the set includes a null character, at which a plain literal
    // would end.
    constexpr std::string_view kSeparators("/\\\0", 3);
    if (text.find_first_of(kSeparators) != std::string::npos) {
        throw std::invalid_argument(fmt::format("the manifest's {} would lead out of the download folder", where));
    }
    return text;
}

// Keeps empty pieces, so positions survive: "a,,b" gives "a", "" and "b", and an empty text gives
// one empty piece.
std::vector<std::string> SplitKeepingEmpty(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        pieces.emplace_back(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taken as unsigned char because std::tolower is undefined for negative values, which plain
    // char can have.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Gives the comma form that SplitKeepingEmpty takes apart: "a" and "b" become "a,b".
std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
    return joined;
}

/// The number after the last '_', or 0.
int NumberAfterLastUnderscore(std::string_view name) {
    const size_t at = name.rfind('_');
    if (at == std::string_view::npos) return 0;
    const std::string_view digits = name.substr(at + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The digits must reach the end of the name: "stage_12" gives 12, but "stage_12a" gives 0.
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

/// The stage that must be reached for an activity to open; -1 when the table has no such row.
int ActivityUnlockLevel(int activity) {
    if (activity < 0) return -1;
    try {
        return Tables().mEditorDataOrvel->GetGameDataInt(kActivityTable, activity, kActivityUnlockColumn);
    } catch (const std::exception&) {
        return -1;
    }
}

std::filesystem::path DownloadFolder() {
    return Engine::Current().DataFolder() / "DownloadData";
}

}  // namespace

// Undoes GetDeFilePath: the folder, the extension and the part after the last '_' are cut off, so
// "DownloadData/stage_3_AB12.ab" gives "stage_3". Only the last '_' counts, since bundle names
// contain that character themselves. A name without one is returned whole.
std::string BundleNameOfAddress(std::string_view address) {
    const size_t slash = address.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? address : address.substr(slash + 1);
    if (const size_t dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
    const size_t underscore = file.rfind('_');
    return std::string(underscore == std::string_view::npos ? file : file.substr(0, underscore));
}

// The tables follow the text at once, so what InitAssetBundleData throws for a malformed entry
// reaches the caller here.
void AssetBundleData::CurrentDependence(std::string text) {
    currentDependence = std::move(text);
    InitAssetBundleData();
}

// Text that cannot be parsed, or is no object, leaves the earlier tables as they are, though the
// download folder is set in any case. Each section that is present replaces its table, and a
// missing one keeps the old. An entry of the wrong kind throws, and by then the sections before it
// have been replaced.
AssetBundleData& AssetBundleData::InitAssetBundleData() {
    downloadPath = DownloadFolder();
    Json manifest;
    try {
        manifest = json::Parse(currentDependence);
    } catch (const std::exception&) {
        return *this;
    }
    if (!manifest.is_object()) return *this;

    if (const Json* version = json::Find(manifest, assetVersionName)) {
        const std::string text = Leaf(*version, assetVersionName);
        uint32_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be a number that fits: "12b" gives 0. DataSaver takes 0 as having no
        // manifest and writes nothing.
        assetVersion = error == std::errc() && end == text.data() + text.size() ? number : 0;
    }
    if (const Json* versions = json::Find(manifest, abVersionName)) {
        abVersions.clear();
        for (const auto& [name, md5] : versions->items()) {
            abVersions[FileNamePiece(name, "bundle name")] = FileNamePiece(Leaf(md5, name), name);
        }
    }
    if (const Json* sizes = json::Find(manifest, abSizeName)) {
        abSizes.clear();
        // Sizes stay as text, so that they are saved as they came; GetBundleSize converts them
        // when asked.
        for (const auto& [name, size] : sizes->items()) abSizes[name] = Leaf(size, name);
    }
    if (const Json* stages = json::Find(manifest, mStageDependence)) {
        allStageDepen.clear();
        for (const auto& [entry, maps] : stages->items()) {
            StageMaps& lists = allStageDepen[entry];
            if (!maps.is_object()) throw std::invalid_argument("a stage entry of the manifest is no object");
            for (const auto& [key, names] : maps.items()) {
                const std::string text = Leaf(names, key);
                lists[key] = SplitKeepingEmpty(text);
                if (lists[key].size() > 1) Log::Warning("bwn " + entry + " " + key + " " + text);
            }
        }
    }
    // Noted at parse time for MatchBundleVersion. ModifyBundleVersion changes the table but not
    // these two.
    ResourcesGameDataVersion = GetBundleVersion(GameDataName);
    ResourcesGameDataOrvelVersion = GetBundleVersion(GameDataOrvelName);
    return *this;
}

// An unlisted bundle gives an empty text, not an error.
std::string AssetBundleData::GetBundleVersion(std::string_view name) const {
    const auto found = abVersions.find(name);
    return found == abVersions.end() ? std::string() : found->second;
}

int64_t AssetBundleData::GetBundleSize(std::string_view name) const {
    const auto found = abSizes.find(name);
    if (found == abSizes.end()) return 0;
    int64_t size = 0;
    // Reads the leading digits only and leaves 0 if there are none or the number does not fit.
    std::from_chars(found->second.data(), found->second.data() + found->second.size(), size);
    return size;
}

Json AssetBundleData::AbVersions() const {
    Json table = Json::object();
    for (const auto& [name, md5] : abVersions) table[name] = md5;
    return table;
}

Json AssetBundleData::AbSizes() const {
    Json table = Json::object();
    for (const auto& [name, size] : abSizes) table[name] = size;
    return table;
}

Json AssetBundleData::StageDependence() const {
    Json table = Json::object();
    for (const auto& [entry, maps] : allStageDepen) {
        Json& lists = table[entry] = Json::object();
        // Written in the manifest's own comma form, because InitAssetBundleData reads the saved
        // text again.
        for (const auto& [key, names] : maps) lists[key] = Join(names);
    }
    return table;
}

void AssetBundleData::ModifyBundleVersion(std::string_view name, std::string_view md5) {
    const auto found = abVersions.find(name);
    // Only a listed bundle changes; an unknown name is not added.
    if (found != abVersions.end()) found->second = std::string(md5);
}

std::filesystem::path AssetBundleData::GetDeFilePath(std::string_view name, std::string_view md5) const {
    // "stage_3" with "AB12" becomes "stage_3_AB12.ab". BundleNameOfAddress and ClearExpiredAbFile
    // split at the last '_', so the MD5 must not contain one.
    return downloadPath / fmt::format("{}_{}.ab", name, md5);
}

std::filesystem::path AssetBundleData::GetConfigPath() const {
    return downloadPath / ConfigFileName;
}

// Reads the whole file into memory and gives its MD5 as upper-case hex. A file that cannot be
// opened gives an empty text, which matches no real MD5.
std::string AssetBundleData::CreateFileMD5(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return {};
    std::stringstream bytes;
    bytes << stream.rdbuf();
    return Upper(wire::ToHex(wire::Md5(bytes.str())));
}

// True means that there is nothing to download, which is not the same as having the file: two of
// the cases below answer without looking at the disk.
bool AssetBundleData::MatchBundleVersion(std::string_view name, std::string_view md5) const {
    // With jsonVersion 1, the game data bundles at the versions noted from the manifest count as
    // present without a downloaded file.
    if (jsonVersion == 1 && ((name == GameDataName && md5 == ResourcesGameDataVersion) ||
                             (name == GameDataOrvelName && md5 == ResourcesGameDataOrvelVersion))) {
        return true;
    }
    // A bundle that the manifest does not list cannot be fetched by it, so it counts as matching
    // and never enters a download list.
    if (!abVersions.contains(name)) {
        Log::Warning(fmt::format("dkv:match bundle version:abVersions not contains bundleName:{}", name));
        return true;
    }
    const std::filesystem::path path = GetDeFilePath(name, md5);
    // With an error code, a failed look at the disk counts as a missing file instead of throwing.
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    Log::Info(fmt::format("dkv:start match bundle with file:{},and exist:{}", path.string(), exists));
    if (!exists) return false;
    // Hashes the file each time, so a damaged file is fetched again even if its name is right. The
    // comparison is by case, so the manifest's MD5 must be in upper case.
    const bool match = CreateFileMD5(path) == md5;
    Log::Info(fmt::format("dkv:after match bundle with file:{},and result:{}", path.string(), match));
    return match;
}

// Adds to the list the entry and those of its maps whose files do not match. This object's table
// decides which bundles are considered, while `other` supplies the map names and, if it lists the
// entry, the entry's MD5. Existing items stay, so calls can be chained on one list.
void AssetBundleData::UpdateList(std::vector<std::string>& list, const AssetBundleData& other,
                                 std::string_view entry) const {
    if (abVersions.contains(entry)) {
        Log::Info(fmt::format("kpz==== before check need download stage bundle list: {}", entry));
        const std::string md5 =
            other.abVersions.contains(entry) ? other.GetBundleVersion(entry) : GetBundleVersion(entry);
        if (!MatchBundleVersion(entry, md5)) list.emplace_back(entry);
        const std::vector<std::string> maps = other.GetStageMapBundleNameList(entry);
        Log::Info("kpz====  before check need download map bundle list: " + Join(maps));
        for (const std::string& map : maps) {
            // The table is searched in lower case, whatever case the stage lists use.
            const std::string name = Lower(map);
            // Maps are checked against this object's own MD5, unlike the entry above.
            if (abVersions.contains(name) && !MatchBundleVersion(name, GetBundleVersion(name))) list.push_back(name);
        }
    }
    Log::Info("kpz==== after check need download bundle list: " + Join(list));
}

std::vector<std::string> AssetBundleData::GetUpdateGameData(const AssetBundleData& other) const {
    std::vector<std::string> list;
    // Both calls add to the same list, so the result holds what is missing of either game data
    // bundle.
    UpdateList(list, other, GameDataName);
    UpdateList(list, other, GameDataOrvelName);
    return list;
}

std::vector<std::string> AssetBundleData::CheckBundleOfCurrentStage(const AssetBundleData& other) const {
    std::vector<std::string> list;
    UpdateList(list, other, GetCurrentStage());
    return list;
}

std::string AssetBundleData::GetCurrentStage() {
    return AssetBundleManager::GetBundleName(std::to_string(StageDownloads::Answers().CurrentStageIndex()));
}

std::vector<std::string> AssetBundleData::GetStageMapBundleNameList(std::string_view entry) const {
    return GetStageMapIndexBundleNameList(entry, BundleMapKey);
}

std::vector<std::string> AssetBundleData::GetStageMapIndexBundleNameList(std::string_view entry,
                                                                         std::string_view mapIndex) const {
    const auto stage = allStageDepen.find(entry);
    // An unknown entry, like an unknown key below, gives an empty list, so callers can loop
    // without a check.
    if (stage == allStageDepen.end()) return {};
    const auto list = stage->second.find(mapIndex);
    return list == stage->second.end() ? std::vector<std::string>() : list->second;
}

// The entry's prefix decides where the number comes from: "stage_12" carries it in its name and
// gives 12, while the other modes take it from a constant or the activity table. An unknown prefix
// gives 0.
int AssetBundleData::GetStageUnLockNum(std::string_view entry) const {
    if (entry.starts_with("stage_")) return NumberAfterLastUnderscore(entry);
    if (entry.starts_with("tower_")) return FeatureStages::UL_HonorRoad;
    if (entry.starts_with("crusademode_")) return ActivityUnlockLevel(kExpeditionActivity);
    if (entry.starts_with("bossrush_")) return ActivityUnlockLevel(kBossRushActivity);
    if (entry.starts_with("endless_")) return FeatureStages::UL_Endless;
    if (entry.starts_with("activity_")) {
        // A missing cell throws: no predownload starts then.
        return Tables().mEditorDataOrvel->GetGameDataInt(kActivityTable, NumberAfterLastUnderscore(entry),
                                                         kActivityUnlockColumn);
    }
    return 0;
}

void AssetBundleData::ClearExpiredAbFile() const {
    Log::Warning("dkv:start clear expired ab file");
    std::error_code error;
    // With an error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& file : std::filesystem::directory_iterator(downloadPath, error)) {
        if (!file.is_regular_file(error) || file.path().extension() != ".ab") continue;
        const std::string stem = file.path().stem().string();
        const size_t underscore = stem.rfind('_');
        // Nothing of ours is named so; it is left alone.
        if (underscore == std::string::npos) continue;
        const std::string name = stem.substr(0, underscore);
        const std::string md5 = stem.substr(underscore + 1);
        const auto listed = abVersions.find(name);
        // "stage_3_AB12.ab" stays while the manifest lists stage_3 with AB12, and goes once the
        // bundle is listed with CD34 or not at all. The manifest must therefore be loaded before
        // this runs, or all files with such names would go.
        if (listed == abVersions.end() || !listed->second.ends_with(md5)) std::filesystem::remove(file.path(), error);
    }
}

void AssetBundleData::DataSaver(AssetBundleData* data) {
    // Without a valid version nothing is written, so an unparsed manifest does not replace the
    // record on disk.
    if (!data || data->assetVersion == 0) return;
    Json table = Json::object();
    // Stored as text, because the parser accepts only strings as leaves.
    table[assetVersionName] = std::to_string(data->assetVersion);
    table[abVersionName] = data->AbVersions();
    table[abSizeName] = data->AbSizes();
    table[mStageDependence] = data->StageDependence();
    // Rebuilt from the tables, so that changes by ModifyBundleVersion reach the disk. The field is
    // set directly, as the setter would parse the text again.
    data->currentDependence = json::Compact(table);
    data->appVersion = AssetBundleManager::AppVersionName();
    std::error_code error;
    // A failure here is not reported by itself; the write below then fails and is logged.
    std::filesystem::create_directories(data->downloadPath, error);
    // Beside its place and renamed over it: a kill in the middle leaves the last whole record of the downloads.
    try {
        WriteFileAtomically(data->GetConfigPath(), data->ToSavedText());
    } catch (const std::system_error& failure) {
        Log::Warning("The record of the downloads was not saved: {}", failure.what());
    }
}

std::string AssetBundleData::ToSavedText() const {
    Json saved = Json::object();
    saved["downloadPath"] = downloadPath.string();
    saved["currentDependence"] = currentDependence;
    saved["isFirstUsed"] = isFirstUsed;
    saved["appVersion"] = appVersion;
    saved["jsonVersion"] = jsonVersion;
    saved["ResourcesGameDataVersion"] = ResourcesGameDataVersion;
    saved["ResourcesGameDataOrvelVersion"] = ResourcesGameDataOrvelVersion;
    return json::Compact(saved);
}

// Keys that are missing keep the defaults of a new object.
std::unique_ptr<AssetBundleData> AssetBundleData::FromSavedText(std::string_view text) {
    const Json saved = json::Parse(text);
    auto data = std::make_unique<AssetBundleData>();
    if (const auto value = json::Text(saved, "currentDependence")) data->currentDependence = *value;
    if (const auto value = json::Bool(saved, "isFirstUsed")) data->isFirstUsed = *value;
    if (const auto value = json::Text(saved, "appVersion")) data->appVersion = *value;
    if (const auto value = json::Long(saved, "jsonVersion")) data->jsonVersion = static_cast<uint32_t>(*value);
    // Must come after currentDependence is set, since the tables are built from it. This also
    // works out the download folder and the two game data versions afresh, which is why their
    // saved values are not read above.
    data->InitAssetBundleData();
    return data;
}

std::vector<std::string> AssetBundleData::PreDownloadCandidates(int unlockStage) const {
    std::vector<std::pair<int, std::string>> candidates;
    for (const auto& [entry, maps] : allStageDepen) {
        const int unlock = GetStageUnLockNum(entry);
        // At unlock stage 5, stage_5 and stage_6 are taken. stage_4 is not, but an entry of
        // another mode that opens at 3 is, since such modes stay of use after they open.
        const bool next = unlock >= unlockStage && unlock <= unlockStage + 1;
        if (next || (!entry.starts_with("stage_") && unlock < unlockStage)) candidates.emplace_back(unlock, entry);
    }
    // The earliest to open come first, and the stable sort keeps the table's order among equals.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (const auto& candidate : candidates) names.push_back(candidate.second);
    Log::Info("dkv:all need pre download stage name: " + Join(names));
    return names;
}

void AssetBundleData::GetAllResNeedDownloadWithOrder(int unlockStage,
                                                     std::function<void(std::vector<std::string>)> callback) {
    // Made before the thread starts, so an exception from the activity table reaches the caller;
    // on the detached thread it would end the program.
    std::vector<std::string> names = PreDownloadCandidates(unlockStage);
    // The thread works on a copy, so that the main thread may replace or change the manifest meanwhile.
    std::thread([job = UpdateBundleListUtil{*this, std::move(names), std::move(callback)}, held = BackgroundWork()] {
        // `held` is captured just to live as long as the thread's job does.
        job.Run();
    }).detach();
}

std::shared_ptr<BundleContainer> AssetBundleData::GetStageContainer(std::string_view entry,
                                                                    const std::vector<std::string>& mapBundles) const {
    // An unlisted entry has no MD5 to make a path from, so there is no container.
    if (!abVersions.contains(entry)) return nullptr;
    std::map<std::string, std::filesystem::path, std::less<>> paths;
    for (const std::string& map : mapBundles) {
        const std::string name = Lower(map);
        // Unlisted maps are left out. The paths are only put together here; whether the files
        // exist is not checked.
        if (abVersions.contains(name)) paths[name] = GetDeFilePath(name, GetBundleVersion(name));
    }
    return std::make_shared<BundleContainer>(std::string(entry), GetDeFilePath(entry, GetBundleVersion(entry)),
                                             std::move(paths));
}
