/*
 * Brings the downloadable game data up to date while a bar and a text show the progress.
 * CheckGameDataVersion comes first, since it settles the address prefix and the version with which
 * QueryGameData asks for the file list; DoUpdateGameData then downloads that list.
 * LoadPictureAssetsData works apart from these: it hands its bundles to the downloader, whose
 * static listeners report back. Callbacks may come after the component is gone, so they hold it by
 * a Handle and test that before they touch it.
 */
#include "game/session/SplashGameData.h"

#include <algorithm>
#include <charconv>

#include "engine/core/data/Register.h"
#include "engine/platform/HttpRequest.h"
#include "framework/helpers/GlobleUtil.h"
#include "game/session/SessionScreens.h"
#include "net/backend/BackEndRequests.h"
#include "net/http/NetConfig.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/downloads/VelkDownloadManager.h"

namespace {

constexpr float kBarRise = 0.3f;
constexpr float kBarCeiling = 0.9f;
constexpr int kSpeedFrames = 120;
// The first frame covers 1 / 1200 of the way that is left to 1; at full speed a frame covers 120 /
// 1200, a tenth.
constexpr float kSpeedDivisor = 1200.f;
/// A 32-bit build downloads no pictures.
constexpr bool kWidePointers = sizeof(void*) == 8;

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

// The whole text must be digits: `1024` gives 1024, while an empty text, `12a` and a number too
// large for 64 bits give 0, which DownloadGameData takes as an unknown length.
uint64_t SplashGameData::getTotalLength(const std::string& contentLength) {
    uint64_t length = 0;
    const auto [end, error] =
        std::from_chars(contentLength.data(), contentLength.data() + contentLength.size(), length);
    return contentLength.empty() || error != std::errc() || end != contentLength.data() + contentLength.size() ? 0
                                                                                                               : length;
}

Routine SplashGameData::CheckGameDataVersion() {
    co_await DoCheckGameDataVersion();
    const auto manager = AssetBundleManager::GetInstance();
    if (!manager) co_return;
    // No usable prefix has come, or not in time: one is built from the asset version, so that
    // QueryGameData has an address to ask.
    if (IsBlank(manager->UrlPrex())) manager->UrlPrex(NetConfig::GetAbcUrlPrefix(manager->GetAssetVersion()));
    Log::Warning(" bwn {}", manager->UrlPrex().empty() ? "nullstr" : manager->UrlPrex());
}

Routine SplashGameData::DoCheckGameDataVersion() {
    const auto answered = std::make_shared<bool>(false);
    const Handle<SplashGameData> self(this);
    BackEndRequests::GetAssetBundleInfo([answered](const auto*) { *answered = true; },
                                        [self](const std::string& prefix, uint32_t jsonVersion) {
                                            // A late answer still counts.
                                            if (self) self->waveDataVersion = jsonVersion;
                                            // Outside the test of `self`: the prefix belongs to
                                            // the manager and is stored even when this component
                                            // is gone.
                                            if (const auto manager = AssetBundleManager::GetInstance()) {
                                                manager->UrlPrex(prefix);
                                            }
                                        });
    const float start = PB_Preload ? PB_Preload->Value() : 0.f;
    // From 0 the bar creeps to 0.3 at most, and from 0.7 to 0.9 at most.
    const float ceiling = std::clamp(start + kBarRise, 0.f, kBarCeiling);
    int frames = 0;
    int speed = 0;
    while (!*answered) {
        ++frames;
        ++speed;
        // Gives up the wait, so that start-up can go on with the fallback prefix; the request
        // itself is not cancelled.
        if (frames >= kAnswerFrames) co_return;
        speed = std::min(speed, kSpeedFrames);
        if (PB_Preload) {
            const float value = Lerp(PB_Preload->Value(), 1.f, static_cast<float>(speed) / kSpeedDivisor);
            PB_Preload->SetValue(std::clamp(value, start, ceiling));
        }
        co_await NextFrame();
    }
}

Routine SplashGameData::QueryGameData() {
    const auto manager = AssetBundleManager::GetInstance();
    if (!manager) co_return;
    const Handle<SplashGameData> self(this);
    co_await manager->RequestedGameData(manager->UrlPrex() + std::string(AssetBundleManager::DependenceName),
                                        waveDataVersion, [self](std::vector<std::string> list, bool, std::string size) {
                                            if (!self) return;
                                            self->gameDataList = std::make_shared<std::vector<std::string>>(list);
                                            self->gameDataSize = std::move(size);
                                        });
}

Routine SplashGameData::DoUpdateGameData() {
    if (!gameDataList || gameDataList->empty()) co_return;
    const auto manager = AssetBundleManager::GetInstance();
    if (!manager) co_return;
    if (Text_Downloaded) Text_Downloaded->SetText("");
    if (Text_Download) Text_Download->GetNode().SetActive(true);
    // A copy: the list may be replaced meanwhile.
    const std::vector<std::string> names = *gameDataList;
    for (const std::string& name : names) co_await DownloadGameData(manager->GetUrl(name, true), 0);
}

// Ends only once a request for the file has succeeded. After a failure it waits for the player's
// answer and calls itself again, with no limit, so DoUpdateGameData does not pass on to the next
// file before.
Routine SplashGameData::DownloadGameData(std::string url, int retry) {
    bool failed = false;
    {
        // The enclosing block ends the hold on this request before the wait for the player and the
        // next try.
        const auto request = engine::HttpRequest::Send({.url = url});
        while (!request->IsDone()) {
            if (PB_Preload) PB_Preload->SetValue(request->Progress());
            const uint64_t total = getTotalLength(request->Header("Content-Length"));
            if (total != 0 && Text_Downloaded) {
                Text_Downloaded->GetNode().SetActive(true);
                Text_Downloaded->SetText(GlobleUtil::FormatFileSize(static_cast<double>(request->ReceivedBytes())) +
                                         "/" + GlobleUtil::FormatFileSize(static_cast<double>(total)));
            }
            co_await NextFrame();
        }
        if (request->Succeeded()) {
            if (PB_Preload) PB_Preload->SetValue(1);
            co_await NextFrame();
            // A file that fails its MD5 is deleted; the built-in data then stands in.
            if (const auto manager = AssetBundleManager::GetInstance())
                manager->UpdateBundleResult(url, request->Body());
        } else {
            failed = true;
        }
    }
    if (!failed) co_return;
    co_await Screens().UntilDownloadErrorAnswered();
    co_await DownloadGameData(std::move(url), retry + 1);
}

Routine SplashGameData::LoadPictureAssetsData(std::string bundle, int current, int maximum) {
    const auto manager = AssetBundleManager::GetInstance();
    if (!manager) co_return;
    std::transform(bundle.begin(), bundle.end(), bundle.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto list = std::make_shared<std::vector<std::string>>(manager->BundlesOfPictureAsset(bundle));
    if (list->empty() || !kWidePointers) co_return;
    if (Text_Downloaded) {
        Text_Downloaded->SetText("");
        Text_Downloaded->GetNode().SetActive(true);
    }
    if (Text_Download) Text_Download->GetNode().SetActive(true);
    // Must be false before the wait below: a true left by an earlier call would end it at once.
    BWavedataLoaded = false;
    DefaultListenerInstance::TrackEvent(5);
    manager->DownloadBundle(*list);

    const Handle<SplashGameData> self(this);
    // The three listeners are static, so a second call replaces those of the first; two runs must
    // not overlap.
    DefaultListenerInstance::ProgressAction = [self, current, maximum](const std::string&, float progress, int64_t,
                                                                       float) {
        if (!self) return;
        if (self->Text_Downloaded) self->Text_Downloaded->SetText(Format("{0}/{1}", current, maximum));
        if (self->PB_Preload) self->PB_Preload->SetValue(progress);
    };
    // `list` holds the bundles still to come. Each finished address strikes one out, and the last
    // ends the wait: of two bundles, the first to finish leaves one in the list and returns early.
    DefaultListenerInstance::CompleteAction = [self, list](const std::string& url, const std::string&) {
        const auto found = std::find(list->begin(), list->end(), BundleNameOfAddress(url));
        if (found != list->end()) list->erase(found);
        if (!list->empty()) return;
        DefaultListenerInstance::TrackEvent(6, url);
        // Comes before the test of `self`, so that the downloader is told to write its status even
        // when this component is gone.
        if (const auto downloader = VelkDownloadManager::GetInstance()) downloader->WriteStatusCache();
        if (!self) return;
        if (self->Text_Download) self->Text_Download->GetNode().SetActive(false);
        self->BWavedataLoaded = true;
    };
    DefaultListenerInstance::FailureAction = [self](const std::string& url, const std::string& error) {
        DefaultListenerInstance::TrackEvent(7, url, error);
        if (!self) return;
        if (self->Text_Download) self->Text_Download->GetNode().SetActive(false);
        // One failure ends the wait although other bundles may still be under way, so true means
        // that the wait is over, not that all of them came.
        self->BWavedataLoaded = true;
    };
    co_await Until([this] { return BWavedataLoaded; });
}

REGISTER_CLASS(SplashGameData, Component);
