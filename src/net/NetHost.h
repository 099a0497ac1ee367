#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Prelude.h"

class PlayerInfo;
class RespPlayerInfo;

/// What the network layer asks of the platform, the session and the windows, which it reaches only through here. The
/// game answers (`GameNetHost`); a test installs a host of its own to watch and steer it.
class NetHost {
public:
    using Action = std::function<void()>;
    using Make = std::shared_ptr<NetHost> (*)();

    /// Names the host that `Current()` makes when none is installed, for as long as the program runs: the game does
    /// so once, with a static `const NetHost::Default kDefault(make)`.
    class Default {
    public:
        explicit Default(Make make);
    };

    /// The ids of the platform's configuration values.
    enum class Config {
        eAppId = 1,
        eCountry = 7,
        eVersionCode = 8,
        eVersionName = 9,
        eDeviceUuid = 11,
        eJsonVersion = 21
    };
    enum class Tip { eNoNetwork = 39, eSendingKeptRequests = 40, eUnusableReply = 42 };
    struct VipTags {
        int medal = 0;
        bool silverCard = false;
        bool goldCard = false;
    };

    /// What the platform gives for a configuration value that it does not have.
    static constexpr std::string_view kUnsetConfig = "_";

    /// The installed host, or else a new one of the default's. Throws std::logic_error when no default is named.
    static NetHost& Current();
    static void Install(std::shared_ptr<NetHost> host);

    virtual ~NetHost() = default;

    // The platform.

    virtual bool IsNetworkConnected() = 0;
    virtual std::string GetConfig(Config id) = 0;
    /// Whether events are reported at all: when not, there is no need to make their texts.
    virtual bool IsTracking() = 0;
    virtual void TrackEvent(std::string_view category, std::string_view data) = 0;
    /// On our own channel.
    virtual void TrackOwnEvent(std::string_view category, std::string_view data) = 0;
    virtual std::string AssetUrlPrefix() = 0;
    virtual uint32_t AssetVersion() = 0;
    virtual void EnableMainThreadCall(bool enabled) = 0;
    /// The session reports the platform's network status here; above 0 means reachable.
    Event<int> NetWorkStatusChangeAction;

    // The session.

    /// Whether the session plays through the game server, rather than through the HTTP back end alone.
    virtual bool UsesGameServer() = 0;
    /// Whether the login to the game server is complete.
    virtual bool IsLogin() = 0;
    virtual std::string LoginUuid() = 0;
    virtual void SetLoginUuid(const std::string& uuid) = 0;
    virtual std::string AppVersion() = 0;
    virtual std::string Channel() = 0;
    /// A GameManager::Language.
    virtual int LocalLanguage() = 0;
    virtual uint32_t SyncVersion() = 0;
    virtual int SyncStatus() = 0;
    virtual void SetSyncStatus(int status) = 0;
    /// The server has acknowledged the upload of the player's data under that version.
    virtual void CompleteSync(uint32_t version) = 0;
    /// Sets the game's clock to the server's, in milliseconds, unless that is 0.
    virtual void CheckNetTime(uint64_t timeStamp) = 0;
    /// The player who logged in last on this device.
    virtual std::string StoredLoginUuid() = 0;
    /// The player's region, such as "eu".
    virtual std::string EndPoint() = 0;
    /// What a login has told us to put before the game server's host name.
    virtual std::string StoredEndPoint() = 0;
    virtual int64_t TimeStampSeconds() = 0;
    virtual bool IsGameStateNormal() = 0;
    virtual VipTags GetVipTags() = 0;
    virtual int MonthCardIndex() = 0;
    virtual std::string SocialPictureUrl() = 0;
    virtual int HomelandSeason() = 0;
    virtual void LogOutAndGoToSplash() = 0;
    /// Makes a new game manager if the last one was destroyed.
    virtual void BringBackManager() = 0;
    /// A request went without its answer: the server may have served it or not.
    virtual void OnReplyLost() = 0;
    /// Writes a server's message to the error log.
    virtual void ShowErrorMsg(const std::string& message) = 0;
    /// Sends the text of a failure to the back end's error log, unless the manager is still being made.
    virtual void UploadErrorReport(const std::string& report) = 0;

    // The archives.

    virtual bool HasPlayerArchive() = 0;
    virtual void LoadOrCreateArchieve(const std::string& uuid) = 0;
    /// Another player's profile as the back end sends it, read against our own tables and roster.
    virtual std::shared_ptr<PlayerInfo> ProfileOf(const RespPlayerInfo& reply) = 0;

    // What the player sees.

    virtual void ShowConnecting(std::optional<Tip> text = {}) = 0;
    virtual void HideConnecting() = 0;
    /// Ends any order to keep the indicator on screen.
    virtual void LetConnectingBeHidden() = 0;
    /// Whether the player is being asked which of two saves to keep.
    virtual bool IsChoosingSave() = 0;
    virtual void ShowTip(Tip tip) = 0;
    /// The text that is registered for a server's error code, with `suffix` after it.
    virtual void ShowNetErrorTip(uint32_t code, const std::string& suffix) = 0;
    /// Replaces any open network-error window. It closes by itself once `closeWhen`, if given, holds.
    virtual void ShowNetworkError(std::string_view textKey, Action confirm, std::function<bool()> closeWhen) = 0;
    /// Both of the window's buttons run the action.
    virtual void ShowDownloadError(Action closed) = 0;
    /// False when no tutorial was running.
    virtual bool ForceEndTutor() = 0;
    /// Whether a battle is on, and the session lets it be paused from outside.
    virtual bool MayPauseBattle() = 0;
};
