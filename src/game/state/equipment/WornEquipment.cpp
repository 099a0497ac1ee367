/*
 * Puts pieces into slots and takes them out, keeping the slot map and each piece's worn mark in
 * step. Both changes mark the bonuses as outdated, save and refresh.
 */
#include "game/state/equipment/WornEquipment.h"

#include "data/equipment/BaseEquipmentData.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/ArchiveSections.h"

void WornEquipment::SetEquipmentToPos(EquipGoodPos slot, std::shared_ptr<BaseEquipmentData> piece, bool fromButton) {
    if (!piece) return;
    mLastEquipPos = slot;
    // The old piece's mark is cleared before the new one's is set, so putting the same piece into
    // its slot again leaves it marked as worn.
    if (const auto before = std::exchange(mEquipedGoodDic_[slot], piece)) before->mEquiped_ = false;
    piece->mEquiped_ = true;
    mEquipedEquipmentDirty_ = true;
    SaveSectionIfLoaded(ArchiveSection::eEquipment);
    UI_Manager::Refresh(kEquipmentChangedGroup);
    if (SessionFlags::IsUseTcp && fromButton) Server().ChangeEquipment(slot, piece, {});
}

void WornEquipment::UnsetEquipmentFromPos(EquipGoodPos slot) {
    const auto piece = GetEquipmentByPos(slot);
    if (!piece) return;
    piece->mEquiped_ = false;
    mEquipedGoodDic_.erase(slot);
    mEquipedEquipmentDirty_ = true;
    SaveSection(ArchiveSection::eEquipment);
    UI_Manager::Refresh(kEquipmentChangedGroup);
}

EquipGoodPos WornEquipment::GetEquipedPosByData(const std::shared_ptr<BaseEquipmentData>& piece) const {
    if (!piece || !piece->mEquiped_) return EquipGoodPos::eNone;
    // Pointers are compared, so an equal copy in a slot is not taken for this piece.
    const auto worn = std::ranges::find(mEquipedGoodDic_, piece, &SlotMap::value_type::second);
    return worn == mEquipedGoodDic_.end() ? EquipGoodPos::eNone : worn->first;
}
