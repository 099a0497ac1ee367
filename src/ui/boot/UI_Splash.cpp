/*
 * Takes the player from the start of the game to the menu or the first battle. DoDelayInit clears
 * what a former play left and creates a GameManager; DoPreloadLogic then runs, directly or, in the
 * CN edition, after the sign-in. The preload awaits its steps one by one: game data, tables,
 * connection, prototypes, login, prompts, next scene; a failed connection begins it anew. Network
 * callbacks raise or lower flags in SessionFlags, LoginState and GameStart, which the routines
 * poll. Retry handlers are static, so they do not depend on this window.
 */
#include "ui/boot/UI_Splash.h"

#include "battle/player/Player.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/pools/PoolManager.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "framework/sound/SoundManager.h"
#include "game/GameManager.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/session/DelayedActions.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/session/SpriteAtlasLoading.h"
#include "game/state/PlayerProfile.h"
#include "game/sync/LoginState.h"
#include "game/sync/ServerSync.h"
#include "net/backend/BackEndGate.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/account/AccountOps.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/boot/UI_SplashPre.h"

#include "engine/core/runtime/Settings.h"
#include "game/session/SplashGameData.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "net/NetHost.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Announcements.pb.h"
#include "services/sdk/KeloSdk.h"
#include "ui/boot/UI_SwitchLogin_Notice.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/menu/profile/SdkProfile.h"
#include "ui/menu/prompts/UI_SLTS_12Plus.h"
#include "ui/menu/prompts/UI_VersionPrompt.h"
#include "ui/tips/UI_Tips_Network_Error.h"
#include "ui/widgets/session/UI_Notice_Popup.h"

namespace {

constexpr float kTipSeconds = 2.f;
// Has to match the texts Splash_Tips_1 to Splash_Tips_9 that ShowGameTips looks up.
constexpr int kTipCount = 9;
constexpr float kRestartSeconds = 1.f;
constexpr double kSaveChoiceSeconds = 0.3;
constexpr uint32_t kServerStoppedNotice = 1;

// The tear-down before a new manager, with pauses that let the freed memory settle.
constexpr float kReleaseSettleSeconds = 0.5f;
constexpr float kCollectSettleSeconds = 1.5f;

// An error window already open is removed first, so the newest message and retry replace the old
// ones. The handle lets a routine wait until the window has gone; it is null when the window could
// not be created.
Handle<UI_Tips_Network_Error> OpenNetworkError(std::string_view key, std::function<void()> retry) {
    const auto windows = UI_Manager::GetInstance();
    windows->RemoveWindowByName(UILayer::kTopMost, UI_Tips_Network_Error::kName, true);
    const auto window =
        windows->CreateAndAddWindowByName<UI_Tips_Network_Error>(UI_Tips_Network_Error::kName, UILayer::kTopMost);
    if (!window) return window;
    window->SetErrorMsg(key);
    window->SetConformAction(std::move(retry));
    return window;
}

// False also without a window manager, so a routine waiting for a window to close does not hang
// then.
bool IsWindowOpen(std::string_view name) {
    const auto windows = UI_Manager::GetInstance();
    return windows && windows->IsWindowExist(name);
}

/// Reports a pool's trouble with the battle's place in it, when there is a battle.
void UploadPoolException(const std::string& text) {
    if (Player::Current()) {
        const CurrentBattle& battle = Manager<CurrentBattle>();
        ServerSync::UploadErrorMsg(Format("PoolException: Stage = {0} Wave = {1}  {2}", battle.GetCurrentStageIndex(),
                                          battle.GetCurrentWaveIndex(), text));
        return;
    }
    ServerSync::UploadErrorMsg(Format("PoolException: {0}", text));
}

/// "track_enable" turns the analytics on.
void SwitchAnalytics() {
    KeloSdk& sdk = KeloSdk::Instance();
    // Off until the remote value has been read. The comparison ignores case, so "True" turns the
    // analytics on, and a text other than "true" leaves them off.
    sdk.mTrackSystemVaild_ = false;
    const bool enabled = ToLower(RemoteText("track_enable")) == "true";
    sdk.mTrackSystemVaild_ = enabled;
    Log::Info(enabled ? "kpz==== TrackSystem Enable" : "kpz==== TrackSystem Unenable");
}

}  // namespace

