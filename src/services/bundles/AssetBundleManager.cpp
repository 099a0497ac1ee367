/*
 * Keeps the manifest of downloadable asset bundles up to date, decides which bundles an entry
 * still needs, and checks what arrives against its MD5. Startup settles on the built-in or the
 * saved manifest in `bundleData`; an adopted remote manifest then replaces it and becomes
 * `CurrentBundleData` as well. Names and MD5s from there make up the download addresses and the
 * file paths. MD5 checks can run on detached threads, which answer through callbacks. Actions
 * queued by `AddCall` wait under `_locker` until `Update` drains them. `OnCreate` must run before
 * the lookups, since they dereference `bundleData` without a null check.
 */
#include "services/bundles/AssetBundleManager.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "data/RunningFacts.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/MainThread.h"
#include "engine/core/scene/Scenes.h"
#include "engine/platform/HttpRequest.h"
#include "framework/json/Json.h"
#include "framework/localization/Localizer.h"
#include "net/http/NetManager.h"
#include "services/bundles/BundleContainer.h"
#include "services/bundles/StageDownloads.h"
#include "services/downloads/VelkDownloadManager.h"
#include "services/sdk/KeloSdk.h"

namespace {

/// The platform's configuration value that names the application's version.
constexpr int kAppVersionConfig = 9;

/// The built-in manifest, of the asset version that the application was built with.
constexpr std::string_view kBuiltInManifest = "Dependence.bytes";

// The lambda takes `unsigned char` because `std::tolower` is undefined for negative values other
// than EOF, which a plain `char` may hold for bytes above 127.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

/// The remote switch, if the extra data is JSON that has it. With no extra data, or none that can be read, the switch
/// stays as it is.
std::optional<bool> PreDownloadSwitch(std::string_view extraData) {
    // An empty result differs from `false`: `false` turns the switch off, while an empty one lets
    // the caller keep its present value.
    try {
        return json::Bool(json::Parse(extraData), "bundle_predownload");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The comma goes in only once something has been joined, so "a" and "b" give "a,b" and an empty
// list gives an empty string.
std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
    return joined;
}

/// Names and MD5s become file names: a remote manifest that could lead out of the bundle folder is refused.
bool IsSafePiece(std::string_view text) {
    // Single dots pass, so "a.b" is accepted while "a..b", "a/b" and "C:a" are refused. Empty text
    // is refused too, so one entry without an MD5 turns down the whole manifest.
    return !text.empty() && text.find_first_of("/\\:") == std::string_view::npos &&
           text.find("..") == std::string_view::npos;
}

// An empty manifest passes, because `all_of` is true for no elements; the caller has to test the
// bundle count separately.
bool HasSafeNames(const AssetBundleData& manifest) {
    return std::all_of(manifest.abVersions.begin(), manifest.abVersions.end(),
                       [](const auto& entry) { return IsSafePiece(entry.first) && IsSafePiece(entry.second); });
}

// Binary mode keeps line endings as they were written. A file that cannot be opened gives an empty
// string rather than an exception.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace

// Pads to two characters on the left: "5" becomes "stage_05", "12" becomes "stage_12", and longer
// numbers stay as they are. The result has to match the manifest's key exactly.
std::string AssetBundleManager::GetBundleName(std::string_view stageNumber) {
    std::string name(stageNumber);
    if (name.size() < 2) name.insert(0, 2 - name.size(), '0');
    return "stage_" + name;
}

// Turns a zero-based stage into a one-based name: 4 gives "stage_05", 9 gives "stage_10".
std::string AssetBundleManager::GetStageName(int stage) {
    return GetBundleName(std::to_string(stage + 1));
}

std::string AssetBundleManager::AppVersionName() {
    return KeloSdk::Instance().GetConfig(kAppVersionConfig);
}

void AssetBundleManager::OnCreate() {
    {
        // Results of an earlier run of the engine would reach objects that are gone.
        const std::lock_guard lock(_locker);
        _callbackList.clear();
        _callbackCount = 0;
    }
    DataCreator();
    Scenes::OnChanged().Add(this, [](const std::string&, const std::string&) { ClearUnUsed(); });
    ReadPreDownloadSwitch(KeloSdk::Instance().GetExtraData().value_or(""));
}

// The manifest is written before the base class tears the singleton down. `bundleData` is still
// null if `DataCreator` never ran.
void AssetBundleManager::OnDestroy() {
    if (bundleData) bundleData->DataSaver(bundleData.get());
    Singleton::OnDestroy();
}

// Leaves `bundleData` set on every path through it. The saved manifest wins only if it can be read
// and both its asset version and its application version equal those of this build.
void AssetBundleManager::DataCreator() {
    auto builtIn = std::make_shared<AssetBundleData>();
    // Fills the field directly instead of calling the setter, which would parse at once; the parse
    // belongs inside the `try` below. A missing file counts as empty text.
    builtIn->currentDependence = Assets::ReadFile(kBuiltInManifest, AssetScope::BuiltIn()).value_or("");
    try {
        builtIn->InitAssetBundleData();
    } catch (const std::exception& error) {
        // The built-in manifest is ours; should it be broken, no bundle is known and everything is built in.
        Log::Error("kpz==== DataCreator {}", error.what());
        *builtIn = AssetBundleData();
        // Starts again from a fresh object, because a parse that threw midway may have filled some
        // of the maps.
        builtIn->InitAssetBundleData();
    }
    // Stays null when there is no saved file or its text is unreadable, and the test below treats
    // both cases alike.
    std::shared_ptr<AssetBundleData> saved;
    std::error_code error;
    if (std::filesystem::exists(builtIn->GetConfigPath(), error)) {
        try {
            saved = AssetBundleData::FromSavedText(ReadText(builtIn->GetConfigPath()));
        } catch (const std::exception& failure) {
            Log::Error("kpz==== DataCreator {} ", failure.what());
            saved = nullptr;
        }
    }
    const std::string version = AppVersionName();
    // Any difference counts, so a saved manifest of a newer asset version gives way to the built-in one too.
    if (!saved || builtIn->assetVersion != saved->assetVersion || version != saved->appVersion) {
        // The application version is stamped before saving, so that the next start of the same
        // build finds a match and keeps the saved manifest.
        builtIn->appVersion = version;
        builtIn->DataSaver(builtIn.get());
        bundleData = builtIn;
    } else {
        bundleData = saved;
    }
}

// The switch changes only when the extra data gives an answer; `OnCreate` passes an empty string
// when there is no extra data.
void AssetBundleManager::ReadPreDownloadSwitch(std::string_view extraData) {
    if (const auto active = PreDownloadSwitch(extraData)) mPreDownloadActive_ = *active;
    Log::Info("dkv:get pre download active from remote config:{}", mPreDownloadActive_);
}

// The adopted remote manifest is asked first; an empty answer there falls through to `bundleData`.
// Until a remote manifest has been adopted, `CurrentBundleData` may be null.
std::string AssetBundleManager::GetBundleVersion(std::string_view name) const {
    if (CurrentBundleData) {
        const std::string version = CurrentBundleData->GetBundleVersion(name);
        if (!version.empty()) return version;
    }
    return bundleData->GetBundleVersion(name);
}

// With the version, "stage_05" becomes the prefix followed by "stage_05_MD5.abc". Without it the
// name is used as given, so a caller may pass a name that already carries its MD5.
std::string AssetBundleManager::GetUrl(std::string_view name, bool withVersion) const {
    if (!withVersion) return fmt::format("{}{}.abc", urlPrexfix, name);
    return fmt::format("{}{}_{}.abc", urlPrexfix, name, GetBundleVersion(name));
}

void AssetBundleManager::DownloadBundle(const std::vector<std::string>& names) const {
    std::vector<Velk::Scene::UrlParam> list;
    for (const std::string& name : names) {
        // One lookup serves both the address and the MD5 handed along with it, so the two cannot
        // disagree.
        const std::string md5 = GetBundleVersion(name);
        list.push_back({GetUrl(name + "_" + md5, false), md5});
    }
    if (const auto downloader = VelkDownloadManager::GetInstance()) downloader->AddDownloadUrl(std::move(list));
}

// Stores a bundle received in memory: the MD5 comes from the manifest, not from the bytes, and the
// written file must then match it. The configuration is saved here only after that check succeeds.
bool AssetBundleManager::UpdateBundleResult(std::string_view address, std::string_view bytes) {
    const std::string name = BundleNameOfAddress(address);
    const std::string md5 = Current().GetBundleVersion(name);
    bundleData->ModifyBundleVersion(name, md5);
    const std::filesystem::path path = bundleData->GetDeFilePath(name, md5);
    std::error_code error;
    // The error is not examined here: if the folder cannot be made, the write produces no file and
    // `VerifyBundle` returns false.
    std::filesystem::create_directories(path.parent_path(), error);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // `VerifyBundle` reads the file back.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Log::Info("dkv:game orvel data file:{} - {} ", path.string(), std::filesystem::exists(path, error));
    if (!VerifyBundle(path, md5)) return false;
    bundleData->DataSaver(bundleData.get());
    return true;
}

// Counterpart of `UpdateBundleResult` for a bundle that is already on disk. The lambda keeps
// `this`, so the manager has to outlive the check.
void AssetBundleManager::UpdateBundleResultAsync(std::string_view address, std::filesystem::path file,
                                                 std::function<void(bool)> done) {
    const std::string name = BundleNameOfAddress(address);
    const std::string md5 = Current().GetBundleVersion(name);
    bundleData->ModifyBundleVersion(name, md5);
    VerifyBundleAsync(std::move(file), md5, [this, done = std::move(done)](bool ok) {
        // Saving comes before `done`, so a caller that hears "true" can count on the save having
        // been attempted.
        if (ok) bundleData->DataSaver(bundleData.get());
        Log::Warning("dkv:verify bundle result:{}", ok);
        if (done) done(ok);
    });
}

// Has a side effect: a file whose MD5 differs is deleted, so that a later download starts anew.
// The comparison is exact and `CreateFileMD5` gives upper-case hex, so a lower-case MD5 in the
// manifest would never match.
bool AssetBundleManager::VerifyBundle(const std::filesystem::path& file, std::string_view md5) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Log::Info("dkv:start verify bundle file path exist:{}", false);
        return false;
    }
    const std::string actual = AssetBundleData::CreateFileMD5(file);
    Log::Info("dkv:start verify bundle: record version:{},download bundle version:{}", md5, actual);
    if (actual == md5) return true;
    std::filesystem::remove(file, error);
    return false;
}

