#include "net/PlaneTcpMgr.h"

#include <google/protobuf/message.h>

#include "engine/core/runtime/System.h"
#include "framework/windows/UI_Manager.h"
#include "net/ConnectionTrials.h"
#include "net/NetHost.h"
#include "net/RequestOrder.h"
#include "net/RequestResets.h"
#include "net/http/NetManager.h"
#include "net/link/NetConnector.h"
#include "net/tcp/GameServerLookup.h"
#include "net/tcp/NetAccessMgr.h"
#include "net/tcp/NetDispatcher.h"
#include "net/tcp/SecurityMgr.h"

using QN::Core::NetAccessMgr;
using QN::Core::NetConnector;
using QN::Core::NetDispatcher;
using QN::Core::NetMessageMgr;

namespace {

constexpr float kFirstRequestDelaySeconds = 2.f;
/// A reconnect has this long before the player is told of it, and then this long before it is given up.
constexpr float kQuietReconnectSeconds = 2.f;
constexpr float kVisibleReconnectSeconds = 5.f;
constexpr int kFramesBeforeReconnect = 2;

/// The resets of this run, so far.
engine::PerRun<uint64_t> gResets;
/// The requests of this run queued so far, and the number of the last one that left.
engine::PerRun<uint64_t> gQueued;
engine::PerRun<uint64_t> gLastSent;

/// A tutorial would hold the player on a button whose request cannot be answered.
void EndTutorial() {
    if (NetHost::Current().ForceEndTutor()) UI_Manager::Refresh("ShopUI_EnablePageShop");
}

/// A stopped server still takes a connection, and then answers nothing: a link is back only once the handshake is.
bool IsLinkBack(const PlaneTcpMgr& tcp) {
    return tcp.IsConnect() && tcp.IsCheckHearBeat();
}

void PauseBattle() {
    constexpr std::string_view kWindow = "UI_Pause";
    if (!NetHost::Current().MayPauseBattle()) return;
    const auto windows = UI_Manager::GetInstance();
    if (!windows->IsWindowExist(kWindow)) windows->CreateAndAddWindowByName(kWindow, UILayer::kTopMost);
}

}  // namespace

void PlaneTcpMgr::Init() {
    if (mIsInit) return;
    NetConnector::I().Init(false);
    NetDispatcher::I().Init();
    NetHost::Current().EnableMainThreadCall(true);
    QN::Core::Security::SecurityMgr::I().Init();
    ListenToLink();

    mIsInit = true;
    Connect();
    // A second routine would let requests overtake each other.
    if (!mSending_.IsRunning()) mSending_ = StartRoutine(SendRequest());
}

uint64_t request_resets::Count() {
    return *gResets;
}

uint64_t request_order::Queued() {
    return *gQueued;
}

bool request_order::HasLeft(uint64_t request) {
    return request <= *gLastSent;
}

void PlaneTcpMgr::Reset() {
    ++*gResets;
    mIsInit = false;
    mLookup_.Stop();
    NetConnector::I().Reset();
    NetDispatcher::I().Reset();
    NetHost::Current().EnableMainThreadCall(false);
    mRequests_.Clear();
    NetHost::Current().NetWorkStatusChangeAction.RemoveOwner(this);
}

void PlaneTcpMgr::LoginAgain() {
    Disconnect();
    Reset();
    NetHost::Current().LogOutAndGoToSplash();
}

void PlaneTcpMgr::Update() {
    if (mIsInit) NetConnector::I().OnUpdate();
    if (mIsInit) NetDispatcher::I().OnUpdate();
    if (mIsInit) NetDispatcher::I().Pump();
    TakeFedLink();
    if (onLinkSeen) onLinkSeen(SeenLink());
}

void PlaneTcpMgr::FollowFedLink() {
    if (!mFed_) mFed_ = FedLink{.now = SeenLink(), .fed = SeenLink(), .events = {}};
}

void PlaneTcpMgr::FeedLinkEvent(LinkEvent event) {
    if (mFed_) mFed_->events.push_back(event);
}

void PlaneTcpMgr::FeedLinkState(LinkState state) {
    if (mFed_) mFed_->fed = state;
}

