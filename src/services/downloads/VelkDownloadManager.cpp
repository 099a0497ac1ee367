/*
 * Downloads a list of bundle files one at a time into the bundle folder and reports each stage to
 * a listener. A list runs as a routine: for each order it finds or makes a status entry, asks the
 * server for the size, has the file written to disk, polls the transfer once a frame and saves the
 * status entries as JSON. The default listener has the bundle manager check a finished file before
 * it reports success, and stops the list when a transfer fails. Init must have set the folder
 * first, because both the bundles and the status file go there.
 */
#include "services/downloads/VelkDownloadManager.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/platform/HttpRequest.h"
#include "framework/json/Json.h"
#include "net/NetHost.h"
#include "net/wire/Md5.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/bundles/StageDownloads.h"

using namespace Velk::Scene;

namespace {

constexpr double kPauseBetweenFilesSeconds = 1;

// Takes the file name without folder, query or last extension: "bundles/ui.main.ab?v=1.2" gives
// "ui.main". The query has to go before the dot is searched, or the dot in "1.2" would be taken
// for the extension's.
std::string FileStem(std::string_view url) {
    const size_t slash = url.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (const size_t query = file.find_first_of("?#"); query != std::string_view::npos) file = file.substr(0, query);
    if (const size_t dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
    return std::string(file);
}

// HTTP header names ignore case, so the map's own exact lookup would miss "content-length"; hence
// the walk over the pairs. An absent header and a blank one both come back as an empty string.
std::string Header(const std::map<std::string, std::string>& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return value;
        }
    }
    return {};
}

// Off while a file is being transferred, on again after the check of a finished file or after a
// failure.
void SetResolutionCheck(bool check) {
    StageDownloads::Answers().WatchFrameRate(check);
}

}  // namespace

// The entries of the status file.

std::shared_ptr<UrlDownloadStatus> AllUrlStatus::AddUrl(const std::string& url, const std::string&) {
    // A known address keeps its entry object, with its stored cacheName, so whoever holds the
    // pointer sees the new download too. The version is ignored.
    std::shared_ptr<UrlDownloadStatus> entry;
    if (const auto known = urlStatusDict.find(url); known != urlStatusDict.end()) {
        entry = known->second;
        urlStatusDict.erase(known);
        entry->currentStatus = Status::Waiting;
    } else {
        entry = std::make_shared<UrlDownloadStatus>();
        entry->urlName = url;
        entry->cacheName = FileStem(url) + ".ab";
    }
    urlStatusDict[url] = entry;
    return entry;
}

void AllUrlStatus::ResetPause() {
    for (auto& [url, entry] : urlStatusDict) {
        if (entry->currentStatus == Status::Pause) entry->currentStatus = Status::Waiting;
    }
}

