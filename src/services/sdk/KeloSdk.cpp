/*
 * Passes the game's requests to the platform as named calls with positional arguments, paces the
 * advertisement shown on return to the app, and keeps a small folder of downloaded files. Requests
 * go through Call and queries with a default through Ask; both look at _class, which Init fills
 * once the platform has loaded and taken "onCreate". The full-screen and reward advertisements
 * share BACK_HOME_AD_TIME with the pause and focus handlers, which decide from it whether a return
 * earns another one. The file cache needs Init to have run, but not to have found a platform.
 */
#include "services/sdk/KeloSdk.h"

#include <filesystem>
#include <fstream>

#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "engine/render/Screen.h"
#include "framework/Prelude.h"
#include "net/wire/Md5.h"
#include "services/sdk/KeloSdkListener.h"

namespace {

PerRun<KeloSdk> gInstance;

/// A return-to-app advertisement keeps this far from the one before it, in milliseconds.
constexpr int kBackAdDistance = 2000;
// Applies after a typed advertisement of a kind other than back: one full minute.
constexpr int kOtherAdDistance = 60000;

}  // namespace

KeloSdk& KeloSdk::Instance() {
    return *gInstance;
}

// A second call after success returns at once. After a failure _class is still null, so a later
// call tries the platform again, while CreateFileCache does its work just the first time.
void KeloSdk::Init() {
    if (_class) return;
    // The listener's node is brought into being before the platform starts, because
    // KeloSdkListener::Post drops a message when it finds no such node.
    KeloSdkListener::Instance()->SetEnabled(true);
    try {
        std::shared_ptr<SdkPlatform> platform = SdkPlatform::Load();
        // This goes to the local pointer directly: the member Call would do nothing here, since
        // _class is still null.
        platform->Call("onCreate", {});
        // Stored after "onCreate" has returned, so an exception from it leaves IsInitialised false
        // and the other methods on their defaults.
        _class = std::move(platform);
    } catch (const std::exception& failure) {
        Log::Error(std::string("KeloSdk Init Error:::\n") + failure.what() + "\n");
        _class.reset();
    }
    // Runs whether or not the platform was found, so DownloadFile and LoadLocalFile have their
    // folder in both cases.
    CreateFileCache();
}

void KeloSdk::CreateFileCache() {
    // Nothing keeps files in it yet, but the platform expects the folder and its index to be there.
    if (std::exchange(mFileCacheMade_, true)) return;
    const std::filesystem::path folder = Engine::Current().DataFolder() / "filecache";
    // Set before the folder is made. A non-empty lruCache therefore means that Init came this far,
    // not that the folder exists on disk.
    lruCache = folder;
    // With an error code the filesystem calls report trouble here instead of throwing, so a full
    // or read-only disk does not stop Init.
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    const std::filesystem::path index = folder / "filedirmeta";
    // An index that is already there is left alone. Opening the stream creates an empty file.
    if (!failed && !std::filesystem::exists(index, failed)) std::ofstream(index).flush();
}

// A missing platform gives an empty SdkValue. Ask tests _class itself before coming here, because
// it has a typed default to give instead of converting that empty value.
SdkValue KeloSdk::Call(std::string_view method, SdkArgs arguments) {
    if (!_class) return {};
    return _class->Call(method, arguments);
}

// The offset is looked up in seconds and added in milliseconds: an offset of 28800 (eight hours)
// adds 28,800,000. A double holds whole numbers of this size exactly, so differences between two
// results lose nothing.
double KeloSdk::LocalMillis() {
    const Engine& running = Engine::Current();
    const int64_t utc = running.GetClock().UtcMillis();
    return static_cast<double>(utc + int64_t{running.GetTimeZone().StandardOffset(utc / 1000)} * 1000);
}

// Advertisements.

void KeloSdk::ShowAd(const std::string& tag) {
    // Stamped before the request and without regard to its outcome. The spacing stays what the
    // last typed advertisement set, or 1000 ms if there was none.
    BACK_HOME_AD_TIME = LocalMillis();
    Call("showFullAd", {tag});
}

