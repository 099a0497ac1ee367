/*
 * Chooses the view that shows a record: its concrete type is tried first, with planes and pilots
 * going through one shared template, and its base type after that. Equipment has an entry point of
 * its own. A record of another kind gets an empty handle, so callers must test what they get.
 */
#include "game/session/RecordViews.h"

#include "data/hangar/PilotItemData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/items/ItemData.h"
#include "framework/NotBuiltYet.h"

namespace {

Handle<Node> ItemViewFromPool(const std::shared_ptr<BaseItemData>& item) {
    NotBuiltYet("ItemNormal::CreateItemFromPool");
    return {};
}

/// Planes and pilots have no view of their own, so they borrow that of gold.
Handle<Node> GiftView(const auto& gift) {
    const Handle<Node> view = ItemViewFromPool(ItemData::CreateGoldItem(gift.mCount_));
    gift.GetGiftShowIcon([view](const auto& icon) {
        if (view) NotBuiltYet("ItemNormal::mIcon");
    });
    return view;
}

}  // namespace

Handle<Node> RecordViews::CreateItemView(const std::shared_ptr<BaseItemData>& record) {
    if (const auto* plane = dynamic_cast<PlaneItemData*>(record.get())) return GiftView(*plane);
    if (const auto* pilot = dynamic_cast<PilotItemData*>(record.get())) return GiftView(*pilot);
    // The casts above accept a null record but this line reads it, so the caller must pass a real
    // one.
    if (record->mBaseItemType_ != BaseItemType::eItem) return {};
    const Handle<Node> view = ItemViewFromPool(record);
    if (view) NotBuiltYet("ItemNormal::InitWithData");
    return view;
}

Handle<Node> RecordViews::CreateEquipmentView(const std::shared_ptr<BaseItemData>& record) {
    if (record->mBaseItemType_ == BaseItemType::eEquipment) NotBuiltYet("ItemEquip::CreateItemEquipFromPool");
    return {};
}
