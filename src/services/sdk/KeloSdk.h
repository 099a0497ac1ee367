#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/runtime/System.h"
#include "services/sdk/SdkPlatform.h"

/// The one way to the platform: sign-in, store, advertisements, analytics, remote values, notifications and device
/// queries. Every call is synchronous; what comes later arrives as an event of KeloSdkListener. Until Init has found
/// the platform, each call does nothing and answers its default, so the game runs on without one. Main thread only.
class KeloSdk {
public:
    enum class FullAdType { once = 0, back = 1, flash = 2, settle = 3, none = 4 };
    enum class PaymentResult { Success = 1, Failed = 2, Cancel = 3, PaymentSystemError = 4, PaymentSystemValid = 5 };
    enum class NetworkStatus {
        StatusUnknown = -1,
        StatusNotReachable = 0,
        StatusReachableViaWWAN = 1,
        StatusReachableViaWiFi = 2,
        StatusReachable = 3,
    };
    enum class SnsEventType {
        LoginSuccess = 1,
        LoginFailed,
        InviteSuccess,
        InviteFailed,
        ChallengeSuccess,
        ChallengeFailed,
        LikeSuccess,
        LikeFailed,
        ShareSuccess,
        ShareFailed,
        ShareCancel,
    };
    enum class GoogleEventType {
        SilentLoginSuccess = 0,
        SilentLoginFailed,
        LoginSuccess,
        LoginFailed,
        LogoutSuccess,
        LogoutFailed,
        UpdateLeaderBoardSuccess,
        UpdateLeaderBoardFailed,
        UpdateAchievementSuccess,
        UpdateAchievementFailed,
    };
    enum class AdEventType {
        FullAdLoadCompleted = 1,
        FullAdLoadFailed,
        RewardAdLoadFailed,
        RewardAdLoadCompleted,
        RewardAdShown,
        RewardAdShowFinished,
        RewardAdShowFailed,
        RewardAdClosed,
        RewardAdClicked,
        FullAdClosed,
        FullAdShown,
        FullAdClicked,
        BannerAdClicked,
        CrossAdClicked,
        AdLoadCompleted,
        AdLoadFailed,
        AdShown,
        AdClosed,
        AdClicked,
        IconAdClicked,
        NativeAdClicked,
    };

    static constexpr int ADTYPE_OTHER = -1;
    static constexpr int ADTYPE_INTERTITIAL = 1;
    static constexpr int ADTYPE_VIDEO = 2;
    static constexpr int ADTYPE_BANNER = 3;
    static constexpr int ADTYPE_ICON = 4;
    static constexpr int ADTYPE_NATIVE = 5;

    // Ids of the platform's configuration values.
    static constexpr int CONFIG_KEY_APP_ID = 1;
    static constexpr int CONFIG_KEY_LEADER_BOARD_URL = 2;
    static constexpr int CONFIG_KEY_API_VERSION = 3;
    static constexpr int CONFIG_KEY_SCREEN_WIDTH = 4;
    static constexpr int CONFIG_KEY_SCREEN_HEIGHT = 5;
    static constexpr int CONFIG_KEY_LANGUAGE = 6;
    static constexpr int CONFIG_KEY_COUNTRY = 7;
    static constexpr int CONFIG_KEY_VERSION_CODE = 8;
    static constexpr int CONFIG_KEY_VERSION_NAME = 9;
    static constexpr int CONFIG_KEY_PACKAGE_NAME = 10;
    static constexpr int CONFIG_KEY_UUID = 11;
    static constexpr int CONFIG_KEY_CHANNEL = 20;
    static constexpr int SDK_CONFIG_KEY_JSON_VERSION = 21;

    /// What GetConfig gives while the platform is missing.
    static constexpr std::string_view kNoConfig = "_";

    static KeloSdk& Instance();
    /// The purchase-verification address, asked before every purchase. Unset, the platform gets none.
    static inline engine::PerRun<std::function<std::string()>> PayUrlFunc;

    void Init();
    bool IsInitialised() const { return _class != nullptr; }

