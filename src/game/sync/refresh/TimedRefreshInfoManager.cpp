#include "game/sync/refresh/TimedRefreshInfoManager.h"

#include <nlohmann/json.hpp>

#include "framework/NotBuiltYet.h"
#include "framework/json/Json.h"
#include "game/session/DelayedActions.h"
#include "ops/PlaneTcpOp.h"

void TimedRefreshInfoManager::InitTimedRefreshInfo(const std::string& versionListStr, int refreshIntervalSecond,
                                                   const std::string& remoteConfig) {
    if (versionListStr.empty()) return;
    mCachedVersionListStr_ = versionListStr;
    try {
        const Json versions = json::Parse(versionListStr);
        if (versions.is_object()) {
            for (const auto& [name, value] : versions.items()) {
                if (const auto version = json::AsLong(value)) mNeedRefreshInfoesDic_[name] = static_cast<int>(*version);
            }
        }
    } catch (const std::exception& error) {
        Log::Warning("InitTimedRefreshInfo: the version list is no JSON: {}", error.what());
    }
    mInitialized_ = true;
    mMainRefreshInterval_ = std::max(static_cast<float>(refreshIntervalSecond), kMinRefreshInterval);
    if (const auto& listener = *OnRemoteChanged) listener(remoteConfig);
}

void TimedRefreshInfoManager::GetSingleTimedRefreshInfo(const std::string& dataName, ReplyHandler action,
                                                        bool callDefaultHandleFunc) {
    if (!mNeedRefreshInfoesDic_.contains(dataName)) return;
    Json versions = Json::object();
    json::Put(versions, dataName, -1);
    PlaneTcpOp::GetTimedRefreshDatas(json::Compact(versions), [action, callDefaultHandleFunc](const auto* reply) {
        if (reply && callDefaultHandleFunc) NotBuiltYet("TimedRefreshInfoManager::HandleTimedRefreshData");
        if (action) action(reply);
    });
}

void TimedRefreshInfoManager::RefreshCachedVersionListStr() {
    Json versions = Json::object();
    for (const auto& [name, version] : mNeedRefreshInfoesDic_) json::Put(versions, name, version);
    mCachedVersionListStr_ = json::Compact(versions);
}

void RegisterRefreshAt(const std::string& eventName, uint64_t serverMillis, const std::string& dataSet) {
    Manager<DelayedActions>().RegisterTimeEvent(eventName, static_cast<int64_t>(serverMillis), [dataSet] {
        TimedRefreshInfoManager::GetInstance()->GetSingleTimedRefreshInfo(dataSet, {}, true);
    });
}