void AssetBundleManager::VerifyBundleAsync(std::filesystem::path file, std::string md5,
                                           std::function<void(bool)> done) {
    // The closure owns the path, the MD5 and the callback, because the detached thread outlives
    // this call. `held` is not read; it is kept for as long as the closure lives.
    std::thread([job = VerifyBundleAsyncUtil{std::move(file), std::move(md5), std::move(done)},
                 held = BackgroundWork()] {
        job.Run();
    }).detach();
}

// Same check as `VerifyBundle`, but the verdict goes to the callback. Each path answers once: a
// missing file gives false at once, otherwise the MD5 decides.
void VerifyBundleAsyncUtil::Run() const {
    std::error_code error;
    if (!std::filesystem::exists(filePath, error)) {
        Log::Warning("dkv:start verify bundle file path exist:{}", false);
        return AssetBundleManager::SafeCallback(callback, false);
    }
    const std::string actual = AssetBundleData::CreateFileMD5(filePath);
    Log::Warning("dkv:start verify bundle: record version:{},download bundle version:{}", version, actual);
    const bool ok = actual == version;
    // A damaged file goes before the answer, so that nobody who hears "false" can still open it.
    if (!ok) std::filesystem::remove(filePath, error);
    AssetBundleManager::SafeCallback(callback, ok);
}

