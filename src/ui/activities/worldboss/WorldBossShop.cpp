/*
 * Runs the world boss's coin shop with three components: the list builds a row for the goods of
 * this week's shelf, a row shows price, coins and purchases left, and the quantity panel picks a
 * count and buys. They share the catalogue's good objects through shared pointers, so a purchase
 * booked on a good is what its row reads at the next redraw. Control passes between them by
 * messages: a row's buy button sends its shelf index, and a booked purchase asks the rows to
 * redraw.
 */
#include "ui/activities/worldboss/WorldBossShop.h"

#include <algorithm>

#include "data/activities/WorldBossConversion.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/WorldBossWeek.h"
#include "game/offers/HolidayExchanges.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr int kShelves = 4;
constexpr std::string_view kRedeemMore = "WorldBossRedeemMore";
constexpr std::string_view kRedrawRows = "WordBossConversionUI";

int Coins() {
    // No stack in the storage counts as zero coins, so callers need no null check.
    const auto stack = Running<Storage>().GetStorageItemByType(ItemType::eWorldBossCoin);
    return stack ? stack->mCount_ : 0;
}

int WeekSlot() {
    // In C++ the remainder takes the sign of the dividend, so the second step lifts a negative
    // week index into 0 to 3: week 6 gives 2, and week -1 gives -1 + 4 = 3.
    return ((Manager<WorldBossWeek>().GetWorldBossWeekIndex() % kShelves) + kShelves) % kShelves;
}

/// Shows a good in a pooled item cell under `at`, reusing the cell it has.
void ShowGood(Handle<ItemNormal>& cell, const WorldBossItemData& good, Node& at) {
    const auto item = std::dynamic_pointer_cast<ItemData>(good.mItemData_);
    if (!item) return;
    if (cell) return cell->InitWithData(item);
    cell = ItemNormal::CreateItemFromPool(item);
    if (cell) {
        // The parent comes first, since the position is local: zero then puts the cell on the
        // origin of `at`.
        cell->GetNode().SetParent(Handle<Node>(&at), Keep::eLocal);
        cell->GetNode().SetLocalPosition(Vec3(0.f));
    }
}

}  // namespace

std::vector<std::shared_ptr<WorldBossItemData>> WorldBossShelfOfWeek() {
    const auto& shelves = Running<ModeCatalogue>().GetWorldBossConversionDic();
    // A week without a shelf gives an empty list: Init then builds no rows and HasConversionItem
    // answers false.
    const auto shelf = shelves.find(WeekSlot());
    if (shelf == shelves.end() || !shelf->second) return {};
    return shelf->second->mWorldBossItemDataList_;
}

// The shop's list.

void Panel_RedeemSAComponent::OnStart() {
    Btn_Close_Redeem->OnClick.Add(this, [this] { GetNode().SetActive(false); });
    if (const Handle<Button> area = GetNode().GetComponent<Button>())
        area->OnClick.Add(this, [this] { GetNode().SetActive(false); });
    Redeem_Item.SetActive(false);
}

void Panel_RedeemSAComponent::Init() {
    Redeem_Item.SetActive(false);
    const bool hard = Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_StageHard;
    const auto goods = WorldBossShelfOfWeek();
    for (size_t at = 0; at < goods.size(); ++at) {
        const auto item = std::dynamic_pointer_cast<ItemData>(goods[at]->mItemData_);
        // `at` goes on counting past a hidden good. With goods 0, 1 and 2 and good 1 hidden, the
        // rows carry 0 and 2, which still index the full shelf in RefreshExchangeMoreUI.
        if (item && item->mItemType_ == ItemType::eEvolution && !hard) continue;
        const Handle<Node> row = Instantiate(*Redeem_Item, Redeem_Item->Parent());
        row->SetActive(true);
        row->SetName(ToText(at));
        if (const Handle<Redeem_ItemSAComponent> cell = row->GetComponent<Redeem_ItemSAComponent>())
            cell->Init(goods[at], static_cast<int>(at));
    }
}

