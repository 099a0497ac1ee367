/*
 * Draws the lucky chest's cards, the tiers of its running total and its prize previews. Data may
 * come before or after a cell's start: the setters store it, and the start flags decide whether it
 * is drawn now or in OnStart. Taps on cards and claim buttons change nothing here; they send a
 * message with the cell's index through UI_Manager, and the outcome comes back through OpenCard or
 * RefreshState. Taps on previews open detail windows directly.
 */
#include "ui/draws/LuckyChestCells.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/items/BaseItemData.h"
#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/crystal/UI_CrystalCore_Popup.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace LuckyPictures {

bool IsPilotMaterial(const BaseItemData& item) {
    const int type = item.mDataIndex_;
    // The kind is checked as well as the number, because mDataIndex_ is an ItemType only for
    // items. The range takes in both ends and relies on the pilot materials standing together in
    // the enum.
    return item.mBaseItemType_ == BaseItemType::eItem && type >= static_cast<int>(ItemType::eMaterialPilot0) &&
           type <= static_cast<int>(ItemType::eMaterialPilot6);
}

// Items have two images, one for pilot materials and one for the rest. One is shown and the other
// hidden on each call, so a reused cell keeps nothing of its former item.
void DrawItem(const BaseItemData& item, const Handle<Image>& itemIcon, const Handle<Image>& pilotIcon) {
    const bool pilot = IsPilotMaterial(item);
    if (itemIcon) itemIcon->GetNode().SetActive(!pilot);
    if (pilotIcon) pilotIcon->GetNode().SetActive(pilot);
    const Handle<Image> target = pilot ? pilotIcon : itemIcon;
    if (!target) return;
    ItemLook::ShowGlyph(*target, ItemLook::GlyphOf(item));
    // The style tag changes the picture of pilot materials alone; other items use GetIcon either
    // way.
    if (pilot && Manager<SessionFlags>().mStyleTag_) {
        item.GetIconEN(ItemLook::Into(target));
    } else {
        item.GetIcon(ItemLook::Into(target));
    }
}

}  // namespace LuckyPictures

void LuckyCardSAComponent::InitWithData(int index, std::shared_ptr<BaseItemData> data) {
    mIndex = index;
    mData = std::move(data);
    // A negative index marks a card that isn't placed yet: its data is kept but not drawn, here as
    // in OnStart.
    if (index >= 0 && hasStart) Redraw();
}

void LuckyCardSAComponent::OpenCard(std::shared_ptr<BaseItemData> data) {
    // Draws whatever the index. Goods turn the card over, while null covers it again and makes it
    // tappable.
    mData = std::move(data);
    Redraw();
}

void LuckyCardSAComponent::OnStart() {
    hasStart = true;
    // The index is read at the tap, so a card given a new index later sends the new one.
    if (BtnOpen) BtnOpen->OnClick.Add(this, [this] { UI_Manager::Refresh(kOpenEvent, std::to_string(mIndex)); });
    if (mIndex >= 0) Redraw();
}

// A card without data is covered: no face, no count, straight and open to taps. With data it locks
// its button first, so that it can't be tapped again during the turn or after it.
void LuckyCardSAComponent::Redraw() {
    if (!mData) {
        ItemBg.SetActive(false);
        EquipBg.SetActive(false);
        Text_Count.SetActive(false);
        if (BtnOpen) BtnOpen->SetInteractable(true);
        if (Icon_Card) Icon_Card->SetLocalRotation(Vec3(0.f));
        return;
    }
    if (BtnOpen) BtnOpen->SetInteractable(false);
    // Without the turning node the face is put on at once.
    if (!Icon_Card) return DrawFace();
    // Half a turn shows the card's edge, where the face is put on; the second half brings it round.
    const Handle<Node> card(Icon_Card);
    // The steps run in order: to 90 degrees, change the face, back to 0. Changing it earlier would
    // show the new face before the card has turned.
    Tween(this)
        .Append(Tween(this).RotateLocal(card, Vec3(0.f, 90.f, 0.f), kHalfTurnSeconds))
        .AppendCallback([this] { DrawFace(); })
        .Append(Tween(this).RotateLocal(card, Vec3(0.f), kHalfTurnSeconds));
}

