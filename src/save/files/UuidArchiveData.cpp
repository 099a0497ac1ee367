/*
 * Keeps the device's login state, the sync version of each player and the platform accounts of
 * each player. The two maps live in memory, while the archive stores them as JSON texts:
 * SeFloatToString renews the texts from the maps, and SeStringToFloat rebuilds the maps from the
 * texts. The account map is also loaded on first use, through LoadedAccounts, which its users
 * share. Both maps are read by ReadMap, so a damaged text yields an empty map and a report.
 */
#include "save/files/UuidArchiveData.h"

#include "framework/Prelude.h"
#include "net/wire/SecureRandom.h"
#include "save/files/Section.h"

namespace {

constexpr const char* kNoPlatform = "anonymous";

// Lower case makes two spellings of a platform share one entry, and a login without a platform
// gets a key of its own.
std::string PlatformKey(const std::string& platform) {
    return platform.empty() ? kNoPlatform : ToLower(platform);
}

/// On whichever platform.
bool HasAccount(const PairLists::TextMap& accounts, const std::string& openId) {
    return std::ranges::any_of(accounts, [&](const auto& account) { return account.second == openId; });
}

}  // namespace

uint32_t UuidArchiveData::SyncVersion() {
    return _LoginUUID_.empty() ? _syncVersion_ : mSyncVersionDic[_LoginUUID_];
}

void UuidArchiveData::SetSyncVersion(uint32_t syncVersion) {
    // The player's entry is set first, so that the save in the next line comes after both changes.
    if (!_LoginUUID_.empty()) mSyncVersionDic[_LoginUUID_] = syncVersion;
    SetAndSave(_syncVersion_, syncVersion);
}

std::vector<std::string> UuidArchiveData::LocalUuids() const {
    std::vector<std::string> uuids;
    for (const auto& [uuid, syncVersion] : ReadMap(_syncVersions_)) uuids.push_back(uuid);
    return uuids;
}

std::string UuidArchiveData::FindMappedUUid(const std::string& openId, const std::string& platform,
                                            const std::string& defaultID) {
    // An account that is already known wins over defaultID, whatever platform it was entered for.
    for (const auto& [uuid, accounts] : LoadedAccounts()) {
        if (HasAccount(accounts, openId)) return uuid;
    }
    const Accounts* accounts = LoadedAccounts().TryGet(defaultID);
    // If player p1 has an "anonymous" account and an unknown open id comes without a platform, p1
    // is taken and a new uuid results. It is not entered here; AddMapUUid does that.
    const bool isTaken = accounts && accounts->contains(PlatformKey(platform));
    return isTaken ? ReplaceAll(wire::RandomUuid(), "-", "") : defaultID;
}

void UuidArchiveData::UnmapOpenIdUUid(const std::string& openId, const std::string&, const std::string& uuid) {
    AccountsByUuid& players = LoadedAccounts();
    if (!uuid.empty()) players.erase(uuid);
    for (auto player = players.begin(); player != players.end();) {
        // The whole player goes, along with any other accounts. Going on from what erase returns
        // keeps the iterator valid.
        player = HasAccount(player->second, openId) ? players.erase(player) : std::next(player);
    }
}

bool UuidArchiveData::IsBindOpenId(const std::string& uuid) {
    const Accounts* accounts = LoadedAccounts().TryGet(uuid);
    // The anonymous entry does not count: alone it gives 1 > 1, which is false, and with one real
    // platform 2 > 1.
    return accounts && accounts->size() > (accounts->contains(kNoPlatform) ? 1u : 0u);
}

void UuidArchiveData::AddMapUUid(const std::string& uuid, const std::string& openId, const std::string& platform) {
    if (uuid.empty() || openId.empty()) return;
    // Enters a new player if need be, and replaces the open id that the player had on this
    // platform.
    LoadedAccounts()[uuid][PlatformKey(platform)] = openId;
    Save();
}

