/*
 * Answers the network layer by passing each question or command on to the part of the game that
 * knows. The platform's bridge, the asset bundles, the account archive, the sync state and the
 * windows are looked up at the moment of the call, so nothing is cached here. Several answers have
 * a fallback for a time without a manager or bundle service, while others reach straight for the
 * manager and need it to be there. Window and tip calls turn the network's enums into the plain
 * numbers that the game's own calls take.
 */
#include "game/session/GameNetHost.h"

#include "chat/sdk/MainThreadCall.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SceneTransitions.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionScreens.h"
#include "game/session/SessionServices.h"
#include "game/sync/LostAnswers.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/PlayerCards.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Profile.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/sdk/KeloSdk.h"

namespace {

// Dereferences the manager's account data without a check, so the callers below need a player
// archive whose mUuidData_ is already set.
UuidArchiveData& AccountArchive() {
    return *Manager<PlayerArchive>().mUuidData_;
}

/// The host of a run in which no test has installed its own.
const NetHost::Default kDefault([]() -> std::shared_ptr<NetHost> { return std::make_shared<GameNetHost>(); });

}  // namespace

bool GameNetHost::IsNetworkConnected() {
    return KeloSdk::Instance().IsNetworkConnected();
}

std::string GameNetHost::GetConfig(Config id) {
    // The enumerator's number itself is the platform's key, so renumbering Config would ask for
    // other settings.
    return KeloSdk::Instance().GetConfig(static_cast<int>(id));
}

bool GameNetHost::IsTracking() {
    return KeloSdk::Instance().mTrackSystemVaild_;
}

void GameNetHost::TrackEvent(std::string_view category, std::string_view data) {
    KeloSdk::Instance().TrackEvent(std::string(category), std::string(data));
}

void GameNetHost::TrackOwnEvent(std::string_view category, std::string_view data) {
    KeloSdk::Instance().TrackVelkEvent(std::string(category), std::string(data));
}

uint32_t GameNetHost::AssetVersion() {
    const auto bundles = AssetBundleManager::GetInstance();
    // Version 0 stands for no bundle manager; AssetUrlPrefix answers an empty string in the same
    // case.
    return bundles ? bundles->GetAssetVersion() : 0u;
}

std::string GameNetHost::AssetUrlPrefix() {
    const auto bundles = AssetBundleManager::GetInstance();
    return bundles ? bundles->UrlPrex() : std::string();
}

void GameNetHost::EnableMainThreadCall(bool enabled) {
    // Without a queue the request is dropped, not remembered for a queue made later.
    if (const auto queue = VelkChat::MainThreadCall::GetInstance()) queue->SetEnabled(enabled);
}

bool GameNetHost::UsesGameServer() {
    return *SessionFlags::IsUseTcp;
}

bool GameNetHost::IsLogin() {
    // A run that does not use the game server counts as logged in, so callers waiting for a login
    // are not held up there. Server is asked only when the flag is set.
    return !*SessionFlags::IsUseTcp || Server().IsLogin();
}

std::string GameNetHost::LoginUuid() {
    return AccountArchive().LoginUUID();
}

void GameNetHost::SetLoginUuid(const std::string& uuid) {
    AccountArchive().SetLoginUUID(uuid);
}

std::string GameNetHost::AppVersion() {
    // An empty version means that there is no manager yet, for instance between two of them.
    return HasManager() ? Manager<RemoteSettings>().AppVersion() : std::string();
}

std::string GameNetHost::Channel() {
    return *RemoteSettings::CHANNEL;
}

int GameNetHost::LocalLanguage() {
    return HasManager() ? Manager<LanguageSetting>().mLocalLanguage_() : 0;
}

uint32_t GameNetHost::SyncVersion() {
    // The version comes from the account archive, whereas the status below comes from ServerSync;
    // the two are not read from one place.
    return AccountArchive().SyncVersion();
}

int GameNetHost::SyncStatus() {
    return Manager<ServerSync>().SyncStatus();
}

void GameNetHost::SetSyncStatus(int status) {
    Manager<ServerSync>().SyncStatus(status);
}

void GameNetHost::CompleteSync(uint32_t version) {
    Manager<ServerSync>().OnSyncComplete(-1);
    // Version 0 means that the caller has none to record: the sync is still completed, but the
    // last known version stays. With 57, the sync is completed first and 57 is then stored.
    if (version != 0) Manager<ServerSync>().LastSyncVersion(version);
}

void GameNetHost::CheckNetTime(uint64_t timeStamp) {
    Running<PersonMerge>().CheckNetTime(timeStamp);
}

std::string GameNetHost::StoredLoginUuid() {
    // Reads the same field as LoginUuid, so a value given to SetLoginUuid shows in both.
    return AccountArchive().LoginUUID();
}

std::string GameNetHost::EndPoint() {
    return Manager<ServerSync>().EndPoint();
}

std::string GameNetHost::StoredEndPoint() {
    // This is the address kept in the account archive; EndPoint asks ServerSync instead, so the
    // two can differ.
    return AccountArchive().EndPoint();
}

