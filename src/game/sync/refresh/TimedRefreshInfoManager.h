#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/runtime/Routine.h"
#include "framework/singletons/Singleton.h"
#include "game/Facets.h"

namespace PlaneTcp {
class RespGetTimedRefreshDatas;
}

/// Keeps the server's changeable data sets current. It knows the version of each set that the client has applied,
/// asks the server at an interval which of them have a newer one, and applies those. A set whose window is open waits
/// until the player has closed it, so that an open window never sees its record replaced, and is then asked for again.
/// It polls only while the main menu runs, and only after a login has given it the versions.
class TimedRefreshInfoManager final : public Singleton<TimedRefreshInfoManager> {
public:
    using Reply = PlaneTcp::RespGetTimedRefreshDatas;
    using ReplyHandler = std::function<void(const Reply*)>;

    static constexpr float kMinRefreshInterval = 10.f;

    // The names of the data sets, as the server spells them.
    static constexpr std::string_view TRI_Anniversary = "anniversary";
    static constexpr std::string_view TRI_SpringFestival = "spring_festival";
    static constexpr std::string_view TRI_Christmas = "christmas";
    static constexpr std::string_view TRI_EpicLotto = "epic_lotto";
    static constexpr std::string_view TRI_GemWheel = "gem_wheel";
    static constexpr std::string_view TRI_TotalPay = "total_pay";
    static constexpr std::string_view TRI_Rebate = "rebate";
    static constexpr std::string_view TRI_LuckChest = "lucky_chest_thirty";
    static constexpr std::string_view TRI_CustomGift = "custom_gift";
    static constexpr std::string_view TRI_BattlePass = "battle_pass";
    static constexpr std::string_view TRI_Activity = "activity";
    static constexpr std::string_view TRI_DailyGift = "daily_gift";
    static constexpr std::string_view TRI_UserDifferentGift = "user_distinct";
    static constexpr std::string_view TRI_LuckyEpicbox = "lucky_epicbox";
    static constexpr std::string_view TRI_DynamicOffer = "dynamic_offer";
    static constexpr std::string_view TRI_RemoteConfig = "remote_config";
    /// Named by the server, but nothing here takes it.
    static constexpr std::string_view TRI_Forging = "forging_new";
    static constexpr std::string_view TRI_BattlePassNew = "battlePassNew";
    static constexpr std::string_view TRI_DiceActivity = "dice";
    /// Named by the server, but nothing here takes it.
    static constexpr std::string_view TRI_SelfServiceShop = "service_shop";
    static constexpr std::string_view TRI_HitBall = "hitBallBattlePass";
    static constexpr std::string_view TRI_FeedbackHint = "feedbackHint";
    static constexpr std::string_view TRI_TrialField = "trialField";
    static constexpr std::string_view TRI_VantorExchange = "shop_vantor_currency";
    static constexpr std::string_view TRI_HorseRaceLamp = "hrlamp";
    static constexpr std::string_view TRI_HomeLandBattlePass = "hitHomelandBattlePass";
    static constexpr std::string_view TRI_HomePlayerData = "homeland_PlayerData";
    static constexpr std::string_view TRI_Forging_Tow = "forgingTwo";

    /// From the login: a JSON object of data-set names and versions, the interval in seconds and the remote settings.
    /// An empty list leaves the manager as it was. Paused or running stays as it was.
    void InitTimedRefreshInfo(const std::string& versionListStr, int refreshIntervalSecond,
                              const std::string& remoteConfig);
    /// The next resume waits a whole interval before it polls.
    void SetIgnoreFirstExecute(bool ignore) { mIgnoreFirstExecute_ = ignore; }
    void StartOrResume();
    void Pause() { mPaused_ = true; }
    /// Polls now.
    void Execute();
    /// Asks for that set now, if the server has ever named it; else sends nothing. Its reply is applied whatever its
    /// version says.
    void GetSingleTimedRefreshInfo(const std::string& dataName, ReplyHandler action = {},
                                   bool callDefaultHandleFunc = true);
    void RefreshCachedVersionListStr();
    /// Applies one set of a reply now, or asks for it again once its window has closed.
    void HandleDataTcp(const std::string& dataName, const Reply& reply);
    /// Runs the callback once the window is gone, or on the next frame if it is gone already.
    Routine WaitWindomCloseAndDoCallback(Handle<Node> window, std::function<void()> callback);

    bool IsPaused() const { return mPaused_; }

    /// Hears the remote settings that come with the login and with later changes.
    static inline PerRun<std::function<void(const std::string&)>> OnRemoteChanged;

    float mMainRefreshInterval_ = 30.f;
    /// By data set, the version last applied.
    OrderedMap<std::string, int> mNeedRefreshInfoesDic_;
    std::string mCachedVersionListStr_;
    /// Unscaled seconds since the last poll or resume.
    float mTimer_ = 0.f;
    bool mInitialized_ = false;

private:
    void Update() override;
    /// `single`: the answer to one set asked by name, whose sets are all applied and which cannot end the session.
    void OnReply(const Reply* reply, bool single);
    void ForceLogout();
    /// Runs the steps now, or asks for the data set again after the window of that name has closed.
    void ApplyUnlessOpen(std::string_view window, std::string_view dataSet, const std::function<void()>& steps);
    void RefreshVantorExchange(const Reply& reply);

    bool mPaused_ = true;
    bool mIgnoreFirstExecute_ = false;
    /// By data set, the replies held back for an open window so far.
    std::map<std::string, int, std::less<>> mHeldSets_;
};

/// Asks the server again for a data set at a feature's next boundary, in milliseconds. Registering the same event
/// name again replaces the earlier time; a time that is past cancels it.
void RegisterRefreshAt(const std::string& eventName, uint64_t serverMillis, const std::string& dataSet);
