/*
 * Runs the windows of limited-time packs: a shared base does the opening, choice, purchase and
 * count-down, and each pack supplies its product, start time, length and extras through virtual
 * methods. Init turns the current offer record into a product and splits its rewards into plain
 * items, which are shown and sold, and equipment, which is only offered for choice. Where a piece
 * must be chosen, the buy button stays hidden until Choose has run. Update then closes the window
 * when the time is up, unless a payment for the same product has closed it first.
 */
#include "ui/shop/offers/TimedPacks.h"

#include <cmath>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/SellInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/offers/GiftOffers.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/sync/IdleGold.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/ItemConverters.h"
#include "protocol/common/Items.pb.h"
#include "ui/shop/offers/UI_SelfSelectRewards.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

using enum ChargeType;

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetShown(Button* button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

// The third pack is read only when there are exactly three; otherwise 0 is passed and GoldBase
// returns 0 whatever the income.
int PlayersGoldBase() {
    const auto& packs = Running<ShopCatalogue>().GetGoldSellInfo();
    return TimedPackWindow::GoldBase(packs.size() == 3 ? packs[2]->mCount : 0,
                                     Running<IdleGold>().GetTimeCollecGoldVal(false), packs.size());
}

// Builds a new item of the same type and index, so the pack's own count never changes the reward
// held by the product. A failed creation gives null, which InitRewards skips.
std::shared_ptr<BaseItemData> FreshItem(const std::shared_ptr<BaseItemData>& reward, int count) {
    auto item = BaseItemData::CreateBaseItem<ItemData>(reward->mDataTypeIndex_, reward->mDataIndex_);
    if (item) item->mCount_ = count;
    return item;
}

bool IsGold(const std::shared_ptr<BaseItemData>& reward) {
    const auto item = std::dynamic_pointer_cast<ItemData>(reward);
    return item && item->mItemType_ == ItemType::eGold;
}

}  // namespace

// The shared form.

int TimedPackWindow::GoldBase(int thirdPackGold, float ratePerMinute, size_t goldPacks) {
    if (goldPacks != 3) return 0;
    // One is added to the rate before the 72 hours of minutes are applied, so even a rate of 0
    // adds 4320. With 10000 gold and a rate of 1.5 this is 10000 + 2.5 * 4320 = 20800.
    return thirdPackGold + static_cast<int>(std::ceil((ratePerMinute + 1.f) * 72.f * 60.f));
}

int TimedPackWindow::Rounded(int gold) {
    // Halves go up: 20800 gives 21000, 1499 gives 1000 and 1500 gives 2000; 400 would give 0 and
    // is lifted to 1000.
    return std::max(gold / 1000 * 1000 + (gold % 1000 >= 500 ? 1000 : 0), 1000);
}

void TimedPackWindow::Init() {
    const ChargeType type = PackType();
    mChargeInfo = type == eNone ? nullptr : Running<Purchases>().GetChargeInfoByType(type);
    ShowMascot();
    // Without a product nothing below is wired or drawn, and Update and Buy also stop on the
    // missing product.
    if (!mChargeInfo) return Close(true);
    const auto close = offer::CloseAction(*this, offer::CloseForm::ePlain, false);
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, close);
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [this] { Buy(); });
    // The result of another product's payment leaves this window open.
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        // The purchase road has ended the offer's time.
        if (!mChargeInfo || offer::LenientPayId(payId) != mChargeInfo->payID) return;
        Close(true);
    });
    Button* choice = ChoiceButton();
    // The epic title and button show only when the epic button is the one chosen from. A different
    // choice button is switched on below, and both stay hidden for a pack without a choice.
    SetShown(Text_EpicTitle.Get(), choice && choice == Bg_Epic_Item.Get());
    SetShown(Bg_Epic_Item.Get(), choice && choice == Bg_Epic_Item.Get());
    if (choice) {
        choice->GetNode().SetActive(true);
        choice->OnClick.Add(this, [this] { OpenChoice(); });
    }
    mNeedsChoice = choice != nullptr;
    SetShown(Btn_Buy_dis.Get(), choice != nullptr);
    SetShown(Btn_Buy.Get(), choice == nullptr);
    if (Text_Price) Text_Price->SetText(mChargeInfo->price_real);
    if (Text_Price2) Text_Price2->SetText(mChargeInfo->price_real);
    // The label's own text serves as the format, and setting it replaces the placeholder, so this
    // works once per loaded window.
    if (Text_Title) Text_Title->SetText(Format(Text_Title->GetText(), mChargeInfo->priceRatio));
    // The pattern must be taken before the first tick of Update writes a time over it.
    if (Text_Time) leftTimeStr = Text_Time->GetText();
    DrawOwn();
    // Must come before DrawContents, which names the items collected here in mRewards.
    InitRewards();
    DrawContents();
}

void TimedPackWindow::NameContents(const View<Text>& line) const {
    if (line) line->SetText(offer::RewardDescription(mRewards));
}

