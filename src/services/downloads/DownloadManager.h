#pragma once

#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "framework/singletons/Singleton.h"
#include "services/downloads/VelkDownloadManager.h"

/// An older, queue-based way to download, which the game no longer creates or calls: its downloaders hold an order
/// each and never transfer anything. It keeps its own status file, in the same form as VelkDownloadManager's.
namespace Velk::SceneSelf {

using Status = Velk::Scene::Status;
using UrlParam = Velk::Scene::UrlParam;
using UrlDownloadStatus = Velk::Scene::UrlDownloadStatus;

struct AllUrlStatus : Velk::Scene::AllUrlStatus {
    /// A known address that was downloaded loses its temporary file; a new one is cached under the MD5 of
    /// address + "-" + version.
    std::shared_ptr<UrlDownloadStatus> AddUrl(const std::string& url, const std::string& version,
                                              const std::filesystem::path& folder);
};

}  // namespace Velk::SceneSelf

class DownloadUtil {
public:
    /// "DownloadCache" in the data folder, made when missing.
    static std::filesystem::path GetDownloadConfigFolder();
    static std::string CreateMD5(std::string_view text) { return Velk::Scene::AllUrlStatus::CreateMD5(text); }
    static int64_t UrlTotalLength(const std::map<std::string, std::string>& headers) {
        return VelkDownloadManager::UrlTotalLength(headers);
    }
    static bool UrlSupportRange(const std::map<std::string, std::string>& headers) {
        return VelkDownloadManager::UrlSupportRange(headers);
    }
};

/// Hands each report to its action.
class DefaultListener final : public Velk::Scene::VelkDownloadListener {
public:
    static inline std::function<void(const std::string&)> CancelAction;
    static inline std::function<void(const std::string&, const std::string&)> CompleteAction;
    static inline std::function<void(const std::string&, const std::string&)> FailureAction;
    static inline std::function<void(const std::string&, float, int64_t, float)> ProgressAction;
    static inline std::function<void(const std::string&, int64_t)> StartAction;

    void OnStart(const std::string& url, int64_t length) override {
        if (StartAction) StartAction(url, length);
    }
    void OnProgress(const std::string& url, float progress, int64_t length, float speed) override {
        if (ProgressAction) ProgressAction(url, progress, length, speed);
    }
    void OnComplete(const std::string& url, const std::string& file) override {
        if (CompleteAction) CompleteAction(url, file);
    }
    void OnFailure(const std::string& url, const std::string& error) override {
        if (FailureAction) FailureAction(url, error);
    }
    void OnCancel(const std::string& url) override {
        if (CancelAction) CancelAction(url);
    }
};

/// One order of the queue, on a node of its own.
class Downloader final : public Component {
public:
    void Setup(std::shared_ptr<Velk::SceneSelf::UrlDownloadStatus> status,
               Velk::Scene::VelkDownloadListener* listener) {
        mStatus_ = std::move(status);
        mListener_ = listener;
    }
    const std::shared_ptr<Velk::SceneSelf::UrlDownloadStatus>& Status() const { return mStatus_; }
    void DestroyDownLoader();

private:
    std::shared_ptr<Velk::SceneSelf::UrlDownloadStatus> mStatus_;
    Velk::Scene::VelkDownloadListener* mListener_ = nullptr;
};

class DownloadManager final : public Singleton<DownloadManager> {
public:
    static constexpr std::string_view ConfigFileName = "VelkDownloadConfig.dat";

    void AddDownloadUrl(const std::string& url, const std::string& version, bool immediate);
    void SetDownloadNumberAtSameTime(int number) { mDownloadNumber = number; }
    void WriteConfig();

    Velk::SceneSelf::AllUrlStatus allUrlStatus;
    std::filesystem::path mCachePath;
    std::list<Handle<Downloader>> mRunningList;
    std::list<Handle<Downloader>> mWaitingList;
    DefaultListener mDownloadListener;
    int mDownloadNumber = 2;

protected:
    void OnCreate() override;
};