void KeloSdk::ShowAd(const std::string& tag, FullAdType type) {
    BACK_HOME_AD_TIME = LocalMillis();
    lastFullAdType = type;
    // The spacing belongs to the advertisement just requested and is tested at the next pause.
    // After a back advertisement 2 seconds are enough; after a settle one a pause 45 seconds later
    // is too early and one 61 seconds later passes.
    homeAdMinDeltaMillisecond = type == FullAdType::back ? kBackAdDistance : kOtherAdDistance;
    Call("showFullAd", {tag});
}

bool KeloSdk::HasRewardAd(const std::string& tag) {
    return Ask<bool>("hasRewardAd", false, {tag});
}

bool KeloSdk::HasRewardAd() {
    return Ask<bool>("hasRewardAd", false);
}

void KeloSdk::ShowRewardAd(const std::string& tag, int rewardId) {
    // A reward advertisement also restarts the wait for the return-to-app one, though it leaves
    // the length of that wait alone.
    BACK_HOME_AD_TIME = LocalMillis();
    Call("showRewardAd", {tag, rewardId});
}

void KeloSdk::ShowRewardAd(int rewardId) {
    BACK_HOME_AD_TIME = LocalMillis();
    Call("showRewardAd", {rewardId});
}

bool KeloSdk::HasInterstitial(const std::string& tag) {
    return Ask<bool>("hasFull", false, {tag});
}

void KeloSdk::ShowMore() {
    Call("moreGame");
}

void KeloSdk::ShowBanner(const std::string& tag, int position, bool moveable) {
    Call("showBanner", {tag, position, moveable});
}

void KeloSdk::ShowBanner(const std::string& tag, int position) {
    Call("showBanner", {tag, position});
}

void KeloSdk::ShowBanner(const std::string& tag) {
    Call("showBanner", {tag});
}

bool KeloSdk::HasBanner(const std::string& tag) {
    return Ask<bool>("hasBanner", false, {tag});
}

void KeloSdk::CloseBanner(const std::string& tag) {
    Call("closeBanner", {tag});
}

void KeloSdk::ShowNativeAd(const std::string& tag, int yPercent) {
    Call("showNative", {tag, yPercent});
}

void KeloSdk::ShowNativeAd(const std::string& tag) {
    Call("showNative", {tag});
}

void KeloSdk::ShowNativeAdWithFrame(const std::string& tag, int x, int y, int w, int h) {
    Call("showNativeBanner", {tag, x, y, w, h});
}

void KeloSdk::CloseNativeAd(const std::string& tag) {
    Call("closeNativeBanner", {tag});
}

void KeloSdk::HideNativeAd(const std::string& tag) {
    Call("hideNative", {tag});
}

bool KeloSdk::HasNativeAd(const std::string& tag) {
    return Ask<bool>("hasNative", false, {tag});
}

// The store.

void KeloSdk::HasPaid(int billingId) {
    // Gives no answer to the caller; the platform's reply to "query", if there is one, is not read
    // here.
    Call("query", {billingId});
}

// Unlike the queries that use Ask, this one turns an exception from the call or from the
// conversion into false. A false answer can therefore mean inactive, failed or no platform.
bool KeloSdk::CheckSubscriptionActive(int billingId) {
    if (!_class) return false;
    Log::Info(" CheckSubscriptionActive : {}", billingId);
    try {
        return SdkAs<bool>(Call("isSubscriptionActive", {billingId}));
    } catch (const std::exception& failure) {
        Log::Warning("CheckSubscriptionActive {} failed: {}", billingId, failure.what());
        return false;
    }
}

namespace {

SdkValue VerifyUrl() {
    // The function is tested before it is called, since calling an empty std::function throws. An
    // unset one yields an empty SdkValue, which is still sent.
    if (!*KeloSdk::PayUrlFunc) return {};
    return (*KeloSdk::PayUrlFunc)();
}

}  // namespace

