#pragma once

#include <optional>

#include "save/files/ArchiveBase.h"
#include "save/files/PairLists.h"

/// The archive of the device: who is logged in, how far each player is synchronised, and which platform account
/// belongs to which player. Every setter saves.
class UuidArchiveData final : public ArchiveBase {
public:
    using Bytes = std::vector<uint8_t>;

    explicit UuidArchiveData(std::string fileName) : ArchiveBase(std::move(fileName)) {}
    ~UuidArchiveData() override { StartGatheredSave(); }

    const std::string& DeviceUid() const { return _deviceUid_; }
    void SetDeviceUid(std::string uid) { SetAndSave(_deviceUid_, std::move(uid)); }
    /// Also the name of the player's archive.
    const std::string& LoginUUID() const { return _LoginUUID_; }
    void SetLoginUUID(std::string uuid) { SetAndSave(_LoginUUID_, std::move(uuid)); }
    const std::string& LoginOpenId() const { return _LoginOpenID_; }
    void SetLoginOpenId(std::string openId) { SetAndSave(_LoginOpenID_, std::move(openId)); }
    /// Where a login has sent us on to.
    const std::string& EndPoint() const { return _endPoint_; }
    void SetEndPoint(std::string endPoint) { SetAndSave(_endPoint_, std::move(endPoint)); }
    bool LocalArchiveSaved() const { return _localArchiveSaved_; }
    void SetLocalArchiveSaved(bool saved) { SetAndSave(_localArchiveSaved_, saved); }

    /// What has not reached the server yet.
    const Bytes& SyncData() const { return _syncData_; }
    void SetSyncData(Bytes data) { SetAndSave(_syncData_, std::move(data)); }
    bool IsSyncDirty() const { return !_syncData_.empty(); }
    /// Of the player who is logged in; asking enters them with 0.
    uint32_t SyncVersion();
    void SetSyncVersion(uint32_t syncVersion);
    uint32_t LastSyncVersion() const { return _lastSyncVersion_; }
    void SetLastSyncVersion(uint32_t syncVersion) { SetAndSave(_lastSyncVersion_, syncVersion); }
    /// The players who had a sync version at the last save or load.
    std::vector<std::string> LocalUuids() const;

    /// The player that this account belongs to. Else `defaultID`, unless that player has another account on this
    /// platform: then a new uuid.
    std::string FindMappedUUid(const std::string& openId, const std::string& platform, const std::string& defaultID);
    /// Forgets the player, and every other who has that account. Does not save.
    void UnmapOpenIdUUid(const std::string& openId, const std::string& platform, const std::string& uuid);
    /// Whether the player has an account on any real platform.
    bool IsBindOpenId(const std::string& uuid);
    void AddMapUUid(const std::string& uuid, const std::string& openId, const std::string& platform);

    /// The platform of the last login by open id, and "true" once such a login has chosen the player.
    std::string _Platform_CN;
    std::string _IsHadOpenID_CN;
    /// Not stored.
    int SyncStatus = 0;

private:
    /// Open ids by platform.
    using Accounts = PairLists::TextMap;
    using AccountsByUuid = engine::OrderedMap<std::string, Accounts>;

    void StoredKeys(Section& keys) override;
    void SeFloatToString() override;
    void SeStringToFloat() override;

    AccountsByUuid& LoadUuidOpenIdDictionary();
    void SaveUuidOpenIdDictionary();
    void LoadMultiUUidSyncVersions();
    void SaveMultiUUidSyncVersions();
    AccountsByUuid& LoadedAccounts();
    PairLists::TextMap ReadMap(const std::string& text) const;

    template <class Value>
    void SetAndSave(Value& field, Value value) {
        field = std::move(value);
        Save();
    }

    std::string _deviceUid_;
    std::string _LoginUUID_;
    std::string _LoginOpenID_;
    Bytes _syncData_;
    std::string _endPoint_;
    /// From when there was one player only; it still serves while nobody is logged in.
    uint32_t _syncVersion_ = 0;
    uint32_t _lastSyncVersion_ = 0;
    std::string _localArchiveName_;
    bool _localArchiveSaved_ = false;

    // Two maps, each after its stored text.
    std::string _uuid2openIdMap_;
    std::optional<AccountsByUuid> mUuidOpenIdDic;
    std::string _syncVersions_;
    engine::OrderedMap<std::string, uint32_t> mSyncVersionDic;
};
