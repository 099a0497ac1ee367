/*
 * Runs the shop opened during a battle: a carousel of gift packs, a block of gem packs sold for
 * money and a block of gold packs sold for gems. Opening builds the gifts first, then the packs,
 * because the packs take over the gifts' space when there are none. Money purchases leave through
 * one payment helper and are answered by an event that rebuilds the gifts and the first-purchase
 * marks. Gold is settled here in the wallet, by our own amount or by the server's when the TCP
 * connection is in use.
 */
#include "ui/battle/UI_InGame_Shop.h"

#include <cmath>

#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/rules/GoldPacks.h"
#include "data/shop/SellInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/canvas/Anchors.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/layout/LineLayout.h"
#include "framework/localization/TextList.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/ChangeResolutionByCheckFPS.h"
#include "game/payments/ChargeType.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/IdleGold.h"
#include "game/sync/OfferLists.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Offers.pb.h"
#include "services/sdk/KeloSdk.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/shop/offers/SpecialGifts.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/kit/TopMenu.h"
#include "ui/widgets/scroll/ScrollRectCenter.h"

namespace {

constexpr int kNotEnoughGemsTip = 7;
constexpr int kFailedRequestTip = 168;
/// The packs offered to a reviewer of the store, whatever the player's progress.
constexpr int kReviewGifts = 8;
/// A server's gold amount closer than this to ours is taken as ours.
constexpr int kGoldTolerance = 5;

std::string Payload(const PaymentItems& items) {
    return HTTPSendClient::Encrypt(items.SerializeAsString());
}

/// The store's purchase flow takes it from here.
void Pay(int payId, const PaymentItems& items) {
    const std::string payload = Payload(items);
    // A negative id or an empty payload ends the tap quietly: no purchase is started and no
    // message is shown.
    if (payId >= 0 && !payload.empty()) Manager<Payments>().PayWithPayload(payId, payload);
}

/// The got-items window adds what it shows; should it not open, the goods are added all the same.
void ShowGot(const std::shared_ptr<ItemData>& goods) {
    if (const auto window = UI_Manager::Open<UI_GotItem>()) {
        window->InitWithData(goods, false);
    } else {
        Running<Storage>().AddItemToStorage(goods, true);
    }
}

}  // namespace

// The way into the cell: InitUI reads mGiftData without testing it, so it must run after the gift
// is set. A null gift leaves the cell as it was.
void StageGift_GameSAComponent::InitWithData(std::shared_ptr<ChargePointInfo> gift, int index) {
    if (!gift) return;
    mGiftData = std::move(gift);
    mIndex = index;
    InitUI();
}

// Meant to run once for a cell, since it adds copies to the reward row and doesn't take earlier
// ones out. InitStageGiftInfo keeps to this by making new cells on each rebuild.
void StageGift_GameSAComponent::InitUI() {
    if (Text_Title) Text_Title->Format(mIndex + 2);
    // The look goes round in threes: index 0 shows neither picture, 1 the green, 2 the purple, and
    // 3 neither again.
    if (Img_Green) Img_Green->SetActive(mIndex % 3 == 1);
    if (Img_Purple) Img_Purple->SetActive(mIndex % 3 == 2);
    if (Text_Price) Text_Price->SetText(mGiftData->price_real);
    if (Text_OriginalPrice) Text_OriginalPrice->SetText(mGiftData->price_origin);
    if (Price) Layouts::RebuildNow(*Price);

    std::vector<std::string> names;
    const Handle<Node> first = Gift_Item_Game.Get();
    for (size_t i = 0; i < mGiftData->rewards.size(); ++i) {
        const auto& reward = mGiftData->rewards[i];
        Handle<Node> cell = first;
        // The first reward uses the cell already in the layout, and each further one a copy of it
        // with a plus sign before it. Three rewards make three cells and two signs: the layout's
        // own sign and one copy.
        if (i > 0 && first) {
            if (i == 1 && Img_Add) {
                Img_Add->SetActive(true);
            } else if (Img_Add) {
                Instantiate(*Img_Add, Img_Add->Parent());
            }
            // Copied after the first reward has been written into it, so the copy starts with that
            // picture and count until the lines below replace them.
            cell = Instantiate(*first, first->Parent());
        }
        if (cell) {
            if (const auto icon = cell->GetComponentInChildren<Image>()) reward->GetIcon(ItemLook::Into(icon));
            if (const auto count = cell->GetComponentInChildren<Text>()) {
                count->SetText(fmt::format("x{}", reward->mCount_));
            }
        }
        names.push_back(fmt::format("{0} {1}", reward->mName_(), Counts::TileCountText(reward->mCount_)));
    }
    if (Text_Gift_Desc) Text_Gift_Desc->SetText(TextList(names));
    if (Bg_Gift) {
        // Cleared first so that one tap can't start two purchases should the button be set up
        // again.
        Bg_Gift->OnClick.Clear();
        Bg_Gift->OnClick.Add(this, [this] { Buy(); });
    }
}