void KeloSdk::PayWithPayload(int billingId, const std::string& payloadData) {
    // Set before every purchase, so that the platform checks against the address in force now.
    Call("setPayVerifyUrl", {VerifyUrl()});
    // Escaping turns "a b|c" into "a%20b%7Cc". The escaped payload holds no '|', which is the mark
    // at which the listener splits its messages into fields.
    Call("pay", {billingId, EscapeDataString(payloadData)});
}

void KeloSdk::ChangeSkuWithPayload(int oldBillingID, int newBillingID, const std::string& payloadData) {
    // The address goes first here too, as in PayWithPayload; the change of product is the second
    // call.
    Call("setPayVerifyUrl", {VerifyUrl()});
    Call("changeSku", {oldBillingID, newBillingID, EscapeDataString(payloadData)});
}

void KeloSdk::FinishPurchase(const std::string& orderInfo) {
    Call("finishPurchase", {orderInfo});
}

void KeloSdk::ReportUnfinishedPurchases() {
    Call("reportUnfinishedPurchases", {});
}

void KeloSdk::Pay(int billingId) {
    // Sends neither a payload nor a verification address, unlike PayWithPayload.
    Call("pay", {billingId});
}

std::string KeloSdk::GetPaymentDatas() {
    // The default is an empty JSON object, so text parsed as JSON stays valid without a platform.
    // GetPaymentData gives an empty text instead, which is not valid JSON.
    return Ask<std::string>("getPaymentDatas", "{}");
}

std::string KeloSdk::GetPaymentData(int billingId) {
    return Ask<std::string>("getPaymentData", "", {billingId});
}

bool KeloSdk::IsPaymentValid() {
    return Ask<bool>("isPaymentValid", false);
}

// Analytics.

void KeloSdk::TrackEvent(const std::string& category, const std::string& keyValueData) {
    // mTrackSystemVaild_ starts false. Events sent while it is false are dropped, not kept for
    // later, and the same holds for the other Track methods.
    if (mTrackSystemVaild_) Call("trackEvent", {category, keyValueData});
}

void KeloSdk::TrackEvent(const std::string& category, const std::string& action, const std::string& label, int value) {
    // Shares the platform name "trackEvent" with the two-argument form; the argument list is what
    // tells them apart.
    if (mTrackSystemVaild_) Call("trackEvent", {category, action, label, value});
}

void KeloSdk::TrackVelkEvent(const std::string& category, const std::string& keyValueData) {
    if (mTrackSystemVaild_) Call("trackVelkEvent", {category, keyValueData});
}

void KeloSdk::TrackFinishLevel(const std::string& level) {
    if (mTrackSystemVaild_) Call("logFinishLevel", {level});
}

void KeloSdk::TrackFinishAchievement(const std::string& achievement) {
    if (mTrackSystemVaild_) Call("logFinishAchievement", {achievement});
}

void KeloSdk::TrackFinishTutorial(const std::string& tutorial) {
    if (mTrackSystemVaild_) Call("logFinishTutorial", {tutorial});
}

void KeloSdk::SetUserProperty(const std::string& key, const std::string& value) {
    Call("setUserProperty", {key, value});
}

// The account.

void KeloSdk::LoginNoAnonymous() {
    Call("loginNoAnonymous");
}

void KeloSdk::LoginNoAnonymousCancelable() {
    Call("loginNoAnonymousCancelable");
}

void KeloSdk::Login() {
    Call("login");
}

void KeloSdk::LoginGoogle() {
    Call("loginGoogle");
}

bool KeloSdk::IsLogin() {
    return Ask<bool>("isLogin", false);
}

void KeloSdk::Logout() {
    Call("logout");
}

std::string KeloSdk::Me() {
    return Ask<std::string>("me", "");
}

std::string KeloSdk::GetMePictureURL() {
    return Ask<std::string>("me", "");
}

