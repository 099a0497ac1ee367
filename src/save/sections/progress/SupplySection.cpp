/*
 * Moves the state of the supply offers between the SupplyOffers manager and one field of
 * ArchiveData, through one key function for both directions. One flag of the section belongs to
 * SessionFlags instead. The single values are overwritten by a load, while the offered pieces are
 * added to the live list.
 */
#include "save/sections/progress/SupplySection.h"

#include "game/offers/SupplyOffers.h"
#include "game/session/SessionFlags.h"
#include "save/files/SectionLayout.h"

namespace {

void PieceKeys(Section& keys, std::pair<int, int>& piece) {
    keys.Key("TypeIndex", piece.first);
    keys.Key("DataIndex", piece.second);
}

void SupplyKeys(Section& keys) {
    auto& offers = Manager<SupplyOffers>();
    keys.Key("EquipSupplyTime", offers.mEquipSupplyTime_);
    keys.Key("EquipSupplyType", offers.mEquipSupplyType_);
    keys.Key("WeaponEquipedTime", offers.mWeaponEquipedTime_);
    keys.Key("BlueWeaponUpdateMaxTag", Manager<SessionFlags>().mBlueWeaponUpdateMaxTag_);
    keys.Key("PurpleSupplyCheckTime", offers.mPurpleSupplyCheckTime_);
    keys.Key("EquipMTSupplyTag", offers.mEquipMTSupplyTag_);
    keys.Key("EquipMTSupplyLv", offers.mEquipMTSupplyLv_);
    keys.Key("EquipMTSupplyType", offers.mEquipMTSupplyType_);
    keys.Key("EquipMTSupplyTime", offers.mEquipMTSupplyTime_);
    keys.Key("ComeBackSupplyTag", offers.mComeBackSupplyTag_);
    keys.Key("ComeBackSupplyTime", offers.mComeBackSupplyTime_);
    // Reading goes into a copy, so that the live list keeps its own pieces and gains the stored
    // ones only after the read has succeeded: 2 listed and 3 stored make 5.
    auto pieces = offers.mSupplyEquipments_;
    if (keys.Objects("SupplyEquipments", pieces, PieceKeys, Section::Stray::eSkipped)) {
        std::ranges::copy(pieces, std::back_inserter(offers.mSupplyEquipments_));
    }
}

constexpr SectionLayout kSupply{&ArchiveData::_mSupplyData_, "LoadSupplyInfo Error", SupplyKeys};

}  // namespace

void SupplySection::SaveSupplyInfo(ArchiveData* data, bool isDirectSave) {
    kSupply.Save(data, isDirectSave);
}

void SupplySection::LoadSupplyInfo(ArchiveData* data) {
    kSupply.Load(data);
}