    // Advertisements.
    void ShowAd(const std::string& tag);
    void ShowAd(const std::string& tag, FullAdType type);
    bool HasRewardAd(const std::string& tag);
    bool HasRewardAd();
    void ShowRewardAd(const std::string& tag, int rewardId);
    void ShowRewardAd(int rewardId);
    bool HasInterstitial(const std::string& tag);
    void ShowMore();
    void ShowBanner(const std::string& tag, int position, bool moveable);
    void ShowBanner(const std::string& tag, int position);
    void ShowBanner(const std::string& tag);
    bool HasBanner(const std::string& tag);
    void CloseBanner(const std::string& tag);
    void ShowNativeAd(const std::string& tag, int yPercent);
    void ShowNativeAd(const std::string& tag);
    void ShowNativeAdWithFrame(const std::string& tag, int x, int y, int w, int h);
    void CloseNativeAd(const std::string& tag);
    void HideNativeAd(const std::string& tag);
    bool HasNativeAd(const std::string& tag);

    // The store.
    void HasPaid(int billingId);
    bool CheckSubscriptionActive(int billingId);
    void PayWithPayload(int billingId, const std::string& payloadData);
    void ChangeSkuWithPayload(int oldBillingID, int newBillingID, const std::string& payloadData);
    void Pay(int billingId);
    void RestorePayments() {}
    /// The game holds a sold order itself now, so the store need not report it again.
    void FinishPurchase(const std::string& orderInfo);
    /// Has the store report once more, as fresh sales, those that it sold and the game never took over.
    void ReportUnfinishedPurchases();
    std::string GetPaymentDatas();
    std::string GetPaymentData(int billingId);
    bool IsPaymentValid();
    bool IsPayEnabled() const { return paymentSystemValid; }

    // Analytics. Only the user property ignores the switch.
    void TrackEvent(const std::string& category, const std::string& keyValueData);
    void TrackEvent(const std::string& category, const std::string& action, const std::string& label, int value);
    void TrackVelkEvent(const std::string& category, const std::string& keyValueData);
    void TrackFinishLevel(const std::string& level);
    void TrackFinishAchievement(const std::string& achievement);
    void TrackFinishTutorial(const std::string& tutorial);
    void SetUserProperty(const std::string& key, const std::string& value);

    // The account.
    void LoginNoAnonymous();
    void LoginNoAnonymousCancelable();
    void Login();
    void LoginGoogle();
    bool IsLogin();
    void Logout();
    /// A JSON object of the signed-in account, or an empty text.
    std::string Me();
    std::string GetMePictureURL();
    void VerifyIdCard(const std::string& uuid);
    void SetIdCardVerified(int age);
    int GetIdCardVerifyedAge();
    void Share();
    void Invite();
    void Challenge();
    void Like();
    std::string GetFriends();

    // Remote values. A key that the platform does not know gives the empty value of its kind.
    int GetRemoteConfigInt(const std::string& remoteKey);
    double GetRemoteConfigDouble(const std::string& remoteKey);
    bool GetRemoteConfigBoolean(const std::string& remoteKey);
    std::string GetRemoteConfigString(const std::string& remoteKey);
    int64_t GetRemoteConfigLong(const std::string& remoteKey);

    // The device and the app.
    std::string GetConfig(int configId);
    std::optional<std::string> GetExtraData();
    std::string GetAppStoreVersion() { return "Default"; }
    void Rate();
    void CheckUpdate();
    void ForceQuit();
    void Toast(const std::string& message);
    bool IsNetworkConnected();
    bool HasNotch();
    int GetNotchHeight();
    int GetFreeMemSize();
    bool HasGDPR();
    void ResetGDPR();
    void Suport();
    void ShowPrivacyDialog();
    void ShowUserAgreementDialog();
    void ShowGameProtocolDialog();
    void JoinQQGroup(const std::string& id, const std::string& key);

