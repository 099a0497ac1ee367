/*
 * Fills the profile's map of avatars from the avatar table and answers lookups in it. The
 * catalogue keeps no state: the map, the row worn and the refresh flag all belong to
 * PlayerProfile. InitAvatarData has to run before a lookup can find anything, and
 * RefreshAvatarData then brings the pilots' portraits in line with the Roster.
 */
#include "game/sync/catalogues/AvatarCatalogue.h"

#include "data/Tables.h"
#include "data/hangar/PilotData.h"
#include "data/profile/AvatarData.h"
#include "framework/collections/Lookup.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Roster.h"
#include "tables/Avatar.h"

void AvatarCatalogue::InitAvatarData() {
    auto& avatars = Running<PlayerProfile>().mAvatarDataDic_;
    avatars.clear();
    for (const auto& avatar : RecordsOf<AvatarData>(tables::GD_TYPE_Avatar)) avatars[avatar->mIndex_] = avatar;
}

void AvatarCatalogue::RefreshAvatarData() {
    PlayerProfile& profile = Running<PlayerProfile>();
    // Whoever changes which pilots are owned must clear this flag first, or the portraits keep
    // their former state.
    if (profile.mIsRefreshAvatar_) return;
    profile.mIsRefreshAvatar_ = true;
    const Roster& roster = Running<Roster>();
    for (const auto& [row, avatar] : profile.mAvatarDataDic_) {
        // Row 25, for example, follows pilot 25 - 22 = 3.
        if (row < kFirstPilotAvatar) continue;
        // A portrait beyond the pilots that exist stays as the table made it.
        if (const auto pilot = roster.GetCurPilotDataByType(static_cast<PilotType>(row - kFirstPilotAvatar)))
            avatar->mIsUnlcok_ = pilot->mGotTag_;
    }
}

const SharedMap<int, AvatarData>& AvatarCatalogue::GetAllAvatarData() const {
    return Running<PlayerProfile>().mAvatarDataDic_;
}

std::shared_ptr<AvatarData> AvatarCatalogue::GetAvatarDataByIndex(int index) const {
    return FindOrEmpty(GetAllAvatarData(), index);
}

std::shared_ptr<AvatarData> AvatarCatalogue::GetCurAvatarData() const {
    return GetAvatarDataByIndex(Running<PlayerProfile>().mAvatarIndex_);
}