void UI_Splash::Init() {
    // The start needs waits between frames, which Init cannot make, so it just launches the
    // routine.
    StartRoutine(DoDelayInit());
}

void UI_Splash::Update() {
    // Shows a new tip once more than 2 s have gathered. The rest is dropped: after a change at
    // 2.03 s the count starts from 0, not from 0.03.
    mTimer_ += Time::Delta();
    if (mTimer_ <= kTipSeconds) return;
    mTimer_ = 0.f;
    ShowGameTips();
}

void UI_Splash::ShowLog(std::string_view text) {
    Log::Info("[ UI_Splash:]{}", text);
}

void UI_Splash::ShowGameTips() {
    if (!Text_TMP_Tips) return;
    Text_TMP_Tips->GetNode().SetActive(true);
    // The upper end of the range is left out, so 1 to 10 gives tips 1 to 9. The same tip may come
    // twice in a row.
    Text_TMP_Tips->SetText(Localizer::Get(Format("Splash_Tips_{0}", Random::Range(1, kTipCount + 1))));
}

void UI_Splash::CheckNotch() {
    // A device without a notch leaves the stored offset untouched.
    if (!KeloSdk::Instance().HasNotch()) return;
    // In the window's own units, which the screen's height maps onto.
    constexpr float kLeastShare = 0.04f;
    // A notch counts for at least 4 % of the screen's height, even when the device reports less.
    const float pixels =
        std::max(static_cast<float>(KeloSdk::Instance().GetNotchHeight()), kLeastShare * Screen::kHeight);
    // With a screen height of 2000 and a window 1000 units high, a reported notch of 50 is raised
    // to 0.04 * 2000 = 80 pixels, which gives 80 * 1000 / 2000 = 40 units.
    Manager<MainMenuFlags>().mNotchAdaptY_ = pixels * UiRect::Of(GetNode()).Height() / Screen::kHeight;
}

// The steps count from 0 to 11 along the preload, so the last number reported tells how far a
// start came.
void UI_Splash::TrackPreload(int step) {
    const std::string data = Format("value,{0}", step);
    analytics::TrackEvent("DoPreloadLogic", data);
    Log::Info("DoPreloadLogic {}", data);
}

Routine UI_Splash::DoDelayInit() {
    co_await NextFrame();
    // The exchange clears the request while reading it, so the tear-down runs once for each
    // restart asked for.
    if (std::exchange(*SessionFlags::sDoReInitLogic_, false)) co_await TearDownPreviousPlay();

    if (const auto refresh = TimedRefreshInfoManager::GetInstance()) refresh->SetIgnoreFirstExecute(true);
    Time::SetScale(1.f);
    TimedRefreshInfoManager::OnRemoteChanged = &RemoteSwitches::ApplyRemoteConfig;
    UI_SplashPre::ShowEditionLogo(*this);
    IsExist = true;
    Input::SetMultiTouch(false);
    // Comes after TearDownPreviousPlay, which has destroyed the former manager by then.
    mGm_ = GameManager::LoadNewInstance();
    // When play is not allowed the start ends here: the bar is hidden, and neither sign-in nor
    // preload begins.
    if (!*SessionFlags::IsCanPlay) {
        if (PB_Preload) PB_Preload->GetNode().SetActive(false);
        co_return;
    }
    PB_Preload->SetValue(0.f);
    Localizer::AddDynamicSources({"Localizations/LocalizationGameData", "Localizations/DialogLocalization"});
    ShowGameTips();
    CheckNotch();
    Manager<AnalyticsEvents>().DoAFDotPointLogic();
    SwitchAnalytics();
    // In the CN edition the preload waits for DoStartGameInCNLogic, which wants the terms ticked
    // and an account. Other editions begin it at once.
    if (Edition::GAME_CN == 1) {
        StartCNLogin();
    } else {
        if (Login_CN) Login_CN->SetActive(false);
        StartRoutine(DoPreloadLogic(0.f), "DoPreloadLogic");
    }
}

