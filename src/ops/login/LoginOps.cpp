/*
 * Runs the login against the TCP server as a chain of asynchronous requests, in which each reply
 * handler stores its share of the state and then starts the next request. Shared state ties the
 * steps together: step one's reply stores the uuid that the later requests carry, and the open id
 * that a replay after an exception reads back. A request that fails goes through a reconnect
 * before it is sent again, while a reply whose handling throws is asked for again without one.
 * Step one can also leave the chain, for a usage limit, a ban, another end point or an upload of
 * the player's data. The single-request login at the end shares the request filling and the
 * notices, but has no timed retry.
 */
#include "ops/login/LoginOps.h"

#include <nlohmann/json.hpp>

#include "framework/json/Json.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/DelayedActions.h"
#include "game/session/GameStart.h"
#include "game/session/NoticeWindows.h"
#include "game/session/PlayerHistory.h"
#include "game/session/RemoteSettings.h"
#include "game/session/ServiceNotices.h"
#include "game/session/SessionFlags.h"
#include "game/session/WarZones.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/DailyReset.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/ServerConfig.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "net/NetHost.h"
#include "net/RequestOrder.h"
#include "net/http/BackEnd.h"
#include "net/tcp/LoginInfo.h"
#include "net/tcp/TimeMgr.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"
#include "services/sdk/KeloSdk.h"

namespace {

using Callback = LoginOps::Callback;
using Action = LoginOps::Action;

// Step one's reply gives the end of a ban in seconds, while ShowBan compares in milliseconds.
constexpr int64_t kMillisPerSecond = 1000;
// Asks the player to log in to the game again. The old login shows it when the upload of the
// player's data fails.
constexpr std::string_view kLogInAgainTip = "请重新登陆游戏";
/// The account belongs to another store's edition of the game.
constexpr int kOtherChannelTip = 179;
/// How long the old login bans a player whom the server names, in milliseconds.
constexpr int64_t kLegacyBanMillis = int64_t{2} * 60 * 60 * 1000;
constexpr int kFramesBeforeCheckOpen = 2;

// An empty callback is allowed, as OnLogin passes one to ShowBan. Calling an empty std::function
// directly would throw.
void CallBack(const Callback& callback, bool result) {
    if (callback) callback(result);
}

LoginState& LoginValues() {
    return Manager<LoginState>();
}

/// The fields that steps two and three share.
template <class Request>
void FillPlayerRequest(Request& request) {
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // BackEnd holds the uuid that step one's reply stored, so a request filled here must come
    // after that reply.
    request.set_uuid(BackEnd::UUID());
    request.set_language(PlaneTcpOp::Language());
    request.set_viptag(static_cast<uint32_t>(Running<Purchases>().mMedalGotTag_));
    request.set_timezoneoffes(QN::Core::LoginInfo::TimeZoneOffes());
}

/// The fields that step one and the old login share.
template <class Request>
void FillDeviceRequest(Request& request, const std::string& openId) {
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_country(PlaneTcpOp::Country());
    request.set_openid(openId);
    request.set_platform(ServerSync::Platform());
    // Both versions are copied out of the request base, so the two places in the request agree.
    // The base must therefore be filled first.
    request.set_apiversion(request.reqbase().apiversion());
    request.set_appversion(request.reqbase().appversion());
    request.set_os(BackEnd::OS());
    request.set_sohash(LoginState::SOHash());
    request.set_appversionint(RemoteSettings::AppVersionInt());
    request.set_jsonversion(PlaneTcpOp::DefaultJsonVersion());
    request.set_bcitizen(false);
}

/// Of either step-one reply: an update to offer or to force.
template <class Reply>
void StoreUpdateUrls(const Reply& resp) {
    // A reply without a URL leaves both stored URLs as they were. With one, exactly one of the two
    // is set and the other is cleared: a forced update fills ForceUpdateAppUrl and empties
    // UpdateAppUrl, an optional one the reverse, so that an earlier reply of the other kind leaves
    // nothing behind.
    if (resp.appnewversionurl().empty()) return;
    LoginState::ForceUpdateAppUrl = resp.forceupdate() ? resp.appnewversionurl() : std::string();
    LoginState::UpdateAppUrl = resp.forceupdate() ? std::string() : resp.appnewversionurl();
}

void LimitLogins(const std::string& message) {
    // The flag and the text are set before the refresh, so that what it redraws can read both.
    BackEnd::IsCurrentLimited = true;
    BackEnd::CurrentLimitedDesc = message;
    ServiceNotices::RefreshCurrentLimited();
}

/// While the ban lasts by the server's clock, the player is logged out and shown the notice. A ban already over shows
/// nothing and only stops the login, so the caller is told, or the splash would wait for ever.
void ShowBan(const Callback& callback) {
    const auto serverNow = static_cast<int64_t>(QN::Core::TimeMgr::Timestamp());
    // The moment of expiry itself counts as over: with an expiry of 1,700,000,000,000, a clock at
    // that value stops the login quietly, and one millisecond earlier still shows the notice.
    if (serverNow >= *LoginState::BlackExpiredTime) return CallBack(callback, false);
    ServiceNotices::RefreshBlackTip();
}

void ShowOtherChannelNotice() {
    Notices().ShowNotice(Tips::GetShowText(kOtherChannelTip), false, true, UILayer::kTopMost);
}

void FireLoginEvents() {
    LoginValues().mLoginSuccess_ = true;
    UI_Manager::Refresh("LoginSuccess");
    UI_Manager::Refresh("UpGradeTalent");
}

void MarkLocalArchiveSaved() {
    // Without a uuid archive there is nothing to mark, and the call does nothing.
    if (const auto& archive = Manager<PlayerArchive>().mUuidData_) archive->SetLocalArchiveSaved(true);
}

void FireCheckOpenLater() {
    // The delay lets the rest of the calling handler run first, such as the callback and the
    // LoginSuccess refresh at the end of step three.
    BackEnd::PushActionDelayFrame([] { UI_Manager::Refresh("CheckOpen"); }, kFramesBeforeCheckOpen);
}

}  // namespace

