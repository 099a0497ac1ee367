/*
 * Builds lookup records for equipment from the game's tables and answers questions about them for
 * the rest of the game. The Init methods for qualities, suits, recipes and slot marks clear what
 * they fill, so each can run again; until they have run, the lookups that depend on them find
 * nothing. Extra buffs, battle states and crystal sockets are made on first request instead. What
 * the player wears, the sockets and the crystals in store are not held here but read from
 * WornEquipment and Storage, so those answers follow the current state.
 */
#include "game/sync/EquipmentCatalogue.h"

#include <algorithm>

#include "battle/bullets/hits/Buffs.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/equipment/EquipmentRecipes.h"
#include "data/equipment/SuitData.h"
#include "data/items/ItemType.h"
#include "data/items/QualityData.h"
#include "data/loading/AddressableAssetLoader.h"
#include "engine/render/assets/Sprite.h"
#include "framework/localization/Localizer.h"
#include "game/state/Storage.h"
#include "game/state/equipment/WornEquipment.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/Effect.h"
#include "tables/Evolution.h"
#include "tables/ExtraSkill.h"
#include "tables/Item.h"
#include "tables/Paths.h"
#include "tables/Quality.h"
#include "tables/SkillModule.h"
#include "tables/Suit.h"
#include "tables/SuitRemake.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace {

/// A link's values: the fourth marks the piece that an evolution makes, the second a recast's part.
constexpr int kEvolutionGoalValue = 3;
// Which of a link's values tells the part that a piece plays in a recast; the value itself is then
// 0 for the key piece, or 1 or 2 for one of the two material lists.
constexpr int kRecastPartValue = 1;
constexpr int kRecastKeyPiece = 0;
// Bounds the link rows accepted by GetExtraBufDic, where the row is also the index into kBufTypes;
// the two must grow together.
constexpr int kElementRows = 4;

bool IsEquipmentTable(int table) {
    return table == tables::Wingman::kNumber || table == tables::Weapon::kNumber || table == tables::Armor::kNumber ||
           table == tables::Chip::kNumber || table == tables::SkillModule::kNumber;
}

// Evolution cores are recognised by their row in the item table, which equals the value of their
// ItemType.
bool IsEvolutionCores(const DataLinkList& link) {
    return link.table == tables::GD_TYPE_Item.number && link.row == static_cast<int>(ItemType::eEvolution);
}

// Null when what Storage makes is not a piece of equipment, since the cast then fails.
std::shared_ptr<BaseEquipmentData> PieceOf(const DataLinkList& link) {
    return std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(link.table, link.row, 1));
}

// Links may carry fewer values than a reader asks for; the fallback stands in for one that is
// absent.
int ValueOr(const DataLinkList& link, size_t index, int fallback) {
    return index < link.values.size() ? link.values[index] : fallback;
}

// Slots with no piece in them are skipped. Each slot counts for itself, so two pieces of one suit
// in different slots give 2.
int SuitCount(const WornEquipment::SlotMap& worn, int index) {
    return static_cast<int>(std::ranges::count_if(
        worn, [&](const auto& entry) { return entry.second && entry.second->mSuitIndex_ == index; }));
}

}  // namespace

void EquipmentCatalogue::InitQualityData() {
    mQualityDataDic_.clear();
    for (const auto& quality : RecordsOf<QualityData>(tables::GD_TYPE_Rare))
        mQualityDataDic_[quality->mType_] = quality;
}

std::string EquipmentCatalogue::GetQualityNameByType(QualityType type) const {
    const auto quality = FindOrEmpty(mQualityDataDic_, type);
    return quality ? quality->mName_() : std::string();
}

// Takes the quality's text key rather than its finished name, because the form of the word depends
// on the name beside it.
std::string EquipmentCatalogue::GetQualityNameByType(QualityType type, std::string_view nameKey) const {
    const auto quality = FindOrEmpty(mQualityDataDic_, type);
    return quality ? Localizer::GetAgreeing(quality->mNameKey_, nameKey) : std::string();
}

void EquipmentCatalogue::InitSuitData() {
    mSuitDataDic.clear();
    // Row 0 of the table is blank, so that a suit's row is its index, as the battle and the server count them.
    for (const auto& suit : RecordsOf<SuitData>(tables::GD_TYPE_suitStatus))
        if (suit->mIndex_ >= 1) mSuitDataDic[suit->mIndex_] = suit;
}

int EquipmentCatalogue::GetEquipedSuitCount(int index) const {
    return SuitCount(Running<WornEquipment>().mEquipedGoodDic_, index);
}

int EquipmentCatalogue::GetOtherPlayerEquipedSuitCount(int index) const {
    return SuitCount(Running<WornEquipment>().otherPlayerEquipedData, index);
}

