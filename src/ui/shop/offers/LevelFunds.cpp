/*
 * Works out which of the four growth funds to show, sell and list, and draws them in the older
 * window, the hub's page and the hub's tab. The choices rest on the bought flags in PaymentHistory
 * and the claimed state in ShopCatalogue, read afresh on each call. Both forms keep the same
 * order: mark the day's look, take the second title's pattern, draw the header through DrawHeader,
 * then fill the list through FillList and scroll it a frame later. A payment or the day's first
 * look raises "RefreshLevelFundMark", on which the tab evaluates itself again.
 */
#include "ui/shop/offers/LevelFunds.h"

#include <string>

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/LevelFund.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/ChargeType.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/payments/RedPoints.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/TestEntries.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/widgets/items/ItemLook.h"

namespace level_fund {
namespace {

using enum ChargeType;

constexpr int kDiamondRow = 5;

struct FundInfo {
    ChargeType product;
    std::string_view showCategory;
    int titleNumber;
};

FundInfo InfoOf(int fund) {
    switch (fund) {
        case 2:
            return {eGrowthFund2, "show_growth_fund2", 12};
        case 3:
            return {eNewGrowthFund, "show_growth_fund3", 10};
        case 4:
            return {eNewGrowthFund2, "show_growth_fund4", 12};
        default:
            // StepsOf falls back to fund 1 in the same way, so the header and the list still agree
            // on an unknown number.
            return {eGrowthFund, "show_growth_fund", 10};
    }
}

bool Claimed(int fund) {
    return Running<ShopCatalogue>().IsLevelFundClaimedAll(fund);
}

const PaymentHistory& Paid() {
    return Manager<PaymentHistory>();
}

// The first reward that is a plain item of row kDiamondRow decides; later ones are not added to
// it. A product without such a reward gives 0, so the total then shows the steps' return alone.
int ImmediateDiamonds(const ChargePointInfo& product) {
    for (const auto& reward : product.rewards) {
        if (reward && reward->mBaseItemType_ == BaseItemType::eItem && reward->mDataIndex_ == kDiamondRow)
            return reward->mCount_;
    }
    return 0;
}

/// The catalogue keeps the steps; the list shows them without a copy.
std::shared_ptr<LevelFundScrollController::Records> Shown(int fund) {
    // The pointer shares an empty owner, so it never frees the list and does not keep it alive
    // either. It is good only while the catalogue holds this very list. The cast drops const
    // because Records is not const; a write through it would change the running data.
    auto& steps = const_cast<SharedList<LevelFund>&>(StepsOf(fund));
    return {std::shared_ptr<void>{}, &steps};
}

}  // namespace

int ChooseOlder() {
    return Claimed(1) ? 2 : 1;
}

// The order of the tests is the rule. With nothing bought the answer is 3. Fund 1 bought with
// steps left gives 1, unless fund 3 is also bought and unfinished, when 3 wins. Finishing fund 1
// or fund 3 moves on to 4 as long as fund 2 is not bought.
int ChooseNewer() {
    const PaymentHistory& paid = Paid();
    if (paid.mBuyLevelFundTag4_ || (!paid.mBuyLevelFundTag2_ && paid.mBuyLevelFundTag3_ && Claimed(3)) ||
        (!paid.mBuyLevelFundTag2_ && paid.mBuyLevelFundTag_ && Claimed(1)))
        return 4;
    if (paid.mBuyLevelFundTag2_) return 2;
    if ((paid.mBuyLevelFundTag3_ && !Claimed(3)) || !paid.mBuyLevelFundTag_ || Claimed(1)) return 3;
    return 1;
}

// Fund 2 and an unfinished fund 1 come first here, unlike in ChooseNewer. With funds 1 and 3 both
// bought and both unfinished, the list shows fund 1 while the header shows fund 3.
int ListOfNewer() {
    const PaymentHistory& paid = Paid();
    if (paid.mBuyLevelFundTag2_) return 2;
    if (paid.mBuyLevelFundTag_ && !Claimed(1)) return 1;
    if (paid.mBuyLevelFundTag4_ || Claimed(1) || Claimed(3)) return 4;
    return 3;
}

bool MayBuyOlder() {
    const PaymentHistory& paid = Paid();
    return !paid.mBuyLevelFundTag_ || (!paid.mBuyLevelFundTag2_ && Claimed(1));
}

// True in two stages: neither first fund is bought, or one of them is fully claimed and neither
// follow-up is bought. A fund that is bought but still paying therefore hides the button.
bool MayBuyNewer() {
    const PaymentHistory& paid = Paid();
    return (!paid.mBuyLevelFundTag_ && !paid.mBuyLevelFundTag3_) ||
           (!paid.mBuyLevelFundTag2_ && !paid.mBuyLevelFundTag4_ && (Claimed(1) || Claimed(3)));
}

const SharedList<LevelFund>& StepsOf(int fund) {
    const ShopCatalogue& funds = Running<ShopCatalogue>();
    switch (fund) {
        case 2:
            return funds.GetLevelFundList2();
        case 3:
            return funds.GetLevelFundList3();
        case 4:
            return funds.GetLevelFundList4();
        default:
            return funds.GetLevelFundList();
    }
}

// Steps must be sorted by rising level, as the scan ends at the first one out of reach. The rank
// counts from 0 and the step levels from 1: with levels 5, 10 and 15 and rankLevel 9, the step of
// level 10 is reached (9 < 9 fails). If the first step is claimed and the second is not, the
// result is 1; once both are claimed it is -1.
int FirstClaimable(const SharedList<LevelFund>& steps, int rankLevel) {
    for (size_t at = 0; at < steps.size(); ++at) {
        if (rankLevel < steps[at]->mLevel_ - 1) break;
        if (!steps[at]->mGotTag_) return static_cast<int>(at);
    }
    return -1;
}

void DrawHeader(const Header& header, int fund, bool mayBuy) {
    const FundInfo info = InfoOf(fund);
    analytics::TrackEvent(info.showCategory, "");
    if (header.title2) header.title2->SetText(Format(header.title2Pattern, info.titleNumber));
    // The show event and the second title are already done here, as they need no product. Without
    // one, the button is hidden and the first title, total and price keep what they had.
    const std::shared_ptr<ChargePointInfo> product = Running<Purchases>().GetChargeInfoByType(info.product);
    if (!product) {
        if (header.buy) header.buy->GetNode().SetActive(false);
        return;
    }
    const int immediate = ImmediateDiamonds(*product);
    // The immediate gems are the figure that the title's noun agrees with.
    if (header.title1)
        header.title1->SetText(
            Format(ItemLook::CountedFormatOf(header.title1, immediate), product->price_real, immediate));
    if (header.total)
        header.total->SetText(Counts::CountText(Running<ShopCatalogue>().GetLevelFundReturnGemCount(fund) + immediate));
    if (!header.buy) return;
    header.buy->GetNode().SetActive(mayBuy);
    if (!mayBuy) return;
    if (header.price) header.price->SetText(product->price_real);
    // The header is drawn again when the next fund opens, so the old handler has to go first;
    // otherwise one press would also buy the earlier fund. The handler holds the product itself,
    // which keeps it alive until the press.
    header.buy->OnClick.Clear();
    header.buy->OnClick.Add(header.buy, [product] { offer::BuyConstructed(product->payID, product->rewards); });
}

/// The window and the panel mark the day's first look, which clears the tab's red point.
void MarkLookedAtToday() {
    PaymentHistory& paid = Manager<PaymentHistory>();
    // The flag limits the save and the refresh to one run until something resets it, however many
    // times the forms are opened.
    if (paid.mLevelFundDailyMarkTag_) return;
    paid.mLevelFundDailyMarkTag_ = true;
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    UI_Manager::Refresh("RefreshLevelFundMark");
}

/// Hands the steps to the list; the position of the first claimable one, or 0 while nothing is bought.
int FillList(LevelFundScrollController* list, int fund, bool newForm, bool anyBought) {
    if (list) list->SetData(Shown(fund), newForm);
    if (!anyBought) return 0;
    // FirstClaimable's -1 becomes 0 here, so "nothing to claim" and "nothing bought" both leave
    // the list at its top.
    return std::max(0, FirstClaimable(StepsOf(fund), Running<PlayerProgress>().mRankLevel_));
}

/// The list starts two rows above the first claimable step.
void JumpNear(RecycleScroller* list, int jumpIndex) {
    // The guard keeps the target from going below 0: position 5 jumps to row 3, position 2 to row
    // 0, and positions 0 and 1 need no jump.
    if (list && jumpIndex > 1) list->JumpToDataIndex(jumpIndex - 2);
}

void MoveDownForNotch(Node* node, bool topEdgeOnly) {
    if (!node || !KeloSdk::Instance().HasNotch()) return;
    const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
    if (!topEdgeOnly) return node->SetLocalPosition(node->LocalPosition() - Vec3(0.f, notch, 0.f));
    // Lowering just the upper offset shortens the rect from the top and leaves its bottom edge in
    // place, whereas the branch above shifts the whole node.
    UiRect& rect = UiRect::Of(*node);
    rect.SetOffsets(rect.OffsetMin(), Vec2(rect.OffsetMax().x, rect.OffsetMax().y - notch));
}

}  // namespace level_fund