bool Panel_RedeemSAComponent::HasConversionItem() {
    const int coins = Coins();
    for (const auto& good : WorldBossShelfOfWeek())
        if (good->mConsumeCount_ <= coins && good->mRemainConversionCount_ > 0) return true;
    return false;
}

// A row.

void Redeem_ItemSAComponent::OnStart() {
    // A purchase of one good lowers the coins that the other rows compare with their prices, so
    // the message goes to all rows and not to the one that was bought from.
    UI_Manager::Listen(this, kRedrawRows, [this] { RefreshUI(); });
    Btn_Redeem->OnClick.Add(this, [this] {
        if (NetManager::CheckNetConnectAndPopTips()) UI_Manager::Refresh(kRedeemMore, ToText(mIndex_));
    });
}

void Redeem_ItemSAComponent::Init(std::shared_ptr<WorldBossItemData> data, int index) {
    mWbData_ = std::move(data);
    mIndex_ = index;
    const int price = mWbData_->mConsumeCount_;
    Text_BossCoin_Need->SetText(Format(ItemLook::CountedFormatOf(Text_BossCoin_Need, price), Counts::CountText(price)));
    ShowGood(mItem, *mWbData_, *Reward_Item_Pos);
    // RefreshUI writes numbers over this label, so its format is captured before the first redraw
    // and kept for a later Init.
    if (mRedeemedStr_.empty()) mRedeemedStr_ = ItemLook::FormatOf(Text_Redeemed);
    RefreshUI();
}

void Redeem_ItemSAComponent::RefreshUI() {
    // The row listens from OnStart on, so a redraw can come before Init has given it a good.
    if (!mWbData_) return;
    const int owned = Coins();
    const bool affordable = owned >= mWbData_->mConsumeCount_;
    Text_BossCoin_Own->SetText(
        Format(affordable ? "<color=#00FF00>{0}</color>" : "<color=#FF0000>{0}</color>", Counts::CountText(owned)));
    // A row that cannot be bought shows Btn_RedeemNot, and with no purchases left Btn_Redeemed as
    // well. A price of 50 with 80 coins and 0 left shows those two; with 1 left it shows
    // Btn_Redeem alone.
    const bool buyable = affordable && mWbData_->mRemainConversionCount_ > 0;
    Btn_Redeem->GetNode().SetActive(buyable);
    Btn_RedeemNot.SetActive(!buyable);
    Btn_Redeemed.SetActive(mWbData_->mRemainConversionCount_ < 1);
    Text_Redeemed->SetText(Format(mRedeemedStr_, mWbData_->mRemainConversionCount_, mWbData_->mCanConversionCount_));
}

void Redeem_ItemSAComponent::OnDestroy() {
    if (mItem) mItem->PoolStore();
}

// The quantity panel.

void Panel_Redeem_MoreSAComponent::OnStart() {
    Btn_Close->OnClick.Add(this, [this] { GetNode().SetActive(false); });
    if (const Handle<Button> area = GetNode().GetComponent<Button>())
        area->OnClick.Add(this, [this] { GetNode().SetActive(false); });
    Btn_Minus->OnClick.Add(this, [this] { Minus(); });
    Btn_Plus->OnClick.Add(this, [this] { Plus(); });
    Btn_Maximum->OnClick.Add(this, [this] { Maximum(); });
    Bg_Input_Num->OnEndEdit.Add(this, [this](const std::string& text) { EndEdit(text); });
    Btn_Redeem->OnClick.Add(this, [this] { Buy(); });
}