Routine UI_Splash::TearDownPreviousPlay() {
    // Tweens stop first, so that none of them moves an object which the next lines release.
    Tweens::All().Kill();
    PoolManager::GetInstance()->ClearAll();
    GameProtoObjectsManager::GetInstance()->ReleaseAll();
    co_await Seconds(kReleaseSettleSeconds);
    co_await Seconds(kCollectSettleSeconds);
    UI_Manager::GetInstance()->ClearPopUiAction();
    // The old manager goes last: its bundles are released and the game's callbacks dropped while
    // it still exists, and then its node is destroyed at once.
    if (const Handle<GameManager> old = GameManager::GetInstance()) {
        old->ReleaseBundle();
        GameStart::ReleaseAllCallbacks();
        old->mLoginSuccess_ = false;
        old->GetNode().DestroyNow();
    }
    co_await Seconds(kReleaseSettleSeconds);
    ShowLog(Format("jx**** GoSplash  gm : {0}", GameManager::IsInstantiated()));
}

// The sign-in screen.

namespace {

constexpr std::string_view kTermsCheckedKey = "terms_checked";
constexpr std::string_view kProtocolKey = "GameProtocolDialog";
constexpr float kGoSplashStepSeconds = 0.5f;
constexpr int kAdultAge = 18;

// Null without a manager, or when the archive holds no such data, so each caller tests it. The
// object stays the property of PlayerArchive.
UuidArchiveData* UuidArchive() {
    if (!HasManager()) return nullptr;
    return Manager<PlayerArchive>().mUuidData_.get();
}

bool PlatformSignedIn() {
    return KeloSdk::Instance().IsLogin();
}

void SetActive(const View<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// For views of components: switches the node that carries the component. Like the overload for
// nodes, it skips a view that is not there.
template <class T>
void SetActive(const View<T>& view, bool active) {
    if (view) view->GetNode().SetActive(active);
}

}  // namespace

void UI_Splash::OnEnable() {
    if (Edition::GAME_CN != 1) return;
    // Each listener is taken off by its old token before it is added, so a window enabled twice
    // still hears an event once. Other editions register nothing.
    KeloSdkListener::OnSNSEvent->Remove(mLoginListener_);
    mLoginListener_ =
        KeloSdkListener::OnSNSEvent->Add(this, [this](KeloSdk::SnsEventType kind, int id) { LoginCallback(kind, id); });
    KeloSdkListener::OnPrivacyAcceptEvent->Remove(mPrivacyListener_);
    mPrivacyListener_ = KeloSdkListener::OnPrivacyAcceptEvent->Add(this, [this](bool on) { OnPrivacyAccept(on); });
    KeloSdkListener::OnReceiveIdCardVerifiedResultEvent->Remove(mIdCardListener_);
    mIdCardListener_ = KeloSdkListener::OnReceiveIdCardVerifiedResultEvent->Add(
        this, [this](int age) { ReceiveIdCardVerifiedResultCallBack(age); });
    // The sign-out handler belongs to no window: it must still work once the splash has gone.
    KeloSdkListener::OnLogoutInGame->Remove(*sLogoutListener_);
    // The token is shared by all splashes, so a new one replaces the handler of the former and a
    // sign-out starts a single restart.
    sLogoutListener_ = KeloSdkListener::OnLogoutInGame->Add([] { StartGoSplash(); });
}

// Takes off the three listeners that use this window. The one for the sign-out stays, as it has to
// work without it.
void UI_Splash::OnDisable() {
    KeloSdkListener::OnSNSEvent->Remove(mLoginListener_);
    KeloSdkListener::OnPrivacyAcceptEvent->Remove(mPrivacyListener_);
    KeloSdkListener::OnReceiveIdCardVerifiedResultEvent->Remove(mIdCardListener_);
}

void UI_Splash::StartCNLogin() {
    KeloSdk& sdk = KeloSdk::Instance();
    SetActive(Login_CN, true);
    if (Btn_Terms) {
        // The box starts ticked unless the remote setting asks for a tick of the player's own, and
        // also then if the terms were accepted on this device before.
        const bool ticked = !sdk.GetRemoteConfigBoolean("terms_not_check") || Settings::Current().Has(kTermsCheckedKey);
        Btn_Terms->SetOnSilently(ticked);
    }
    RemoteSettings::CHANNEL = sdk.GetConfig(KeloSdk::CONFIG_KEY_CHANNEL);
    LoginState::WARZONE_PREFIX = sdk.GetRemoteConfigString("warzone_prefix");
    // Forgets the stored platform and its mark, so that LoadLoginInfo asks for a sign-in unless
    // the platform still has one. The uuid stays, and nothing is saved here.
    if (sdk.GetRemoteConfigBoolean("show_sdklogin_eachopen")) {
        if (UuidArchiveData* uuid = UuidArchive()) {
            uuid->_Platform_CN.clear();
            uuid->_IsHadOpenID_CN.clear();
        }
    }
    LoadLoginInfo();
}

// Decides whether the device counts as signed in, then sets up the buttons. An account counts when
// the platform reports it, or when the archive remembers a platform together with its mark. A
// stored guest does not count in either case and is sent to a full sign-in. It runs again after a
// switch of account or a sign-in that did not succeed.
void UI_Splash::LoadLoginInfo() {
    KeloSdk& sdk = KeloSdk::Instance();
    SetActive(Panel_LoginCN, false);
    SetActive(Btn_Start, false);
    SetActive(PB_Preload, false);
    UuidArchiveData* uuid = UuidArchive();
    const std::string platform = uuid ? uuid->_Platform_CN : std::string();
    const std::string hadOpenId = uuid ? uuid->_IsHadOpenID_CN : std::string();
    if (PlatformSignedIn()) {
        mIsLogin_ = true;
        if (platform == kGuestPlatform) {
            mIsLogin_ = false;
            sdk.LoginNoAnonymous();
        }
    } else {
        ServerSync::Platform(platform);
        // Both entries are needed: a platform without the mark, or the mark without a platform,
        // opens the sign-in.
        if (platform.empty() || hadOpenId.empty()) {
            sdk.LoginNoAnonymous();
        } else {
            // The device signed in before.
            mIsLogin_ = true;
        }
        if (mIsLogin_ && platform == kGuestPlatform) {
            mIsLogin_ = false;
            sdk.LoginNoAnonymous();
        }
    }
    SetActive(Panel_LoginCN, mIsLogin_);
    SetActive(Btn_Start, true);
    SetActive(Btn_Login_Switch, RemoteSettings::ShowLoginSwitch());

    if (Btn_Start) {
        // Cleared before each Add, because this method can run several times in one window and a
        // second handler would act twice on one tap. The same holds for the buttons below.
        Btn_Start->OnClick.Clear();
        Btn_Start->OnClick.Add(this, [this] { DoStartGameInCNLogic(); });
    }
    if (Btn_Login_Switch) {
        Btn_Login_Switch->OnClick.Clear();
        Btn_Login_Switch->OnClick.Add(this, [this] { SwitchLogin(); });
    }
    if (Btn_User) {
        Btn_User->OnClick.Clear();
        Btn_User->OnClick.Add(this, [] { KeloSdk::Instance().ShowUserAgreementDialog(); });
    }
    if (Btn_Policy) {
        Btn_Policy->OnClick.Clear();
        Btn_Policy->OnClick.Add(this, [] { KeloSdk::Instance().ShowPrivacyDialog(); });
    }
    if (Btn_12Plus) {
        Btn_12Plus->OnClick.Clear();
        Btn_12Plus->OnClick.Add(
            this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SLTS_12Plus::NAME, UILayer::kPopUp); });
    }
    // A start asked for beforehand needs no tap. The flag is used up by the exchange, and the
    // terms and the account are still checked in the call.
    if (std::exchange(*SessionFlags::sDoPreloadLogicDirect_, false)) DoStartGameInCNLogic();
}