void KeloSdk::VerifyIdCard(const std::string& uuid) {
    Call("verifyIdCard", {uuid});
}

void KeloSdk::SetIdCardVerified(int age) {
    Call("setIdCardVerified", {age});
}

int KeloSdk::GetIdCardVerifyedAge() {
    return Ask<int>("getIdCardVerifyedAge", 0);
}

void KeloSdk::Share() {
    Call("share");
}

void KeloSdk::Invite() {
    Call("invite");
}

void KeloSdk::Challenge() {
    Call("challenge");
}

void KeloSdk::Like() {
    Call("like");
}

std::string KeloSdk::GetFriends() {
    return Ask<std::string>("friends", "");
}

// Remote values.

int KeloSdk::GetRemoteConfigInt(const std::string& remoteKey) {
    // The 0 here stands in for a missing platform. When there is one, its own answer is converted
    // by SdkAs, and a failure there reaches the caller; this goes for the other remote values as
    // well.
    return Ask<int>("getRemoteConfigInt", 0, {remoteKey});
}

double KeloSdk::GetRemoteConfigDouble(const std::string& remoteKey) {
    return Ask<double>("getRemoteConfigDouble", 0, {remoteKey});
}

bool KeloSdk::GetRemoteConfigBoolean(const std::string& remoteKey) {
    return Ask<bool>("getRemoteConfigBoolean", false, {remoteKey});
}

std::string KeloSdk::GetRemoteConfigString(const std::string& remoteKey) {
    return Ask<std::string>("getRemoteConfigString", "", {remoteKey});
}

int64_t KeloSdk::GetRemoteConfigLong(const std::string& remoteKey) {
    return Ask<int64_t>("getRemoteConfigLong", 0, {remoteKey});
}

// The device and the app.

std::string KeloSdk::GetConfig(int configId) {
    return Ask<std::string>("getConfig", std::string(kNoConfig), {configId});
}

// Reads the answer with get_if in place of Ask, so an answer that is not text becomes nothing
// rather than a failed conversion. An empty text from the platform is still a value, distinct from
// nothing.
std::optional<std::string> KeloSdk::GetExtraData() {
    if (!_class) return std::nullopt;
    const SdkValue answer = Call("getExtraData");
    if (const std::string* text = std::get_if<std::string>(&answer)) return *text;
    return std::nullopt;
}

void KeloSdk::Rate() {
    Call("rate");
}

void KeloSdk::CheckUpdate() {
    Call("checkUpdate");
}

void KeloSdk::ForceQuit() {
    Call("forceQuit");
}

void KeloSdk::Toast(const std::string& message) {
    Call("toast", {message});
}

bool KeloSdk::IsNetworkConnected() {
    // Without a platform the game counts as connected, so code that waits for a network is not
    // held up.
    return Ask<bool>("isNetworkConnected", true);
}

bool KeloSdk::HasNotch() {
    return Ask<bool>("hasNotch", true);
}

int KeloSdk::GetNotchHeight() {
    return Ask<int>("getNotchHeight", 0);
}

int KeloSdk::GetFreeMemSize() {
    // The default of -1 cannot be mistaken for a measured size, as 0 could.
    return Ask<int>("getFreeMem", -1);
}

bool KeloSdk::HasGDPR() {
    // The default is true: without a platform the player is treated as one to whom GDPR applies.
    return Ask<bool>("hasGDPR", true);
}

void KeloSdk::ResetGDPR() {
    Call("resetGDPR");
}

void KeloSdk::Suport() {
    Call("support");
}

void KeloSdk::ShowPrivacyDialog() {
    Call("showPrivacyDialog");
}

void KeloSdk::ShowUserAgreementDialog() {
    Call("showUserAgreementDialog");
}

void KeloSdk::ShowGameProtocolDialog() {
    Call("showGameProtocolDialog");
}

void KeloSdk::JoinQQGroup(const std::string& id, const std::string& key) {
    Call("joinQQGroup", {id, key});
}

