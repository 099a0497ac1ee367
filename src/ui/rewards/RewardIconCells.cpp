/*
 * Fills small reward cells with an icon and a count taken from an item record.
 * Icon_RewardSAComponent keeps its record until it starts, so the data must be given before then,
 * while Key_ItemSAComponent draws as soon as InitUI is called.
 */
#include "ui/rewards/RewardIconCells.h"

#include <cmath>

#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/graphics/Image.h"
#include "game/session/Counts.h"
#include "game/state/PlayerProgress.h"
#include "ui/widgets/items/ItemLook.h"

// With 255 points needed for the next rank, an experience count of 10 gives 2550 / 100 = 25.5,
// shown as 26. Other records show their count unchanged.
int ShownRewardCount(const BaseItemData& record) {
    const auto* item = dynamic_cast<const ItemData*>(&record);
    if (record.mBaseItemType_ != BaseItemType::eItem || !item || item->mItemType_ != ItemType::eExp)
        return record.mCount_;
    const int64_t need = Running<PlayerProgress>().GetCurRankUpgradeExp();
    return static_cast<int>(std::ceil(static_cast<float>(need * record.mCount_) / 100.f));
}

void Icon_RewardSAComponent::OnStart() {
    if (!mData) return;
    Text_rNum->SetText(Counts::CountText(ShownRewardCount(*mData)));
    ItemLook::ShowGlyph(*SrcType, ItemLook::GlyphOf(*mData));
    mData->GetIcon(ItemLook::Into(*SrcType));
}

void Icon_RewardSAComponent::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

// A null record is still stored, but the widgets keep their look and no click is added.
void Key_ItemSAComponent::InitUI(const std::shared_ptr<BaseItemData>& record) {
    mItemData_ = record;
    if (!record) return;
    ItemLook::ShowGlyph(*Img_Icon, ItemLook::GlyphOf(*record));
    record->GetIcon(ItemLook::Into(*Img_Icon));
    if (const auto frame = GetComponent<Image>()) ItemLook::ShowRewardFrame(*frame, *record);
    Text_Count->SetText(Counts::TileCountText(record->mCount_));
    AddClick();
}

REGISTER_CLASS(Icon_RewardSAComponent, Component);
REGISTER_CLASS(Icon_Reward_NoviceSAComponent, Icon_RewardSAComponent);
REGISTER_CLASS(Key_ItemSAComponent, RewardIconBase);
REGISTER_CLASS(Item_NormalSAComponent, Component);