void LoginOps::LoginStepOne(std::string openID, Callback callback) {
    PlaneTcp::ReqLoginStepOne request;
    FillDeviceRequest(request, openID);
    // Both handlers keep their own copies of the open id and the callback, because they can run
    // after this method has returned. The failure handler calls the same step again, so there is
    // no limit on the number of attempts.
    PlaneTcpOp::Send<PlaneTcp::RespLoginStepOne>(
        request, [openID, callback](auto*, const auto& resp, auto&) { OnStepOne(resp, openID, callback); },
        [openID, callback](auto*, auto&, auto&) {
            RetryAfterFailure([openID, callback] { LoginStepOne(openID, callback); });
        });
}

// Each special case returns, so LoginStepOneCallback applies only a reply that passed them all.
// The order matters when several flags are set: a limit hides a ban, and both win over a change of
// end point or an upload. The uuid, the session ticket and the prefix are stored before the
// checks, even for a login that is then refused.
void LoginOps::OnStepOne(const PlaneTcp::RespLoginStepOne& resp, const std::string& openID, const Callback& callback) {
    BackEnd::UUID(resp.uuid());
    // Our own server hands the HTTP session here; another leaves it empty, and the HTTP side then goes without.
    BackEnd::SessionTicket(resp.loginstamp());
    LoginState::WARZONE_PREFIX = resp.endpoint();

    if (resp.notsamechannel()) return ShowOtherChannelNotice();
    if (resp.currentlimited()) {
        CallBack(callback, false);
        LimitLogins(resp.respbase().msg());
        PlaneTcpOp::IsLogin = true;
        return;
    }
    if (resp.inblack()) {
        // For example, an end at 1,700,000,000 s is stored as 1,700,000,000,000 ms. It must be
        // stored before ShowBan, which reads it back.
        LoginState::BlackExpiredTime = resp.blockedendtime() * kMillisPerSecond;
        LoginState::BlackShowUid = resp.uuid();
        PlaneTcpOp::IsLogin = false;
        return ShowBan(callback);
    }
    // An empty end point means no change. A new one is stored before the login starts over, so
    // that the next reply, naming the same end point, passes this check instead of starting over
    // once more.
    if (!resp.endpoint().empty() && resp.endpoint() != Manager<ServerSync>().EndPoint()) {
        Manager<ServerSync>().EndPoint(resp.endpoint());
        return GameStart::RetryLogin(callback);
    }
    if (resp.needsync()) {
        // Whatever the upload says, step one asks again, and the server decides whether it has what it needs.
        return PlaneTcpOp::UploadPersonData(resp.uuid(), [openID, callback](bool) { LoginStepOne(openID, callback); });
    }
    LoginStepOneCallback(resp, callback, [openID, callback] { LoginStepTwo(openID, callback); });
}

