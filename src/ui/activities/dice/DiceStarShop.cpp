/*
 * Exchanges the stars of the dice board for goods. A card shows one shop row and, when tapped,
 * sends the row's index in a UI refresh message; the panel loads a row by index, lets the player
 * choose a number and asks the server for the exchange. The reply carries the stars left, and the
 * local balance is moved to that figure before the shop is told to refresh. The new-player flag
 * picks the star type, the counter and the event name throughout, so cards, panel and analytics
 * agree on the board.
 */
#include "ui/activities/dice/DiceStarShop.h"

#include <array>

#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/ActivityCounts.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/ActivityCountSection.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr int kNoNetworkTip = 39;

/// The analytics of an exchange: the counter of the good's kind, regular and new-player, and its data text.
struct ExchangeTrack {
    // Both ends are included; a single type has the same value twice. The ranges for crystals and
    // cannons rely on the enum keeping those types next to each other.
    ItemType first, last;
    // Pointers to members, so one table row can name its two counters and the board picks one at
    // run time.
    int ActivityCounts::* counter;
    int ActivityCounts::* counterNew;
    std::string_view data;
};

// The first matching row wins, and a good that matches none is neither counted nor reported.
constexpr std::array kExchangeTracks{
    ExchangeTrack{ItemType::eRandEquipSkillBlue, ItemType::eRandEquipSkillBlue, &ActivityCounts::mTrackDiceExchangeEq3,
                  &ActivityCounts::mTrackDiceExchangeEq3_New, "text,Flight_2_1,value,"},
    ExchangeTrack{ItemType::eKeyEpic, ItemType::eKeyEpic, &ActivityCounts::mTrackDiceExchangeKey1,
                  &ActivityCounts::mTrackDiceExchangeKey1_New, "text,Flight_2_2,value,"},
    ExchangeTrack{ItemType::eRandEquip3, ItemType::eRandEquip3, &ActivityCounts::mTrackDiceExchangeEq4,
                  &ActivityCounts::mTrackDiceExchangeEq4_New, "text,Flight_2_3,value,"},
    ExchangeTrack{ItemType::eKeyGood, ItemType::eKeyGood, &ActivityCounts::mTrackDiceExchangeKey2,
                  &ActivityCounts::mTrackDiceExchangeKey2_New, "text,Flight_2_4,value,"},
    ExchangeTrack{ItemType::eRandMaterial, ItemType::eRandMaterial, &ActivityCounts::mTrackDiceExchangeGoods1,
                  &ActivityCounts::mTrackDiceExchangeGoods1_New, "text,Flight_2_5,value,"},
    ExchangeTrack{ItemType::eEvolution, ItemType::eEvolution, &ActivityCounts::mTrackDiceExchangeGoods2,
                  &ActivityCounts::mTrackDiceExchangeGoods2_New, "text,Flight_2_6,value,"},
    ExchangeTrack{ItemType::eRandEquip4, ItemType::eRandEquip4, &ActivityCounts::mTrackDiceExchangeEq1,
                  &ActivityCounts::mTrackDiceExchangeEq1_New, "text,Flight_1_1,value,"},
    ExchangeTrack{ItemType::eRandEquip5, ItemType::eRandEquip5, &ActivityCounts::mTrackDiceExchangeEq2,
                  &ActivityCounts::mTrackDiceExchangeEq2_New, "text,Flight_1_2,value,"},
    ExchangeTrack{ItemType::eRandCrystalLv1, ItemType::eRandCrystalLv5, &ActivityCounts::mTrackDiceExchangeCrystal,
                  &ActivityCounts::mTrackDiceExchangeCrystal_New, "text,Flight_core,value,"},
    ExchangeTrack{ItemType::eRandCannon_White, ItemType::eRandCannon_Orange, &ActivityCounts::mTrackDiceExchangeCannon,
                  &ActivityCounts::mTrackDiceExchangeCannon_New, "text,Flight_battery,value,"},
};

bool NewPlayerBoard() {
    return Manager<PersonFields>().mIsNewUser7Day;
}