void UpdateBundleListUtil::Run() const {
    std::vector<std::string> collected;
    for (const std::string& entry : allStageNameList) {
        std::vector<std::string> list;
        // The manifest is compared with itself: it supplies both the wanted MD5s and the map list,
        // and what remains is what still needs a download.
        manifest.UpdateList(list, manifest, entry);
        Log::Warning("dkv:get pre download " + entry + ",with list: " + Join(list));
        for (std::string& name : list) {
            // A linear search instead of a set keeps the order of first appearance, which is the
            // download order: lists "a b" and "b c" give "a b c". The names are moved only after
            // the log line above has joined them.
            if (std::find(collected.begin(), collected.end(), name) == collected.end()) collected.push_back(name);
        }
    }
    AssetBundleManager::SafeCallback(callback, std::move(collected));
}

// Reads the whole file to compute its MD5, and a mismatch deletes it even though this method is
// `const`.
bool AssetBundleManager::IsFileCompleteness(std::string_view name) const {
    const std::string md5 = Current().GetBundleVersion(name);
    return VerifyBundle(bundleData->GetDeFilePath(name, md5), md5);
}

// Only builds the path; whether the file exists is left to the caller.
std::filesystem::path AssetBundleManager::GetGameDataPath() const {
    return bundleData->GetDeFilePath(AssetBundleData::GameDataName, GetBundleVersion(AssetBundleData::GameDataName));
}