void UI_Splash::DoStartGameInCNLogic() {
    if (!Btn_Terms || !Btn_Terms->IsOn()) {
        Running<Tips>().ShowTips(std::string(kTermsTip), true);
        return;
    }
    // Without an account the sign-in opens again, and the preload waits for another press of the
    // start button.
    if (!PlatformSignedIn() && !mIsLogin_) {
        LoadLoginInfo();
        return;
    }
    // From here on the box is locked and the start button hidden, so that a second tap does not
    // launch a second preload.
    Btn_Terms->SetInteractable(false);
    SetActive(Btn_Start, false);
    StartRoutine(DoPreloadLogic(0.f), "DoPreloadLogic");
    SetActive(Btn_Login_Switch, false);
    // Remembered on the device, so that StartCNLogin ticks the box next time.
    Settings::Current().SetString(kTermsCheckedKey, "true");
    Settings::Current().Save();
}

void UI_Splash::SwitchLogin() {
    // With nobody signed in there is no account to leave, so the sign-in opens without the notice.
    if (!PlatformSignedIn() && !mIsLogin_) {
        LoadLoginInfo();
        return;
    }
    const auto notice = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_SwitchLogin_Notice>(
        UI_SwitchLogin_Notice::kName, UILayer::kPopUp);
    if (!notice) return;
    notice->SetConfirmCallBack(true, [self = Handle<UI_Splash>(this)] {
        // The stored account is forgotten before LoadLoginInfo runs, which would otherwise take
        // the device as still signed in. The notice may be confirmed after the splash has gone, so
        // the screen is touched only through self.
        if (UuidArchiveData* uuid = UuidArchive()) {
            uuid->_Platform_CN.clear();
            uuid->_IsHadOpenID_CN.clear();
        }
        if (PlatformSignedIn()) KeloSdk::Instance().Logout();
        if (self) {
            self->mIsLogin_ = false;
            self->LoadLoginInfo();
        }
    });
}