void TimedPackWindow::InitRewards() {
    for (const auto& reward : mChargeInfo->rewards) {
        if (!reward) continue;
        if (reward->mBaseItemType_ == BaseItemType::eEquipment) {
            // Pieces stay out of mRewards, so none is sold or named with the plain items; Buy adds
            // just the chosen one.
            if (TakesEquipment()) mSelfSelectDatas.push_back(reward);
            continue;
        }
        if (reward->mBaseItemType_ != BaseItemType::eItem) continue;
        auto item = ItemOf(reward);
        if (!item) continue;
        // The item is kept for the purchase even when there is no list to show its tile in.
        mRewards.push_back(item);
        if (Gift_ItemList) mRewardItems.Add(item, *Gift_ItemList);
    }
}

void TimedPackWindow::OpenChoice() {
    const auto window =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_SelfSelectRewards>(UI_SelfSelectRewards::kName);
    if (!window) return;
    window->SetData(
        mSelfSelectDatas, mChargeInfo ? mChargeInfo->name() : std::string(),
        [self = Handle<TimedPackWindow>(this)](int index) {
            if (self) self->Choose(index);
        },
        mSelfSelectIndex);
}

void TimedPackWindow::Choose(int index) {
    if (index < 0 || static_cast<size_t>(index) >= mSelfSelectDatas.size()) return;
    mSelfSelectIndex = index;
    const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(mSelfSelectDatas[static_cast<size_t>(index)]);
    Button* choice = ChoiceButton();
    if (piece && choice) {
        // The first choice takes a tile from the pool; later ones refill that same tile, so at
        // most one needs returning on disposal.
        if (!mSelectedEquip) {
            mSelectedEquip = ItemEquip::CreateItemEquipFromPool(piece);
            if (mSelectedEquip) {
                mSelectedEquip->GetNode().SetParent(choice->GetNode());
                ItemLook::PlaceAtCentre(mSelectedEquip->GetNode());
            }
        } else {
            mSelectedEquip->InitWithData(piece);
        }
        if (mSelectedEquip) mSelectedEquip->SetClickEnable(false);
    }
    // A valid choice swaps the disabled button for the real one, and the index set above lets Buy
    // pass its check.
    SetShown(Btn_Buy_dis.Get(), false);
    SetShown(Btn_Buy.Get(), true);
}

void TimedPackWindow::Buy() const {
    if (!mChargeInfo) return;
    if (mNeedsChoice && mSelfSelectIndex < 0) return;
    // The payload is built from the items as shown, so the gold paid out is the amount worked out
    // by ItemOf, not the product's raw count.
    PaymentItems payload = offer::PayloadOf(mRewards);
    if (mSelfSelectIndex >= 0 && static_cast<size_t>(mSelfSelectIndex) < mSelfSelectDatas.size()) {
        if (const auto piece =
                std::dynamic_pointer_cast<BaseEquipmentData>(mSelfSelectDatas[static_cast<size_t>(mSelfSelectIndex)]))
            *payload.add_equipments() = ItemConverters::ConvertFrom(*piece);
    }
    offer::BuyWithPayload(mChargeInfo->payID, payload);
}

void TimedPackWindow::Update() {
    if (!mChargeInfo || !updateTimeInterval.Tick(Time::Delta())) return;
    // An empty result means that no time is left to show, and the window closes.
    const auto text = offer::CountDownText(StartTime(), Duration(), Calendar::GetTimeStamp(false));
    if (!text) return Close(true);
    if (Text_Time) offer::PutTime(*Text_Time, leftTimeStr, *text);
}

void TimedPackWindow::OnOfferDisposed() {
    mRewardItems.Release();
    if (mSelectedEquip) mSelectedEquip->PoolStore();
}

// The level pack.

ChargeType UI_OfferGift_LevelPack::PackOf(int level) {
    // The match is exact: level 12 gives none, and Init then closes the window.
    switch (level) {
        case 5:
            return eLevelPackNew5;
        case 10:
            return eLevelPackNew10;
        case 20:
            return eLevelPackNew20;
        case 30:
            return eLevelPackNew30;
        case 40:
            return eLevelPackNew40;
        case 50:
            return eLevelPackNew50;
        default:
            return eNone;
    }
}

ChargeType UI_OfferGift_LevelPack::PackType() const {
    return PackOf(Manager<GiftOffers>().mCurlevelGiftIndex_);
}

int64_t& UI_OfferGift_LevelPack::StartTime() const {
    return Manager<GiftOffers>().mCurlevelGiftStartTime_;
}

Button* UI_OfferGift_LevelPack::ChoiceButton() {
    const int level = Manager<GiftOffers>().mCurlevelGiftIndex_;
    if (level == 40) return Bg_Epic_Item.Get();
    if (level == 50) return Bg_Mythical_Item.Get();
    return nullptr;
}

std::shared_ptr<BaseItemData> UI_OfferGift_LevelPack::ItemOf(const std::shared_ptr<BaseItemData>& reward) const {
    // Gold is doubled before rounding: a base of 20800 gives 41600, then 42000. Other items keep
    // their count.
    return FreshItem(reward, IsGold(reward) ? Rounded(2 * PlayersGoldBase()) : reward->mCount_);
}