std::filesystem::path AssetBundleManager::GetGameDataOrvelPath() const {
    return bundleData->GetDeFilePath(AssetBundleData::GameDataOrvelName,
                                     GetBundleVersion(AssetBundleData::GameDataOrvelName));
}

// Gives 0 without a manager, so a total made from it is then 0 too. Sizes come from `bundleData`,
// so a remote manifest has to be adopted before its bundles can be measured.
int64_t AssetBundleManager::GetBundleSize(std::string_view name) {
    const auto manager = GetInstance();
    return manager ? manager->bundleData->GetBundleSize(name) : 0;
}

// A name that occurs twice is counted twice, so the list should be free of repeats.
std::string AssetBundleManager::GetDownloadBundleSize(const std::vector<std::string>& names) {
    int64_t total = 0;
    for (const std::string& name : names) total += GetBundleSize(name);
    return GetSizeString(total);
}

std::string AssetBundleManager::GetSizeString(int64_t bytes) {
    // Whole units, cut toward zero; each language writes its own unit.
    if (bytes <= 1023) return Format(Localizer::Get("Download_Size_Bytes"), bytes);
    // 1024 to 1048575 bytes show as 1 to 1023 KB: 1536 gives 1, since the division drops the rest.
    // From 1048576 on the unit is MB, and 2621440 bytes show as 2.
    if (bytes <= 1048575) return Format(Localizer::Get("Download_Size_KB"), bytes / 1024);
    return Format(Localizer::Get("Download_Size_MB"), bytes / 1048576);
}

// Reports once, after a manifest has been adopted; until then it keeps trying. The parameters are
// taken by value because the coroutine outlives the caller's statement.
Routine AssetBundleManager::RequestedGameData(std::string url, uint32_t assetVersion, GameDataResult result) {
    while (true) {
        bool reported = false;
        bool ok = false;
        std::vector<std::string> list;
        // The lambda writes to locals of this pass by reference. They live in the coroutine frame,
        // and the wait on `reported` keeps them alive until the answer is in.
        co_await GetDependenceJson(
            url, assetVersion,
            [&](bool success, std::vector<std::string> names) {
                reported = true;
                ok = success;
                list = std::move(names);
            },
            0);
        co_await Until([&] { return reported; });
        Log::Warning("bwn Get Dependence from http {}", ok);
        if (!ok) continue;
        // Only a manifest that was adopted decides which files are stale.
        bundleData->ClearExpiredAbFile();
        std::sort(list.begin(), list.end());
        // Measured before the list is moved into the callback, and after adoption, because the
        // sizes are read from the new `bundleData`.
        const std::string size = GetDownloadBundleSize(list);
        if (result) result(std::move(list), true, size);
        co_return;
    }
}

// Fetches and adopts a remote manifest. A failed request, a blank body and an unusable manifest
// share one path: wait for the answer to the download error, then try again. `result` is therefore
// called only on success.
Routine AssetBundleManager::GetDependenceJson(std::string url, uint32_t assetVersion,
                                              std::function<void(bool ok, std::vector<std::string> list)> result,
                                              int depth) {
    bool ok = false;
    std::vector<std::string> list;
    {
        const auto request = engine::HttpRequest::Send({.url = url});
        co_await request->Done();
        const std::string& body = request->Body();
        const bool blank = std::all_of(body.begin(), body.end(), [](unsigned char c) { return std::isspace(c); });
        if (request->Succeeded() && !blank) {
            try {
                // Parsing goes into a new object, so an exception leaves the manifests in use
                // untouched.
                auto remote = std::make_shared<AssetBundleData>();
                remote->CurrentDependence(body);
                // A garbage manifest, one that lists nothing or one whose names would lead out of the bundle folder
                // is not adopted: it would sweep away every bundle.
                if (remote->GetBundlesCount() > 0 && HasSafeNames(*remote)) {
                    // Can only raise the number: an `assetVersion` of 0 leaves it as it was.
                    remote->JsonVerion(assetVersion);
                    remote->FirstUsed(false);
                    list = remote->GetUpdateGameData(*remote);
                    // Saving precedes the two assignments, so if it throws, the old manifests stay
                    // in use and `ok` stays false.
                    remote->DataSaver(remote.get());
                    // Both pointers share one object from here on, so a version changed through
                    // `bundleData` shows in `CurrentBundleData` too.
                    CurrentBundleData = remote;
                    bundleData = remote;
                    ok = true;
                }
            } catch (const std::exception& error) {
                Log::Warning("bwn the remote manifest cannot be used: {}", error.what());
            }
        }
    }
    // The outcome leaves the block above in `ok`, because C++ forbids `co_await` inside a catch
    // handler. By now the request has gone out of scope and is not held while waiting for an
    // answer.
    if (ok) {
        if (result) result(true, std::move(list));
        co_return;
    }
    co_await StageDownloads::Answers().UntilDownloadErrorAnswered();
    // The callback moves on to the next attempt, so only the attempt that succeeds calls it.
    co_await GetDependenceJson(std::move(url), assetVersion, std::move(result), depth + 1);
}

