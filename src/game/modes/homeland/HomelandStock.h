#pragma once

#include "game/Facets.h"
#include "game/modes/homeland/HomelandConverters.h"

/// A facet of GameManager: the platforms, cannons and bosses that the player owns. A record stays in its list when the
/// last of it is gone.
class HomelandStock {
public:
    using PlatformItems = Repeated<HLPlatformItem>;
    using CannonItems = Repeated<HLCannonItem>;
    using BossItems = Repeated<HLBossPlaneItem>;
    struct BossBonus {
        int attack = 0;
        int hp = 0;
    };

    /// Builds it anew. Platforms and bosses that can be had but are not owned get a record with the count 0.
    void SetHLItemData(const PlatformItems& platforms, const CannonItems& cannons, const BossItems& bosses);
    // Adds or removes each. The count of a cannon that is added replaces the one in stock.
    void RefreshHLPlatformData(const PlatformItems& items, bool isAdd);
    void RefreshHLCannonData(const CannonItems& items, bool isAdd);
    void RefreshHLBossData(const BossItems& items, bool isAdd);

    // A platform or boss replaces the record of its id. Of a known cannon only the count is taken, or with `isAdd`
    // added.
    void AddHLPlatformData(std::shared_ptr<HL_PlatformData> platform);
    void AddHLCannonData(std::shared_ptr<HL_CannonData> cannon, bool isAdd);
    void AddHLBossData(std::shared_ptr<HL_BossData> boss);
    void RemoveHLPlatformData(const HL_PlatformData& platform);
    void RemoveHLCannonData(const HL_CannonData& cannon);
    void RemoveHLBossData(const HL_BossData& boss);

    // Null for an id that is not in stock.
    std::shared_ptr<HL_PlatformData> GetHLPlatformDataById(int itemId) const;
    std::shared_ptr<HL_CannonData> GetHLCannonDataById(int itemId) const;
    std::shared_ptr<HL_BossData> GetHLBossDataById(int itemId) const;
    bool IsHaveHLPlatformData(int row) const;
    bool IsHaveHLBossData(int row) const;

    // A copy with the count 1 for each unit.
    SharedList<HL_PlatformData> SplitHLPlatformDataByCount() const;
    SharedList<HL_CannonData> SplitHLCannonDataByCount() const;
    SharedList<HL_BossData> SplitHLBossDataByCount() const;
    /// The same records, for a scrolling list.
    template <class Record>
    static void GetAllHaveHLDataList(const SharedList<Record>& records, SharedList<HL_DataBase>& list) {
        list.assign(records.begin(), records.end());
    }

    /// What the player's bosses add to every boss.
    BossBonus GetAllBossAttribute() const;
    /// Asks the server for the platforms and bosses that the stage reached has unlocked.
    static void GetHLItemByLevel(bool showTip);

    SharedList<HL_PlatformData> mHLPlatformDataList_;
    SharedList<HL_CannonData> mHLCannonDataList_;
    SharedList<HL_BossData> mHLBossDataList_;
    /// Positions in those lists, by item id.
    OrderedMap<int, int> mHLPlatformDataDic_, mHLCannonDataDic_, mHLBossDataDic_;
};