std::string LoginOps::UpdateMessageIn(const std::string& json, const std::string& language) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object, so
    // it ends in an empty message rather than in a throw.
    const Json notes = Json::parse(json, nullptr, false);
    if (!notes.is_object()) return {};
    // Gives the first entry of the list under a key, or null when the key is absent, is no array
    // or is an empty one.
    const auto firstOf = [&notes](const std::string& key) -> const Json* {
        const auto found = notes.find(key);
        if (found == notes.end() || !found->is_array() || found->empty()) return nullptr;
        return &found->front();
    };
    std::string message;
    if (const Json* english = firstOf("en"); english && english->is_string()) message = english->get<std::string>();
    // English is the fallback only when the language has no entry at all. From
    // {"en":["A"],"fr":["B","C"]}, "fr" gives "B" and "de" gives "A". With "fr":[5] the entry
    // exists but is no string, so the message becomes empty; with "fr":[] it stays "A".
    if (const Json* own = firstOf(language)) message = own->is_string() ? own->get<std::string>() : std::string();
    return message;
}

void LoginOps::LoginStepOneCallback(const PlaneTcp::RespLoginStepOne& resp, Callback callback,
                                    Action nextLoginCallBack) {
    try {
        StoreUpdateUrls(resp);
        // The message changes only along with the URLs, so a reply that offers no update keeps the
        // earlier text.
        if (!resp.appnewversionurl().empty())
            LoginState::UpdateMessage = UpdateMessageIn(resp.updatemessage(), PlaneTcpOp::Language());

        LoginState& login = LoginValues();
        Manager<WarZones>().mPlayerWarZoneID = resp.playerwarzoneid();
        Running<PersonMerge>().CheckNetTime(QN::Core::TimeMgr::Timestamp());
        LoginState::LoginOpenID(resp.openid());
        Manager<PlayerHistory>().mRegisterTimeStamp_ = static_cast<int64_t>(resp.userregistertime());
        login.mDayOverTIme_ = resp.currentdayovertime();
        login.mWeekOverTime_ = resp.currentweekovertime();
        Manager<ServerSync>().SyncVersion(resp.syncversion());
        Manager<LoginNotes>().mLastLoginTimestamp = PersonMerge::ConvertTimestampToUlong(resp.lastlogintimestamp());
        Manager<LoginNotes>().mHasTwitterCode_ = resp.hastwittercode();
        MonthCards& cards = Manager<MonthCards>();
        // The purchase times of both cards are kept twice, in the login state and in MonthCards,
        // and must be changed together.
        login.mLastBuyDiscountCardTimestamp_ = resp.discountscardbuytime();
        cards.MonthCardPurchasingDate(static_cast<int64_t>(resp.discountscardbuytime()));
        login.mLastBuyHonorCardTimestamp_ = resp.honorcardbuytime();
        cards.DistingusishedMonthCardPurchasingDate(static_cast<int64_t>(resp.honorcardbuytime()));
        cards.mDiscountsCardFoeverPurchaseDate_ = static_cast<int64_t>(resp.forever_discountscardbuytime());
        cards.mHonorCardFoeverPurchaseDate_ = static_cast<int64_t>(resp.forever_honorcardbuytime());
        login.mServerDayWeekIndex = resp.curdayweekindex();

        // Runs last, once the ends of the day and week and the weekday index of this reply are
        // stored.
        Running<DailyReset>().CheckNewDayAndResetTcp();
    } catch (const std::exception& failure) {
        CallBack(callback, false);
        Log::Error("kpz==== LoginStepOneCallback throw Exception {}", failure.what());
        // The open id is read when the delayed action runs, not here. The whole step is sent
        // again, so everything above is applied afresh from a new reply.
        return RetryLater([callback] { LoginStepOne(LoginState::LoginOpenID(), callback); });
    }
    // Stands outside the try block, so an exception from starting the next step is not taken for a
    // reply that could not be applied and does not replay this one.
    nextLoginCallBack();
}