// Starts fetching bundles ahead of need, if the switch is on and there is a connection. The
// listener actions are set before the list is requested, so they are in place for the first
// download.
void AssetBundleManager::StartPreDownload(bool inGame) {
    if (!mPreDownloadActive_) {
        Log::Info("dkv:get pre download active from extra data is unactive,no need download!");
        return;
    }
    if (!NetManager::IsNetConnect()) return;
    DefaultListenerInstance::StartAction = [](const std::string& url, int64_t) {
        DefaultListenerInstance::TrackEvent(8, url);
    };
    DefaultListenerInstance::FailureAction = [](const std::string& url, const std::string& error) {
        DefaultListenerInstance::TrackEvent(10, url, error);
    };
    DefaultListenerInstance::CompleteAction = [](const std::string& url, const std::string&) {
        auto& list = _allNeedPreDownloadBundle;
        // The list holds bare bundle names while the listener gets an address, hence the
        // conversion. A failed bundle stays in the list, so the status cache is not written while
        // one is outstanding.
        list.erase(std::remove(list.begin(), list.end(), BundleNameOfAddress(url)), list.end());
        DefaultListenerInstance::TrackEvent(9, url);
        if (list.empty()) {
            if (const auto downloader = VelkDownloadManager::GetInstance()) downloader->WriteStatusCache();
        }
    };
    // During play the current stage decides what comes next, and only in normal mode; elsewhere it
    // is the furthest stage reached.
    int unlock = 0;
    if (inGame) {
        if (!StageDownloads::Answers().InNormalMode()) return;
        unlock = StageDownloads::Answers().CurrentStageIndex();
    } else {
        unlock = Facts().ReachedStage();
    }
    bundleData->GetAllResNeedDownloadWithOrder(unlock, [](std::vector<std::string> list) {
        // Set before `DownloadBundle`, because `CompleteAction` crosses names off this list. It is
        // a copy, as the log line and the download still need `list`.
        _allNeedPreDownloadBundle = list;
        if (list.empty()) return Log::Warning("dkv:pre download check - no need download,all done!");
        Log::Warning("dkv:pre download - start download bundle: " + Join(list));
        // The list arrives later, from a background computation, so the manager is looked up again
        // instead of being captured.
        if (const auto manager = GetInstance()) manager->DownloadBundle(list);
    });
}

// Runs on each scene change through the listener added in `OnCreate`, so downloads under way are
// told to stop there.
void AssetBundleManager::ClearUnUsed() {
    // Asks first, so as not to make a download manager only to stop it.
    if (!VelkDownloadManager::IsInstantiated()) return;
    if (const auto downloads = VelkDownloadManager::GetInstance()) downloads->StopDownload();
}

// Shared by the lookups below, which differ only in how they build the entry name. `Current()`
// supplies the MD5s and the map list, and bundles that need no download are left out.
std::vector<std::string> AssetBundleManager::BundlesOfAsset(std::string_view entry) const {
    std::vector<std::string> list;
    bundleData->UpdateList(list, Current(), entry);
    return list;
}