// Counts exchanges and not copies: redeeming five at once adds one. If the counter for eKeyEpic
// stood at 4, it becomes 5 and the event text ends in "Flight_2_2,value,5".
void TrackExchange(ItemType good) {
    const auto type = static_cast<int>(good);
    for (const ExchangeTrack& track : kExchangeTracks) {
        if (type < static_cast<int>(track.first) || type > static_cast<int>(track.last)) continue;
        ActivityCounts& counts = Manager<ActivityCounts>();
        // A reference, so the increment changes the stored counter; the save and the event below
        // then both use the new value.
        int& counter = counts.*(NewPlayerBoard() ? track.counterNew : track.counter);
        ++counter;
        ActivityCountSection::SaveActivtyCountTrack(CurrentArchive(), true);
        analytics::TrackEvent(NewPlayerBoard() ? "Newflight_activity" : "Flight_activity",
                              std::string(track.data) + ToText(counter));
        return;
    }
}

}  // namespace

ItemType DiceBoardStar() {
    return NewPlayerBoard() ? ItemType::eNewUserAdventureStar : ItemType::eAdventureStar;
}

// Turns an absolute balance into a storage change. With 50 held and 20 given, change is -30 and 30
// stars are consumed; with equal figures storage is left alone.
void SetDiceBoardStars(int stars) {
    const int change = stars - DiceBoardStarsHeld();
    if (change > 0) Running<Storage>().AddItemToStorage(DiceBoardStar(), change, true);
    if (change < 0) Running<Storage>().ConsumeStorageItem(DiceBoardStar(), -change, true);
}

// No storage record for the star counts as zero held.
int DiceBoardStarsHeld() {
    const auto stars = Running<Storage>().GetStorageItemByType(DiceBoardStar());
    return stars ? stars->mCount_ : 0;
}

// A row without a star record gets a price of 0, and a row without a good simply shows no item.
// The price is kept in a field because RefreshUI compares it with the balance each time.
void Redeem_Item_DiceSAComponent::Init(const ShopCatalogue::DiceShopData& data, int index) {
    mRewardIndex = index;
    mNeedStartCount_ = data.mConsumeStarItemData_ ? data.mConsumeStarItemData_->mCount_ : 0;
    if (data.mItemData_) {
        mItem_ = ItemNormal::CreateItemFromPool(data.mItemData_);
        if (mItem_) {
            mItem_->GetNode().SetParent(*Reward_Item_Pos, Keep::eLocal);
            mItem_->GetNode().SetLocalPosition(Vec3(0.f));
            mItem_->GetNode().SetLocalScale(Vec3(1.f));
        }
    }
    Text_StarCoin->SetText(Counts::CountText(mNeedStartCount_));
    // Cleared first, so that a repeated Init does not leave two handlers sending the message
    // twice.
    Btn_Redeem->OnClick.Clear();
    Btn_Redeem->OnClick.Add(this, [this] { UI_Manager::Refresh("DiceShopRedeemMore", ToText(mRewardIndex)); });
}

void Redeem_Item_DiceSAComponent::OnStart() {
    RefreshUI();
}

// Exactly one of the two buttons shows. A balance equal to the price is enough: 30 stars held
// against a price of 30 shows the active one. It has to run again whenever the balance changes.
void Redeem_Item_DiceSAComponent::RefreshUI() {
    const bool affordable = DiceBoardStarsHeld() >= mNeedStartCount_;
    Btn_Redeem.SetActive(affordable);
    Btn_RedeemNot.SetActive(!affordable);
}

// The item came from the pool, so it is returned there.
void Redeem_Item_DiceSAComponent::OnDestroy() {
    if (mItem_) mItem_->PoolStore();
}

// The handlers are added once only; without the flag a second start would make one tap on plus
// count twice.
void Panel_Redeem_FlyingCheckersSAComponent::OnStart() {
    if (mWired_) return;
    mWired_ = true;
    Btn_Close->OnClick.Add(this, [this] { Hide(); });
    mPanel->OnClick.Add(this, [this](const PointerEvent&) { Hide(); });
    Btn_Minus->OnClick.Add(this, [this] { Minus(); });
    Btn_Plus->OnClick.Add(this, [this] { Plus(); });
    Btn_Maximum->OnClick.Add(this, [this] { Maximum(); });
    Bg_Input_Num->OnEndEdit.Add(this, [this](const std::string& text) { EndEdit(text); });
    Btn_Redeem->OnClick.Add(this, [this] { Redeem(); });
}

