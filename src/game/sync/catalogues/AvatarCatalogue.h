#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class AvatarData;

/// A facet of GameRunningData: the pictures that a player may wear on the profile. The records themselves are the
/// profile's, by row.
class AvatarCatalogue {
public:
    /// Row 22 + n is the portrait of the pilot n.
    static constexpr int kFirstPilotAvatar = 22;

    /// Every row, each available to begin with.
    void InitAvatarData();
    /// Makes the pilots' portraits available exactly while the pilot is owned; once, until `mIsRefreshAvatar_` is
    /// cleared again.
    void RefreshAvatarData();

    const SharedMap<int, AvatarData>& GetAllAvatarData() const;
    /// Null for a row that the table lacks.
    std::shared_ptr<AvatarData> GetAvatarDataByIndex(int index) const;
    std::shared_ptr<AvatarData> GetCurAvatarData() const;
};