void Panel_Redeem_MoreSAComponent::RefreshExchangeMoreUI(int index) {
    // The slot is taken at the opening together with the good, and Buy sends this one, so a week
    // that turns while the panel is open does not change which shelf the request names.
    mWeekIndex_ = static_cast<unsigned>(WeekSlot());
    const auto goods = WorldBossShelfOfWeek();
    if (index < 0 || index >= static_cast<int>(goods.size())) return;
    mWorldData = goods[static_cast<size_t>(index)];
    const HolidayExchangeRow row{.cost = mWorldData->mConsumeCount_, .limit = mWorldData->mRemainConversionCount_};
    mMaxCount = HolidayExchanges::MaxCount(row, 0, Coins());
    // The count starts at one even where the maximum is zero; Buy then does nothing, because 1 is
    // above 0.
    mMoreCount = 1;
    ShowCount();
    Text_BossCoin_Own->SetText(
        Format("{0}/{1}", Counts::CountText(Coins()), Counts::CountText(mWorldData->mConsumeCount_)));
    ShowGood(mItem, *mWorldData, *Reward_Item_Pos);
    if (mItem) mItem->SetClickEnable(false);
}

void Panel_Redeem_MoreSAComponent::ShowCount() {
    Bg_Input_Num->SetText(ToText(mMoreCount));
}

void Panel_Redeem_MoreSAComponent::Minus() {
    if (mMoreCount > 1) --mMoreCount;
    ShowCount();
}

void Panel_Redeem_MoreSAComponent::Plus() {
    if (mMoreCount < mMaxCount) ++mMoreCount;
    ShowCount();
}

void Panel_Redeem_MoreSAComponent::Maximum() {
    mMoreCount = mMaxCount;
    ShowCount();
}

void Panel_Redeem_MoreSAComponent::EndEdit(std::string_view text) {
    // Typed text is brought into range first, and ShowCount then writes the kept number back into
    // the field, so the player sees what Buy will use.
    mMoreCount = HolidayExchanges::ClampTyped(text, mMaxCount);
    ShowCount();
}

void Panel_Redeem_MoreSAComponent::Buy() {
    if (!mWorldData || mMoreCount < 1 || mMoreCount > mMaxCount) return;
    if (!*SessionFlags::IsUseTcp) {
        Book(*mWorldData, mMoreCount);
        return GetNode().SetActive(false);
    }
    // The server has sold the goods when it answers: the week's count goes down also if the panel has gone by then.
    PlaneTcpOp::WorldBossShopReward(
        mWorldData->mIndex_, mMoreCount, static_cast<int>(mWeekIndex_),
        [self = Handle<Panel_Redeem_MoreSAComponent>(this), good = mWorldData, count = mMoreCount](bool success) {
            // A refused purchase shows a tip and leaves the good's count and the panel as they
            // are.
            if (!success) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip));
            if (!NetManager::CheckNetConnectAndPopTips()) return;
            Book(*good, count);
            if (self) self->GetNode().SetActive(false);
        });
}

void Panel_Redeem_MoreSAComponent::Book(WorldBossItemData& good, int count) {
    // The event carries the coins spent as a negative change: 4 lots at 30 coins give -120.
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eWorldBossCoin, "worldBoss_shop",
                                                      -(good.mConsumeCount_ * count), false, false);
    // Has to come before the redraw message below, since the rows read this same object to choose
    // their buttons.
    good.mRemainConversionCount_ -= count;
    const auto item = std::dynamic_pointer_cast<ItemData>(good.mItemData_);
    // A lot holds mConversionCount_ pieces, so 3 lots of 500 ask for an item of 1500.
    const auto bought = item ? std::dynamic_pointer_cast<ItemData>(Storage::CreateBaseItem(
                                   item->mDataTypeIndex_, item->mDataIndex_, good.mConversionCount_ * count))
                             : nullptr;
    UI_Manager::Refresh(kRedrawRows);
    if (bought && bought->mItemType_ == ItemType::eGold)
        analytics::TrackOwnEvent("wdboss_redeem_coins", Format("value,{0}", bought->mCount_));
}

void Panel_Redeem_MoreSAComponent::OnDestroy() {
    if (mItem) mItem->PoolStore();
}

REGISTER_CLASS(Panel_RedeemSAComponent, Component);
REGISTER_CLASS(Redeem_ItemSAComponent, Component);
REGISTER_CLASS(Panel_Redeem_MoreSAComponent, Component);