// The letters are forced to upper case whatever ToHex gives, so a text compared with the result
// must be in upper case as well.
std::string AllUrlStatus::CreateMD5(std::string_view text) {
    std::string hex = wire::ToHex(wire::Md5(text));
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

std::string AllUrlStatus::ToJson() {
    // AddUrl changes only the dictionary, so the list is made again from it here. The entries
    // therefore come out sorted by address.
    urlStatusList.clear();
    for (const auto& [url, entry] : urlStatusDict) urlStatusList.push_back(entry);
    Json list = Json::array();
    for (const auto& entry : urlStatusList) {
        Json item = Json::object();
        item["urlName"] = entry->urlName;
        item["totalLength"] = entry->totalLength;
        item["bFinished"] = entry->bFinished;
        item["cacheName"] = entry->cacheName;
        item["bSupportRange"] = entry->bSupportRange;
        list.push_back(std::move(item));
    }
    Json file = Json::object();
    file["urlStatusList"] = std::move(list);
    return json::Compact(file);
}

AllUrlStatus AllUrlStatus::FromJson(std::string_view text) {
    AllUrlStatus status;
    try {
        const Json file = json::Parse(text);
        const Json* list = json::Find(file, "urlStatusList");
        if (!list || !list->is_array()) return status;
        for (const Json& item : *list) {
            auto entry = std::make_shared<UrlDownloadStatus>();
            // A missing field takes its default instead of rejecting the entry. If an address
            // occurs twice, the list holds both entries but the dictionary only the later one,
            // which is the one that the next ToJson writes.
            entry->urlName = json::Text(item, "urlName").value_or("");
            entry->totalLength = json::Long(item, "totalLength").value_or(0);
            entry->bFinished = json::Bool(item, "bFinished").value_or(false);
            entry->cacheName = json::Text(item, "cacheName").value_or("");
            entry->bSupportRange = json::Bool(item, "bSupportRange").value_or(false);
            status.urlStatusList.push_back(entry);
            status.urlStatusDict[entry->urlName] = entry;
        }
    } catch (const std::exception&) {
        // Entries read before the error are dropped as well, so the result is never half a file.
        return {};
    }
    return status;
}

// The listener.

const std::array<std::string_view, 12> DefaultListenerInstance::EventContents = {
    "1resource_ask_download",         "2resource_aks_download_no",    "3resource_ask_download_yes",
    "4resource_ask_downloadsucess",   "5resource_ask_downloadfail",   "6resource_cover_downloadstart",
    "7resource_cover_downloadsucess", "8resource_cover_downloadfail", "9resource_pre_downloadstart",
    "10resource_pre_downloadsucess",  "11resource_pre_downloadfail",  "12resource_ask_downloadstart"};

// Builds a flat row of keys and values parted by commas, which is why a comma inside a value
// becomes "_". Url "a.ab" with error "x,y" gives "url,a.ab,error,x_y"; an empty value leaves out
// its key too.
std::string DefaultListenerInstance::EventData(std::string_view url, std::string_view error) {
    std::vector<std::string> parts;
    if (!url.empty()) parts.insert(parts.end(), {"url", ReplaceAll(url, ",", "_")});
    if (!error.empty()) parts.insert(parts.end(), {"error", ReplaceAll(error, ",", "_")});
    std::string data;
    for (const std::string& part : parts) data += (data.empty() ? "" : ",") + part;
    return data;
}

void DefaultListenerInstance::TrackEvent(int index, std::string_view url, std::string_view error) {
    // The index counts from 0 and the number in the event's name from 1: index 3 sends the name
    // that starts with "4".
    if (index < 0 || index >= static_cast<int>(EventContents.size())) return;
    try {
        NetHost::Current().TrackEvent(EventContents[index], EventData(url, error));
    } catch (const std::exception& failure) {
        // Analytics never stop a download.
        Log::Warning("dkv:download event {} not tracked: {}", EventContents[index], failure.what());
    }
}

void DefaultListenerInstance::OnStart(const std::string& url, int64_t totalLength) {
    SetResolutionCheck(false);
    // The action is copied before the call, here and in the other reports, so that it may replace
    // or clear the static member while it runs without destroying the function being executed.
    if (const auto action = StartAction) action(url, totalLength);
}

void DefaultListenerInstance::OnProgress(const std::string& url, float progress, int64_t totalLength, float speed) {
    if (const auto action = ProgressAction) action(url, progress, totalLength, speed);
}

void DefaultListenerInstance::OnComplete(const std::string& url, const std::string& filePath) {
    const auto manager = AssetBundleManager::GetInstance();
    if (!manager) return;
    // The answer comes through a callback, so the address and path are captured by value: the
    // caller's strings may be gone by then. A failed check goes straight to FailureAction and not
    // through OnFailure, so it does not stop the rest of the list.
    manager->UpdateBundleResultAsync(url, filePath, [url, filePath](bool ok) {
        if (ok) {
            if (const auto action = CompleteAction) action(url, filePath);
        } else if (const auto action = FailureAction) {
            action(url, "check file md5 not match:" + filePath);
        }
        SetResolutionCheck(true);
    });
}

void DefaultListenerInstance::OnFailure(const std::string& url, const std::string& error) {
    SetResolutionCheck(true);
    if (const auto manager = VelkDownloadManager::GetInstance()) manager->StopDownload();
    // Called last, so that an action which starts a new list from here does not have it ended by
    // the stop above.
    if (const auto action = FailureAction) action(url, error);
}

void DefaultListenerInstance::OnCancel(const std::string& url) {
    if (const auto action = CancelAction) action(url);
}

// The manager.

void VelkDownloadManager::OnCreate() {
    Init();
}

void VelkDownloadManager::OnDestroy() {
    StopDownload();
    WriteStatusCache();
    Singleton::OnDestroy();
}

void VelkDownloadManager::Init() {
    // Nothing may be running while the folder and the entries are replaced.
    StopDownload();
    // Without a bundle manager the path stays empty, and WriteStatusCache then writes nothing. The
    // bundle manager therefore has to exist before this runs.
    configPath = AssetBundleManager::GetInstance() ? AssetBundleManager::GetInstance()->bundleData->downloadPath
                                                   : std::filesystem::path();
    std::ifstream file(configPath / ConfigFileName, std::ios::binary);
    // With no status file the entries already in memory stay as they are.
    if (!file) return;
    std::stringstream text;
    text << file.rdbuf();
    allUrlStatus = AllUrlStatus::FromJson(text.str());
}

void VelkDownloadManager::StopDownload() {
    Log::Warning("dkv:download helper stop");
    StopAllRoutines();
    if (currentFileStream) currentFileStream->close();
}

void VelkDownloadManager::WriteStatusCache() {
    if (configPath.empty()) return;
    std::error_code error;
    // The error code form keeps a folder that cannot be made from throwing.
    std::filesystem::create_directories(configPath, error);
    std::ofstream(configPath / ConfigFileName, std::ios::binary | std::ios::trunc) << allUrlStatus.ToJson();
}

int64_t VelkDownloadManager::UrlTotalLength(const std::map<std::string, std::string>& headers) {
    const std::string text = Header(headers, "Content-Length");
    int64_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The whole text must be a number: "2048" gives 2048, while "2048 B", an empty text or a value
    // too big for 64 bits gives 0. DownloadFile takes 0 as an unknown size.
    return text.empty() || error != std::errc() || end != text.data() + text.size() ? 0 : length;
}

bool VelkDownloadManager::UrlSupportRange(const std::map<std::string, std::string>& headers) {
    return !Header(headers, "Accept-Ranges").empty();
}

void VelkDownloadManager::AddDownloadUrl(std::shared_ptr<const std::vector<UrlParam>> list) {
    // One list runs at a time; what was left of the earlier one is dropped, not queued.
    StopDownload();
    StartRoutine(DownloadList(std::move(list)), "DownloadList");
}

// The pointer is taken by value because a coroutine keeps its own copy of such a parameter. A
// reference could dangle after the first wait.
Routine VelkDownloadManager::DownloadList(std::shared_ptr<const std::vector<UrlParam>> list) {
    if (!list) {
        downloadListener->OnFailure("", "");
        co_return;
    }
    // An empty list ends without a report, unlike a null one.
    for (const UrlParam& order : *list) {
        const auto entry = allUrlStatus.AddUrl(order.url, order.version);
        co_await DownloadFile(entry);
        Assets::ReleaseUnused();
        co_await Seconds(kPauseBetweenFilesSeconds);
    }
}

Routine VelkDownloadManager::DownloadFile(std::shared_ptr<UrlDownloadStatus> entry) {
    const std::string url = entry->urlName;
    {
        // A HEAD request brings the headers without the body, so the size is known before the
        // transfer starts.
        const auto probe = engine::HttpRequest::Send({.method = engine::HttpMethod::eHead, .url = url});
        co_await probe->Done();
        if (probe->Succeeded()) {
            std::map<std::string, std::string> headers;
            for (const char* name : {"Content-Length", "Accept-Ranges"}) {
                if (const std::string value = probe->Header(name); !value.empty()) headers[name] = value;
            }
            entry->totalLength = UrlTotalLength(headers);
            entry->bSupportRange = UrlSupportRange(headers);
        } else {
            entry->totalLength = 0;
            entry->bSupportRange = true;
        }
    }
    // Covers a failed probe as well as a missing or unreadable length. Without a size there is
    // neither a progress to show nor a way to tell a short transfer at the end.
    if (entry->totalLength == 0) {
        downloadListener->OnFailure(url, "obtain src length is zero!");
        entry->currentStatus = Status::Waiting;
        co_return;
    }
    const std::filesystem::path target = configPath / entry->cacheName;
    downloadListener->OnStart(url, entry->totalLength);
    entry->currentStatus = Status::Downloading;
    // The entry may come from an earlier download, whose count would otherwise show as progress.
    entry->downloadLength = 0;
    // The whole file every time: no byte range is asked for, whatever the server announced.
    const auto request = engine::HttpRequest::Send({.url = url, .saveTo = target});
    const double start = Time::RealNow();
    while (true) {
        entry->downloadLength = request->ReceivedBytes();
        const double seconds = Time::RealNow() - start;
        // The speed is the average since the start, not that of the last frame: 2,097,152 bytes
        // after 4 seconds give 512. The test on the seconds avoids a division by zero in the first
        // frame.
        if (entry->downloadLength != 0 && seconds > 0) {
            entry->downloadSpeed =
                static_cast<float>(static_cast<double>(entry->downloadLength) * speedFactor / seconds);
        }
        // Tested after the count is updated and before the progress report, so a finished transfer
        // is followed by OnComplete or OnFailure and not by one more OnProgress.
        if (request->IsDone()) break;
        downloadListener->OnProgress(url, entry->Progress(), entry->totalLength, entry->downloadSpeed);
        co_await NextFrame();
    }
    // Bytes may have arrived between the count in the loop and the test that ended it, and the
    // size check needs the final number.
    entry->downloadLength = request->ReceivedBytes();
    // A request can succeed and still be short: 990 bytes of an announced 1000 count as a failure.
    if (request->Succeeded() && entry->downloadLength >= entry->totalLength) {
        entry->currentStatus = Status::Downloaded;
        // Means that all bytes arrived. The listener's later check of the file does not change it.
        entry->bFinished = true;
        downloadListener->OnComplete(url, target.string());
    } else {
        // A cut or short transfer is reported, so that whoever waits for this file is not left waiting.
        std::error_code error;
        // A part of a file must not stay under the bundle's name. The error code form accepts that
        // there may be no file to remove.
        std::filesystem::remove(target, error);
        entry->currentStatus = Status::Waiting;
        const std::string reason =
            request->Error().empty() ? fmt::format("received {} of {} bytes", entry->downloadLength, entry->totalLength)
                                     : request->Error();
        downloadListener->OnFailure(url, reason);
    }
    WriteStatusCache();
}

REGISTER_CLASS(VelkDownloadManager, Component);
