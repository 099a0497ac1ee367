#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Prelude.h"

/// What the network layer asks of the platform, the session and the windows, which it reaches only through here. A test
/// installs a host of its own to watch and steer it.
class NetHost {
public:
    using Action = std::function<void()>;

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

    static NetHost& Current();
    static void Install(std::shared_ptr<NetHost> host);

    virtual ~NetHost() = default;

    // The platform.

    virtual bool IsNetworkConnected();
    virtual std::string GetConfig(Config id);
    /// Whether events are reported at all: when not, there is no need to make their texts.
    virtual bool IsTracking();
    virtual void TrackEvent(std::string_view category, std::string_view data);
    /// On our own channel.
    virtual void TrackOwnEvent(std::string_view category, std::string_view data);
    virtual std::string AssetUrlPrefix();
    virtual uint32_t AssetVersion();
    virtual void EnableMainThreadCall(bool enabled);
    /// The session reports the platform's network status here; above 0 means reachable.
    Event<int> NetWorkStatusChangeAction;

    // The session.

    /// Whether the login to the game server is complete.
    virtual bool IsLogin();
    virtual std::string LoginUuid();
    virtual void SetLoginUuid(const std::string& uuid);
    virtual std::string AppVersion();
    virtual std::string Channel();
    /// A GameManager::Language.
    virtual int LocalLanguage();
    virtual uint32_t SyncVersion();
    virtual int SyncStatus();
    virtual void SetSyncStatus(int status);
    /// The server has acknowledged the upload of the player's data under that version.
    virtual void CompleteSync(uint32_t version);
    /// Sets the game's clock to the server's, in milliseconds, unless that is 0.
    virtual void CheckNetTime(uint64_t timeStamp);
    /// The player who logged in last on this device.
    virtual std::string StoredLoginUuid();
    /// The player's region, such as "eu".
    virtual std::string EndPoint();
    /// What a login has told us to put before the game server's host name.
    virtual std::string StoredEndPoint();
    virtual int64_t TimeStampSeconds();
    virtual bool IsGameStateNormal();
    virtual VipTags GetVipTags();
    virtual int MonthCardIndex();
    virtual std::string SocialPictureUrl();
    virtual int HomelandSeason();
    virtual void LogOutAndGoToSplash();
    /// Makes a new game manager if the last one was destroyed.
    virtual void BringBackManager();
    /// Writes a server's message to the error log.
    virtual void ShowErrorMsg(const std::string& message);

    // The archives.

    virtual bool HasPlayerArchive();
    virtual void LoadOrCreateArchieve(const std::string& uuid);

    // What the player sees.

    virtual void ShowConnecting(std::optional<Tip> text = {});
    virtual void HideConnecting();
    /// Ends any order to keep the indicator on screen.
    virtual void LetConnectingBeHidden();
    /// Whether the player is being asked which of two saves to keep.
    virtual bool IsChoosingSave();
    virtual void ShowTip(Tip tip);
    /// The text that is registered for a server's error code, with `suffix` after it.
    virtual void ShowNetErrorTip(uint32_t code, const std::string& suffix);
    /// Replaces any open network-error window. It closes by itself once `closeWhen`, if given, holds.
    virtual void ShowNetworkError(std::string_view textKey, Action confirm, std::function<bool()> closeWhen);
    /// Both of the window's buttons run the action.
    virtual void ShowDownloadError(Action closed);
    /// False when no tutorial was running.
    virtual bool ForceEndTutor();
    /// Whether a battle is on, and the session lets it be paused from outside.
    virtual bool MayPauseBattle();
};