void LoginOps::LoginStepTwo(std::string openID, Callback callback) {
    PlaneTcp::ReqLoginStepTwo request;
    FillPlayerRequest(request);
    request.set_loginstamp("");
    PlaneTcpOp::Send<PlaneTcp::RespLoginStepTwo>(
        request,
        [openID, callback](auto*, const auto& resp, auto&) {
            LoginStepTwoCallback(resp, callback, [openID, callback] { LoginStepThree(openID, callback); });
        },
        [openID, callback](auto*, auto&, auto&) {
            RetryAfterFailure([openID, callback] { LoginStepTwo(openID, callback); });
        });
}

void LoginOps::FetchHoldings(Callback callback) {
    PlaneTcp::ReqLoginStepTwo request;
    FillPlayerRequest(request);
    request.set_loginstamp("");
    // The server serves in order: a request queued behind this one changes the record only after it was read, while
    // the game may have made the change already, as a piece put on, or will make it with that request's answer, on
    // the pieces that it holds then, as a piece dismantled.
    const auto fetch = std::make_shared<uint64_t>(0);
    // The handler is built before the number of this request is known, so it shares a pointer that
    // is filled right after the send. If the count is 7 then and still 7 when the reply comes, the
    // record is taken; if another request has raised it to 8, the record is dropped and the
    // callback hears false.
    PlaneTcpOp::Send<PlaneTcp::RespLoginStepTwo>(
        request,
        [callback, fetch](auto*, const PlaneTcp::RespLoginStepTwo& resp, auto&) {
            const bool taken = resp.has_person() && request_order::Queued() == *fetch;
            if (taken) Running<PersonMerge>().CheckHoldings(resp.person());
            CallBack(callback, taken);
        },
        [callback](auto*, auto&, auto&) { CallBack(callback, false); });
    *fetch = request_order::Queued();
}

void LoginOps::LoginStepTwoCallback(const PlaneTcp::RespLoginStepTwo& resp, Callback callback,
                                    Action nextLoginCallBack) {
    try {
        // A reply without a record is passed on as null, and the login still goes on to step three
        // unless the check throws.
        Running<PersonMerge>().CheckPerson(resp.has_person() ? &resp.person() : nullptr);
    } catch (const std::exception& failure) {
        CallBack(callback, false);
        Log::Error("kpz==== LoginStepTwoCallback throw Exception {}", failure.what());
        return RetryLater([callback] { LoginStepTwo(LoginState::LoginOpenID(), callback); });
    }
    nextLoginCallBack();
}

void LoginOps::LoginStepThree(std::string openID, Callback callback) {
    PlaneTcp::ReqLoginStepTri request;
    FillPlayerRequest(request);
    request.set_loginstamp(NetHost::Current().GetConfig(NetHost::Config::eDeviceUuid));
    PlaneTcpOp::Send<PlaneTcp::RespLoginStepTri>(
        request, [callback](auto*, const auto& resp, auto&) { LoginStepThreeCallback(resp, callback); },
        [openID, callback](auto*, auto&, auto&) {
            RetryAfterFailure([openID, callback] { LoginStepThree(openID, callback); });
        });
}