// Only starts the payment. Nothing is granted here; the shop hears of the outcome through the
// PaymentResultWithPayload event.
void StageGift_GameSAComponent::Buy() {
    if (!mGiftData) return;
    // Random goods stay random here: the store's delivery rolls them.
    Pay(mGiftData->payID, RewardSets::ConstructNewPaymentItems(mGiftData->rewards));
}

// The order matters: the offers are fetched before the gifts are built from them, and the packs
// must exist before GivePacksTheGiftsRoom, which resizes their cells and does its work once.
void UI_InGame_Shop::Init() {
    // Off for as long as the shop is open; OnDisposed turns it on again.
    ChangeResolutionByCheckFPS::mCheckActived_ = false;
    // The key handler holds a handle and not a bare pointer, so a press that arrives after the
    // shop has gone does nothing.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [self = Handle<UI_InGame_Shop>(this)] {
        if (self) self->CloseShop();
    });
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { CloseShop(); });
    Listen("default", &UI_InGame_Shop::RefreshTopInfo);
    Listen("ChangeGoldOrDiamond", &UI_InGame_Shop::RefreshTopInfo);
    Listen("PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
    InitRankInfo();
    // No gold button exists yet, so this brings the bar up to date and prices nothing;
    // InitGoldSellInfo shows the prices once its buttons are made.
    RefreshTopInfo();
    // Points at the same offers that Purchases holds, so when OnPaymentResult clears the special
    // gift there, the next rebuild of the carousel finds it gone.
    netGiftData = Running<Purchases>().mPaymentKAC_;
    InitStageGiftInfo();
    InitDiamondSellInfo();
    InitGoldSellInfo();
    GivePacksTheGiftsRoom();
}

bool UI_InGame_Shop::CheckCollectUIExist() {
    return static_cast<bool>(UI_Manager::GetInstance()->GetWindow("UI_CollectItem", UILayer::kTopMost));
}

// Both the back button and the back key end here. While the collect window is up the shop stays
// open. The removal comes last, since the steps before it still use the shop's members.
void UI_InGame_Shop::CloseShop() {
    if (CheckCollectUIExist()) return;
    if (ExitAc) ExitAc();
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, kName, true);
}

void UI_InGame_Shop::InitRankInfo() {
    const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
    if (KeloSdk::Instance().HasNotch() && AdaptUI && AdaptEmpty) {
        // Moves the content down by the notch's height and gives the filler that same height. The
        // shift is relative, so a second run would lower the content again.
        AdaptUI->SetLocalPosition(AdaptUI->LocalPosition() - Vec3(0.f, notch, 0.f));
        AdaptEmpty->SetActive(true);
        if (const auto rect = AdaptEmpty->GetComponent<UiRect>()) rect->SetSizeDelta(Vec2(100.f, notch));
    } else if (AdaptEmpty) {
        AdaptEmpty->SetActive(false);
    }
    if (PlayerBar) PlayerBar->InitUI();
}

// Also runs on each change of gold or gems, because what the player can afford changes with them
// and the gold packs' prices show it.
void UI_InGame_Shop::RefreshTopInfo() {
    // The bar holds back what is still flying to it, as every top bar does.
    if (PlayerBar) PlayerBar->RefreshTopInfo();
    ShowGoldPrices();
}