// The older window.

void UI_OfferGift_LevelUp::Init() {
    level_fund::MoveDownForNotch(Title.Get(), false);
    if (LevelUp_List) level_fund::MoveDownForNotch(&LevelUp_List->GetNode(), true);
    const auto close = offer::CloseAction(*this, offer::CloseForm::ePlain, true);
    offer::WireClose(*this, {Btn_Back.Get()}, nullptr, close);
    Listen("PayedLevelFund", [this] {
        Btn_Buy.SetActive(false);
        UI_Manager::Refresh("RefreshLevelFundMark");
    });
    // Once fund 1 is fully claimed, ChooseOlder answers 2, so header and list are both redrawn for
    // the next fund. Before that the event changes nothing.
    Listen("CheckShowLevelFund2", [this] {
        if (!Running<ShopCatalogue>().IsLevelFundClaimedAll(1)) return;
        CheckPayInfo();
        CheckFundItemList();
    });
    level_fund::MarkLookedAtToday();
    // The pattern must be taken before CheckPayInfo, which writes the finished title over the
    // label; every later redraw formats from this saved copy.
    StrTitle2 = ItemLook::FormatOf(Text_Title2);
    CheckPayInfo();
    CheckFundItemList();
    // Paired with the call in OnOfferDisposed, which brings the main menu back.
    TestEntries::ShowOrHideMainMenu(false);
}