void UI_Splash::LoginCallback(KeloSdk::SnsEventType kind, int) {
    // Queued for each kind of event, so a sign-in that failed is asked for again, unless the
    // remote setting allows going on without one. By the next frame the code below has stored a
    // new account, which LoadLoginInfo then finds.
    Manager<DelayedActions>().PushActionNextFrame([self = Handle<UI_Splash>(this)] {
        if (!self) return;
        if (PlatformSignedIn() || KeloSdk::Instance().GetRemoteConfigBoolean("not_force_login")) {
            SetActive(self->Panel_LoginCN, true);
        } else {
            self->LoadLoginInfo();
        }
    });
    if (kind != KeloSdk::SnsEventType::LoginSuccess) return;
    KeloSdk::Instance().Toast("Login Successful");
    try {
        const std::optional<SdkAccount> account = SdkAccountOfProfile();
        if (!account) return;
        ServerSync::Platform(account->platform);
        LoginState::LoginOpenID(account->openId);
        UuidArchiveData* uuid = UuidArchive();
        // Without a manager or an archive the platform and open id are set for this run, but
        // nothing is stored for the next one.
        if (!GameManager::GetInstance() || !uuid) return;
        // An account that this device has not met before keeps the uuid that it has, which for a new device is none:
        // our server names the player in its first login reply, and refuses a uuid that it did not give out.
        const std::string& known = uuid->LoginUUID();
        uuid->SetLoginUUID(uuid->FindMappedUUid(account->openId, account->platform, known));
        uuid->_Platform_CN = account->platform;
        // LoadLoginInfo just tests that this entry is not empty, so a mark is stored here and not
        // the open id.
        uuid->_IsHadOpenID_CN = "true";
        uuid->Save();
    } catch (const std::exception&) {
        // The parser's message quotes what it read, which holds the open id: only that it failed is logged.
        Log::Error("The platform's account profile could not be read");
    }
}

void UI_Splash::OnPrivacyAccept(bool accepted) {
    // A refusal is not recorded, and an acceptance stored earlier stays.
    if (!accepted) return;
    Settings::Current().SetInt(kProtocolKey, 1);
    Settings::Current().Save();
}

void UI_Splash::RestartIdCardVerify() {
    // Back to 0, which counts as not verified, since a result below 1 is asked for again. The uuid
    // of the login is preferred; while it is empty, the one of the request envelope is sent.
    Running<PlayerProfile>().mAge_ = 0;
    std::string uuid = BackEndGate::mLoginUuid();
    if (uuid.empty()) uuid = BackEndEnvelope::UUID();
    KeloSdk::Instance().VerifyIdCard(uuid);
}

// A result below 1 gives no age and repeats the check. From 1 to 17 the limit is shown and
// reported, and the check repeats once that window is closed. From 18 on the age is kept and
// saved: 17 still meets the limit, 18 passes.
void UI_Splash::ReceiveIdCardVerifiedResultCallBack(int age) {
    if (age < 1) {
        RestartIdCardVerify();
        return;
    }
    if (age < kAdultAge) {
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_SLTS_12Plus>(UI_SLTS_12Plus::NAME, UILayer::kPopUp);
        if (window) {
            window->ShowLimitInfo();
            StartRoutine(Tips::WaitForTipsClose(window->GetNode(), [] {
                if (HasManager()) RestartIdCardVerify();
            }));
        }
        // The age is reported for a minor too, but neither the profile nor the archive takes it on
        // this path.
        AccountOps::VerifyIdCard(age);
        return;
    }
    Running<PlayerProfile>().mAge_ = age;
    KeloSdk::Instance().SetIdCardVerified(age);
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    AccountOps::VerifyIdCard(age);
}

