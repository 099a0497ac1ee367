#pragma once

#include "game/Facets.h"
#include "game/modes/homeland/HomelandConverters.h"

/// A facet of GameManager: what stands on the decks of the player's base, and of another player's.
class HomelandLayouts {
public:
    /// By deck, in rising order.
    using Layout = SharedMap<int, HL_PlatformConfigData>;
    using Decks = Repeated<HLPlatformConfigData>;

    static constexpr int kDecks = 3;

    /// With no decks, the base stays as it is.
    void RefreshHLPlatformConfigData(const Decks& decks);
    void RefreshHLOtherPlayerPlatformConfigData(const Decks& decks);

    int EquipPlatformCount() const { return mEquipPlatformCount_; }
    /// 0 clears the count. Any other value is added to it, within 1 and kDecks.
    void EquipPlatformCount(int change);

    Layout mHLPlatformConfigDataDic_;
    Layout mHLOtherPlayerPlatformConfigDataDic_;
    /// The one of those two that the battle is fought against.
    Layout mHLInGamePlatformConfigDataDic_;
    /// The decks in use.
    int mEquipPlatformCount_ = 0;

    // What is selected in the homeland's windows.
    std::shared_ptr<HL_PlatformData> mCurSelectPlatformData_;
    std::shared_ptr<HL_CannonData> mCurSelectCannonData_;
    std::shared_ptr<HL_BossData> mCurSelectBossData_;
    int mCurSelectPlatformId_ = -1;
    std::vector<bool> mCannonSelectTagList;
};
