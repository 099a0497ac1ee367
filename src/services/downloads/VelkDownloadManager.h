#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons/Singleton.h"

namespace Velk::Scene {

enum class Status { Waiting = 0, Pause = 1, Cancel = 2, Downloading = 3, Downloaded = 4 };

/// One download order: the full address, and the bundle's MD5, which the downloader does not use.
struct UrlParam {
    std::string url;
    std::string version;
};

/// What is known of one address. Only the first five fields are stored.
struct UrlDownloadStatus {
    std::string urlName;
    int64_t totalLength = 0;
    bool bFinished = false;
    std::string cacheName;
    bool bSupportRange = false;
    int64_t downloadLength = 0;
    /// Kilobytes a second.
    float downloadSpeed = 0;
    Status currentStatus = Status::Waiting;

    float Progress() const {
        return totalLength == 0 ? 1.f : static_cast<float>(downloadLength) / static_cast<float>(totalLength);
    }
};

struct AllUrlStatus {
    std::map<std::string, std::shared_ptr<UrlDownloadStatus>, std::less<>> urlStatusDict;
    std::vector<std::shared_ptr<UrlDownloadStatus>> urlStatusList;

    /// The entry of the address, ready for a new download.
    std::shared_ptr<UrlDownloadStatus> AddUrl(const std::string& url, const std::string& version);
    void ResetPause();
    static std::string CreateMD5(std::string_view text);
    std::string ToJson();
    /// Empty for a text that cannot be read.
    static AllUrlStatus FromJson(std::string_view text);
};

class VelkDownloadListener {
public:
    virtual ~VelkDownloadListener() = default;
    virtual void OnStart(const std::string& url, int64_t totalLength) = 0;
    virtual void OnProgress(const std::string& url, float progress, int64_t totalLength, float speed) = 0;
    virtual void OnComplete(const std::string& url, const std::string& filePath) = 0;
    virtual void OnFailure(const std::string& url, const std::string& error) = 0;
    virtual void OnCancel(const std::string& url) = 0;
};

}  // namespace Velk::Scene

/// The downloader's listener: checks each finished file's MD5, then hands every report on to the actions that the
/// download windows set.
class DefaultListenerInstance final : public Velk::Scene::VelkDownloadListener {
public:
    static const std::array<std::string_view, 12> EventContents;
    static inline std::function<void(const std::string& url)> CancelAction;
    static inline std::function<void(const std::string& url, const std::string& filePath)> CompleteAction;
    static inline std::function<void(const std::string& url, const std::string& error)> FailureAction;
    static inline std::function<void(const std::string& url, float progress, int64_t totalLength, float speed)>
        ProgressAction;
    static inline std::function<void(const std::string& url, int64_t totalLength)> StartAction;

    /// One analytics event of the download flow; an index out of range sends nothing.
    static void TrackEvent(int index, std::string_view url = {}, std::string_view error = {});
    /// The data text of such an event.
    static std::string EventData(std::string_view url, std::string_view error);

    void OnStart(const std::string& url, int64_t totalLength) override;
    void OnProgress(const std::string& url, float progress, int64_t totalLength, float speed) override;
    void OnComplete(const std::string& url, const std::string& filePath) override;
    void OnFailure(const std::string& url, const std::string& error) override;
    void OnCancel(const std::string& url) override;
};

/// Downloads bundle files one after another straight into the bundle folder, and keeps a small status file there.
class VelkDownloadManager final : public Singleton<VelkDownloadManager> {
public:
    static constexpr std::string_view ConfigFileName = "VelkDownloadConfig.dat";
    static constexpr float speedFactor = 1.f / 1024.f;

    /// Stops what runs and downloads the list in its order.
    void AddDownloadUrl(std::shared_ptr<const std::vector<Velk::Scene::UrlParam>> list);
    void AddDownloadUrl(std::vector<Velk::Scene::UrlParam> list) {
        AddDownloadUrl(std::make_shared<const std::vector<Velk::Scene::UrlParam>>(std::move(list)));
    }
    void StopDownload();
    void WriteStatusCache();
    void Init();
    static int64_t UrlTotalLength(const std::map<std::string, std::string>& headers);
    static bool UrlSupportRange(const std::map<std::string, std::string>& headers);

    Velk::Scene::VelkDownloadListener& Listener() { return *downloadListener; }
    /// For tests: reports go there in place of the default listener.
    void SetListener(std::unique_ptr<Velk::Scene::VelkDownloadListener> listener) {
        downloadListener = std::move(listener);
    }

    Velk::Scene::AllUrlStatus allUrlStatus;
    std::filesystem::path configPath;
    /// Closed on stop; the transfers write their files themselves, so nothing opens it.
    std::unique_ptr<std::ofstream> currentFileStream;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnQuit() override { StopDownload(); }

private:
    Routine DownloadList(std::shared_ptr<const std::vector<Velk::Scene::UrlParam>> list);
    Routine DownloadFile(std::shared_ptr<Velk::Scene::UrlDownloadStatus> entry);

    std::unique_ptr<Velk::Scene::VelkDownloadListener> downloadListener = std::make_unique<DefaultListenerInstance>();
};