void UI_Splash::StartGoSplash() {
    // The routine changes the scene, so it runs on the sound manager and not on a window that
    // would end with the old scene. Without a sound manager nothing is started.
    if (const auto sound = SoundManager::GetInstance()) sound->StartRoutine(GoSplash(), "GoSplash");
}

Routine UI_Splash::GoSplash() {
    co_await Seconds(kGoSplashStepSeconds);
    // Held from before the load, because a new manager may be the current one afterwards while the
    // old one is what has to be destroyed.
    const Handle<GameManager> gm = GameManager::GetInstance();
    SpriteAtlasLoading::ResetAssetBundle();
    co_await Seconds(kGoSplashStepSeconds);
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(SceneTransitions::kSplashScene);
    co_await Until([load] { return load->done; });
    if (gm) {
        gm->GetNode().SetActive(true);
        gm->GetNode().DestroyNow();
    }
    ShowLog(Format("jx**** GoSplash  gm : {0}", GameManager::IsInstantiated()));
}

void UI_Splash::OnDisposed() {
    IsExist = false;
    UI_WindowBase::OnDisposed();
}

// Starts a new preload beside the caller, which therefore has to end its own run, as
// DoPreloadLogic does with co_return.
void UI_Splash::RestartPreload(float waitSeconds) {
    StartRoutine(DoPreloadLogic(waitSeconds), "DoPreloadLogic");
}

Routine UI_Splash::DoPreloadLogic(float waitSeconds) {
    // The wait counts real time and is used by a restart, which goes through all the steps again
    // from 0.
    if (waitSeconds > 0) co_await RealSeconds(waitSeconds);
    Log::Info("kpz==== DoPreloadLogic");
    TrackPreload(0);
    co_await NextFrame();

    PB_Preload->GetNode().SetActive(true);
    Text_Download->SetActive(false);
    Text_Downloaded->SetActive(false);
    // Set before the loading begins, so that a pool's trouble during the start is reported as
    // well.
    PoolManager::GetInstance()->ExceptionUploadCallBack = &UploadPoolException;
    TrackPreload(1);
    co_await CheckGameDataVersion();
    Text_Download->SetActive(false);
    Text_Downloaded->SetActive(false);
    TrackPreload(2);
    co_await QueryGameData();
    TrackPreload(3);
    co_await DoUpdateGameData();
    TrackPreload(4);
    co_await Manager<TableLoading>().LoadNewVersionEditorData();
    TrackPreload(5);
    co_await Manager<TableLoading>().LoadEditorData();

    TrackPreload(6);
    if (SessionFlags::IsUseTcp) {
        // The notice is asked for before the connection is tried, so a stopped server keeps the
        // start waiting here. The handler for undecodable messages is registered next, in time for
        // the first one that the connection brings.
        co_await WaitStopServerNotice();
        GameStart::RegisterDecodeMessageFailCallBack();
        co_await ConnectServer();
        // Without a connection this run ends, and a new one begins from the first step after 1 s.
        if (!mConnected_) co_return RestartPreload(kRestartSeconds);
    }
    TrackPreload(7);
    co_await Manager<GameStart>().InitWhenGameStart(PB_Preload);
    TrackPreload(8);
    co_await Manager<TableLoading>().BeforeStartGame_LoadProtoTypeObject();
    TrackPreload(9);
    co_await HomelandAssets::SetHomelandCannonSpriteAtlas();
    // Fills the rest of the bar by the time that passes: from 0.4 it takes about 0.6 s. The min
    // makes the last step land on exactly 1, which ends the loop.
    while (PB_Preload->Value() < 1.f) {
        PB_Preload->SetValue(std::min(1.f, PB_Preload->Value() + Time::Delta()));
        co_await NextFrame();
    }

    co_await WaitLogin();
    // If the player is choosing between saves, the game is not entered before the choice is made.
    co_await Until([] { return !NetHost::Current().IsChoosingSave(); });
    co_await RealSeconds(kSaveChoiceSeconds);
    TrackPreload(10);
    co_await ShowUpdatePrompts();
    co_await NextFrame();
    co_await EnterNextScene();
}