// The flag mLoginSuccess_ is set before the callback, so the callback can already see it, while
// IsLogin turns true only after the callback returns. The two refreshes come last, when both are
// set. All of this is outside the try block, so only a failure in applying the reply sends step
// three again.
void LoginOps::LoginStepThreeCallback(const PlaneTcp::RespLoginStepTri& resp, Callback callback) {
    try {
        Running<ServerConfig>().CheckServerConfigInLoginStepThreeTCP(resp);
        MarkLocalArchiveSaved();
        Manager<PlayerArchive>().SaveArchiveData();
        FireCheckOpenLater();
        Manager<DelayedActions>().RegisterNewDayTimeEvent();
        KeloSdk::Instance().SetUserProperty("VersionCode",
                                            KeloSdk::Instance().GetConfig(KeloSdk::CONFIG_KEY_VERSION_CODE));
    } catch (const std::exception& failure) {
        CallBack(callback, false);
        Log::Error("kpz==== LoginStepThreeCallback throw Exception {}", failure.what());
        return RetryLater([callback] { LoginStepThree(LoginState::LoginOpenID(), callback); });
    }
    LoginValues().mLoginSuccess_ = true;
    CallBack(callback, true);
    PlaneTcpOp::IsLogin = true;
    UI_Manager::Refresh("LoginSuccess");
    UI_Manager::Refresh("UpGradeTalent");
}

void LoginOps::RetryAfterFailure(Action action) {
    RetryLater([action = std::move(action)] { BackEnd::GetInstance()->StartRoutine(DoLoginFailedLogic(action)); });
}

void LoginOps::RetryLater(Action action) {
    BackEnd::GetInstance()->CallAfter(RealSeconds(kRetryDelaySeconds), std::move(action));
}

// The action is taken by value, because the routine outlives the call that started it and a
// reference could dangle across the waits.
Routine LoginOps::DoLoginFailedLogic(Action action) {
    const auto tcp = PlaneTcpMgr::GetInstance();
    tcp->Disconnect();
    // Gives the disconnect a frame before the new connection is opened.
    co_await NextFrame();
    tcp->Connect();
    const double deadline = Time::RealNow() + kReconnectWaitSeconds;
    // The wait ends when the connection is up, when the time is over or when the client no longer
    // exists. The last case ends the routine without running the action.
    co_await Until([tcp, deadline] { return !tcp || tcp->IsConnect() || Time::RealNow() > deadline; });
    if (!tcp) co_return;
    if (!tcp->IsConnect()) {
        // A new routine takes over with a fresh disconnect and a fresh deadline, for as many
        // rounds as it takes. With the 5 s before the first round, a second round starts about 35
        // s after the failed request.
        BackEnd::GetInstance()->StartRoutine(DoLoginFailedLogic(std::move(action)));
        co_return;
    }
    action();
}

void LoginOps::Login(std::string openId, Callback callback) {
    PlaneTcp::ReqLogin request;
    FillDeviceRequest(request, openId);
    request.set_language(PlaneTcpOp::Language());
    request.set_viptag(static_cast<uint32_t>(Running<Purchases>().mMedalGotTag_));
    request.set_timezoneoffes(QN::Core::LoginInfo::TimeZoneOffes());
    // Unlike the three steps, a request that fails here is not sent again; the callback just hears
    // false.
    PlaneTcpOp::Send<PlaneTcp::RespLogin>(
        request, [callback](auto*, const auto& resp, auto&) { OnLogin(resp, callback); },
        [callback](auto*, auto&, auto&) { CallBack(callback, false); });
}

