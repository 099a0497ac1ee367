#pragma once

#include <array>

#include "data/equipment/EquipmentTypes.h"
#include "data/loading/RecordAssets.h"
#include "data/rules/QualityType.h"
#include "data/stages/BattleState.h"
#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BattleState;
class CrystalData;
class CrystalInlaidData;
class QualityData;
class SuitData;
struct EvolutionData;
struct SuitRecastData;

/// A facet of GameRunningData: the records that describe equipment in general rather than one piece. The game start
/// builds most; the extra buffs, the battle states and the crystal sockets are built when first asked for.
class EquipmentCatalogue {
public:
    /// The three numbers of an extra buff: its row of Effect, and its strength twice.
    using ExtraBuf = std::array<int, 3>;
    /// The crystals that fit each socket group, by the group's index. The numbers are what the crystal table holds:
    /// the chip groups take 2 and the wingmen's 3, whatever the names of those values say.
    static constexpr std::array<CrystalType, 6> kGroupCrystalTypes{CrystalType::eWeapon,    CrystalType::eAmor,
                                                                   CrystalType::eWingman,   CrystalType::eWingman,
                                                                   CrystalType::eMicrochip, CrystalType::eMicrochip};

    void InitQualityData();
    /// Empty for a quality that has no record.
    std::string GetQualityNameByType(QualityType type) const;
    /// The quality's word as it stands beside a name (its text key), agreeing with it.
    std::string GetQualityNameByType(QualityType type, std::string_view nameKey) const;
    /// Takes the sprites of the slots' marks from the main options.
    void InitEquipTypeIcon();

    // Each loader calls back in a later frame, and never for what it does not know or has not read yet.

    void GetBackIconByType(QualityType type, SpriteCallback callback) const;
    void GetTypeBackIconByType(QualityType type, SpriteCallback callback) const;
    void GetTypeIconByType(GoodType type, SpriteCallback callback) const;
    void GetSuitIconByIndex(int index, SpriteCallback callback) const;
    /// 0xRRGGBB, or 0 for a quality that is not known.
    int GetQualityColorByType(QualityType type) const;
    /// The sprite key of a quality's item frame, straight from its table, for views that must not wait a frame.
    static std::string BackFramePath(QualityType type);

    void InitSuitData();
    const OrderedMap<int, std::shared_ptr<SuitData>>& GetSuitDataDic() const { return mSuitDataDic; }
    /// How many worn pieces belong to the suit, on this player or on the one being looked at.
    int GetEquipedSuitCount(int index) const;
    int GetOtherPlayerEquipedSuitCount(int index) const;

    void InitEvolutionInfos();
    const SharedList<EvolutionData>& GetEvolutionList() const { return mEvolutionDataList_; }
    static int CalculateIndex(int tIndex, int dIndex) { return tIndex * 1000 + dIndex; }
    void InitSuitRecastData();
    const SharedMap<int, SuitRecastData>& GetSuitRecastDic() const { return mSuitRecastDataDic_; }

    /// The elemental buffs that one more buff may bring, by BufType.
    const OrderedMap<int, ExtraBuf>& GetExtraBufDic();
    /// The same record each time for one kind.
    std::shared_ptr<BattleState> GetBattleStateData(BattleStateType type);

    OrderedMap<int, std::shared_ptr<CrystalInlaidData>>& GetCrystalInlaidDic();
    std::shared_ptr<CrystalInlaidData> GetCrystalInlaidDataByIndex(int index);
    OrderedMap<int, std::shared_ptr<CrystalData>>& GetCrystalDataDic() const;
    /// A bit for each socket group with an open, empty socket and a crystal in store that fits it.
    int GetCrystalInlaidTipsBit();
    /// The player's own sockets, made from the table unless they are there already.
    void InitCrystalInlaidDic();

    OrderedMap<QualityType, std::shared_ptr<QualityData>> mQualityDataDic_;
    /// By the suit's index, which is its row: row 0 is blank, as 0 stands for none.
    OrderedMap<int, std::shared_ptr<SuitData>> mSuitDataDic;
    /// The sprite of each kind, and whether they have been read.
    OrderedMap<GoodType, std::string> mEquipTypeIconDic_;
    bool isAsnycSpriteReady = false;

    SharedList<EvolutionData> mEvolutionDataList_;
    /// By the key piece's table times 1000, plus its row.
    SharedMap<int, SuitRecastData> mSuitRecastDataDic_;
    std::optional<OrderedMap<int, ExtraBuf>> mExtraBufDic;
    OrderedMap<BattleStateType, std::shared_ptr<BattleState>> mBattleStateDic;
};
