/*
 * Turns a reward record into a pooled view and hands it back as a plain node, from which the
 * header's template takes the component it was asked for. Planes and pilots are told apart by
 * their dynamic type, everything else by mBaseItemType_. A record that fits no path, or a pool
 * that gives nothing, ends in an empty handle.
 */
#include "ui/widgets/items/RecordViews.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PilotItemData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/items/ItemData.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

/// Planes and pilots have no view of their own, so they borrow that of gold, with their own sign and picture.
Handle<Node> GiftView(const auto& gift) {
    const Handle<ItemNormal> view = ItemNormal::CreateItemFromPool(ItemData::CreateGoldItem(gift.mCount_));
    if (!view) return {};
    view->ShowGlyphOf(gift);
    gift.GetGiftShowIcon(ItemLook::Into(view->mIcon));
    return view->GetNode();
}

}  // namespace

Handle<Node> RecordViews::CreateItemView(const std::shared_ptr<BaseItemData>& record) {
    // Tested before the type check, so that a plane or pilot gets its view whatever its
    // mBaseItemType_ says.
    if (const auto* plane = dynamic_cast<PlaneItemData*>(record.get())) return GiftView(*plane);
    if (const auto* pilot = dynamic_cast<PilotItemData*>(record.get())) return GiftView(*pilot);
    // The record must not be null here; RewardRow checks that before it asks.
    if (record->mBaseItemType_ != BaseItemType::eItem) return {};
    const Handle<ItemNormal> view = ItemNormal::CreateItemFromPool(std::dynamic_pointer_cast<ItemData>(record));
    return view ? view->GetNode() : Handle<Node>();
}

Handle<Node> RecordViews::CreateEquipmentView(const std::shared_ptr<BaseItemData>& record) {
    if (record->mBaseItemType_ != BaseItemType::eEquipment) return {};
    const Handle<ItemEquip> view =
        ItemEquip::CreateItemEquipFromPool(std::dynamic_pointer_cast<BaseEquipmentData>(record));
    return view ? view->GetNode() : Handle<Node>();
}