// Loads a row and starts the choice afresh. An index outside the list returns before anything
// changes, so the panel keeps the row it had.
void Panel_Redeem_FlyingCheckersSAComponent::RefreshExchangeMoreUI(int index) {
    const auto& rows = Running<ShopCatalogue>().mDiceShopDataList_;
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    mDiceShopData = rows[static_cast<size_t>(index)];
    const int stars = DiceBoardStarsHeld();
    const int price = mDiceShopData->mConsumeStarItemData_ ? mDiceShopData->mConsumeStarItemData_->mCount_ : 0;
    mMaxCount = QuantityChoice::Affordable(stars, price);
    // A new choice is built for each row, because its limit comes from this price and the current
    // balance. It must exist before ShowCount reads the number.
    mChoice_.emplace(mMaxCount);
    ShowCount();
    // Shows the stars held against the price of a single copy; the second figure does not grow
    // with the chosen number.
    Text_StarCoin_Own->SetText(Format("{0}/{1}", Counts::CountText(stars), Counts::CountText(price)));
    if (mDiceShopData->mItemData_) {
        // The item is created for the first row and then reused, with later rows only filling in
        // new data, so one pooled item serves the panel for its whole life.
        if (!mItem) {
            mItem = ItemNormal::CreateItemFromPool(mDiceShopData->mItemData_);
            if (mItem) {
                mItem->GetNode().SetParent(*Reward_Item_Pos, Keep::eLocal);
                mItem->GetNode().SetLocalPosition(Vec3(0.f));
                mItem->GetNode().SetLocalScale(Vec3(1.f));
            }
        } else {
            mItem->InitWithData(mDiceShopData->mItemData_);
        }
        if (mItem) mItem->SetClickEnable(false);
    }
}

void Panel_Redeem_FlyingCheckersSAComponent::ShowCount() {
    Bg_Input_Num->SetText(ToText(MoreCount()));
}

void Panel_Redeem_FlyingCheckersSAComponent::Minus() {
    if (mChoice_) mChoice_->Minus();
    ShowCount();
}

void Panel_Redeem_FlyingCheckersSAComponent::Plus() {
    if (mChoice_) mChoice_->Plus();
    ShowCount();
}

void Panel_Redeem_FlyingCheckersSAComponent::Maximum() {
    if (mChoice_) mChoice_->Maximum();
    ShowCount();
}

// The typed text goes through the choice, and ShowCount then overwrites the field with the
// resulting number, so what is displayed matches what Redeem sends.
void Panel_Redeem_FlyingCheckersSAComponent::EndEdit(std::string_view text) {
    if (mChoice_) mChoice_->Typed(text);
    ShowCount();
}

void Panel_Redeem_FlyingCheckersSAComponent::Hide() {
    GetNode().SetActive(false);
}

void Panel_Redeem_FlyingCheckersSAComponent::Redeem() {
    // Exchanging works through the server only: the device alone cannot price nor grant the goods.
    if (!mDiceShopData || mAsking_ || !*SessionFlags::IsUseTcp) return;
    // Raised before the request goes out, so further taps send nothing until OnExchanged lowers
    // it. Setting it afterwards would leave it stuck if the callback ran at once.
    mAsking_ = true;
    // The callback holds a handle and tests it, as the reply may arrive after the panel is gone.
    PlaneTcpOp::DiceShopReward(
        mDiceShopData->mIndex_, MoreCount(),
        [self = Handle<Panel_Redeem_FlyingCheckersSAComponent>(this)](bool success, auto, unsigned int stars) {
            if (self) self->OnExchanged(success, stars);
        });
}

void Panel_Redeem_FlyingCheckersSAComponent::OnExchanged(bool success, unsigned int starsLeft) {
    // Lowered before any of the early returns, so a failed exchange can be tried again.
    mAsking_ = false;
    if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
    if (!NetManager::IsNetConnect() || !Manager<Calendar>().NetTimeValid())
        return void(Running<Tips>().ShowTips(kNoNetworkTip));
    // The stars are the server's count; the goods came with the operation.
    SetDiceBoardStars(static_cast<int>(starsLeft));
    // Sent after the balance is set, so that whoever redraws on this message reads the new number
    // of stars.
    UI_Manager::Refresh("RefreshDiceShopUI", "");
    // Only an exchange that got past the checks above is tracked, under the type of the good in
    // the loaded row.
    if (mDiceShopData && mDiceShopData->mItemData_) TrackExchange(mDiceShopData->mItemData_->mItemType_);
    Hide();
}

// Hiding the panel keeps the item for the next row; it goes back to the pool only here.
void Panel_Redeem_FlyingCheckersSAComponent::OnDestroy() {
    if (mItem) mItem->PoolStore();
}

REGISTER_CLASS(Redeem_Item_DiceSAComponent, Component);
REGISTER_CLASS(Panel_Redeem_FlyingCheckersSAComponent, Component);
