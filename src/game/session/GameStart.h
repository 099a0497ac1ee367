#pragma once

#include <functional>
#include <string>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

namespace engine {
class Slider;
}

/// A facet of GameManager: what start-up does once the tables are loaded, up to the login, and the login itself.
class GameStart : public ManagerFacet {
public:
    /// The new player's model, the last player's archive, the remote values, and the sign-in, whose answer starts
    /// the login. While the bar is below 0.6 it grows by 0.15 a second. A block that throws is reported and skipped.
    Routine InitWhenGameStart(Handle<engine::Slider> bar);
    /// Reads the vibration switch from afar, unless the player's settings already have one.
    static void ParseSDKExtraData();
    /// The subscriptions of this manager to the platform, and the sign-in.
    void DoSdkPreparAndLogin();
    /// Stamps the times that count from the very first start.
    static void SetDataWhenAppStart();

    /// The platform's answer to the sign-in: with an account, its id; else the open id of an earlier run.
    static void OnGoogleLogin(bool signedIn, const std::string& accountId);
    /// Login step one, and the two that follow it, for that open id, or the stored one when it is empty.
    static void LoginCommon(std::string openId = {});
    /// Hears the login: true once all three steps are applied, false when it stops for a while. Either way the
    /// splash may go on, and asks `IsLogin`.
    static void LoginCallback(bool success);
    /// Off the server, or logged in to it.
    static bool IsLogin();
    /// Whether the player still plays as a guest: no account of a platform is bound to their uuid.
    static bool IsShowAnonymousLogin();
    /// Login with the open id of the last sign-in.
    static void DoCHINALogin();
    /// The name of the platform's account, or nothing.
    static std::string GetLoginUserName();
    /// Switches to that account of the platform, and starts again at the splash.
    static void LoginByOpenIdGoSplash(const std::string& openId, const std::string& platform);
    /// A link that opened the game marks the player as one who came back, once, and tells the server.
    static void OnDeepLinkReceived(const std::string& link);
    /// The platform's own sign-in and sign-out, which only the edition with the sign-in screen uses.
    static void Login();
    static void Logout();
    /// Reconnects and logs in again, for a reply that cannot be decoded.
    static void DoTcpLogin();
    /// The login named another region: moves to that region's server, kept in the uuid archive, and starts the login
    /// there with the stored open id. Without an address for it nothing more happens and the callback is not called.
    static void RetryLogin(std::function<void(bool)> callback);
    /// Makes DoTcpLogin the one handler of a reply that cannot be decoded.
    static void RegisterDecodeMessageFailCallBack();
    /// Forgets the handlers that this manager left with the network and the platform.
    static void ReleaseAllCallbacks();
    /// The wheel's and the gold videos' daily counts, from the remote values. A count that does not read as a whole
    /// number leaves the one we have.
    static void ReadRewardAllowances();
    /// The lower-case MD5 of the platform's device id.
    static std::string DeviceID();

    /// The server has answered the first battle's entry.
    static inline PerRun<bool> mFirstEnterGame_;

private:
    static Routine MoveToServerAndLogin(std::function<void(bool)> callback);
    void InitBeforeSignIn();
    static void InitAfterSignIn();
    static void OpenPlayersArchive();
};
