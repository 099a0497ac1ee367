#include "game/session/GameStart.h"

#include "data/Edition.h"
#include "game/session/RemoteSettings.h"
#include "game/session/ServerRequests.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/json/Json.h"

#include "engine/ui/controls/Slider.h"
#include "game/flow/events/WaveEvents.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/SupplyOffers.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Payments.h"
#include "game/payments/PendingOrders.h"
#include "game/payments/Purchases.h"
#include "game/payments/VipMails.h"
#include "game/session/Calendar.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SceneTransitions.h"
#include "game/session/SessionFlags.h"
#include "game/state/GameStartSetup.h"
#include "game/state/PlayerSettings.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "game/sync/ServerSync.h"
#include "net/NetHost.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "net/tcp/GameServerLookup.h"
#include "net/tcp/NetAccessMgr.h"
#include "net/tcp/NetMessageMgr.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "save/files/UuidArchiveData.h"
#include "services/sdk/KeloSdk.h"
#include "services/sdk/KeloSdkListener.h"

namespace {

constexpr float kBarSignInTop = 0.6f;
constexpr float kBarSignInPace = 0.15f;
/// The store's billing ids of the two cards held as a subscription.
constexpr int kDiscountCardSubscription = 140;
constexpr int kHonourCardSubscription = 141;

/// Runs one block of the start-up; what it throws is reported, and the start-up goes on without the rest of it.
void Guarded(int block, const std::function<void()>& steps) {
    try {
        steps();
    } catch (const std::exception& failure) {
        Log::Error("InitWhenGameStart {} Error | {}", block, failure.what());
        analytics::TrackEvent("GameInitError");
        ServerSync::UploadErrorMsg(Format("InitWhenGameStart {0} Error |  Exception {1}", block, failure.what()));
    }
}

using QN::Core::NetMessageMgr;

/// The handler of undecodable replies, which one manager adds and the next removes.
PerRun<ListenerId> gDecodeFailHandler;
/// This manager's handler of the platform's sign-in.
PerRun<ListenerId> gGoogleLoginHandler;
PerRun<ListenerId> gNetworkHandler;
PerRun<ListenerId> gDeepLinkHandler;
/// The platform reports the network once as the game starts, and again on each change. The connection watches
/// itself, so the reports are only logged.
void OnNetworkStatusChange(KeloSdk::NetworkStatus status) {
    Log::Info("OnNetworkStatusChange: {}", static_cast<int>(status));
}

/// The medal subscriptions, from the weakest to the strongest: the last one active wins.
/// The store's subscriptions: the medals, and the two cards when they are held as one.
void CheckMedalSubscriptions() {
    Purchases& purchases = Running<Purchases>();
    int& level = purchases.mMedalGotTag_;
    level = 0;
    purchases.mCardVipGotTag_ = false;
    purchases.mHonorCardVipGotTage_ = false;
    KeloSdk& sdk = KeloSdk::Instance();
    for (const auto [billingId, medal] : {std::pair{22, 1}, std::pair{23, 2}, std::pair{43, 1}, std::pair{44, 2}}) {
        if (sdk.CheckSubscriptionActive(billingId)) level = medal;
    }
    VipMails& mails = Manager<VipMails>();
    if (sdk.CheckSubscriptionActive(kDiscountCardSubscription)) {
        purchases.mCardVipGotTag_ = true;
        if (!*SessionFlags::IsUseTcp) mails.StartDiscountsCardCheck();
    }
    if (sdk.CheckSubscriptionActive(kHonourCardSubscription)) {
        purchases.mHonorCardVipGotTage_ = true;
        if (!*SessionFlags::IsUseTcp) mails.StartHonorCardCheck();
    }
    if (mails.IsNeedCheckVipCompensate && Manager<MonthCards>().IsVip()) {
        mails.mIsNeedVipCompensation = true;
        mails.GeneratorVip20MovieTicket();
        SaveSection(ArchiveSection::eOtherInfo);
    }
}

}  // namespace

Routine GameStart::InitWhenGameStart(Handle<Slider> bar) {
    const Pin manager(&Host());
    Guarded(1, [this] { InitBeforeSignIn(); });
    while (bar && bar->Value() < kBarSignInTop) {
        bar->SetValue(std::min(kBarSignInTop, bar->Value() + kBarSignInPace * Time::Delta()));
        co_await NextFrame();
    }
    Guarded(2, [] { InitAfterSignIn(); });
}

void GameStart::InitBeforeSignIn() {
    Log::Info("InitWhenGameStart device id ready: {}", !DeviceID().empty());
    Running<GameStartSetup>().InitWhenGameStart();
    Running<GameStartSetup>().InitWhenGameStartPartial();
    ReadRewardAllowances();
    OpenPlayersArchive();
    ParseSDKExtraData();
    DoSdkPreparAndLogin();
    Manager<BehaviourOffers>().InitRemoteConfigurationGift();
}

