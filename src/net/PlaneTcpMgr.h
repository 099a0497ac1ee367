#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "framework/collections/ConcurrentQueue.h"
#include "framework/singletons/Singleton.h"
#include "net/OutgoingMessage.h"
#include "net/RequestProcess.h"
#include "net/tcp/NetMessageMgr.h"

namespace PlaneTcp {
class RespGetTimedRefreshDatas;
}

/// The game's side of the connection to its server. It queues requests and sends one a frame while the link is up,
/// pumps the layers below, and once the player is logged in, reconnects whenever the link is lost.
class PlaneTcpMgr final : public Singleton<PlaneTcpMgr> {
public:
    using Action = std::function<void()>;

    /// Sets the stack up and connects, unless that was done since the last Reset.
    void Init();
    /// Drops the link, the push listeners and all requests, whose handlers are never called.
    void Reset();
    /// Starts the game anew at the splash.
    void LoginAgain();

    void Connect();
    void Disconnect();
    void TryReconnect();
    /// In between, the link's events are ignored.
    void Pause() { mIsPauseLogic_ = true; }
    void Resume() { mIsPauseLogic_ = false; }
    /// Opens the lost link's window, whose retry makes the link anew. A running lesson ends first: its mask, drawn
    /// over every window, would take the retry's tap.
    void ShowNetworkError(std::function<bool()> closeWhen = {});

    bool IsConnect() const;
    /// Also while the server's name is being looked up.
    bool IsConnecting() const;
    bool IsCheckHearBeat() const;
    /// A request is queued, or sent and waiting for its reply or its time-out.
    bool IsAwaitingReply() const;

    /// What the game sees of its link.
    struct LinkState {
        bool connected = false;
        bool connecting = false;
        bool handshaken = false;
        bool operator==(const LinkState&) const = default;
    };
    /// What the link did that the game acts on.
    enum class LinkEvent : uint8_t { eConnectFailed, eDropped, eHeartbeatLost };
    LinkState SeenLink() const { return {IsConnect(), IsConnecting(), IsCheckHearBeat()}; }
    /// Hears each event of the link that the game acts on, as it does; and what the game sees of the link once each
    /// frame's network work is done. A battle's record keeps both, since a lost link pauses the battle and holds back
    /// its requests.
    std::function<void(LinkEvent)> onLinkEvent;
    std::function<void(const LinkState&)> onLinkSeen;

    /// A battle flown again meets its link as its record says, not as the socket does: from now on the game acts on
    /// the events fed, and sees the state fed last once each frame's network work is done, while its own connecting
    /// and disconnecting touch no socket. The requests and replies still travel on the socket, which stays up.
    void FollowFedLink();
    /// Taken in the next frame's network work, in the order fed.
    void FeedLinkEvent(LinkEvent event);
    void FeedLinkState(LinkState state);
    /// The socket's own link again.
    void StopFedLink() { mFed_.reset(); }

    /// Queues the message, or a copy of one that the caller keeps; the connecting indicator shows from its sending to
    /// its reply, except for the timed refresh, which polls by itself throughout play and so never shows it.
    template <class T>
    void Request(OutgoingMessage message, RequestProcess<T> process, std::any context = {}, bool timeOutRestart = false,
                 bool isPvp = false) {
        constexpr bool kShowsConnecting = !std::is_same_v<T, PlaneTcp::RespGetTimedRefreshDatas>;
        Enqueue(std::move(message), Erase(std::move(process)),
                {std::move(context), timeOutRestart, isPvp, kShowsConnecting});
    }
    template <class T>
    void RequestWithoutConnectingUI(OutgoingMessage message, RequestProcess<T> process, std::any context = {},
                                    bool timeOutRestart = false, bool isPvp = false) {
        Enqueue(std::move(message), Erase(std::move(process)), {std::move(context), timeOutRestart, isPvp, false});
    }
    /// Runs the action as soon as the handshake is through.
    Routine SendRequest(Action action);

    /// Replaces the process of that class. Call it after Init.
    template <class T>
    void RegisterNotify(NotifyProcess<T> process) {
        QN::Core::NetMessageMgr::I().RegisterNotify<T>(this, std::bind_front(&NotifyProcess<T>::OnCall, process));
    }
    /// Removes the processes of all classes, not only T's.
    template <class T>
    void UnRegisterNotify() {
        UnRegisterAllNotify();
    }
    void UnRegisterAllNotify() { QN::Core::NetMessageMgr::I().UnregisterNotify(this); }

    // Shortcuts for trying the connection out by hand.

    static void StartConnect();
    static void DisconnectServer() { GetInstance()->Disconnect(); }
    static bool CheckIsConnect() { return GetInstance()->IsConnect(); }
    static void LoginTest();
    static void BuyGold(int index);
    static void PullEmails();

    /// The sending routine ends when this is cleared.
    bool IsSendRequest = true;

private:
    struct Callbacks {
        QN::Core::MessageCallback success;
        QN::Core::MessageCallback failure;
    };
    struct Options {
        std::any context;
        bool timeOutRestart;
        bool isPvp;
        bool showConnecting;
    };

    template <class T>
    static Callbacks Erase(RequestProcess<T> process) {
        const auto callbackFor = [shared = std::make_shared<RequestProcess<T>>(std::move(process))](bool success) {
            return [shared, success](const auto&... reply) { shared->OnCall(reply..., success); };
        };
        return {callbackFor(true), callbackFor(false)};
    }

    void Update() override;
    void OnEnable() override { isPause = false; }
    void OnPause(bool paused) override { isPause = paused; }
    void OnDestroy() override;

    void Enqueue(OutgoingMessage message, Callbacks callbacks, Options options);
    Routine SendRequest();
    Routine LookUpAndConnect();
    Routine ReconnectLogic();
    void GiveUpReconnecting();
    void ReconnectAfresh();

    void ListenToLink();
    bool HeedsLinkEvents() const;
    void TakeFedLink();
    /// Ends a tutorial. Offline, it opens the error window and gives false.
    bool PrepareToReconnect(const std::function<bool()>& isOnline);
    void OnEventNetConnectSuccess() {}
    void OnEventNetConnectFailed();
    void OnEventNetDisconnect();
    void OnEventNetHeartBeatBroken();
    void OnEventApiRequestTimeout();
    void OnNetWorkStatusChange(int status);

    ConcurrentQueue<Action> mRequests_;
    RoutineHandle mSending_;
    RoutineHandle mLookup_;
    RoutineHandle mReconnecting_;
    float mWaitTime = 0.f;
    bool mIsInit = false;
    /// The application is paused.
    bool isPause = false;
    bool mIsPauseLogic_ = false;

    struct FedLink {
        /// What the game sees now; its own connecting and disconnecting change it until the next frame's network
        /// work, which puts the state fed in its place.
        LinkState now;
        LinkState fed;
        std::vector<LinkEvent> events;
    };
    std::optional<FedLink> mFed_;
};
