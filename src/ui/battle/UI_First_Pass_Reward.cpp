/*
 * Takes the waiting reward from ServerDrops, puts it into a pooled item or equipment cell and
 * shows it in a timed banner. Init chooses the cell and starts Present, which closes the window;
 * OnDisposed returns the cell and clears the reward.
 */
#include "ui/battle/UI_First_Pass_Reward.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "game/flow/drops/ServerDrops.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemNormal.h"

void UI_First_Pass_Reward::Init() {
    mData = Manager<ServerDrops>().mNextShowPassRewardData;
    if (!mData) {
        Close();
        return;
    }
    // Present scales both parts up to 1, so they have to start at zero.
    for (const auto& part : {First_Pass.Get(), First_Pass_Title.Get()}) {
        if (part) part->SetLocalScale(Vec3(0.f));
    }
    Handle<Node> cell;
    if (mData->mBaseItemType_ == BaseItemType::eItem) {
        mNormalItem = ItemNormal::CreateItemFromPool(std::dynamic_pointer_cast<ItemData>(mData));
        if (mNormalItem) {
            mNormalItem->SetClickEnable(false);
            cell = Handle(&mNormalItem->GetNode());
        }
    } else if (mData->mBaseItemType_ == BaseItemType::eEquipment) {
        mEquipItem = ItemEquip::CreateItemEquipFromPool(std::dynamic_pointer_cast<BaseEquipmentData>(mData));
        if (mEquipItem) {
            mEquipItem->SetClickEnable(false);
            cell = Handle(&mEquipItem->GetNode());
        }
    }
    if (cell && EquipPos) {
        cell->SetParent(Handle(&*EquipPos), Keep::eLocal);
        cell->SetLocalPosition(Vec3(0.f));
    }
    StartRoutine(Present(), "Present");
}

Routine UI_First_Pass_Reward::Present() {
    // On game time: the banner stays as long as the battle takes to play those seconds.
    if (First_Pass) Tween(this).Scale(Handle(&*First_Pass), 1.f, kBannerSeconds);
    if (First_Pass_Title) Tween(this).Scale(Handle(&*First_Pass_Title), 1.f, kTitleSeconds).SetEase(Ease::eOutBack);
    // The tweens run beside this routine. Both are done after this wait, as the longer one takes
    // 0.5 seconds; with the hold the window closes after 0.5 + 2 = 2.5 seconds.
    co_await Seconds(kTitleSeconds);
    co_await Seconds(kHoldSeconds);
    Close();
}

void UI_First_Pass_Reward::OnDisposed() {
    UI_WindowBase::OnDisposed();
    if (mEquipItem) mEquipItem->PoolStore();
    if (mNormalItem) mNormalItem->PoolStore();
    // Clearing the reward here keeps a later window from showing it again.
    if (HasManager()) Manager<ServerDrops>().mNextShowPassRewardData = nullptr;
}

REGISTER_CLASS(UI_First_Pass_Reward, UI_WindowBase);