// Reads each row of the compose table as one recipe, sorts them, then numbers them by their place
// in the sorted list. The table row stays in mIndex, while mListIndex_ is the position: rows 0, 1
// and 2 with order numbers 30, 10 and 20 end at positions 2, 0 and 1.
void EquipmentCatalogue::InitEvolutionInfos() {
    SharedList<EvolutionData> recipes;
    for (int row = 0; row < RowCount(tables::GD_TYPE_Compose); ++row) {
        auto& recipe = *recipes.emplace_back(std::make_shared<EvolutionData>());
        recipe.mIndex = row;
        recipe.mSortIndex_ = Cell(tables::GD_ID_Compose_OrderID, row);
        for (const DataLinkList& link : Links(tables::GD_TYPE_Compose, row)) {
            if (IsEquipmentTable(link.table)) {
                auto piece = PieceOf(link);
                // A link without a fourth value reads as 0 and so counts as a material, not as the
                // goal.
                if (ValueOr(link, kEvolutionGoalValue, 0) == 1) {
                    recipe.mGoalEquip = std::move(piece);
                } else if (!recipe.mMtEquip1) {
                    recipe.mMtEquip1 = std::move(piece);
                } else {
                    recipe.mMtEquip2 = std::move(piece);
                }
            } else if (IsEvolutionCores(link)) {
                recipe.mMtCount = ValueOr(link, 0, 0);
            }
        }
    }
    // Stable, so that recipes with equal order numbers keep the order of the table.
    std::ranges::stable_sort(recipes, {}, [](const auto& recipe) { return recipe->mSortIndex_; });
    mEvolutionDataList_.clear();
    for (auto& recipe : recipes) {
        recipe->mListIndex_ = static_cast<int>(mEvolutionDataList_.size());
        mEvolutionDataList_.push_back(std::move(recipe));
    }
}

// Each row becomes one recipe, filed under its key piece. The links may stand in any order, since
// the key is used only after all of them are read.
void EquipmentCatalogue::InitSuitRecastData() {
    mSuitRecastDataDic_.clear();
    for (int row = 0; row < RowCount(tables::GD_TYPE_Transform); ++row) {
        auto recipe = std::make_shared<SuitRecastData>();
        int key = 0;
        for (const DataLinkList& link : Links(tables::GD_TYPE_Transform, row)) {
            if (IsEquipmentTable(link.table)) {
                // A link that lacks this value gives -1 and falls to the default, which leaves it
                // out of the recipe.
                switch (ValueOr(link, kRecastPartValue, -1)) {
                    case kRecastKeyPiece:
                        // Table 12 and row 7 would give 12007. Keys stay distinct only while rows
                        // are below 1000.
                        key = CalculateIndex(link.table, link.row);
                        break;
                    case 1:
                        recipe->mMtEquipList1.push_back(PieceOf(link));
                        break;
                    case 2:
                        recipe->mMtEquipList2.push_back(PieceOf(link));
                        break;
                    default:
                        break;
                }
            } else if (IsEvolutionCores(link)) {
                recipe->mMtCount = ValueOr(link, 0, 0);
            }
        }
        // Keys are meant to differ; of two rows with one key piece, the first is kept.
        if (!mSuitRecastDataDic_.try_emplace(key, recipe).second)
            Log::Warning("A recast recipe repeats the key piece {}", key);
    }
}

const OrderedMap<int, EquipmentCatalogue::ExtraBuf>& EquipmentCatalogue::GetExtraBufDic() {
    if (mExtraBufDic) return *mExtraBufDic;
    static constexpr std::array<int, kElementRows> kBufTypes{BufType::eFire, BufType::eIce, BufType::eElectric,
                                                             BufType::ePoison};
    // Made before the loop, so that a table without fitting links still counts as read and is not
    // searched again.
    mExtraBufDic.emplace();
    const int row = tables::ExtraSkill::row::RatioBufWhenBufExecute;
    for (const DataLinkList& link : Links(tables::GD_TYPE_SpecialStatus, row)) {
        // Besides links to other tables, this drops rows outside 0 to 3, which would index past
        // kBufTypes. A link to row 2 whose first value is 30 is stored under eElectric as {2, 30,
        // 30}.
        if (link.table != tables::GD_TYPE_SkillType.number || link.row < 0 || link.row >= kElementRows) continue;
        const int strength = ValueOr(link, 0, 0);
        (*mExtraBufDic)[kBufTypes[link.row]] = {link.row, strength, strength};
    }
    return *mExtraBufDic;
}

std::shared_ptr<BattleState> EquipmentCatalogue::GetBattleStateData(BattleStateType type) {
    // The reference points into the map, so filling it below also stores the record, and Init runs
    // once for each kind.
    auto& state = mBattleStateDic[type];
    if (!state) {
        state = std::make_shared<BattleState>();
        state->Init(static_cast<int>(type));
    }
    return state;
}

// Returns WornEquipment's own map, not a copy: what a caller changes here changes the player's
// sockets.
OrderedMap<int, std::shared_ptr<CrystalInlaidData>>& EquipmentCatalogue::GetCrystalInlaidDic() {
    auto& groups = Running<WornEquipment>().mCrystalInlaidDic_;
    if (groups.empty()) InitCrystalInlaidDic();
    return groups;
}

