#include "game/sync/EquipmentCatalogue.h"

#include "game/state/equipment/WornEquipment.h"

#include "data/Tables.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/equipment/SuitData.h"
#include "data/items/QualityData.h"
#include "data/loading/AddressableAssetLoader.h"
#include "engine/render/assets/Sprite.h"
#include "tables/CrystalSockets.h"
#include "tables/Paths.h"
#include "tables/Quality.h"
#include "tables/Suit.h"

void EquipmentCatalogue::InitQualityData() {
    mQualityDataDic_.clear();
    for (const auto& quality : RecordsOf<QualityData>(tables::Quality::kTable))
        mQualityDataDic_[quality->mType_] = quality;
}

void EquipmentCatalogue::InitSuitData() {
    mSuitDataDic.clear();
    for (const auto& suit : RecordsOf<SuitData>(tables::Suit::kTable)) mSuitDataDic[suit->mIndex_ + 1] = suit;
}

OrderedMap<int, std::shared_ptr<CrystalInlaidData>> EquipmentCatalogue::GetCrystalBaseInlaidData() const {
    OrderedMap<int, std::shared_ptr<CrystalInlaidData>> groups;
    for (const auto& group : RecordsOf<CrystalInlaidData>(tables::CrystalSockets::kTable))
        groups[group->mIndex_] = group;
    return groups;
}

void EquipmentCatalogue::InitCrystalInlaidDic() {
    auto& sockets = Running<WornEquipment>().mCrystalInlaidDic_;
    if (sockets.empty()) sockets = GetCrystalBaseInlaidData();
}

void EquipmentCatalogue::InitEquipTypeIcon() {
    namespace option = tables::Paths;
    mEquipTypeIconDic_.clear();
    mEquipTypeIconDic_[GoodType::eWeapon] = Cell(option::EquipTypeWeapon, 0);
    mEquipTypeIconDic_[GoodType::eAmor] = Cell(option::EquipTypeArmoe, 0);
    mEquipTypeIconDic_[GoodType::eMicrochip] = Cell(option::EquipTypeChip, 0);
    mEquipTypeIconDic_[GoodType::eWingman] = Cell(option::EquipTypeWingman, 0);
    mEquipTypeIconDic_[GoodType::eSkillEq] = Cell(option::EquipTypeSkill, 0);
    isAsnycSpriteReady = true;
}

void EquipmentCatalogue::GetBackIconByType(QualityType type, SpriteCallback callback) const {
    const auto found = mQualityDataDic_.find(type);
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
        loader->GetAssetAsync<Sprite>(found->second, callback);
}

void EquipmentCatalogue::GetSuitIconByIndex(int index, SpriteCallback callback) const {
    const auto found = mSuitDataDic.find(index);
    if (found != mSuitDataDic.end()) found->second->GetIcon(std::move(callback));
}

int EquipmentCatalogue::GetQualityColorByType(QualityType type) const {
    const auto found = mQualityDataDic_.find(type);
    return found == mQualityDataDic_.end() ? 0 : found->second->mColorNum_;
}

std::string EquipmentCatalogue::BackFramePath(QualityType type) {
    return Cell(tables::Quality::BackFrame, static_cast<int>(type));
}
