/*
 * Connects the player's profile, the social account and the list of local avatars with three
 * archive sections. Each has one function that lists its keys for both directions and one layout
 * that joins it to its archive field. The public methods pass the archive on to the matching
 * layout.
 */
#include "save/sections/account/ProfileSections.h"

#include "game/session/SocialAccount.h"
#include "game/state/PlayerProfile.h"
#include "protocol/common/Profile.pb.h"
#include "save/files/SectionLayout.h"

namespace {

void ProfileKeys(Section& keys) {
    auto& profile = Running<PlayerProfile>();
    // Reading does not need the present name, so an empty one stands in and PlayerName() is not
    // called. A name that was read goes through SetPlayerName instead of straight into a field.
    keys.Key("PlayerName", keys.IsReading() ? "" : profile.PlayerName(),
             [&](std::string name) { profile.SetPlayerName(std::move(name)); });
    keys.Key("AvatarIndex", profile.mAvatarIndex_);
    keys.NonNegative("TotalGameTime", profile.mTotalGameTime_);
    keys.NonNegative("TotalKillCount", profile.mTotalKillCount_);
    keys.Key("SexIndex", profile.mSexIndex_);
    keys.Key("SignStr", profile.mSignStr_);
}

void SocialAccountKeys(Section& keys) {
    // The pointer is dereferenced for saving and loading alike, so the message must exist before
    // either.
    FbInformation& account = *Manager<SocialAccount>().mFbInformation_;
    // A protobuf bool has no mutable accessor, hence the getter and setter; the strings below are
    // bound directly.
    keys.Key("isLogin", account.islogin(), [&](bool isLogin) { account.set_islogin(isLogin); });
    keys.Key("fbId", *account.mutable_fbid());
    keys.Key("fbName", *account.mutable_fbname());
    keys.Key("fbPicture", *account.mutable_fbpicture());
}

void AvatarCacheKeys(Section& keys) {
    auto& avatars = Manager<SocialAccount>().mLocalAvatarDic_;
    // Each entry becomes an object that also holds its uuid, the key under which the avatar is
    // kept.
    keys.Objects("LocalAvatarDic", avatars, [](Section& element, std::string& uuid, auto& avatar) {
        element.Key("uuid", uuid);
        element.Key("img", avatar.fileName);
        element.Key("time", avatar.time);
    });
}

constexpr SectionLayout kProfile{&ArchiveData::_mPlayerData_, "LoadPlayerInfo Error", ProfileKeys};
constexpr SectionLayout kSocialAccount{&ArchiveData::_mFbInfo_, "LoadFbLoginData Error", SocialAccountKeys};
constexpr SectionLayout kAvatarCache{&ArchiveData::_mLocalAvatarData_, "LoadLocalAvatarData Error", AvatarCacheKeys};

}  // namespace

void ProfileSections::SavePlayerInfo(ArchiveData* data, bool isDirectSave) {
    kProfile.Save(data, isDirectSave);
}

void ProfileSections::LoadPlayerInfo(const ArchiveData* data) {
    kProfile.Load(data);
}

void ProfileSections::SaveFbLoginData(ArchiveData* data, bool isDirectSave) {
    kSocialAccount.Save(data, isDirectSave);
}

void ProfileSections::LoadFbLoginData(const ArchiveData* data) {
    kSocialAccount.Load(data);
}

void ProfileSections::SaveLocalAvatarData(ArchiveData* data, bool isDirectSave) {
    kAvatarCache.Save(data, isDirectSave);
}

void ProfileSections::LoadLocalAvatarData(const ArchiveData* data) {
    kAvatarCache.Load(data);
}
