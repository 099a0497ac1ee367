/*
 * Shows a player's picture from the local cache and asks AvatarDownloadManager for it when the
 * file is missing. SetData before the start only stores the values, and OnStart does the first
 * load. The manager's refresh event leads back to LoadLocalAvatar, which starts LoadFile. IsLoad
 * turns true only when a sprite has reached the image, and OnEnable relies on it to decide whether
 * to try again.
 */
#include "ui/widgets/avatar/FBAvatar.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/SocialAccount.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/ProfileSections.h"
#include "ui/widgets/avatar/AvatarDownloadManager.h"

void FBAvatar::SetData(std::string uuid, std::string url) {
    mUuid = std::move(uuid);
    mUrl = std::move(url);
    if (IsStart) LoadAvatar();
}

void FBAvatar::OnStart() {
    // Listening begins before the first load, so the event of a download started by that load is
    // not missed. It carries a player's id, which is compared because other avatars' downloads
    // send it too.
    UI_Manager::Listen(this, AvatarDownloadManager::kDoneGroup, [this](const std::string& uuid) {
        if (uuid == mUuid) LoadLocalAvatar(mUrl);
    });
    IsStart = true;
    LoadAvatar();
}

void FBAvatar::OnEnable() {
    if (!IsStart || IsLoad || mUrl.empty()) return;
    if (!LoadLocalAvatar(mUrl)) AvatarDownloadManager::GetInstance()->DownloadAvatar(mUuid, mUrl);
}

void FBAvatar::LoadAvatar() {
    IsLoad = false;
    if (mUrl.empty()) return;
    if (LoadLocalAvatar(mUrl)) return;
    AvatarDownloadManager::GetInstance()->DownloadAvatar(mUuid, mUrl);
}

bool FBAvatar::LoadLocalAvatar(const std::string& url) {
    const auto downloads = AvatarDownloadManager::GetInstance();
    if (!downloads) return false;
    const std::string fileName = AvatarDownloadManager::FileNameOf(url);
    const std::filesystem::path path = downloads->GetAvatarLocalPath() / fileName;
    if (!std::filesystem::exists(path)) return false;
    auto& index = Manager<SocialAccount>().mLocalAvatarDic_;
    // Only a player whom the index already knows is stamped anew: a shown avatar adds no entry.
    if (index.contains(mUuid)) {
        // The new time protects pictures in use: CheckAvatarDic drops the entry with the smallest
        // time, so one shown again outlasts one stored later but not shown since.
        index[mUuid] = {fileName, Calendar::GetTimeStamp(false)};
        ProfileSections::SaveLocalAvatarData(CurrentArchive(), true);
    }
    // On an inactive node the result is still true, as the file exists, but IsLoad stays false and
    // OnEnable loads the picture later.
    if (GetNode().IsActive()) StartRoutine(LoadFile(path));
    return true;
}

Routine FBAvatar::LoadFile(std::filesystem::path path) {
    // The bytes are read before the wait, so the decoding in the next frame no longer depends on
    // the file.
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    co_await NextFrame();
    std::shared_ptr<Sprite> sprite;
    try {
        sprite = Sprite::Of(std::make_shared<Texture>(Bitmap::Decode(bytes.str())));
    } catch (const std::exception& error) {
        // A broken file is as a failed download: the image stays, and the next show tries again.
        Log::Warning("avatar file {} cannot be read: {}", path.filename().string(), error.what());
        co_return;
    }
    if (const auto image = GetComponent<Image>()) {
        image->SetSprite(std::move(sprite));
        IsLoad = true;
    }
}

REGISTER_CLASS(FBAvatar, Component, mUuid, mUrl);