Routine UI_Splash::WaitStopServerNotice() {
    // Raised before the query, whose answer lowers it. In the reverse order a quick answer would
    // be overwritten, and the wait would not end.
    SessionFlags::sIsStopServer_ = true;
    QueryStopServerNotice();
    co_await Until([] { return !*SessionFlags::sIsStopServer_; });
}

void UI_Splash::QueryStopServerNotice() {
    BackEnd::GetStopServerNotice([](bool hasNotice, const Notice* notice) {
        if (!hasNotice || !notice) {
            // Nothing else would ask again, so the player is offered the retry.
            Running<Tips>().ShowTips(kNoServerTip);
            OpenNetworkError(kLoginFailedText, &UI_Splash::QueryStopServerNotice);
            return;
        }
        // A notice of another type does not hold the start up: the flag falls and the preload goes
        // on, without showing it.
        if (notice->type() != kServerStoppedNotice) {
            SessionFlags::sIsStopServer_ = false;
            return;
        }
        // The server is stopped: the flag stays up, so the preload rests behind this notice.
        const auto windows = UI_Manager::GetInstance();
        if (const auto window =
                windows->CreateAndAddWindowByName<UI_Notice_Popup>("UI_Notice_Popup", UILayer::kTopMost)) {
            window->Init(*notice);
        }
    });
}

// A routine hands no value back here, so the outcome is left in mConnected_. It is true when the
// link came up before the deadline, and stays false after an error or a time-out.
Routine UI_Splash::ConnectServer() {
    mConnected_ = false;
    bool started = true;
    try {
        PlaneTcpOp::Init();
    } catch (const std::exception& error) {
        Log::Warning("kpz==== PlaneTcpOp Init {}", error.what());
        started = false;
    }
    // C++ does not allow co_await inside a catch handler, so the failure is kept in started and
    // the pause is made here.
    if (!started) {
        co_await RealSeconds(kRestartSeconds);
        co_return;
    }
    const double deadline = Time::RealNow() + kConnectWaitSeconds;
    bool shownNoServer = false;
    bool shownConnecting = false;
    while (!PlaneTcpOp::IsConnectServer()) {
        // Each of the two tips shows at most once in an attempt, however many frames the wait
        // lasts.
        if (!PlaneTcpOp::IsConnecting() && !shownNoServer) {
            shownNoServer = true;
            Running<Tips>().ShowTips(kNoServerTip);
        } else if (!shownConnecting) {
            shownConnecting = true;
            Running<Tips>().ShowTips(kConnectingTip);
        }
        // Leaves mConnected_ false, which makes DoPreloadLogic start over.
        if (Time::RealNow() > deadline) co_return;
        co_await NextFrame();
    }
    mConnected_ = true;
}

void UI_Splash::Reconnect() {
    const auto tcp = PlaneTcpMgr::GetInstance();
    tcp->Disconnect();
    tcp->Connect();
}

void UI_Splash::RetryLogin() {
    // Lowered before the new attempt; otherwise WaitLoginAnswer would take the former answer for
    // the new one.
    LoginState::HasRequestLogin = false;
    Reconnect();
    GameStart::LoginCommon();
}

Routine UI_Splash::WaitLoginAnswer() {
    // The login retries by itself while the link is up; a link that stays down is told to the player, who may retry.
    double downSince = -1;
    // Ends for one of three reasons: the login was answered, the server is no longer used, or the
    // link stayed down too long. WaitLogin tells them apart by reading the same flags. downSince
    // lives in this routine's frame, so the reference holds across the frames.
    co_await Until([&downSince] {
        if (*LoginState::HasRequestLogin || !SessionFlags::IsUseTcp) return true;
        if (PlaneTcpOp::IsConnectServer() || PlaneTcpOp::IsConnecting()) {
            // A link that is up or being made clears the clock, so short breaks do not add up.
            downSince = -1;
            return false;
        }
        // -1 stands for a link not seen down. If a break is first seen at second 100 and the limit
        // were 10 s, the wait would end just after 110.
        if (downSince < 0) downSince = Time::RealNow();
        return Time::RealNow() - downSince > kLoginLinkDownSeconds;
    });
}

