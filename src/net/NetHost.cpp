#include "net/NetHost.h"

#include "chat/sdk/MainThreadCall.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SceneTransitions.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/downloads/UI_Tips_Download_Error.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Profile.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/sdk/KeloSdk.h"
#include "ui/battle/hud/UI_InGame.h"
#include "ui/tips/UI_Tips_Network_Error.h"
#include "ui/widgets/session/UI_SaveGame.h"

namespace {

PerRun<std::shared_ptr<NetHost>> gHost;

UuidArchiveData& AccountArchive() {
    return *Manager<PlayerArchive>().mUuidData_;
}

}  // namespace

NetHost& NetHost::Current() {
    if (!*gHost) Install(std::make_shared<NetHost>());
    return **gHost;
}

void NetHost::Install(std::shared_ptr<NetHost> host) {
    gHost = std::move(host);
}

bool NetHost::IsNetworkConnected() {
    return KeloSdk::Instance().IsNetworkConnected();
}

std::string NetHost::GetConfig(Config id) {
    return KeloSdk::Instance().GetConfig(static_cast<int>(id));
}

bool NetHost::IsTracking() {
    return KeloSdk::Instance().mTrackSystemVaild_;
}

void NetHost::TrackEvent(std::string_view category, std::string_view data) {
    KeloSdk::Instance().TrackEvent(std::string(category), std::string(data));
}

void NetHost::TrackOwnEvent(std::string_view category, std::string_view data) {
    KeloSdk::Instance().TrackVelkEvent(std::string(category), std::string(data));
}

uint32_t NetHost::AssetVersion() {
    const auto bundles = AssetBundleManager::GetInstance();
    return bundles ? bundles->GetAssetVersion() : 0u;
}

std::string NetHost::AssetUrlPrefix() {
    const auto bundles = AssetBundleManager::GetInstance();
    return bundles ? bundles->UrlPrex() : std::string();
}

void NetHost::EnableMainThreadCall(bool enabled) {
    if (const auto queue = VelkChat::MainThreadCall::GetInstance()) queue->SetEnabled(enabled);
}

bool NetHost::IsLogin() {
    return !*SessionFlags::IsUseTcp || *PlaneTcpOp::IsLogin;
}

std::string NetHost::LoginUuid() {
    return AccountArchive().LoginUUID();
}

void NetHost::SetLoginUuid(const std::string& uuid) {
    AccountArchive().SetLoginUUID(uuid);
}

std::string NetHost::AppVersion() {
    return HasManager() ? Manager<RemoteSettings>().AppVersion() : std::string();
}

std::string NetHost::Channel() {
    return *RemoteSettings::CHANNEL;
}

int NetHost::LocalLanguage() {
    return HasManager() ? Manager<LanguageSetting>().mLocalLanguage_() : 0;
}

uint32_t NetHost::SyncVersion() {
    return AccountArchive().SyncVersion();
}

int NetHost::SyncStatus() {
    return Manager<ServerSync>().SyncStatus();
}

void NetHost::SetSyncStatus(int status) {
    Manager<ServerSync>().SyncStatus(status);
}

void NetHost::CompleteSync(uint32_t version) {
    Manager<ServerSync>().OnSyncComplete(-1);
    if (version != 0) Manager<ServerSync>().LastSyncVersion(version);
}

void NetHost::CheckNetTime(uint64_t timeStamp) {
    Running<PersonMerge>().CheckNetTime(timeStamp);
}

std::string NetHost::StoredLoginUuid() {
    return AccountArchive().LoginUUID();
}

std::string NetHost::EndPoint() {
    return Manager<ServerSync>().EndPoint();
}

std::string NetHost::StoredEndPoint() {
    return AccountArchive().EndPoint();
}

int64_t NetHost::TimeStampSeconds() {
    return Calendar::GetTimeStamp(false);
}

bool NetHost::IsGameStateNormal() {
    return !HasManager() || Manager<CurrentBattle>().GetGameState() == GameState::eNormal;
}

NetHost::VipTags NetHost::GetVipTags() {
    if (!HasManager()) return {};
    const Purchases& purchases = Running<Purchases>();
    return {purchases.mMedalGotTag_, purchases.mCardVipGotTag_, purchases.mHonorCardVipGotTage_};
}

int NetHost::MonthCardIndex() {
    return HasManager() ? Manager<MonthCards>().MonthCardIndex() : 0;
}

std::string NetHost::SocialPictureUrl() {
    return Manager<SocialAccount>().mFbInformation_->fbpicture();
}

int NetHost::HomelandSeason() {
    return Manager<HomelandPass>().mHL_BP_Version_;
}

void NetHost::BringBackManager() {
    GameManager::LoadNewInstance();
}

void NetHost::ShowErrorMsg(const std::string& message) {
    SessionServices::ShowErrorMsg(message);
}

void NetHost::LogOutAndGoToSplash() {
    PlaneTcpOp::Reset();
    PlaneTcpOp::Logout();
    BackEnd::GetInstance()->StartRoutine(SceneTransitions::GoSplash());
}

bool NetHost::HasPlayerArchive() {
    return Manager<PlayerArchive>().ArchiveIsLoad();
}

void NetHost::LoadOrCreateArchieve(const std::string& uuid) {
    Manager<PlayerArchive>().LoadOrCreateArchieve(uuid);
}

void NetHost::ShowConnecting(std::optional<Tip> text) {
    const std::string message = text ? Tips::GetShowText(static_cast<int>(*text)) : std::string();
    Manager<NetConnecting>().PopUpNetConnectingUI(false, false, message);
}

void NetHost::HideConnecting() {
    Manager<NetConnecting>().PopUpNetConnectingUI(true);
}

void NetHost::LetConnectingBeHidden() {
    Manager<NetConnecting>().NetConnectingUIContinueShow(false);
}

bool NetHost::IsChoosingSave() {
    return *UI_SaveGame::IsExist;
}

void NetHost::ShowTip(Tip tip) {
    Running<Tips>().ShowTips(static_cast<int>(tip));
}

void NetHost::ShowNetErrorTip(uint32_t code, const std::string& suffix) {
    Tips& tips = Running<Tips>();
    tips.ShowTipsAndAppend(tips.GetNetErrorDescribeByCode(static_cast<int>(code)), suffix);
}

void NetHost::ShowNetworkError(std::string_view textKey, Action confirm, std::function<bool()> closeWhen) {
    const auto windows = UI_Manager::GetInstance();
    windows->RemoveWindowByName(UILayer::kTopMost, UI_Tips_Network_Error::kName, true);
    const auto window =
        windows->CreateAndAddWindowByName<UI_Tips_Network_Error>(UI_Tips_Network_Error::kName, UILayer::kTopMost);
    if (!window) return;
    window->SetErrorMsg(textKey);
    window->SetConformAction(std::move(confirm));
    if (closeWhen) {
        window->SetUpdateAction([self = Handle(window), closeWhen = std::move(closeWhen)] {
            if (self && closeWhen()) self->Close();
        });
    }
}

void NetHost::ShowDownloadError(Action closed) {
    // Either button closes the window and tries again.
    UI_Tips_Download_Error::CancelAction = closed;
    UI_Tips_Download_Error::ComfirmAction = std::move(closed);
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_Tips_Download_Error::NAME, UILayer::kPopUp);
}

bool NetHost::ForceEndTutor() {
    const auto tutor = UI_TutorManager::GetInstance();
    if (!tutor || !tutor->IsTutoring()) return false;
    tutor->ForceEndTutor();
    return true;
}

bool NetHost::MayPauseBattle() {
    return UI_InGame::IsExist() && HasManager() && Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_;
}