void LoginOps::OnLogin(const PlaneTcp::RespLogin& resp, const Callback& callback) {
    if (resp.currentlimited()) {
        CallBack(callback, false);
        LimitLogins(resp.respbase().msg());
    } else if (resp.inblack()) {
        // This reply's ban is counted from the server's present time: 7,200,000 ms from now,
        // whatever was stored before.
        LoginState::BlackExpiredTime = static_cast<int64_t>(QN::Core::TimeMgr::Timestamp()) + kLegacyBanMillis;
        LoginState::BlackShowUid = resp.uuid();
        CallBack(callback, false);
        // The callback has already heard false, so ShowBan gets an empty one and cannot tell it
        // twice.
        ShowBan({});
    } else if (!resp.endpoint().empty() && resp.endpoint() != Manager<ServerSync>().EndPoint()) {
        Manager<ServerSync>().EndPoint(resp.endpoint());
        return GameStart::RetryLogin(callback);
    } else if (resp.needsync()) {
        // The server's record is merged only when it is strictly newer: with local version 3 and
        // server version 5 it is taken, with 5 and 5 it is not. The upload follows in both cases.
        if (Manager<ServerSync>().SyncVersion() < resp.syncversion() && resp.has_syncdata() &&
            resp.syncdata().has_person()) {
            Running<PersonMerge>().CheckPerson(&resp.syncdata().person());
        }
        return PlaneTcpOp::UploadPersonData(resp.uuid(), [](bool uploaded) {
            if (uploaded) return GameStart::LoginCommon();
            Running<Tips>().ShowTips(std::string(kLogInAgainTip), true);
        });
    } else {
        LoginCallback(resp, callback);
        FireLoginEvents();
    }
    // Reached by the limited, banned and accepted logins. The branches for a new end point and for
    // an upload return earlier and leave the flag as it is.
    PlaneTcpOp::IsLogin = true;
}

void LoginOps::LoginCallback(const PlaneTcp::RespLogin& resp, Callback callback) {
    StoreUpdateUrls(resp);
    LoginState& login = LoginValues();
    Manager<WarZones>().mPlayerWarZoneID = resp.playerwarzoneid();
    Running<PersonMerge>().CheckNetTime(QN::Core::TimeMgr::Timestamp());
    BackEnd::UUID(resp.uuid());
    LoginState::LoginOpenID(resp.openid());
    Manager<PlayerHistory>().mRegisterTimeStamp_ = static_cast<int64_t>(resp.userregistertime());
    login.mDayOverTIme_ = resp.currentdayovertime();
    login.mWeekOverTime_ = resp.currentweekovertime();
    // Points into the reply, so it is valid only while the reply is. It is declared outside the
    // try block because the handler below needs it too.
    const PlaneTcp::Person* person =
        resp.has_syncdata() && resp.syncdata().has_person() ? &resp.syncdata().person() : nullptr;
    try {
        Running<PersonMerge>().CheckPerson(person);
        Running<ServerConfig>().CheckServerConfigTcp(resp);
        if (!*SessionFlags::IsUseTcp) Running<DailyReset>().CheckNewDayAndReset();
        MarkLocalArchiveSaved();
        // Stored only after the record and the configuration were applied, so a failure there
        // keeps the old version.
        Manager<ServerSync>().SyncVersion(resp.syncversion());
        Manager<PlayerArchive>().SaveArchiveData();
        FireCheckOpenLater();
        CallBack(callback, true);
    } catch (const std::exception& failure) {
        // The tracked value pairs the chapter of the server's record with the local stage: chapter
        // 12 and stage 3 give "value,12:3", and a reply without a record or stage gives
        // "value,-1:3".
        const std::string chapter = person && person->has_stage() ? std::to_string(person->stage().chapter()) : "-1";
        NetHost::Current().TrackEvent("LoginResult",
                                      Format("value,{0}:{1}", chapter, Running<PlayerProgress>().mAchieveStage_));
        CallBack(callback, false);
        Log::Error("[PlaneTcpOp] [LoginCallback] throw Exception {}", failure.what());
    }
}