namespace {

/// The tall form of a pack's cell: its picture at full size at the top, centred, its amount and name under it, and its
/// price at the foot as before.
void StandTall(CurrencyPackButton& cell, Text* amount) {
    // Measured down from the cell's top: the picture takes 16 to 144, the amount 148 to 196 and
    // the name 196 to 236. The price at the foot needs its room below that.
    constexpr float kPicture = 128.f;
    constexpr float kTop = 16.f;
    constexpr float kAmountTop = 148.f;
    constexpr float kAmountHeight = 48.f;
    constexpr float kNameHeight = 40.f;
    constexpr float kSide = 4.f;
    if (const Handle<Node> box = cell.GetNode().FindDescendant("IconBox")) {
        UiRect& rect = UiRect::Of(*box);
        // Anchor and pivot both sit at the middle of the top edge, so the position set below is
        // simply the gap above the picture, with y pointing up.
        rect.SetAnchors(Anchors::At({0.5f, 1.f}));
        rect.SetPivot({0.5f, 1.f});
        rect.SetSize({kPicture, kPicture});
        rect.SetAnchoredPosition({0.f, -kTop});
        if (cell.imgIcon) cell.imgIcon->GetNode().SetLocalScale(Vec3(1.f));
    }
    if (amount) {
        // The offsets count from the anchors the text already has, which are left alone here; so
        // the layout has to keep this text hung from the cell's top.
        UiRect::Of(amount->GetNode()).SetOffsets({kSide, -kAmountTop - kAmountHeight}, {-kSide, -kAmountTop});
        amount->SetAlign(TextAlign::eCenter);
    }
    if (cell.Text_TMP_Des)
        UiRect::Of(cell.Text_TMP_Des->GetNode())
            .SetOffsets({kSide, -kAmountTop - kAmountHeight - kNameHeight}, {-kSide, -kAmountTop - kAmountHeight});
}

}  // namespace

// Shares the height of the hidden gift group between the two pack blocks. The flag lets this
// happen once, as the heights are added to and would grow again on a second run. It is set after
// the guards, so a call that comes while the gifts are showing doesn't use it up.
void UI_InGame_Shop::GivePacksTheGiftsRoom() {
    if (mPacksHaveGiftsRoom_ || !Gems || !Gold || !AdaptUI || !StageGiftGroup || StageGiftGroup->IsActiveSelf()) return;
    mPacksHaveGiftsRoom_ = true;
    const auto column = AdaptUI->GetComponent<ColumnLayout>();
    // The column's spacing goes with the group, since a hidden block needs no gap either. A group
    // of 300 with spacing 30 frees 330: 220 for the gems and 110 for the gold.
    const float room = UiRect::Of(*StageGiftGroup).Height() + (column ? column->Spacing() : 0.f);
    // Two rows of gem packs and one of gold packs.
    constexpr float kGemShare = 2.f / 3.f;
    for (const auto& [block, share] : {std::pair{Gems.Get(), kGemShare}, std::pair{Gold.Get(), 1.f - kGemShare}}) {
        UiRect& rect = UiRect::Of(*block);
        rect.SetSize(UiAxis::eAxisY, rect.Height() + room * share);
    }
    for (const auto& cell : DiamondSellItemList)
        if (cell) StandTall(*cell, cell->Text_TMP_GemNum.Get());
    for (const auto& cell : mGoldButtons_)
        if (cell) StandTall(*cell, cell->Text_TMP_CoinNum.Get());
}