void PlaneTcpMgr::TakeFedLink() {
    if (!mFed_) return;
    const std::vector<LinkEvent> events = std::exchange(mFed_->events, {});
    for (const LinkEvent event : events) {
        if (!mFed_) return;
        // The game heard each of them with the link down, as the socket's own work had just left it.
        mFed_->now = {};
        switch (event) {
            case LinkEvent::eConnectFailed:
                OnEventNetConnectFailed();
                break;
            case LinkEvent::eDropped:
                OnEventNetDisconnect();
                break;
            case LinkEvent::eHeartbeatLost:
                OnEventNetHeartBeatBroken();
                break;
        }
    }
    if (mFed_) mFed_->now = mFed_->fed;
}

void PlaneTcpMgr::OnDestroy() {
    // The layers below hold pointers to us, and the pending handlers may hold pins.
    if (mIsInit) Reset();
    Singleton::OnDestroy();
}

void PlaneTcpMgr::Connect() {
    if (mFed_) {
        if (!mFed_->now.connected) mFed_->now.connecting = true;
        return;
    }
    if (!mLookup_.IsRunning()) mLookup_ = StartRoutine(LookUpAndConnect());
}

Routine PlaneTcpMgr::LookUpAndConnect() {
    const GameServerLookup lookup(NetHost::Current().StoredEndPoint());
    co_await Until([&lookup] { return lookup.IsDone(); });
    if (const auto server = lookup.Pick()) NetAccessMgr::I().SetServerByType(*server);
    NetAccessMgr::I().ConnectToServer();
}

void PlaneTcpMgr::Disconnect() {
    mLookup_.Stop();
    if (mFed_) {
        mFed_->now = {};
        return;
    }
    NetAccessMgr::I().DisconnectServer();
}

bool PlaneTcpMgr::IsConnect() const {
    if (mFed_) return mFed_->now.connected;
    return NetConnector::I().IsConnected();
}

bool PlaneTcpMgr::IsConnecting() const {
    if (mFed_) return mFed_->now.connecting;
    return mLookup_.IsRunning() || NetConnector::I().IsConnecting();
}

bool PlaneTcpMgr::IsCheckHearBeat() const {
    if (mFed_) return mFed_->now.handshaken;
    return NetAccessMgr::I().IsCheckHearBeat();
}

bool PlaneTcpMgr::IsAwaitingReply() const {
    return mRequests_.Count() > 0 || NetMessageMgr::I().IsAwaitingReply();
}

void PlaneTcpMgr::Enqueue(OutgoingMessage message, Callbacks callbacks, Options options) {
    mRequests_.Enqueue([message = std::move(message), callbacks = std::move(callbacks), options = std::move(options),
                        number = ++*gQueued] {
        *gLastSent = number;
        if (options.showConnecting) NetHost::Current().ShowConnecting();
        NetMessageMgr::I().SendMessage(*message, callbacks.success, callbacks.failure, options.context,
                                       options.timeOutRestart, options.isPvp);
    });
}

Routine PlaneTcpMgr::SendRequest() {
    co_await Seconds(kFirstRequestDelaySeconds);
    while (IsSendRequest) {
        if (const std::optional<Action> send = mRequests_.TryDequeue()) {
            co_await Until([this] { return IsConnect() && IsCheckHearBeat(); });
            Guarded("sending a request", *send);
        }
        co_await NextFrame();
    }
}

Routine PlaneTcpMgr::SendRequest(Action action) {
    co_await Until([this] { return IsCheckHearBeat(); });
    action();
}

void PlaneTcpMgr::TryReconnect() {
    EndTutorial();
    if (mReconnecting_.IsRunning() || IsConnect() || IsConnecting() || isPause) return;
    mReconnecting_ = StartRoutine(ReconnectLogic());
}

Routine PlaneTcpMgr::ReconnectLogic() {
    Connect();
    co_await RealSeconds(kQuietReconnectSeconds);
    mWaitTime = 0.f;
    while (!IsLinkBack(*this)) {
        NetHost::Current().ShowConnecting();
        while (!IsLinkBack(*this)) {
            mWaitTime += Time::RealDelta();
            if (mWaitTime >= kVisibleReconnectSeconds) co_return GiveUpReconnecting();
            co_await NextFrame();
        }
        // A link that drops again at once goes on with the same count.
        co_await NextFrame();
    }
    NetHost::Current().HideConnecting();
}

void PlaneTcpMgr::GiveUpReconnecting() {
    PauseBattle();
    NetHost::Current().HideConnecting();
    ShowNetworkError([self = Handle(this)] { return self && IsLinkBack(*self); });
}

void PlaneTcpMgr::ReconnectAfresh() {
    Disconnect();
    TryReconnect();
}

