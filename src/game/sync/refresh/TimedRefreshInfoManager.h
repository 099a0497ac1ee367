#pragma once

#include <functional>

#include "framework/singletons/SingletonHideInHierarchy.h"
#include "game/Facets.h"

namespace PlaneTcp {
class RespGetTimedRefreshDatas;
}

/// Knows which of the server's data sets can change, and the version of each that the client has applied, and asks the
/// server for one set again by its name.
class TimedRefreshInfoManager final : public SingletonHideInHierarchy<TimedRefreshInfoManager> {
public:
    using ReplyHandler = std::function<void(const PlaneTcp::RespGetTimedRefreshDatas*)>;

    static constexpr float kMinRefreshInterval = 10.f;

    /// From the login: a JSON object of data-set names and versions, the interval in seconds and the remote settings.
    /// An empty list leaves the manager as it was.
    void InitTimedRefreshInfo(const std::string& versionListStr, int refreshIntervalSecond,
                              const std::string& remoteConfig);
    /// Asks for that set now, if the server has ever named it; else sends nothing.
    void GetSingleTimedRefreshInfo(const std::string& dataName, ReplyHandler action = {},
                                   bool callDefaultHandleFunc = true);
    void RefreshCachedVersionListStr();

    /// Hears the remote settings that come with the login.
    static inline PerRun<std::function<void(const std::string&)>> OnRemoteChanged;

    float mMainRefreshInterval_ = 30.f;
    /// By data set, the version last applied.
    OrderedMap<std::string, int> mNeedRefreshInfoesDic_;
    std::string mCachedVersionListStr_;
    bool mInitialized_ = false;
};

/// Asks the server again for a data set at a feature's next boundary, in milliseconds. Registering the same event
/// name again replaces the earlier time; a time that is past cancels it.
void RegisterRefreshAt(const std::string& eventName, uint64_t serverMillis, const std::string& dataSet);