void UI_OfferGift_LevelUp::CheckPayInfo() {
    level_fund::DrawHeader(
        {Text_Title1.Get(), Text_Title2.Get(), Text_TotalNum.Get(), Btn_Buy.Get(), Text_Price.Get(), StrTitle2},
        level_fund::ChooseOlder(), level_fund::MayBuyOlder());
}

void UI_OfferGift_LevelUp::CheckFundItemList() {
    const PaymentHistory& paid = Manager<PaymentHistory>();
    jumpIndex = level_fund::FillList(PanelFund.Get(), level_fund::ChooseOlder(), false,
                                     paid.mBuyLevelFundTag_ || paid.mBuyLevelFundTag2_);
    if (jumpIndex > 1) StartRoutine(JumpToItem());
}

Routine UI_OfferGift_LevelUp::JumpToItem() {
    // The jump runs a frame after SetData, not in the same call. It reads jumpIndex after the
    // wait, so a redraw in between makes it use the newer position.
    co_await NextFrame();
    level_fund::JumpNear(LevelUp_List.Get(), jumpIndex);
}

void UI_OfferGift_LevelUp::OnOfferDisposed() {
    TestEntries::ShowOrHideMainMenu(true);
    ClearUIComponents();
}

// The hub's page.

void Levelup_ExSAComponent::OnStart() {
    level_fund::MoveDownForNotch(&GetNode(), true);
    UI_Manager::Listen(this, "PayedLevelFund", [this] {
        Btn_Buy_re_2.SetActive(false);
        UI_Manager::Refresh("RefreshLevelFundMark");
    });
    level_fund::MarkLookedAtToday();
    UI_Manager::Listen(this, "CheckShowLevelFund2", [this] {
        if (!Running<ShopCatalogue>().IsLevelFundClaimedAll(1)) return;
        CheckPayInfo();
        CheckFundItemList();
    });
    StrTitle2 = ItemLook::FormatOf(Text_Title2);
    CheckPayInfo();
    CheckFundItemList();
}