Routine UI_Splash::WaitLogin() {
    // Goes round until the login has succeeded or the server is no longer used; each failure shows
    // the error window with the retry that suits it.
    for (;;) {
        co_await WaitLoginAnswer();
        if (!SessionFlags::IsUseTcp) co_return;
        if (!*LoginState::HasRequestLogin) {
            // The login's own retry sends its step again once the link is back.
            co_await UntilDestroyed(OpenNetworkError(kLoginFailedText, &UI_Splash::Reconnect));
            continue;
        }
        // An error window may still be open with a retry of its own, so the login is judged after
        // it has closed.
        co_await Until([] { return !IsWindowOpen(UI_Tips_Network_Error::kName); });
        if (GameStart::IsLogin()) co_return;
        // Answered, but not logged in: RetryLogin clears the answer, and the next round waits for
        // a new one.
        co_await UntilDestroyed(OpenNetworkError(kLoginFailedText, &UI_Splash::RetryLogin));
    }
}

Routine UI_Splash::ShowUpdatePrompts() {
    // The forced update comes first, and each prompt is awaited, so the two do not lie over each
    // other. An empty url shows none.
    for (const auto& [url, forced] :
         {std::pair{*LoginState::ForceUpdateAppUrl, true}, std::pair{*LoginState::UpdateAppUrl, false}}) {
        if (url.empty()) continue;
        const auto prompt = UI_Manager::Open<UI_VersionPrompt>(UILayer::kTopMost);
        if (!prompt) continue;
        prompt->InitWithUrl(url, forced);
        co_await UntilDestroyed(prompt);
    }
}

Routine UI_Splash::EnterNextScene() {
    // With this flag set the player goes to the menu; until then the start leads into the first
    // battle.
    if (Manager<TutorialFlags>().mBattleTutorialMoveTag_) {
        UI_Manager::GetInstance()->ResetWindowsSortingOder();
        // The load ends this window, so the manager waits for it.
        facets::CurrentManager().StartRoutine(LoadMenu());
        co_return;
    }
    co_await EnterFirstBattle();
}

Routine UI_Splash::LoadMenu() {
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(kMenuScene);
    co_await Until([load] { return load->done; });
    // Sent once the menu has loaded. EnterFirstBattle reports the same number, so both ways end
    // the count alike.
    TrackPreload(11);
}

Routine UI_Splash::EnterFirstBattle() {
    if (SessionFlags::IsUseTcp) {
        // Lowered before the request, whose reply raises it. Lowered afterwards, it could wipe out
        // a quick reply and leave the wait below without an end.
        GameStart::mFirstEnterGame_ = false;
        RequestFirstEnter();
        co_await Until([] { return *GameStart::mFirstEnterGame_; });
    }
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.SetCurrentFirstPlayModeIndex(0);
    // Selecting the stage leaves the mode alone, and the first battle runs only in its own.
    battle.mGameModeType_ = GameModeType::eFirstPlayMode;
    battle.mFirstPlayTag_ = true;
    battle.SetGameState(GameState::eReadyPlay);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowFirstEnterBattle();
    TrackPreload(11);
}

void UI_Splash::RequestFirstEnter() {
    constexpr int kFirstStage = 0;
    PlaneTcpOp::NormalLevelEnterNew(kFirstStage, true, [](bool success, auto drops, auto firstDrops) {
        // A refusal leaves the flag down, so EnterFirstBattle keeps waiting while the error window
        // offers this same request again.
        if (!success) {
            Running<Tips>().ShowTips(kNoServerTip);
            OpenNetworkError(kLoginFailedText, &UI_Splash::RequestFirstEnter);
            return;
        }
        // The drops are taken over before the flag is raised, because the waiting routine prepares
        // the battle as soon as it sees it.
        Manager<ServerDrops>().SyncRunningDropInfo(drops, firstDrops);
        GameStart::mFirstEnterGame_ = true;
    });
}

// The asset prefix and version, the manifest and the game-data downloads are the work of the splash's SplashGameData.
Routine UI_Splash::CheckGameDataVersion() {
    // Without that component the step is passed over and the preload goes on; the two steps below
    // do the same.
    if (const auto steps = GetNode().GetComponent<SplashGameData>()) co_await steps->CheckGameDataVersion();
}

Routine UI_Splash::QueryGameData() {
    if (const auto steps = GetNode().GetComponent<SplashGameData>()) co_await steps->QueryGameData();
}

Routine UI_Splash::DoUpdateGameData() {
    if (const auto steps = GetNode().GetComponent<SplashGameData>()) co_await steps->DoUpdateGameData();
}

REGISTER_CLASS(UI_Splash, UI_WindowBase);