void GameStart::InitAfterSignIn() {
    // The VIP mails and the card goods are made here only off the server, which this client never is.
    SetDataWhenAppStart();
    Manager<RemoteSettings>().CheckRemoteConfigs();
}

void GameStart::ReadRewardAllowances() {
    WaveEvents& wheel = Manager<WaveEvents>();
    DailyAllowances& allowances = Manager<DailyAllowances>();
    if (const int times = RemoteInt("max_wheel"); times > 0) wheel.mAdTurntableTimes = times;
    // "coins,times": a count that does not read as a whole number leaves the one we have.
    const std::vector<std::string> coinReward = Split(RemoteText("coin_reward"), ',');
    if (coinReward.size() >= 2) {
        if (const auto times = TryParse<int>(Trim(coinReward[1]))) allowances.mAdGetCoinTimesByLackCoin = *times;
    }
    PersonFields& fields = Manager<PersonFields>();
    fields.mAdTurntableMaxTimes = wheel.mAdTurntableTimes;
    fields.mAdGetCoinMaxTimesByLackCoin = allowances.mAdGetCoinTimesByLackCoin;
}

void GameStart::OpenPlayersArchive() {
    PlayerArchive& archive = Manager<PlayerArchive>();
    const std::string& stored = archive.mUuidData_->LoginUUID();
    if (stored.empty()) {
        // Our server names a new device's player in its first login reply, whose uuid then takes this archive over;
        // until then the envelope names nobody, as the server expects.
        if (!archive.mArchiveData_) archive.LoadOrCreateArchieve(PlayerArchive::kArchiveBeforeLogin);
    } else {
        BackEnd::UUID(stored);
    }
    if (archive.mArchiveData_ && archive.mArchiveData_->IsLoadError()) Manager<ServerSync>().SyncVersion(0);
}

void GameStart::ParseSDKExtraData() {
    PlayerSettings& settings = Running<PlayerSettings>();
    if (settings.mIsLoadVibrate_) return;
    settings.mIsLoadVibrate_ = true;
    settings.mVibrateTag_ = RemoteFlag("AB_vibrate");
}

void GameStart::DoSdkPreparAndLogin() {
    KeloSdkListener::OnNetworkChangedEvent->Remove(*gNetworkHandler);
    gNetworkHandler = KeloSdkListener::OnNetworkChangedEvent->Add(&OnNetworkStatusChange);
    KeloSdkListener::OnDeepLinkReceivedEvent->Remove(*gDeepLinkHandler);
    gDeepLinkHandler = KeloSdkListener::OnDeepLinkReceivedEvent->Add(&OnDeepLinkReceived);
    CheckMedalSubscriptions();
    PendingOrders& orders = Manager<PendingOrders>();
    orders.LoadLeakOrders();
    Manager<Payments>().SubscribePaymentEvents();
    orders.StartLeakOrderCheck();
    KeloSdkListener::OnLoginGoogleEvent->Remove(*gGoogleLoginHandler);
    gGoogleLoginHandler = KeloSdkListener::OnLoginGoogleEvent->Add([](KeloSdk::GoogleEventType kind, std::string id) {
        OnGoogleLogin(kind == KeloSdk::GoogleEventType::LoginSuccess, id);
    });
    // The answer comes later, through the listener.
    KeloSdk::Instance().LoginGoogle();
}

void GameStart::OnGoogleLogin(bool signedIn, const std::string& accountId) {
    // Account ids identify the player: they go to the server, never into the log.
    Log::Info("kpz==== OnGoogleLogin {}", signedIn ? "signed in" : "not signed in");
    LoginCommon(signedIn ? accountId : LoginState::LoginOpenID());
}

bool GameStart::IsShowAnonymousLogin() {
    if (!HasManager() || !Manager<PlayerArchive>().mUuidData_) return true;
    UuidArchiveData& uuid = *Manager<PlayerArchive>().mUuidData_;
    const std::string& player = uuid.LoginUUID();
    return !uuid.IsBindOpenId(player.empty() ? DeviceID() : player);
}

void GameStart::DoCHINALogin() {
    LoginCommon(LoginState::LoginOpenID());
}

std::string GameStart::GetLoginUserName() {
    try {
        return ::json::Text(::json::Parse(KeloSdk::Instance().Me()), "username").value_or("");
    } catch (const std::exception&) {
        return {};
    }
}

