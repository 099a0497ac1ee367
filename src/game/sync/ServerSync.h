#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/Facets.h"

class UuidArchiveData;
namespace PlaneTcp {
class RespBase;
}

/// A facet of GameManager: how far the server has the player's changes, the end point that the login chose, and who
/// the player is on this device. The person record only reaches the server at login and through the single
/// operations, so the general sync entry points below do nothing, or only count the version on.
class ServerSync {
public:
    using Result = std::function<void(bool)>;

    /// What every request's envelope reports. Kept per player in the uuid archive, which is written at once.
    uint32_t SyncVersion() const;
    void SyncVersion(uint32_t version);
    uint32_t LastSyncVersion() const;
    void LastSyncVersion(uint32_t version);
    const std::vector<uint8_t>& SyncData() const;
    void SyncData(std::vector<uint8_t> data);
    bool IsSyncDirty() const;
    int SyncStatus() const;
    void SyncStatus(int status);
    /// The server group that the login sent us to; it goes before the game server's host name.
    const std::string& EndPoint() const;
    void EndPoint(std::string endPoint);
    UuidArchiveData& UuidData() const;

    /// The sign-in platform, as the login reports it. Unset, it is the default store channel's name.
    static std::string Platform();
    static void Platform(std::string platform) { mPlatform_ = std::move(platform); }
    /// The platform's country code, in upper case.
    static std::string Country();
    /// The player whom error reports name, or "Default" before one is known.
    static std::string LogErrorUUID();

    void Sync() {}
    /// Counts the version on; the callback is never called.
    void Sync(Result callback);
    void SyncSilence(Result callback) { Sync(std::move(callback)); }
    void SyncAll() {}
    void UpLoadUserData(bool force) {}
    void TestUpLoad() {}
    void CheckGameDataVersion(const PlaneTcp::RespBase& response) {}

    void SetGoodsSyncFlag() { mIsNeedSyncGoods_ = true; }
    void SetEquipmentSyncFlag() { mIsNeedSyncEquipments_ = true; }
    void SetDailyTaskSyncFlag() { mIsNeedSyncDailyTaskStatus_ = true; }
    void UpdateUD() { IsUDDirty = true; }
    /// For -1, or the manager's own generation, every flag above is cleared.
    void OnSyncComplete(int id);

    /// To the back end's error log, on one line.
    static void UploadErrorMsg(const std::string& msg);
    /// Lets the play page offer the daily gift, unless a player who never paid has a payment list without it.
    void CheckCanPopDailyGift();

    static constexpr std::string_view kDefaultPlatform = "googleplay";

    bool mIsNeedSyncGoods_ = true;
    bool mIsNeedSyncEquipments_ = true;
    bool mIsNeedSyncDailyTaskStatus_ = true;
    bool IsUDDirty = true;
    bool IsNeedSyncUserData = false;
    int mGenerateCounter_ = 0;
    /// While the splash checks the data version.
    static inline PerRun<bool> IsSkipCheckDataVersion;
    bool mConfigSkipCheckDataVersion = false;

private:
    static inline PerRun<std::string> mPlatform_;
};
