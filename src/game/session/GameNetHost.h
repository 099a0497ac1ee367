/*
 * Declares the overrides through which network code reaches the game while knowing only NetHost.
 * The class adds no fields, so a new host can replace an old one without carrying anything over. A
 * test's host can derive from it and override just the answers it wants to fix.
 */
#pragma once

#include "net/NetHost.h"

/// The game's answers to what the network layer asks: the platform's bridge, the session's facets, the archives and
/// the windows. Each run makes one, unless a test installs a host of its own, which may derive from this one.
class GameNetHost : public NetHost {
public:
    bool IsNetworkConnected() override;
    std::string GetConfig(Config id) override;
    bool IsTracking() override;
    void TrackEvent(std::string_view category, std::string_view data) override;
    void TrackOwnEvent(std::string_view category, std::string_view data) override;
    std::string AssetUrlPrefix() override;
    uint32_t AssetVersion() override;
    void EnableMainThreadCall(bool enabled) override;
    bool UsesGameServer() override;
    // True as well when UsesGameServer is false, so it does not prove that a server session
    // exists.
    bool IsLogin() override;
    std::string LoginUuid() override;
    void SetLoginUuid(const std::string& uuid) override;
    std::string AppVersion() override;
    std::string Channel() override;
    int LocalLanguage() override;
    uint32_t SyncVersion() override;
    int SyncStatus() override;
    void SetSyncStatus(int status) override;
    // Version 0 completes the sync without changing the last version stored.
    void CompleteSync(uint32_t version) override;
    void CheckNetTime(uint64_t timeStamp) override;
    std::string StoredLoginUuid() override;
    std::string EndPoint() override;
    std::string StoredEndPoint() override;
    int64_t TimeStampSeconds() override;
    bool IsGameStateNormal() override;
    VipTags GetVipTags() override;
    int MonthCardIndex() override;
    std::string SocialPictureUrl() override;
    int HomelandSeason() override;
    void LogOutAndGoToSplash() override;
    void BringBackManager() override;
    void OnReplyLost() override;
    void ShowErrorMsg(const std::string& message) override;
    // Does nothing while no manager exists.
    void UploadErrorReport(const std::string& report) override;
    bool HasPlayerArchive() override;
    void LoadOrCreateArchieve(const std::string& uuid) override;
    std::shared_ptr<PlayerInfo> ProfileOf(const RespPlayerInfo& reply) override;
    // Default arguments follow the static type: a call through NetHost uses the default declared
    // there, not this one.
    void ShowConnecting(std::optional<Tip> text = {}) override;
    void HideConnecting() override;
    void LetConnectingBeHidden() override;
    bool IsChoosingSave() override;
    void ShowTip(Tip tip) override;
    void ShowNetErrorTip(uint32_t code, const std::string& suffix) override;
    void ShowNetworkError(std::string_view textKey, Action confirm, std::function<bool()> closeWhen) override;
    void ShowDownloadError(Action closed) override;
    // Returns whether a tutorial was running and has been ended.
    bool ForceEndTutor() override;
    bool MayPauseBattle() override;
};
