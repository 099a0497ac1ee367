/*
 * Holds what the server operations share: the envelope of common request fields, the connection's
 * start and retry, and the handlers of what the server pushes unasked. Init registers those
 * handlers once and keeps the duel flag in step with the link. Each push then goes to the running
 * game's state or to the windows; apart from new mails, a push without a success status is
 * dropped.
 */
#include "ops/OperationFrame.h"

#include "ops/ClaimsOnTheirWay.h"

#include "framework/events/EventMgr.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/PvpDuel.h"
#include "game/session/SessionFlags.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/Mailbox.h"
#include "game/sync/OfferLists.h"
#include "game/sync/ServerSync.h"
#include "game/sync/ShareReply.h"
#include "game/sync/TimedOffers.h"
#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "net/tcp/LoginInfo.h"
#include "protocol/Message.pb.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Notices.pb.h"

namespace {

// WaitServerConnected looks for the retry window under this name. If it did not match the window
// that ShowNetworkError opens, the wait for the player would end at once.
constexpr std::string_view kNetworkErrorWindow = "UI_Tips_Network_Error";
/// The server's mails of raids on the player's base begin so.
constexpr std::string_view kRaidMailPrefix = "raid.";
/// After this many failed attempts the retry window asks the player to check the network.
constexpr int kPlainRetryAttempts = 3;

std::string SdkConfig(NetHost::Config id) {
    return NetHost::Current().GetConfig(id);
}

}  // namespace

// Built anew for each call, so that the timestamp and the token are those of the moment.
PlaneTcp::ReqBase OperationFrame::ReqBase() {
    PlaneTcp::ReqBase envelope;
    envelope.set_uuid(BackEnd::UUID());
    envelope.set_appid(Appid());
    envelope.set_appversion(NetHost::Current().AppVersion());
    envelope.set_apiversion(kApiVersion);
    envelope.set_timestamp(BackEnd::TimeStamp());
    envelope.set_token(BackEnd::token());
    envelope.set_syncversion(NetHost::Current().SyncVersion());
    envelope.set_platform(0);
    return envelope;
}

std::string OperationFrame::Appid() {
    const std::string appId = SdkConfig(NetHost::Config::eAppId);
    // While the SDK is not ready it answers "_", which only the TCP server would choke on.
    if (appId.empty() || (appId == NetHost::kUnsetConfig && *SessionFlags::IsUseTcp)) return std::string(kDefaultAppid);
    return appId;
}

std::string OperationFrame::Language() {
    return BackEnd::LanguageCode();
}

std::string OperationFrame::Country() {
    return ServerSync::Country();
}

std::string OperationFrame::DefaultJsonVersion() {
    const std::string version = SdkConfig(NetHost::Config::eJsonVersion);
    // The unset mark becomes an empty string, so callers have one case for no version.
    return version == NetHost::kUnsetConfig ? std::string() : version;
}

void OperationFrame::Init() {
    auto& login = QN::Core::LoginInfo::I();
    login.Lang = BackEnd::LanguageCode();
    login.Model = BackEnd::DeviceModel();

    const auto tcp = PlaneTcpMgr::GetInstance();
    // A repeated call only reconnects a link that is down. Registering again would add the
    // handlers a second time.
    if (*IsInit) {
        if (!tcp->IsConnect()) tcp->Connect();
        return;
    }
    tcp->Init();
    // Duel rooms are the game server's: they can be made, entered and advertised while its link is up.
    PvpDuel::mHasCloudInit_ = tcp->IsConnect();
    auto& events = EventMgr::I();
    events.RegisterEvent(EventType::NetConnectSuccess, [](const std::any&) { PvpDuel::mHasCloudInit_ = true; });
    // A failed attempt and a lost link are treated alike: no duel rooms, and claims that had left
    // with the link may be asked again.
    for (const EventType down : {EventType::NetConnectFailed, EventType::NetDisconnected}) {
        events.RegisterEvent(down, [](const std::any&) {
            PvpDuel::mHasCloudInit_ = false;
            ClaimsOnTheirWay::Forget();
        });
    }
    tcp->RegisterNotify<PlaneTcp::NotifyNewEmail>(
        {[](const Header* header, const auto& push, const auto&) { OnNotifyNewEmail(header, push); }});
    tcp->RegisterNotify<PlaneTcp::NotifySupplyGift>(
        {[](const Header* header, const auto& push, const auto&) { OnNotifySupplyGift(header, push); }});
    tcp->RegisterNotify<PlaneTcp::RespNotifyPvpRoom>(
        {[](const Header* header, const auto& push, const auto&) { OnNotifyPvpRoom(header, push); }});
    tcp->RegisterNotify<PlaneTcp::NotifyRebate>(
        {[](const Header* header, const auto& push, const auto&) { OnNotifyRebate(header, push); }});
    IsInit = true;
}

