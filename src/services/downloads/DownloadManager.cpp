/*
 * Queues download orders: AddUrl finds or makes the status entry of an address, and AddDownloadUrl
 * puts it on a child node's Downloader, in the waiting or the running list. OnCreate must come
 * first, since it sets the cache folder and reads the saved statuses that WriteConfig writes back.
 */
#include "services/downloads/DownloadManager.h"

#include <fstream>
#include <sstream>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"

std::shared_ptr<Velk::SceneSelf::UrlDownloadStatus> Velk::SceneSelf::AllUrlStatus::AddUrl(
    const std::string& url, const std::string& version, const std::filesystem::path& folder) {
    std::shared_ptr<UrlDownloadStatus> entry;
    if (const auto known = urlStatusDict.find(url); known != urlStatusDict.end()) {
        entry = known->second;
        // Only a finished entry loses its temporary file; one in another state keeps it. Either
        // way the entry goes back to Waiting and keeps its cacheName.
        if (entry->currentStatus == Status::Downloaded) {
            std::error_code error;
            std::filesystem::remove(folder / ("TmpDownload" + entry->cacheName), error);
        }
        urlStatusDict.erase(known);
        entry->currentStatus = Status::Waiting;
    } else {
        entry = std::make_shared<UrlDownloadStatus>();
        entry->urlName = url;
        entry->cacheName = CreateMD5(url + "-" + version);
    }
    urlStatusDict[url] = entry;
    return entry;
}

std::filesystem::path DownloadUtil::GetDownloadConfigFolder() {
    const std::filesystem::path folder = Engine::Current().DataFolder() / "DownloadCache";
    // With an error_code a failed creation does not throw; the path is returned either way.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

void Downloader::DestroyDownLoader() {
    GetNode().DestroyNow();
}

void DownloadManager::OnCreate() {
    mCachePath = DownloadUtil::GetDownloadConfigFolder();
    std::ifstream file(mCachePath / ConfigFileName, std::ios::binary);
    if (!file) return;
    std::stringstream text;
    text << file.rdbuf();
    static_cast<Velk::Scene::AllUrlStatus&>(allUrlStatus) = Velk::Scene::AllUrlStatus::FromJson(text.str());
}

void DownloadManager::WriteConfig() {
    std::ofstream(mCachePath / ConfigFileName, std::ios::binary | std::ios::trunc) << allUrlStatus.ToJson();
}

void DownloadManager::AddDownloadUrl(const std::string& url, const std::string& version, bool immediate) {
    if (url.empty()) return mDownloadListener.OnFailure("", "Url为空");
    const auto entry = allUrlStatus.AddUrl(url, version, mCachePath);
    const Handle<Node> node = Node::Create("Downloader");
    node->SetParent(Handle<Node>(&GetNode()));
    // An order that has to wait keeps its node inactive; only an immediate one is switched on
    // below.
    node->SetActive(false);
    const Handle<Downloader> downloader = node->AddComponent<Downloader>();
    downloader->Setup(entry, &mDownloadListener);
    if (!immediate) {
        mWaitingList.push_back(downloader);
        return;
    }
    node->SetActive(true);
    // An immediate order takes the place of the last running one: with A running, adding B leaves
    // B running and A, switched off, at the head of the waiting list.
    if (!mRunningList.empty()) {
        const Handle<Downloader> last = mRunningList.back();
        mRunningList.pop_back();
        if (last) last->GetNode().SetActive(false);
        mWaitingList.push_front(last);
    }
    mRunningList.push_back(downloader);
}

REGISTER_CLASS(Downloader, Component);
REGISTER_CLASS(DownloadManager, Component);
