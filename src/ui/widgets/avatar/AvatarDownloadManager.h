#pragma once

#include <filesystem>
#include <string>

#include "framework/singletons/Singleton.h"

/// Keeps other players' pictures as PNG files on the device, for at most 100 players, and downloads the missing ones
/// one after another. When one is stored it says so with the refresh event "DownloadAvatar_Over" and the player's id.
class AvatarDownloadManager final : public Singleton<AvatarDownloadManager> {
public:
    static constexpr std::string_view kDoneGroup = "DownloadAvatar_Over";

    /// Addresses shorter than six characters are no addresses.
    void DownloadAvatar(const std::string& playerId, const std::string& address);
    bool IsAvatarExist(const std::string& address) const;
    const std::filesystem::path& GetAvatarLocalPath() const { return AvatarPath; }
    /// Forgets the player's picture and deletes its file.
    void DeleteAvatar(const std::string& playerId, bool save);
    /// Makes room for one more player when the index is full, by deleting the oldest picture.
    void CheckAvatarDic();
    /// The file of an address: the lower-case hex MD5 of its bytes, so players with one picture share one file.
    static std::string FileNameOf(const std::string& address);
    bool IsDownloading() const { return !curDownloadingKey.empty(); }

    int MaxLocalAvatarCount = 100;

private:
    void OnStart() override;
    void TakeNext();
    Routine Download(std::string playerId, std::string address);

    std::filesystem::path AvatarPath;
    std::string curDownloadingKey;
    OrderedMap<std::string, std::string> mWaitDownloadDic;
};