// The names are those in the stored archive: under a changed name, an older archive's value would
// not be found. Of the two maps only the texts are listed, so these must be renewed before
// writing.
void UuidArchiveData::StoredKeys(Section& keys) {
    keys.Key("_deviceUid_", _deviceUid_);
    keys.Key("_LoginUUID_", _LoginUUID_);
    keys.Key("_LoginOpenID_", _LoginOpenID_);
    keys.Key("_Platform_CN", _Platform_CN);
    keys.Key("_IsHadOpenID_CN", _IsHadOpenID_CN);
    keys.Key("_syncData_", _syncData_);
    keys.Key("_endPoint_", _endPoint_);
    keys.Key("_syncVersion_", _syncVersion_);
    keys.Key("_lastSyncVersion_", _lastSyncVersion_);
    keys.Key("_uuid2openIdMap_", _uuid2openIdMap_);
    keys.Key("_localArchiveName_", _localArchiveName_);
    keys.Key("_localArchiveSaved_", _localArchiveSaved_);
    keys.Key("_syncVersions_", _syncVersions_);
}

void UuidArchiveData::SeFloatToString() {
    SaveUuidOpenIdDictionary();
    SaveMultiUUidSyncVersions();
}

void UuidArchiveData::SeStringToFloat() {
    LoadUuidOpenIdDictionary();
    LoadMultiUUidSyncVersions();
}

UuidArchiveData::AccountsByUuid& UuidArchiveData::LoadUuidOpenIdDictionary() {
    // Starts from an empty map, so changes not yet turned into text are lost.
    AccountsByUuid& players = mUuidOpenIdDic.emplace();
    for (const auto& [uuid, accounts] : ReadMap(_uuid2openIdMap_)) {
        // Each value is itself a JSON text of platforms and open ids. If one is damaged, only that
        // player's accounts come out empty.
        if (!accounts.empty()) players.try_emplace(uuid, ReadMap(accounts));
    }
    return players;
}

void UuidArchiveData::SaveUuidOpenIdDictionary() {
    // A map that was never loaded has no changes, and writing it would wipe the stored text.
    if (!mUuidOpenIdDic) return;
    PairLists::TextMap texts;
    for (const auto& [uuid, accounts] : *mUuidOpenIdDic) texts[uuid] = PairLists::GenerateJsonStr(accounts);
    _uuid2openIdMap_ = PairLists::GenerateJsonStr(texts);
}

void UuidArchiveData::LoadMultiUUidSyncVersions() {
    mSyncVersionDic.clear();
    for (const auto& [uuid, text] : ReadMap(_syncVersions_)) {
        if (const auto syncVersion = TryParse<uint32_t>(text)) mSyncVersionDic[uuid] = *syncVersion;
    }
    // Needs the login and the single version to be read already. If p1 is logged in without an
    // entry and the single version is 7, p1 gets 7; an existing entry stays.
    if (!_LoginUUID_.empty()) mSyncVersionDic.try_emplace(_LoginUUID_, _syncVersion_);
}

void UuidArchiveData::SaveMultiUUidSyncVersions() {
    PairLists::TextMap texts;
    for (const auto& [uuid, syncVersion] : mSyncVersionDic) texts[uuid] = std::to_string(syncVersion);
    _syncVersions_ = PairLists::GenerateJsonStr(texts);
}

UuidArchiveData::AccountsByUuid& UuidArchiveData::LoadedAccounts() {
    return mUuidOpenIdDic ? *mUuidOpenIdDic : LoadUuidOpenIdDictionary();
}

// A damaged map counts as empty. If it failed the load instead, this archive could never be saved again.
PairLists::TextMap UuidArchiveData::ReadMap(const std::string& text) const {
    PairLists::TextMap map;
    try {
        PairLists::LoadFromJsonStr(text, map);
    } catch (const std::exception& failure) {
        ReportFailure("Load", failure);
    }
    return map;
}