bool KeloSdk::IsGoogleLogin() {
    return Ask<bool>("isGoogleLogin", false);
}

void KeloSdk::SilentLoginGoogle() {
    Call("silentLoginGoogle");
}

void KeloSdk::LogoutGoogle() {
    Call("logoutGoogle");
}

void KeloSdk::UpdateGoogleLeaderBoard(const std::string& id, int64_t score) {
    Call("updateGoogleLeaderBoard", {id, score});
}

void KeloSdk::ShowGoogleLeaderBoards() {
    Call("showGoogleLeaderBoards");
}

void KeloSdk::ShowGoogleLeaderBoards(const std::string& id) {
    Call("showGoogleLeaderBoards", {id});
}

void KeloSdk::UpdateGoogleAchievement(const std::string& id, int steps) {
    Call("updateGoogleAchievement", {id, steps});
}

void KeloSdk::ShowGoogleAchievements() {
    Call("showGoogleAchievements");
}

void KeloSdk::PushNotification(const std::string& key, const std::string& title, const std::string& content,
                               int64_t pushTime, int interval, bool repeat, bool useSound, const std::string& soundName,
                               const std::string& userInfo, const std::string& tag, int priority, int badge) {
    // The arguments are matched by position, so their order is part of the call: repeat is sixth
    // and useSound seventh.
    Call("pushMessage",
         {key, title, content, pushTime, interval, repeat, useSound, soundName, userInfo, tag, priority, badge});
}

std::string KeloSdk::EncodeParams(const std::string& params) {
    return Ask<std::string>("encodeParams", "", {params});
}

void KeloSdk::SetUserTag(const std::string& tag) {
    Call("setUserTag", {tag});
}

void KeloSdk::CacheUrl(const std::string& url) {
    Call("cacheUrl", {url});
}

void KeloSdk::CacheUrl(int tag, const std::string& url) {
    Call("cacheUrl", {tag, url});
}

bool KeloSdk::HasApp(const std::string& packageName) {
    return Ask<bool>("hasApp", false, {packageName});
}

bool KeloSdk::HasPlatformQuit() {
    return Ask<bool>("hasPlatformQuit", false);
}

void KeloSdk::LaunchApp(const std::string& packageName) {
    Call("launchApp", {packageName});
}

void KeloSdk::GetApp(const std::string& packageName) {
    Call("getApp", {packageName});
}

std::string KeloSdk::GetConfig(int configId, const std::string& packageName) {
    // The same platform name as the one-argument GetConfig, with the package as a second argument
    // and the same "_" when there is no platform.
    return Ask<std::string>("getConfig", std::string(kNoConfig), {configId, packageName});
}

void KeloSdk::Alert(const std::string& title, const std::string& message) {
    Call("alert", {title, message});
}

void KeloSdk::UM_onEvent(const std::string& eventId) {
    Call("UM_onEvent", {eventId});
}

void KeloSdk::UM_pay(double money, double coin, int source) {
    Call("UM_pay", {money, coin, source});
}

std::filesystem::path KeloSdk::CachedFile(const std::string& url) const {
    // The hash makes a file name of fixed length without slashes or other characters from the url.
    // One url maps to one file, so a later download replaces the earlier content. Callers test
    // lruCache first; with an empty folder the path would be relative to the working directory.
    return lruCache / CalculateMD5Hash(url);
}

void KeloSdk::DownloadFile(const std::string& url, const std::string& content) {
    // Before Init there is no folder, and the content is dropped silently.
    if (lruCache.empty()) return;
    std::error_code failed;
    std::vector<std::filesystem::directory_entry> files;
    for (const auto& entry : std::filesystem::directory_iterator(lruCache, failed)) {
        // The index file shares the folder but is no cache entry: it is neither counted nor
        // removed.
        if (entry.path().filename() != "filedirmeta") files.push_back(entry);
    }
    // The least recently written go first.
    std::ranges::sort(files, {}, [](const auto& entry) { return entry.last_write_time(); });
    // Makes room for the file about to be written, so 19 entries remain at most if the removals
    // succeed. With 20 files i = 0 passes (0 + 20 <= 20) and one goes; with 25, i runs from 0 to 5
    // and six go; with 19 none does.
    for (size_t i = 0; i + kCacheEntries <= files.size(); ++i) std::filesystem::remove(files[i].path(), failed);
    // Binary mode keeps the bytes as given, where text mode would change line ends on Windows.
    std::ofstream(CachedFile(url), std::ios::binary) << content;
}