// Builds the carousel from nothing, at the opening and again after a gift has been paid for. It
// may run many times, so old cells are destroyed and old click handlers cleared before new ones
// are added.
void UI_InGame_Shop::InitStageGiftInfo() {
    if (!StageGiftGroup || !StageGift_Game || !StageGift_ScrollView) return;
    StageGiftGroup->SetActive(true);
    StageGift_Game->GetNode().SetActive(false);
    if (SpecialGift_Game) SpecialGift_Game->SetActive(false);
    UiRect& content = StageGift_ScrollView->Content();
    const Handle<Node> row(&content.GetNode());
    // Goes from the last child to the first, so that removing one doesn't shift those still to
    // come. The template cells must live outside this row, or they would be destroyed with it and
    // the copies below would have no source.
    for (int i = row->ChildCount() - 1; i >= 0; --i) row->Child(i)->Destroy();
    mGiftCells_.clear();

    // The special gift leads the carousel: the first-pay gift, failing that one of the further special offers.
    // The first-pay gift holds what the shop page's card of it holds: one pack, one content, wherever it is sold.
    const OfferLists& offers = Running<OfferLists>();
    const bool firstPay = netGiftData && netGiftData->has_specialgift();
    // One offer at most leads the row, the first found in this order. With none of them the
    // pointer is null and the stage gifts start the row.
    const KAC* pack = firstPay               ? &netGiftData->specialgift()
                      : offers.mSpecialKAC2_ ? offers.mSpecialKAC2_.get()
                      : offers.mSpecialKAC3_ ? offers.mSpecialKAC3_.get()
                                             : offers.mSpecialKAC4_.get();
    if (pack && SpecialGift_Game) {
        const Handle<Node> copy = Instantiate(*SpecialGift_Game, row);
        copy->SetActive(true);
        if (const auto card = copy->GetComponent<SpecialGift_GameSAComponent>()) {
            firstPay ? card->InitAsFirstPay(*pack) : card->InitWithKAC(*pack);
        }
    }

    const Purchases& purchases = Running<Purchases>();
    // Commonly a gift opens for each stage before the one in mAchieveStage_: at 4 the limit is 3,
    // so indexes 0 to 2 can show, and at 1 none can.
    const int limit = purchases.mPurchaseType_ == Purchases::PurchaseType::eCommon
                          ? Running<PlayerProgress>().mAchieveStage_ - 1
                          : kReviewGifts;
    const auto& gifts = purchases.mStageLimitBuyGiftList_;
    for (int i = 0; i < static_cast<int>(gifts.size()); ++i) {
        // The limit is held against the gift's place in the full list, not against the number
        // shown, so a bought gift doesn't let a later one in early. The chapter gift flag lifts
        // the limit but not the check for bought ones.
        if (!gifts[i] || (i >= limit && !*SessionFlags::isOpenChapterGift) || purchases.IsPayed(gifts[i]->payID)) {
            continue;
        }
        const Handle<Node> copy = Instantiate(StageGift_Game->GetNode(), row);
        copy->SetActive(true);
        const auto cell = copy->GetComponent<StageGift_GameSAComponent>();
        // Passes the place in the full list, so a gift keeps its title number and colour when
        // those before it have been bought and left out.
        cell->InitWithData(gifts[i], i);
        mGiftCells_.push_back(cell);
    }
    // Counts what really stands in the row, the special gift included. The cells destroyed above
    // must no longer be counted by now, or an empty carousel would stay open.
    if (row->ChildCount() == 0) {
        StageGiftGroup->SetActive(false);
        // The packs' cells are there once the shop has opened; at the opening they take the room after they are made.
        if (!DiamondSellItemList.empty()) GivePacksTheGiftsRoom();
        return;
    }
    StageGiftGroup->SetLocalScale(Vec3(1.f));
    const Handle<ScrollRectCenter> center = StageGift_ScrollView->GetComponent<ScrollRectCenter>();
    if (center) {
        // Told of the cells after the last one is in the row. The arrows' handlers below rely on
        // this count for their right-hand limit.
        center->SetCellCount();
        center->OnIndexChanged = [this](int, int index) { ShowScrollArrows(index); };
        center->SetCurIndex(0);
        // Puts the row back at its start: a rebuild after a purchase may find it scrolled to a
        // place that no longer fits the new cells.
        content.SetAnchoredPosition(eAxisX, 0.f);
        Layouts::RebuildNow(*row);
    }
    if (Btn_StageGift_L) {
        Btn_StageGift_L->OnClick.Clear();
        Btn_StageGift_L->OnClick.Add(this, [center] {
            if (center && center->CurIndex() - 1 >= 0) center->ScrollToIndex(center->CurIndex() - 1);
        });
    }
    if (Btn_StageGift_R) {
        Btn_StageGift_R->OnClick.Clear();
        Btn_StageGift_R->OnClick.Add(this, [center] {
            // Stops at the last cell: with 5 cells, index 3 may move on to 4, and at 4 a tap does
            // nothing. The handle is tested because the carousel may lack the centring component.
            if (center && center->CurIndex() + 1 < center->CellCount()) center->ScrollToIndex(center->CurIndex() + 1);
        });
    }
    ShowScrollArrows(0);
}

// Two cells or fewer need no arrows. With 5, index 0 shows the right arrow alone, index 4 the left
// alone, and those between show both.
void UI_InGame_Shop::ShowScrollArrows(int index) {
    const int count = StageGift_ScrollView ? StageGift_ScrollView->Content().GetNode().ChildCount() : 0;
    if (Btn_StageGift_L) Btn_StageGift_L->GetNode().SetActive(count > 2 && index != 0);
    if (Btn_StageGift_R) Btn_StageGift_R->GetNode().SetActive(count > 2 && index != count - 1);
}