int64_t GameNetHost::TimeStampSeconds() {
    return Calendar::GetTimeStamp(false);
}

bool GameNetHost::IsGameStateNormal() {
    // With no manager there is no battle to disturb, so the state counts as normal.
    return !HasManager() || Manager<CurrentBattle>().GetGameState() == GameState::eNormal;
}

NetHost::VipTags GameNetHost::GetVipTags() {
    if (!HasManager()) return {};
    const Purchases& purchases = Running<Purchases>();
    // The values are matched by position, so their order must follow VipTags. The first is a
    // level, which the start-up sets to 0, 1 or 2 from the medal subscriptions; the other two are
    // plain yes or no.
    return {purchases.mMedalGotTag_, purchases.mCardVipGotTag_, purchases.mHonorCardVipGotTage_};
}

int GameNetHost::MonthCardIndex() {
    return HasManager() ? Manager<MonthCards>().MonthCardIndex() : 0;
}

std::string GameNetHost::SocialPictureUrl() {
    return Manager<SocialAccount>().mFbInformation_->fbpicture();
}

int GameNetHost::HomelandSeason() {
    return Manager<HomelandPass>().mHL_BP_Version_;
}

void GameNetHost::BringBackManager() {
    GameManager::LoadNewInstance();
}

void GameNetHost::OnReplyLost() {
    // HasManager comes first, so that Manager is not reached without one. IsLogin is also true off
    // the game server, so such a run passes this test as well.
    if (HasManager() && IsLogin()) Manager<LostAnswers>().OnAnswerLost();
}

void GameNetHost::ShowErrorMsg(const std::string& message) {
    SessionServices::ShowErrorMsg(message);
}

void GameNetHost::UploadErrorReport(const std::string& report) {
    // An archive read while the manager is being made must not make another one to report through.
    if (ManagerExists()) ServerSync::UploadErrorMsg(report);
}

void GameNetHost::LogOutAndGoToSplash() {
    // The connection's state is reset and the player logged out before the splash routine is
    // started. BackEnd runs that routine, not the manager, since the manager goes away with the
    // splash.
    Server().Reset();
    Server().Logout();
    BackEnd::GetInstance()->StartRoutine(SceneTransitions::GoSplash());
}

bool GameNetHost::HasPlayerArchive() {
    return Manager<PlayerArchive>().ArchiveIsLoad();
}

void GameNetHost::LoadOrCreateArchieve(const std::string& uuid) {
    Manager<PlayerArchive>().LoadOrCreateArchieve(uuid);
}

std::shared_ptr<PlayerInfo> GameNetHost::ProfileOf(const RespPlayerInfo& reply) {
    return cards::ProfileOf(reply);
}

void GameNetHost::ShowConnecting(std::optional<Tip> text) {
    // No tip gives an empty message, so the window is still shown, only without a text of its own.
    const std::string message = text ? Tips::GetShowText(static_cast<int>(*text)) : std::string();
    Manager<NetConnecting>().PopUpNetConnectingUI(false, false, message);
}

void GameNetHost::HideConnecting() {
    // The first argument decides the direction: true takes the window down, false in
    // ShowConnecting puts it up.
    Manager<NetConnecting>().PopUpNetConnectingUI(true);
}

void GameNetHost::LetConnectingBeHidden() {
    Manager<NetConnecting>().NetConnectingUIContinueShow(false);
}

bool GameNetHost::IsChoosingSave() {
    return Screens().ChoosingSave();
}

void GameNetHost::ShowTip(Tip tip) {
    Running<Tips>().ShowTips(static_cast<int>(tip));
}

void GameNetHost::ShowNetErrorTip(uint32_t code, const std::string& suffix) {
    Tips& tips = Running<Tips>();
    // The description for the code is looked up first and the suffix is added behind it, so the
    // suffix needs no entry among the tips.
    tips.ShowTipsAndAppend(tips.GetNetErrorDescribeByCode(static_cast<int>(code)), suffix);
}

void GameNetHost::ShowNetworkError(std::string_view textKey, Action confirm, std::function<bool()> closeWhen) {
    // Both callbacks are moved on to the window, which may call them long after this method has
    // returned.
    Screens().ShowNetworkError(textKey, std::move(confirm), std::move(closeWhen));
}

void GameNetHost::ShowDownloadError(Action closed) {
    Screens().ShowDownloadError(std::move(closed));
}

bool GameNetHost::ForceEndTutor() {
    const auto tutor = UI_TutorManager::GetInstance();
    // False tells the caller that there was no tutorial to end; true comes only after a running
    // one was told to stop.
    if (!tutor || !tutor->IsTutoring()) return false;
    tutor->ForceEndTutor();
    return true;
}

bool GameNetHost::MayPauseBattle() {
    // All three must hold, and the order matters: the battle's flag is read through the manager,
    // so HasManager has to be tested before it.
    return Screens().HudUp() && HasManager() && Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_;
}