void OperationFrame::ConnectServer() {
    PlaneTcpMgr::GetInstance()->Init();
}

bool OperationFrame::IsConnectServer() {
    return PlaneTcpMgr::GetInstance()->IsConnect();
}

bool OperationFrame::IsConnecting() {
    return PlaneTcpMgr::GetInstance()->IsConnecting();
}

// Returns only once the link is up. It first lets a running attempt finish, then shows the retry
// window after each failure, whose button calls ConnectServer. Attempts 1 to 3 show the plain
// message; from the 4th on it also asks the player to check the network. A window closed without a
// retry comes up again, as the link is still down.
Routine OperationFrame::WaitServerConnected() {
    const auto isOpen = [] { return UI_Manager::GetInstance()->IsWindowExist(kNetworkErrorWindow); };
    co_await Until([] { return !IsConnecting(); });
    for (int attempt = 1; !IsConnectServer(); ++attempt) {
        const std::string_view message =
            attempt > kPlainRetryAttempts ? "网络连接失败，请检查网络后，点击重试" : "网络连接失败，请点击重试";
        NetHost::Current().ShowNetworkError(message, &ConnectServer, {});
        // A frame passes first, because the next wait would end at once if the window had not
        // opened yet.
        co_await NextFrame();
        co_await Until([isOpen] { return !isOpen(); });
        co_await Until([] { return !IsConnecting(); });
    }
}

void OperationFrame::LogArgumentsError(std::string_view operation) {
    Log::Error("[PlaneTcpOp] [{}] Arguments Error!!!", operation);
}

// A missing header counts as a failure, so handlers need no null test of their own.
bool OperationFrame::IsSuccess(const Header* header) {
    return header && header->msgstatus() == QN::Core::Message::Success;
}

void OperationFrame::OnNotifyNewEmail(const Header*, const PlaneTcp::NotifyNewEmail& push) {
    // Merged whatever the status says: the mails are in the push itself.
    Running<Mailbox>().CheckEmails(ShareAll(push.emails()), true);
    // A raid on the base comes as its mail, and shows on the base at once.
    for (const Email& mail : push.emails()) {
        if (!mail.id().starts_with(kRaidMailPrefix)) continue;
        Running<HomelandSync>().HearRaidOnBase(mail.title());
        // Only the first raid mail of a push is reported to the base; the mailbox has received
        // them all.
        break;
    }
}

void OperationFrame::OnNotifySupplyGift(const Header* header, const PlaneTcp::NotifySupplyGift& push) {
    // A failed push leaves the supply values as they were.
    if (!IsSuccess(header)) return;
    OfferLists& offers = Running<OfferLists>();
    offers.mDailySupplyItemIndex = static_cast<int>(push.dailysupplyitemindex());
    offers.mDailySupplyItemCount = static_cast<int>(push.dailysupplyitemcount());
}

// Room 7 with the uuids a and b and action 2 gives "7|a,b|2". Without uuids the middle part is
// empty but both bars stay, so the positions hold.
std::string OperationFrame::PvpRoomParameter(const PlaneTcp::RespNotifyPvpRoom& push) {
    // A uuid is hyphenated, so the members stand apart by commas.
    std::string joined;
    for (const std::string& uuid : push.uuid()) {
        if (!joined.empty()) joined += ',';
        joined += uuid;
    }
    return Format("{0}|{1}|{2}", push.roomid(), joined, push.action());
}

void OperationFrame::OnNotifyPvpRoom(const Header* header, const PlaneTcp::RespNotifyPvpRoom& push) {
    if (IsSuccess(header)) UI_Manager::Refresh("NotifyPvpRoom", PvpRoomParameter(push));
}

void OperationFrame::OnNotifyRebate(const Header* header, const PlaneTcp::NotifyRebate& push) {
    if (!IsSuccess(header)) return;
    // The pushed amount replaces the stored one and is not added to it. Without carnival data
    // there is nothing to update, and the push is ignored.
    if (const auto& carnival = Running<TimedOffers>().mGemCarnivalData) carnival->set_comsumedgem(push.consumedgem());
}