void LuckyCardSAComponent::DrawFace() {
    // Asked again because the card may have been covered during the first half turn.
    if (!mData) return;
    if (mData->mBaseItemType_ == BaseItemType::eItem) {
        EquipBg.SetActive(false);
        ItemBg.SetActive(true);
        LuckyPictures::DrawItem(*mData, ItemIcon, PilotIcon);
        Text_Count.SetActive(true);
        if (Text_Count) Text_Count->SetText(Counts::TileCountText(mData->mCount_));
    } else if (mData->mBaseItemType_ == BaseItemType::eEquipment) {
        // The cast is unchecked and rests on the kind tested just above. Pieces show their quality
        // as background and no count.
        const auto piece = std::static_pointer_cast<BaseEquipmentData>(mData);
        EquipBg.SetActive(true);
        ItemBg.SetActive(false);
        Text_Count.SetActive(false);
        if (EquipBg) Running<EquipmentCatalogue>().GetBackIconByType(piece->mQualityType_, ItemLook::Into(EquipBg));
        if (EquipIcon) {
            ItemLook::ShowGlyph(*EquipIcon, ItemLook::GlyphOf(*mData));
            mData->GetIcon(ItemLook::Into(EquipIcon));
        }
    }
}

namespace {

void OpenMaterial(const std::shared_ptr<BaseItemData>& item, bool showCount) {
    // Without a manager or a window the tap simply does nothing.
    if (const auto manager = UI_Manager::GetInstance())
        if (const auto popup = manager->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithData(item, showCount);
}

void OpenEquipment(const std::shared_ptr<BaseItemData>& piece) {
    if (const auto manager = UI_Manager::GetInstance())
        if (const auto popup = manager->CreateAndAddWindowByName<UI_Equip_Popup>(UI_Equip_Popup::kName)) {
            popup->mIsChatShow_ = true;
            popup->InitWithData(std::static_pointer_cast<BaseEquipmentData>(piece), EquipGoodPos::eNone);
        }
}

}  // namespace

// A tier of the running total.

void FlopRewardTaskItemSAComponent::InitWithData(int index, int times,
                                                 std::vector<std::shared_ptr<BaseItemData>> rewards) {
    // Only stores the tier. The reward cells are built once in OnStart, so the rewards have to be
    // there by then.
    mIndex = index;
    mNeedTimes = times;
    mRewards = std::move(rewards);
}

void FlopRewardTaskItemSAComponent::RefreshState(int openTimes, bool got) {
    curTimes = openTimes;
    hasGot = got;
    // Before the start the label's format hasn't been read yet, so the numbers wait for OnStart to
    // draw them.
    if (hasStart) Redraw();
}

void FlopRewardTaskItemSAComponent::OnStart() {
    hasStart = true;
    if (Btn_Claim) Btn_Claim->OnClick.Add(this, [this] { UI_Manager::Refresh(kClaimEvent, std::to_string(mIndex)); });
    // The label's own text serves as the format and must be taken before Redraw overwrites it with
    // the filled-in numbers.
    nameStr = ItemLook::FormatOf(Handle<Text>(Text_TaskName));
    Redraw();
    for (const auto& reward : mRewards) {
        if (!reward || !Gift_Content) continue;
        // The kind decides both the cast and the pool. Rewards of other kinds get no cell.
        if (reward->mBaseItemType_ == BaseItemType::eItem) {
            const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(std::static_pointer_cast<ItemData>(reward));
            if (!cell) continue;
            cell->GetNode().SetParent(Handle<Node>(Gift_Content), Keep::eLocal);
            mNormalItems.push_back(cell);
        } else if (reward->mBaseItemType_ == BaseItemType::eEquipment) {
            const Handle<ItemEquip> cell =
                ItemEquip::CreateItemEquipFromPool(std::static_pointer_cast<BaseEquipmentData>(reward));
            if (!cell) continue;
            cell->GetNode().SetParent(Handle<Node>(Gift_Content), Keep::eLocal);
            mEquipItems.push_back(cell);
        }
    }
}

void FlopRewardTaskItemSAComponent::OnEnable() {
    if (hasStart) Redraw();
}

void FlopRewardTaskItemSAComponent::OnDestroy() {
    // The cells belong to their pools and are returned here; clearing the lists afterwards keeps
    // them from being returned twice.
    for (const Handle<ItemNormal>& cell : mNormalItems)
        if (cell) cell->PoolStore();
    for (const Handle<ItemEquip>& cell : mEquipItems)
        if (cell) cell->PoolStore();
    mNormalItems.clear();
    mEquipItems.clear();
}

void FlopRewardTaskItemSAComponent::Redraw() {
    if (Text_TaskName) Text_TaskName->SetText(Format(nameStr, curTimes, mNeedTimes));
    // Exactly one of the three shows. With 10 needed, 7 openings show Btn_ClaimNo and 10 show
    // Btn_Claim; once claimed, Text_Completed shows whatever the count.
    Btn_Claim.SetActive(!hasGot && curTimes >= mNeedTimes);
    Btn_ClaimNo.SetActive(!hasGot && curTimes < mNeedTimes);
    Text_Completed.SetActive(hasGot);
}

// A prize of the preview.

void LuckyRewardItemSAComponent::OnStart() {
    if (Btn)
        Btn->OnClick.Add(this, [this] {
            // The data is read at the tap; prizes that aren't items have no window here.
            if (mData && mData->mBaseItemType_ == BaseItemType::eItem) OpenMaterial(mData, false);
        });
    if (mData && mData->mBaseItemType_ == BaseItemType::eItem) {
        LuckyPictures::DrawItem(*mData, ItemIcon, PilotIcon);
    } else if (mData && ItemIcon) {
        // A piece has no picture of its own here; its sign says what it is.
        PilotIcon.SetActive(false);
        ItemLook::ShowGlyph(*ItemIcon, ItemLook::GlyphOf(*mData));
    }
}

// A reward that may come.

void MaybeRewardItemSAComponent::SetData(std::shared_ptr<BaseItemData> data) {
    mData = std::move(data);
    // Before the start the data is just kept, and OnStart draws it; afterwards new data is drawn
    // at once.
    if (isStart) Redraw();
}

void MaybeRewardItemSAComponent::OnStart() {
    isStart = true;
    Redraw();
    if (Btn)
        Btn->OnClick.Add(this, [this] {
            if (!mData) return;
            // The kind picks the window and makes the unchecked casts valid. Kinds without a
            // window ignore the tap.
            switch (mData->mBaseItemType_) {
                case BaseItemType::eCrystal:
                    if (const auto manager = UI_Manager::GetInstance())
                        if (const auto popup =
                                manager->CreateAndAddWindowByName<UI_CrystalCore_Popup>(UI_CrystalCore_Popup::kName))
                            popup->InitWithData(std::static_pointer_cast<CrystalData>(mData), true, -1);
                    return;
                case BaseItemType::eEquipment:
                    return OpenEquipment(mData);
                case BaseItemType::eItem:
                    return OpenMaterial(mData, false);
                default:
                    return;
            }
        });
}

void MaybeRewardItemSAComponent::Redraw() {
    if (!mData) return;
    const bool crystal = mData->mBaseItemType_ == BaseItemType::eCrystal;
    // Crystals have an image of their own, and the other is hidden, so that a cell given new data
    // doesn't show both.
    Icon_Item.SetActive(!crystal);
    Icon_Crystal.SetActive(crystal);
    const Handle<Image> icon = crystal ? Handle<Image>(Icon_Crystal) : Handle<Image>(Icon_Item);
    if (icon) {
        ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(*mData));
        mData->GetIcon(ItemLook::Into(icon, crystal));
    }
    if (Text_Count)
        Text_Count->SetText(Format("x{0}~{1}", mData->mCount_ / kRangeFactor, mData->mCount_ % kRangeFactor));
}

REGISTER_CLASS(FlopRewardTaskItemSAComponent, Component);
REGISTER_CLASS(LuckyRewardItemSAComponent, Component);
REGISTER_CLASS(MaybeRewardItemSAComponent, Component);
REGISTER_CLASS(LuckyCardSAComponent, Component);