void Levelup_ExSAComponent::CheckPayInfo() {
    level_fund::DrawHeader({Text_Title1.Get(), Text_Title2.Get(), Text_TotalNum.Get(), Btn_Buy_re_2.Get(),
                            Text_Price_re_1.Get(), StrTitle2},
                           level_fund::ChooseNewer(), level_fund::MayBuyNewer());
}

void Levelup_ExSAComponent::CheckFundItemList() {
    const PaymentHistory& paid = Manager<PaymentHistory>();
    // This page lists all four funds, so a purchase of any of them is enough to look for a
    // claimable step; the older window asks for funds 1 and 2 alone.
    const bool anyBought =
        paid.mBuyLevelFundTag_ || paid.mBuyLevelFundTag2_ || paid.mBuyLevelFundTag3_ || paid.mBuyLevelFundTag4_;
    jumpIndex = level_fund::FillList(Popup.Get(), level_fund::ListOfNewer(), true, anyBought);
    if (jumpIndex > 1) StartRoutine(JumpToItem());
}

Routine Levelup_ExSAComponent::JumpToItem() {
    co_await NextFrame();
    level_fund::JumpNear(LevelUp_List.Get(), jumpIndex);
}

void Levelup_ExSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Levelup_ExSAComponent:]{0}", text);
}

// The hub's tab.

void Levelup_ItemSAComponent::OnStart() {
    UI_Manager::Listen(this, "RefreshLevelFundMark", [this] { Evaluate(); });
    // The event reports later changes only, so the first state is worked out by hand.
    Evaluate();
}

void Levelup_ItemSAComponent::Evaluate() {
    const RedPoints::RedPointType point = Manager<RedPoints>().CheckLevelFund();
    // The hub takes a tab whose root is hidden for one that is not there.
    GetNode().SetActive(point.mIsShowButton_);
    SrcType.SetActive(point.mIsShowButton_);
    Red_Dot_re_4.SetActive(point.mIsShowRedPoint_);
    // Raised only when both the button and the red point are off, after the root has been hidden,
    // so listeners find the tab in its new state.
    if (!point.mIsShowButton_ && !point.mIsShowRedPoint_) UI_Manager::Refresh("ExcitingRefreshCheckBox");
}

// Sets the inner node and the red point together and leaves the root as Evaluate last set it.
void Levelup_ItemSAComponent::IsShowButton(bool isShow) {
    SrcType.SetActive(isShow);
    Red_Dot_re_4.SetActive(isShow);
}

void Levelup_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Levelup_ItemSAComponent:]{0}", text);
}

REGISTER_CLASS(UI_OfferGift_LevelUp, OfferWindow);
REGISTER_CLASS(Levelup_ExSAComponent, Component);
REGISTER_CLASS(Levelup_ItemSAComponent, Component);