// Makes one button for each gem pack by copying a hidden template. The buttons are appended to a
// list that isn't cleared, so this runs once, at the opening. A button's place in that list is
// also its pack's index, on which the purchase bits and store prices depend.
void UI_InGame_Shop::InitDiamondSellInfo() {
    if (!Btn_BuyGem_Game) return;
    Btn_BuyGem_Game->GetNode().SetActive(false);
    if (Btn_BuyGem_Game->Text_TMP_Price) mDiamondPriceStr = Btn_BuyGem_Game->Text_TMP_Price->Pattern();
    diamondSellDataList = Running<ShopCatalogue>().GetDiamonSellInfo();
    for (int i = 0; i < static_cast<int>(diamondSellDataList.size()); ++i) {
        const auto& pack = diamondSellDataList[i];
        const Handle<Node> copy = Instantiate(Btn_BuyGem_Game->GetNode(), Btn_BuyGem_Game->GetNode().Parent());
        copy->SetActive(true);
        const auto button = copy->GetComponent<Btn_BuyGem_GameSAComponent>();
        if (button->imgIcon) pack->GetIcon(ItemLook::Into(*button->imgIcon, true));
        if (button->Text_TMP_Des) button->Text_TMP_Des->SetText(pack->mDescription());
        if (button->Text_TMP_GemNum) button->Text_TMP_GemNum->SetText(Counts::CountText(pack->mCount));
        // Placeholders until the store's prices come.
        const int placeholder = static_cast<int>(std::pow(2.0, i - 1)) * 5;
        if (button->Text_TMP_Price) {
            button->Text_TMP_Price->SetPattern(mDiamondPriceStr);
            button->Text_TMP_Price->Format(placeholder);
        }
        // Captures the index and not the pack, and BuyGems looks the pack up again, so the data
        // list must keep its order while the buttons live.
        button->Self->OnClick.Add(this, [this, i] { BuyGems(i); });
        DiamondSellItemList.push_back(button);
    }
    // Both refreshes walk the finished button list, so they come after the loop. The second one
    // puts the store's prices over the placeholders.
    RefreshDiamondFirstBuyInfo();
    RefreshDiamondChargeInfo();
}

void UI_InGame_Shop::RefreshDiamondFirstBuyInfo() {
    if (Title_Gem_Activity) Title_Gem_Activity->SetActive(true);
    if (Title_Gem_NoActivity) Title_Gem_NoActivity->SetActive(false);
    // The header promises double gems on a first purchase: each pack still bought for the first time shows what it
    // adds, as the shop's other gem lists do.
    const int bought = Manager<PaymentHistory>().mBoughtDoubleDiamondBit_;
    for (int i = 0;
         i < static_cast<int>(DiamondSellItemList.size()) && i < static_cast<int>(diamondSellDataList.size()); ++i) {
        const auto& button = DiamondSellItemList[i];
        // Bit i stands for pack i. With bits 101 in binary, packs 0 and 2 have been bought and
        // pack 1 still shows its extra. BuyGems and DiamondSellBtnEvent test the same bit, so the
        // three must agree on the index.
        const bool first = (bought & (1 << i)) == 0;
        button->Bg_Extra.SetActive(first);
        // The extra equals the pack's own count, because a first purchase pays twice: a pack of
        // 500 shows 500 more.
        if (first && button->Text_Extra) button->Text_Extra->Format(Counts::CountText(diamondSellDataList[i]->mCount));
    }
}

void UI_InGame_Shop::RefreshDiamondChargeInfo() {
    for (int i = 0; i < static_cast<int>(DiamondSellItemList.size()); ++i) {
        // Steps through the charge types from eDiamond1, so their values must follow one another
        // in the same order as the packs. A pack whose product isn't known keeps its placeholder
        // price.
        const auto type = static_cast<ChargeType>(static_cast<int>(ChargeType::eDiamond1) + i);
        const auto product = Running<Purchases>().GetChargeInfoByType(type);
        if (product && DiamondSellItemList[i]->Text_TMP_Price) {
            DiamondSellItemList[i]->Text_TMP_Price->SetText(product->price_real);
        }
    }
}