void PlaneTcpMgr::ShowNetworkError(std::function<bool()> closeWhen) {
    EndTutorial();
    NetHost::Current().ShowNetworkError(
        "断开连接，请重登游戏。", [self = Handle(this)] { self->ReconnectAfresh(); }, std::move(closeWhen));
}

void PlaneTcpMgr::ListenToLink() {
    Event<int>& statusChange = NetHost::Current().NetWorkStatusChangeAction;
    statusChange.RemoveOwner(this);
    statusChange.Add(this, [this](int status) { OnNetWorkStatusChange(status); });

    // What the socket did is heard as it did it, unless the link is fed; a request that timed out is the game's own.
    const auto socket = [this](std::optional<LinkEvent> event, void (PlaneTcpMgr::*handler)()) {
        return [this, event, handler](const EventMgr::Arguments&) {
            if (mFed_) return;
            if (event && onLinkEvent && HeedsLinkEvents()) onLinkEvent(*event);
            (this->*handler)();
        };
    };
    EventMgr& events = EventMgr::I();
    events.RegisterEvent(EventType::NetConnectSuccess, socket({}, &PlaneTcpMgr::OnEventNetConnectSuccess), this);
    events.RegisterEvent(EventType::NetConnectFailed,
                         socket(LinkEvent::eConnectFailed, &PlaneTcpMgr::OnEventNetConnectFailed), this);
    events.RegisterEvent(EventType::NetDisconnected, socket(LinkEvent::eDropped, &PlaneTcpMgr::OnEventNetDisconnect),
                         this);
    events.RegisterEvent(EventType::NetHeartBeatBroken,
                         socket(LinkEvent::eHeartbeatLost, &PlaneTcpMgr::OnEventNetHeartBeatBroken), this);
    events.RegisterEvent(
        EventType::NetApiRequestTimeOut, [this](const EventMgr::Arguments&) { OnEventApiRequestTimeout(); }, this);
}

bool PlaneTcpMgr::HeedsLinkEvents() const {
    return !mIsPauseLogic_ && NetHost::Current().IsLogin();
}

bool PlaneTcpMgr::PrepareToReconnect(const std::function<bool()>& isOnline) {
    EndTutorial();
    if (isOnline()) return true;
    ShowNetworkError();
    return false;
}

void PlaneTcpMgr::OnEventNetConnectFailed() {
    if (HeedsLinkEvents() && PrepareToReconnect(&NetManager::CheckNetConnectAndPopTips)) TryReconnect();
}

void PlaneTcpMgr::OnEventNetDisconnect() {
    if (!HeedsLinkEvents()) return;
    NetHost::Current().HideConnecting();
    if (PrepareToReconnect(&NetManager::CheckNetConnectAndPopTips)) TryReconnect();
}

void PlaneTcpMgr::OnEventNetHeartBeatBroken() {
    if (!HeedsLinkEvents() || !PrepareToReconnect(&NetManager::CheckNetConnectAndPopTips)) return;
    Disconnect();
    CallAfter(Frames(kFramesBeforeReconnect), [this] { TryReconnect(); });
}

void PlaneTcpMgr::OnNetWorkStatusChange(int status) {
    if (HeedsLinkEvents() && PrepareToReconnect([status] { return status > 0; })) ReconnectAfresh();
}

void PlaneTcpMgr::OnEventApiRequestTimeout() {
    NetHost::Current().OnReplyLost();
    NetHost::Current().ShowConnecting();
    // Only a reply or a reconnect hides the indicator, and a request lost with an earlier link gets no reply: the
    // link is made anew, so that the indicator cannot stay over the screen for good. The requests lost with one link
    // time out a frame apart; one that finds the link being made anew already leaves it be, for making it anew again
    // would drop the connection that the reconnect waits for.
    if (mReconnecting_.IsRunning()) return;
    if (HeedsLinkEvents() && PrepareToReconnect(&NetManager::CheckNetConnectAndPopTips)) ReconnectAfresh();
}

void PlaneTcpMgr::StartConnect() {
    ConnectionTrials::Answers().Init();
}

void PlaneTcpMgr::LoginTest() {
    ConnectionTrials::Answers().Login();
}

void PlaneTcpMgr::BuyGold(int index) {
    ConnectionTrials::Answers().BuyGold(index);
}

void PlaneTcpMgr::PullEmails() {
    ConnectionTrials::Answers().PullEmails();
}