std::vector<std::string> AssetBundleManager::BundleOfStage(std::string_view stageNumber) const {
    return BundlesOfAsset(GetBundleName(stageNumber));
}
// The index is not padded here, unlike stage numbers: 3 gives "activity_3". The other modes below
// follow the same pattern.
std::vector<std::string> AssetBundleManager::BundleOfActivityStage(int index) const {
    return BundlesOfAsset(fmt::format("activity_{}", index));
}
std::vector<std::string> AssetBundleManager::BundleOfEndlessStage(int index) const {
    return BundlesOfAsset(fmt::format("endless_{}", index));
}
std::vector<std::string> AssetBundleManager::BundleOfBossRushStage(int index) const {
    return BundlesOfAsset(fmt::format("bossrush_{}", index));
}
std::vector<std::string> AssetBundleManager::BundleOfExpeditionStage(int index) const {
    return BundlesOfAsset(fmt::format("crusademode_{}", index));
}
std::vector<std::string> AssetBundleManager::BundleOfHonorRoadStage(int index) const {
    return BundlesOfAsset(fmt::format("tower_{}", index));
}
// Lower-cased because manifest lookups compare keys exactly.
std::vector<std::string> AssetBundleManager::BundlesOfHomelandAsset(std::string_view name) const {
    return BundlesOfAsset(Lower(name));
}

// Gives null when the manifest does not list the entry, so callers must be ready for null besides
// the cases that return it on purpose.
std::shared_ptr<BundleContainer> AssetBundleManager::ContainerOf(const std::string& entry) const {
    return bundleData->GetStageContainer(entry, bundleData->GetStageMapBundleNameList(entry));
}

std::shared_ptr<BundleContainer> AssetBundleManager::GetStageContainer(int stage) const {
    // The first four stages are built in.
    if (stage < 4) return nullptr;
    return ContainerOf(GetBundleName(std::to_string(stage)));
}
std::shared_ptr<BundleContainer> AssetBundleManager::GetActivityContainer(int index) const {
    // The supply chase is built in.
    if (index == 1) return nullptr;
    return ContainerOf(fmt::format("activity_{}", index));
}
std::shared_ptr<BundleContainer> AssetBundleManager::GetEndlessStageContainer(int index) const {
    return ContainerOf(fmt::format("endless_{}", index));
}
std::shared_ptr<BundleContainer> AssetBundleManager::GetBossRushStageContainer(int index) const {
    return ContainerOf(fmt::format("bossrush_{}", index));
}
std::shared_ptr<BundleContainer> AssetBundleManager::GetExpeditionStageContainer(int index) const {
    return ContainerOf(fmt::format("crusademode_{}", index));
}
std::shared_ptr<BundleContainer> AssetBundleManager::GetHonorRoadContainer(int index) const {
    return ContainerOf(fmt::format("tower_{}", index));
}
std::shared_ptr<BundleContainer> AssetBundleManager::GetPictureAssetContainer(std::string_view name) const {
    return ContainerOf(Lower(name));
}
std::shared_ptr<BundleContainer> AssetBundleManager::GetHomelandAssetContainer(std::string_view name) const {
    // Passes an empty map list, whereas `ContainerOf` would look up the entry's map bundles.
    return bundleData->GetStageContainer(Lower(name), {});
}

// Takes the lock, so other threads may post work. The count changes together with the list, so
// that `DrainCallbacks` can tell whether anything is waiting.
void AssetBundleManager::AddCall(std::function<void()> action) {
    const std::lock_guard lock(_locker);
    _callbackList.push_back(std::move(action));
    ++_callbackCount;
}

void AssetBundleManager::Update() {
    DrainCallbacks();
}

void AssetBundleManager::DrainCallbacks() {
    if (_callbackCount == 0) return;
    // Held while the actions run, so a post from another thread waits until the drain is over.
    const std::lock_guard lock(_locker);
    while (!_callbackList.empty()) {
        // Every second entry from the last down, then again: five posted as a b c d e run as e c a d b.
        for (int at = static_cast<int>(_callbackList.size()) - 1; at >= 0; at -= 2) {
            if (at >= static_cast<int>(_callbackList.size())) continue;
            // The action is moved out and its slot erased before it runs. Erasing shifts only
            // entries above `at`, so the lower indexes still to be visited stay valid.
            const std::function<void()> action = std::move(_callbackList[at]);
            _callbackList.erase(_callbackList.begin() + at);
            if (action) action();
        }
        // Brought up to date after each pass; it reaches 0 with the last entry, which lets the
        // next `Update` return early.
        _callbackCount = static_cast<int>(_callbackList.size());
    }
}

REGISTER_CLASS(AssetBundleManager, Component);