void GameStart::LoginByOpenIdGoSplash(const std::string& openId, const std::string& platform) {
    ServerSync::Platform(platform);
    LoginState::LoginOpenID(openId);
    if (!HasManager() || !Manager<PlayerArchive>().mUuidData_) return;
    UuidArchiveData& uuid = *Manager<PlayerArchive>().mUuidData_;
    // An account new to this device keeps the uuid that it has, none for a new device: our server names the player
    // in its first login reply, and refuses a uuid that it did not give out.
    const std::string known = uuid.LoginUUID();
    uuid.SetLoginUUID(uuid.FindMappedUUid(openId, platform, known));
    uuid._Platform_CN = platform;
    uuid._IsHadOpenID_CN = "true";
    uuid.Save();
    // The manager goes with the splash; the way back must outlive it.
    BackEnd::GetInstance()->StartRoutine(SceneTransitions::GoSplash());
}

void GameStart::OnDeepLinkReceived(const std::string& link) {
    // A link may carry a campaign's or a friend's token: only that one came is logged.
    Log::Info("A link opened the game{}", link.empty() ? ", with nothing in it" : "");
    if (link.empty()) return;
    PlayerHistory& history = Manager<PlayerHistory>();
    if (history.mComeBackTag_) return;
    history.mComeBackTag_ = true;
    SaveSection(ArchiveSection::eOtherInfo);
    if (*SessionFlags::IsUseTcp) Server().UploadComeBackData();
}

void GameStart::Login() {
    if (Edition::GAME_CN == 1) KeloSdk::Instance().Login();
}

void GameStart::Logout() {
    if (Edition::GAME_CN != 1) return;
    KeloSdk::Instance().Logout();
    Log::Info("Signed out of the platform");
}

void GameStart::LoginCommon(std::string openId) {
    if (openId.empty()) openId = LoginState::LoginOpenID();
    Log::Info("kpz==== LoginCommon with {}", openId.empty() ? "no open id" : "an open id");
    if (SessionFlags::IsUseTcp) Server().LoginStepOne(std::move(openId), LoginCallback);
}

void GameStart::LoginCallback(bool success) {
    Log::Info("kpz==== LoginCallback {}", success);
    LoginState::HasRequestLogin = true;
}

bool GameStart::IsLogin() {
    return !SessionFlags::IsUseTcp || Server().IsLogin();
}

void GameStart::DoTcpLogin() {
    const auto tcp = PlaneTcpMgr::GetInstance();
    tcp->Disconnect();
    tcp->Connect();
    LoginCommon(LoginState::LoginOpenID());
}

void GameStart::RetryLogin(std::function<void(bool)> callback) {
    GameStart& start = Manager<GameStart>();
    start.Host().StartRoutine(MoveToServerAndLogin(std::move(callback)), "RetryLogin");
}

Routine GameStart::MoveToServerAndLogin(std::function<void(bool)> callback) {
    const GameServerLookup lookup(NetHost::Current().StoredEndPoint());
    co_await Until([&lookup] { return lookup.IsDone(); });
    const auto server = lookup.Pick();
    if (!server) co_return;
    PlaneTcpMgr::GetInstance()->Disconnect();
    QN::Core::NetAccessMgr& access = QN::Core::NetAccessMgr::I();
    access.SetServerByType(*server);
    access.ConnectToServer();
    co_await Until([] { return Server().IsConnectServer(); });
    if (*SessionFlags::IsUseTcp) Server().LoginStepOne(LoginState::LoginOpenID(), std::move(callback));
}

void GameStart::RegisterDecodeMessageFailCallBack() {
    if (*gDecodeFailHandler != ListenerId::eNone) NetMessageMgr::DecodeMessageFailCallBack->Remove(*gDecodeFailHandler);
    gDecodeFailHandler = NetMessageMgr::DecodeMessageFailCallBack->Add(&DoTcpLogin);
}

void GameStart::ReleaseAllCallbacks() {
    if (*gDecodeFailHandler != ListenerId::eNone) NetMessageMgr::DecodeMessageFailCallBack->Remove(*gDecodeFailHandler);
    gDecodeFailHandler = ListenerId::eNone;
    KeloSdkListener::OnLoginGoogleEvent->Remove(*gGoogleLoginHandler);
    gGoogleLoginHandler = ListenerId::eNone;
}

std::string GameStart::DeviceID() {
    return BackEnd::Md5Encrypt(NetHost::Current().GetConfig(NetHost::Config::eDeviceUuid), false);
}

void GameStart::SetDataWhenAppStart() {
    PlayerHistory& history = Manager<PlayerHistory>();
    if (!history.mFirstTimeStartAppTag_) return;
    history.mFirstTimeStartAppTag_ = false;
    const int64_t now = Calendar::GetTimeStamp(false);
    Manager<DailyAllowances>().mLastRiviveADTime_ = now;
    SupplyOffers& supply = Manager<SupplyOffers>();
    supply.mWeaponEquipedTime_ = now;
    supply.mPurpleSupplyCheckTime_ = now;
    SaveSection(ArchiveSection::eSupply);
    SaveSection(ArchiveSection::eOtherInfo);
}