// Sends the payment with the amount it is to deliver. The bit is read here but not set, so a
// payment that is given up leaves the double still to be had; DiamondSellBtnEvent sets it.
void UI_InGame_Shop::BuyGems(int index) {
    const auto& pack = diamondSellDataList.at(index);
    PaymentItems items = RewardSets::NewPaymentItems();
    // The first purchase of each pack pays twice.
    const bool first = (Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ & (1 << index)) == 0;
    items.set_diamond(first ? pack->mCount * 2 : pack->mCount);
    Pay(pack->mFeeIndex, items);
}

// The amount is worked out from the idle gold as well as the pack's base count, so it can differ
// from one call to the next. An index outside the list gives 0.
int UI_InGame_Shop::GetGoldCount(int index) const {
    if (index < 0 || index >= static_cast<int>(goldSellDataList.size())) return 0;
    return gold_packs::LackShopAmount(Running<IdleGold>().GetTimeCollecGoldVal(false), index,
                                      goldSellDataList[index]->mCount);
}

// Follows the gem packs' pattern: hidden template, one copy a pack, appended once at the opening.
// The prices wait until the loop is over, as they are shown for the whole list.
void UI_InGame_Shop::InitGoldSellInfo() {
    if (!Btn_BuyCoin_Game) return;
    Btn_BuyCoin_Game->GetNode().SetActive(false);
    goldSellDataList = Running<ShopCatalogue>().GetGoldSellInfo();
    for (int i = 0; i < static_cast<int>(goldSellDataList.size()); ++i) {
        const auto& pack = goldSellDataList[i];
        const Handle<Node> copy = Instantiate(Btn_BuyCoin_Game->GetNode(), Btn_BuyCoin_Game->GetNode().Parent());
        copy->SetActive(true);
        const auto button = copy->GetComponent<Btn_BuyCoin_GameSAComponent>();
        if (button->imgIcon) pack->GetIcon(ItemLook::Into(*button->imgIcon, true));
        if (button->Text_TMP_Des) button->Text_TMP_Des->SetText(pack->mDescription());
        if (button->Text_TMP_CoinNum) button->Text_TMP_CoinNum->SetText(Counts::CountText(GetGoldCount(i)));
        button->Self->OnClick.Add(this, [this, i] { BuyGold(i); });
        mGoldButtons_.push_back(button);
    }
    ShowGoldPrices();
}

void UI_InGame_Shop::ShowGoldPrices() {
    const int gems = Running<Wallet>().DiamondCount();
    // Bound by both lists, so a call before the packs are made passes through without work. Having
    // exactly the cost is enough: 100 gems can pay for a pack of 100.
    for (size_t i = 0; i < mGoldButtons_.size() && i < goldSellDataList.size(); ++i) {
        const auto& button = mGoldButtons_[i];
        if (!button || !button->Text_TMP_Price) continue;
        const int cost = goldSellDataList[i]->mCost;
        button_look::ShowPriceBeside(*button->Text_TMP_Price, cost, gems >= cost);
    }
}

// Without the TCP connection the sale is made at once with our own amount, which the 0 asks for.
// With it, the server decides first, and the wallet is touched only when it reports success.
void UI_InGame_Shop::BuyGold(int index) {
    if (!*SessionFlags::IsUseTcp) return GoldSellBtnEvent(index, 0);
    if (index < 0 || index >= static_cast<int>(goldSellDataList.size())) return;
    const int cost = goldSellDataList[index]->mCost;
    const int local = GetGoldCount(index);
    // Cost and amount are captured as values and the shop itself is not, so the answer can be
    // handled after the window has closed. SellGold has to stay callable without an instance for
    // this.
    PlaneTcpOp::BuyGoldOnStore(index, local, [cost, local](uint32_t gold, uint32_t, bool success) {
        if (!success) {
            Running<Tips>().ShowTips(kFailedRequestTip);
            return;
        }
        // The server has sold the gold for the gems: both are the player's concern also when the shop has closed
        // meanwhile, at the price and amount that the request was made for.
        const int gained = static_cast<int>(gold) - Running<Wallet>().GoldCount();
        SellGold(cost, local, gained);
    });
}