std::optional<std::string> KeloSdk::LoadLocalFile(const std::string& url) {
    // Reading a file does not renew its write time, so a file that is often read still leaves the
    // cache by the age of its last download.
    if (lruCache.empty()) return std::nullopt;
    return engine::ReadFile(CachedFile(url));
}

std::string KeloSdk::CalculateMD5Hash(const std::string& text) {
    return wire::ToHex(wire::Md5(text));
}

int KeloSdk::GetScreenWidth() {
    // The game's fixed width from Screen, not a value asked of the platform; the height is taken
    // the same way.
    return Screen::kWidth;
}

int KeloSdk::GetScreenHeight() {
    return Screen::kHeight;
}

void KeloSdk::PushLocalNotification(const std::string& key, const std::string& title, const std::string& content,
                                    int64_t pushTime, int interval, bool /*repeat*/, bool useSound,
                                    const std::string& soundName, const std::string& userInfo) {
    // Without repeat the later arguments move up by one: useSound is sixth here, not seventh as in
    // PushNotification.
    Call("pushLocalMessage", {key, title, content, pushTime, interval, useSound, soundName, userInfo});
}

void KeloSdk::CancelLocalNotification(const std::string& key) {
    Call("cancelLocalMessage", {key});
}

// The application's course.

void KeloSdk::OnApplicationStart() {
    Call("onStart");
}

void KeloSdk::OnApplicationPause() {
    if (BACK_HOME_AD_ENABLE) {
        pauseTime = LocalMillis();
        // Permission for the return is decided on leaving, by the time since the last
        // advertisement. A last time of 0 passes in practice, as pauseTime counts from 1970.
        if (pauseTime - BACK_HOME_AD_TIME > homeAdMinDeltaMillisecond) {
            canShowBackHomeAd = true;
            // Clears the stamp, so the next pause passes the spacing test too unless an
            // advertisement is requested in between.
            BACK_HOME_AD_TIME = 0;
        }
    }
    Call("onPause");
}

void KeloSdk::OnApplicationFocus() {
    // The platform is resumed before an advertisement is asked of it.
    Call("onResume");
    // The exchange spends the permission even if the absence proves too short. With the default of
    // 1000 ms, a return after 800 ms shows nothing and one after 1500 ms shows the advertisement.
    // A focus without a new permitted pause finds the flag false.
    if (BACK_HOME_AD_ENABLE && std::exchange(canShowBackHomeAd, false) &&
        LocalMillis() - pauseTime > homeAdMinPauseMillisecond) {
        // The back type sets the spacing to 2 seconds and stamps the time, so an immediate second
        // pause does not earn another one.
        ShowAd(BACK_HOME_ADPOS, FullAdType::back);
    }
}

void KeloSdk::OnApplicationQuit() {
    // The order matters: the platform is stopped before it is destroyed.
    Call("onStop");
    Call("onDestroy");
}

std::string EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // A lower bound only: an escaped byte takes three characters, so the string may still grow.
    escaped.reserve(text.size());
    for (const char c : text) {
        // char may be signed. Without the cast a byte such as 0xC3 could be negative, and the
        // shift below would give an index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        // Explicit ranges keep the result independent of the locale, which isalnum would not.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            escaped += c;
        } else {
            escaped += '%';
            // The high half comes first: a space, 0x20, gives "%20". Text in UTF-8 is escaped byte
            // by byte, so the two bytes C3 A9 become "%C3%A9".
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        }
    }
    return escaped;
}