void UI_OfferGift_LevelPack::DrawOwn() {
    // Runs after Init has switched on the choice button, so this test must agree with
    // ChoiceButton, which returns the mythical button at 50 as well.
    const bool mythical = Manager<GiftOffers>().mCurlevelGiftIndex_ == 50;
    SetShown(Text_MythicalTitle.Get(), mythical);
    SetShown(Bg_Mythical_Item.Get(), mythical);
    if (Text_LevelPack_Info)
        Text_LevelPack_Info->SetText(Format(Text_LevelPack_Info->GetText(), Manager<GiftOffers>().mCurlevelGiftIndex_));
}

void UI_OfferGift_LevelPack::ShowMascot() {
    const bool english = Manager<SessionFlags>().mStyleTag_;
    SetShown(SkeletonView_npc_1_en.Get(), english);
    SetShown(SkeletonView_npc_1.Get(), !english);
}

// The login pack.

ChargeType UI_OfferGift_LoginPack::PackOf(int day) {
    if (day == 3) return eLoginPackNew3;
    if (day == 7) return eLoginPackNew7;
    return eNone;
}

ChargeType UI_OfferGift_LoginPack::PackType() const {
    return PackOf(Manager<GiftOffers>().mCurLoginGiftIndex_);
}

int64_t& UI_OfferGift_LoginPack::StartTime() const {
    return Manager<GiftOffers>().mCurLoginGiftStartTime_;
}

std::shared_ptr<BaseItemData> UI_OfferGift_LoginPack::ItemOf(const std::shared_ptr<BaseItemData>& reward) const {
    if (!IsGold(reward)) return FreshItem(reward, reward->mCount_);
    const int base = PlayersGoldBase();
    // The same base of 20800 gives 21000 here, undoubled; without three gold packs the item holds
    // 1000.
    return FreshItem(reward, base == 0 ? 1000 : Rounded(base));
}

void UI_OfferGift_LoginPack::DrawOwn() {
    if (Text_LoginPack_Info)
        Text_LoginPack_Info->SetText(Format(Text_LoginPack_Info->GetText(), Manager<GiftOffers>().mCurLoginGiftIndex_));
}

void UI_OfferGift_LoginPack::ShowMascot() {
    const bool english = Manager<SessionFlags>().mStyleTag_;
    SetShown(SkeletonView_npc_2_en.Get(), english);
    SetShown(SkeletonView_npc_2.Get(), !english);
}

// The boost pack.

void UI_OfferGift_BoostPack::DrawContents() {
    NameContents(Text_Contents);
    // Without a piece to choose, the button stands under the line of contents.
    const Handle<Node> frame = GetNode().FindDescendant("Popup");
    // Relies on Init having already shown or hidden the epic button; the band is closed up only
    // when that button is hidden.
    if (frame && Text_Contents && Bg_Epic_Item && !Bg_Epic_Item->GetNode().IsActiveSelf()) {
        CloseUpHiddenBand(*frame, Text_Contents->GetNode(), Bg_Epic_Item->GetNode());
    }
}

ChargeType UI_OfferGift_BoostPack::PackOf(int stage, bool paid) {
    // A player who has not paid gets the same pack at any stage, 2 or less included. For the
    // others the upper bounds are inclusive: stage 7 is still the first pack, 8 the second, and 36
    // onwards the fifth.
    if (!paid) return eStageFailedPackForNoPay;
    if (stage <= 2) return eNone;
    if (stage <= 7) return eStageFailedPackNew1;
    if (stage <= 14) return eStageFailedPackNew2;
    if (stage <= 28) return eStageFailedPackNew3;
    if (stage <= 35) return eStageFailedPackNew4;
    return eStageFailedPackNew5;
}

ChargeType UI_OfferGift_BoostPack::PackType() const {
    const FailureOffer& offer = Manager<FailureOffer>();
    return PackOf(offer.mCurStageFailedGiftIndex_, offer.mCurStageFailedGiftPayTag_);
}

int64_t& UI_OfferGift_BoostPack::StartTime() const {
    return Manager<FailureOffer>().mCurStageFailedGiftStartTime_;
}

Button* UI_OfferGift_BoostPack::ChoiceButton() {
    const FailureOffer& offer = Manager<FailureOffer>();
    // Matches the last step of PackOf, so a choice is asked for just with the fifth pack; moving
    // one bound means moving the other.
    return offer.mCurStageFailedGiftPayTag_ && offer.mCurStageFailedGiftIndex_ > 35 ? Bg_Epic_Item.Get() : nullptr;
}

REGISTER_CLASS(TimedPackWindow, OfferWindow);
REGISTER_CLASS(UI_OfferGift_LevelPack, TimedPackWindow);
REGISTER_CLASS(UI_OfferGift_LoginPack, TimedPackWindow);
REGISTER_CLASS(UI_OfferGift_BoostPack, TimedPackWindow);