// Checks the index and looks up price and amount for SellGold. An amount below 1 means that no
// server figure is at hand.
void UI_InGame_Shop::GoldSellBtnEvent(int index, int goldAmount) {
    if (index < 0 || index >= static_cast<int>(goldSellDataList.size())) return;
    SellGold(goldSellDataList[index]->mCost, GetGoldCount(index), goldAmount);
}

// Takes the gems, then gives the gold. The balance is tested before anything is changed, so a
// refusal leaves both currencies as they were.
void UI_InGame_Shop::SellGold(int cost, int local, int goldAmount) {
    if (Running<Wallet>().DiamondCount() < cost) {
        Running<Tips>().ShowTips(kNotEnoughGemsTip, true);
        return;
    }
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, cost, true, fmt::format("gem_BuyGold_{}", local));
    int gold = goldAmount < 1 ? local : goldAmount;
    // Any difference is logged, but only a small one is smoothed over. With 500 as ours, 503
    // becomes 500, while 505 is no longer within the tolerance and is given as the server said.
    if (gold != local) {
        Log::Warning(fmt::format("[ UI_InGame_Shop:] the server's gold {} is not ours, {}", gold, local));
        if (std::abs(gold - local) < kGoldTolerance) gold = local;
    }
    // This is where the gold reaches the player, by the window or by storage; the calls after it
    // only report the trade.
    ShowGot(ItemData::CreateGoldItem(gold));
    analytics::TrackOwnEvent("gems_buy_coins", fmt::format("value,{}", gold));
    analytics::TrackOwnEvent("buy_coins_gems", fmt::format("value,{}", cost));
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eGold, "buy_gold", gold, true, false);
    // Gems spent are reported as a negative change, next to the gold's positive one.
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_gold", -cost, true, false);
}

void UI_InGame_Shop::DiamondSellBtnEvent(int index) {
    if (index < 0 || index >= static_cast<int>(diamondSellDataList.size())) return;
    int count = diamondSellDataList[index]->mCount;
    // A reference, so setting the bit below changes the history itself, which is then saved.
    int& bits = Manager<PaymentHistory>().mBoughtDoubleDiamondBit_;
    if ((bits & (1 << index)) == 0) {
        // The first purchase is marked and saved before the goods are handed over, and the labels
        // are refreshed so the extra disappears. A pack of 300 gives 600 this time and 300 from
        // then on.
        bits |= 1 << index;
        SaveSection(ArchiveSection::eOtherInfo);
        RefreshDiamondFirstBuyInfo();
        count *= 2;
    }
    ShowGot(ItemData::CreateDiamondItem(count));
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_InGame_shop", count, true, false);
}

void UI_InGame_Shop::OnPaymentResult(const std::string& text) {
    // Text that isn't a number becomes id 0 and goes on through the same lookup.
    const int payId = TryParse<int>(text).value_or(0);
    const auto type = static_cast<ChargeType>(Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId));
    if (type == ChargeType::eSpecialGift) {
        // Must come before the rebuild, which would otherwise find the gift still on offer and put
        // it at the head of the row again.
        if (const auto& gifts = Running<Purchases>().mPaymentKAC_) gifts->clear_specialgift();
        InitStageGiftInfo();
    } else if ((type >= ChargeType::eGiftStage1 && type <= ChargeType::eGiftStage7) ||
               type == ChargeType::eSpecialGift2 || type == ChargeType::eSpecialGift3New ||
               type == ChargeType::eSpecialGift4) {
        InitStageGiftInfo();
    }
    // Done for every payment, whatever its type, so that a gem pack just bought stops promising
    // its extra.
    RefreshDiamondFirstBuyInfo();
}

// Undoes what Init set up outside the window: the resolution check comes back on and the back key
// lets go of the shop. The base class is called last, after the shop's own part is done.
void UI_InGame_Shop::OnDisposed() {
    ChangeResolutionByCheckFPS::mCheckActived_ = true;
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(StageGift_GameSAComponent, Component);
// The shared base of the two pack buttons below, which is what lets StandTall lay out gem and gold
// cells alike.
REGISTER_CLASS(CurrencyPackButton, Component);
REGISTER_CLASS(Btn_BuyGem_GameSAComponent, CurrencyPackButton);
REGISTER_CLASS(Btn_BuyCoin_GameSAComponent, CurrencyPackButton);
REGISTER_CLASS(UI_InGame_Shop, UI_WindowBase);