    // Google's sign-in and boards, the platform's other services, and local work. The game calls none of these.
    bool IsGoogleLogin();
    void SilentLoginGoogle();
    void LogoutGoogle();
    void UpdateGoogleLeaderBoard(const std::string& id, int64_t score);
    void ShowGoogleLeaderBoards();
    void ShowGoogleLeaderBoards(const std::string& id);
    void UpdateGoogleAchievement(const std::string& id, int steps);
    void ShowGoogleAchievements();
    void PushNotification(const std::string& key, const std::string& title, const std::string& content,
                          int64_t pushTime, int interval, bool repeat, bool useSound, const std::string& soundName,
                          const std::string& userInfo, const std::string& tag, int priority, int badge);
    std::string EncodeParams(const std::string& params);
    void SetUserTag(const std::string& tag);
    void CacheUrl(const std::string& url);
    void CacheUrl(int tag, const std::string& url);
    bool HasApp(const std::string& packageName);
    bool HasPlatformQuit();
    void LaunchApp(const std::string& packageName);
    void GetApp(const std::string& packageName);
    std::string GetConfig(int configId, const std::string& packageName);
    void Alert(const std::string& title, const std::string& message);
    void UM_onEvent(const std::string& eventId);
    void UM_pay(double money, double coin, int source);
    std::string GetMeFirstName() { return "FirstName"; }
    std::string GetMeLastName() { return "LastName"; }
    std::string GetMeId() { return "0"; }
    std::string GetMeName() { return "Name"; }
    std::string GetPushData() { return "{}"; }
    void FetchFriends() {}
    void FetchScores() {}
    void Share(const std::string&, const std::string&, const std::string&) {}
    void SdkLog(const std::string&) {}
    void LoadAd() {}
    void ShowPopupIconAd() {}
    /// Files in the small download cache under the data folder.
    void DownloadFile(const std::string& url, const std::string& content);
    std::optional<std::string> LoadLocalFile(const std::string& url);
    /// 32 lower-case hex digits.
    static std::string CalculateMD5Hash(const std::string& text);
    bool IsIPhoneX() { return false; }
    int GetScreenWidth();
    int GetScreenHeight();

    // Notifications. `repeat` stays on this side.
    void PushLocalNotification(const std::string& key, const std::string& title, const std::string& content,
                               int64_t pushTime, int interval, bool repeat, bool useSound, const std::string& soundName,
                               const std::string& userInfo);
    void CancelLocalNotification(const std::string& key);

    /// Forwarded by the listener object.
    void OnApplicationStart();
    void OnApplicationPause();
    void OnApplicationFocus();
    void OnApplicationQuit();

    // Read by the listener; the return-to-app advertisement has no switch that turns it on.
    bool mTrackSystemVaild_ = false;
    bool paymentSystemValid = false;
    std::string BACK_HOME_ADPOS = "custom";
    bool BACK_HOME_AD_ENABLE = false;
    double BACK_HOME_AD_TIME = 0;
    bool canShowBackHomeAd = false;
    int homeAdMinPauseMillisecond = 1000;
    int homeAdMinDeltaMillisecond = 1000;
    FullAdType lastFullAdType = FullAdType::none;
    double pauseTime = 0;

private:
    /// Nothing while the platform is missing. The platform's failures are not caught here.
    SdkValue Call(std::string_view method, SdkArgs arguments = {});
    template <class T>
    T Ask(std::string_view method, T fallback, SdkArgs arguments = {}) {
        if (!_class) return fallback;
        return SdkAs<T>(Call(method, std::move(arguments)));
    }
    void CreateFileCache();
    std::filesystem::path CachedFile(const std::string& url) const;
    /// Milliseconds since 1970 on the device's own clock.
    static double LocalMillis();

    std::shared_ptr<SdkPlatform> _class;
    bool mFileCacheMade_ = false;
    /// The small download cache: its folder, of at most kCacheEntries files, the oldest dropped first.
    std::filesystem::path lruCache;
    static constexpr size_t kCacheEntries = 20;
};

/// Every byte outside letters, digits and "-._~" as "%" and two upper-case hex digits.
std::string EscapeDataString(std::string_view text);