std::shared_ptr<CrystalInlaidData> EquipmentCatalogue::GetCrystalInlaidDataByIndex(int index) {
    return FindOrEmpty(GetCrystalInlaidDic(), index);
}

OrderedMap<int, std::shared_ptr<CrystalData>>& EquipmentCatalogue::GetCrystalDataDic() const {
    return Running<Storage>().mAllCrystalDic_;
}

// Bit n stands for group n, so open sockets with fitting crystals in groups 0 and 4 give 1 + 16 =
// 17. It is a hint and reserves nothing: groups 2 and 3 take the same type of crystal, so a single
// one in store can set both bits.
int EquipmentCatalogue::GetCrystalInlaidTipsBit() {
    int bits = 0;
    for (size_t group = 0; group < kGroupCrystalTypes.size(); ++group) {
        const auto sockets = GetCrystalInlaidDataByIndex(static_cast<int>(group));
        if (!sockets) continue;
        bool hasOpenSocket = false;
        for (int socket = 0; socket < CrystalInlaidData::kSocketCount; ++socket)
            hasOpenSocket = hasOpenSocket || (sockets->IsSlotUnlocked(socket) && !sockets->GetCrystalData(socket));
        const bool holdsCrystal = std::ranges::any_of(GetCrystalDataDic(), [&](const auto& entry) {
            // An entry may remain in the store with a count of 0, and such an entry does not
            // count.
            return entry.second && entry.second->mCrystalType == kGroupCrystalTypes[group] && entry.second->mCount_ > 0;
        });
        if (hasOpenSocket && holdsCrystal) bits |= 1 << group;
    }
    return bits;
}

void EquipmentCatalogue::InitCrystalInlaidDic() {
    auto& sockets = Running<WornEquipment>().mCrystalInlaidDic_;
    // Sockets already present are left alone, so a repeated call cannot replace the crystals set
    // in them.
    if (sockets.empty()) sockets = CrystalInlaidData::GetCrystalBaseInlaidData();
}

void EquipmentCatalogue::InitEquipTypeIcon() {
    mEquipTypeIconDic_.clear();
    mEquipTypeIconDic_[GoodType::eWeapon] = Cell(tables::GD_ID_MainOption_EquipTypeWeapon_Sprite, 0);
    mEquipTypeIconDic_[GoodType::eAmor] = Cell(tables::GD_ID_MainOption_EquipTypeArmoe_Sprite, 0);
    mEquipTypeIconDic_[GoodType::eMicrochip] = Cell(tables::GD_ID_MainOption_EquipTypeChip_Sprite, 0);
    mEquipTypeIconDic_[GoodType::eWingman] = Cell(tables::GD_ID_MainOption_EquipTypeWingman_Sprite, 0);
    mEquipTypeIconDic_[GoodType::eSkillEq] = Cell(tables::GD_ID_MainOption_EquipTypeSkill_Sprite, 0);
    // Set last, once all five marks are in the map; GetTypeIconByType gives nothing before that.
    isAsnycSpriteReady = true;
}

void EquipmentCatalogue::GetBackIconByType(QualityType type, SpriteCallback callback) const {
    const auto found = mQualityDataDic_.find(type);
    // A request that comes too early is dropped, not queued, and its callback is never run, so the
    // caller has to ask again.
    if (found != mQualityDataDic_.end() && found->second->AsyncDataReady())
        found->second->GetBackIcon(std::move(callback));
}

void EquipmentCatalogue::GetTypeBackIconByType(QualityType type, SpriteCallback callback) const {
    const auto found = mQualityDataDic_.find(type);
    if (found != mQualityDataDic_.end() && found->second->AsyncDataReady())
        found->second->GetTypeIcon(std::move(callback));
}

void EquipmentCatalogue::GetTypeIconByType(GoodType type, SpriteCallback callback) const {
    const auto found = mEquipTypeIconDic_.find(type);
    if (found == mEquipTypeIconDic_.end() || found->second.empty() || !isAsnycSpriteReady) return;
    if (const auto loader = AddressableAssetLoader::GetInstance())
        loader->GetAssetAsync<engine::Sprite>(found->second, callback);
}

// Unlike the quality icons, no readiness is tested here; a known suit gets the request at once.
void EquipmentCatalogue::GetSuitIconByIndex(int index, SpriteCallback callback) const {
    const auto found = mSuitDataDic.find(index);
    if (found != mSuitDataDic.end()) found->second->GetIcon(std::move(callback));
}

int EquipmentCatalogue::GetQualityColorByType(QualityType type) const {
    const auto found = mQualityDataDic_.find(type);
    // 0 is also the number for black, so the result alone does not tell an unknown quality from a
    // black one.
    return found == mQualityDataDic_.end() ? 0 : found->second->mColorNum_;
}

// Uses the quality's value directly as the row of its table, so it works before InitQualityData
// has run.
std::string EquipmentCatalogue::BackFramePath(QualityType type) {
    return Cell(tables::GD_ID_Rare_BackIcon_Sprite, static_cast<int>(type));
}
