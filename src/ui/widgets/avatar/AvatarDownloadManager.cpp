/*
 * Fetches avatar pictures one at a time and stores them as PNG files. DownloadAvatar puts a player
 * in the queue, and TakeNext starts the first entry whose file is missing. Download then writes
 * the file, records it in the index held by SocialAccount, sends the refresh event and calls
 * TakeNext again. A non-empty curDownloadingKey marks a download in progress, and that player's
 * queue entry stays until the download has ended.
 */
#include "ui/widgets/avatar/AvatarDownloadManager.h"

#include <fstream>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/platform/HttpRequest.h"
#include "engine/render/assets/Bitmap.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/SocialAccount.h"
#include "net/http/BackEndEnvelope.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/ProfileSections.h"

namespace {
constexpr size_t kShortestAddress = 6;
}  // namespace

void AvatarDownloadManager::OnStart() {
    AvatarPath = Engine::Current().DataFolder() / "DownloadData" / "Avatar";
    std::filesystem::create_directories(AvatarPath);
}

std::string AvatarDownloadManager::FileNameOf(const std::string& address) {
    return BackEndEnvelope::Md5Encrypt(address, false) + ".png";
}

bool AvatarDownloadManager::IsAvatarExist(const std::string& address) const {
    return std::filesystem::exists(AvatarPath / FileNameOf(address));
}

void AvatarDownloadManager::DownloadAvatar(const std::string& playerId, const std::string& address) {
    if (address.size() < kShortestAddress) return;
    // A player already waiting keeps the address that was queued first.
    if (!mWaitDownloadDic.contains(playerId)) mWaitDownloadDic[playerId] = address;
    if (curDownloadingKey.empty()) TakeNext();
}

void AvatarDownloadManager::TakeNext() {
    // A picture that is on the device already, because another player has it too, needs no download: the queue goes on.
    while (!mWaitDownloadDic.empty()) {
        // The pair is copied, not referenced, because the erase below destroys the entry it came
        // from.
        const auto [playerId, address] = *mWaitDownloadDic.begin();
        if (IsAvatarExist(address)) {
            mWaitDownloadDic.erase(playerId);
            continue;
        }
        // Set before the routine starts, so that requests arriving during the download join the
        // queue and start no second one.
        curDownloadingKey = playerId;
        StartRoutine(Download(playerId, address));
        // The old picture goes now, before its replacement has come.
        DeleteAvatar(playerId, true);
        return;
    }
    curDownloadingKey.clear();
}

Routine AvatarDownloadManager::Download(std::string playerId, std::string address) {
    const auto request = HttpRequest::Send({.url = address});
    co_await request->Done();
    if (request->Succeeded()) {
        try {
            const std::string png = Bitmap::Decode(request->Body()).ToPng();
            const std::string fileName = FileNameOf(address);
            // The temporary stream closes at the end of this statement, so the file is written out
            // before the index and the refresh event refer to it.
            std::ofstream(AvatarPath / fileName, std::ios::binary | std::ios::trunc).write(png.data(), std::ssize(png));
            // Room is made before the new entry goes in: at the limit of 100, one entry is dropped
            // to leave 99, and the new one makes 100 again.
            CheckAvatarDic();
            Manager<SocialAccount>().mLocalAvatarDic_[playerId] = {fileName, Calendar::GetTimeStamp(false)};
            ProfileSections::SaveLocalAvatarData(CurrentArchive(), true);
            UI_Manager::Refresh(kDoneGroup, playerId);
        } catch (const std::exception& error) {
            Log::Warning("Download Avatar Exception {}", error.what());
        }
    }
    // Reached after a failure too: the entry leaves the queue, so one bad address cannot block the
    // others, and a later request may queue the player anew.
    mWaitDownloadDic.erase(playerId);
    curDownloadingKey.clear();
    TakeNext();
}

void AvatarDownloadManager::CheckAvatarDic() {
    auto& index = Manager<SocialAccount>().mLocalAvatarDic_;
    if (static_cast<int>(index.size()) < MaxLocalAvatarCount) return;
    const auto oldest = std::ranges::min_element(index, {}, [](const auto& entry) { return entry.second.time; });
    DeleteAvatar(oldest->first, false);
}

void AvatarDownloadManager::DeleteAvatar(const std::string& playerId, bool save) {
    auto& index = Manager<SocialAccount>().mLocalAvatarDic_;
    const auto found = index.find(playerId);
    if (found == index.end()) return;
    std::error_code ignored;
    std::filesystem::remove(AvatarPath / found->second.fileName, ignored);
    // CheckAvatarDic passes the key of this very entry as playerId, so playerId must not be used
    // once the entry is erased.
    index.erase(found);
    if (save) ProfileSections::SaveLocalAvatarData(CurrentArchive(), true);
}

REGISTER_CLASS(AvatarDownloadManager, Component, MaxLocalAvatarCount);
