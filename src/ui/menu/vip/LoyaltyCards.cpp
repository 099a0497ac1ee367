/*
 * Runs the month-card screens: the free come-back gift, the card page and its tab, and the two
 * flipping cards shown as a page or a window. A paid card goes to Payments with its gem count
 * packed into a payload, while a free one restarts the month in MonthCards and saves it, either at
 * once or after the server agrees. The single-card page and the tab redraw on the kRefresh
 * message, but the flipping pair reads MonthCards again about once a second. SetUp picks the
 * pair's products, gem counts and layout from one flag.
 */
#include "ui/menu/vip/LoyaltyCards.h"

#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/actions/GameActionManager.h"
#include "framework/localization/LocalizedLabel.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/ChargeType.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/session/TestEntries.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "services/sdk/KeloSdk.h"
#include "tables/Item.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr std::string_view kRefresh = "RefreshMonthCard";
constexpr std::string_view kNoTime = "--";

// Packs the gem count of a purchase into a serialized and encrypted message, which both Buy
// methods hand to Payments along with the product's id. The count must not be negative: the cast
// to an unsigned type would turn -1 into 4294967295.
std::string Payload(int gems) {
    PaymentItems items = RewardSets::NewPaymentItems();
    items.set_diamond(static_cast<uint32_t>(gems));
    return HTTPSendClient::UEncrypt(items.SerializeAsString());
}

/// The card's month starts now, by the server's clock, and its mails start again.
void StartComeBackCard() {
    MonthCards& cards = Manager<MonthCards>();
    // Clearing the indexes belongs with the new date: left as they were, they would carry the
    // rewards marked in the previous month into this one.
    cards.MonthCardRewardIndexes = 0;
    cards.MonthCardPurchasingDate(static_cast<int64_t>(Manager<Calendar>().mSyncTime_));
    UI_Manager::Refresh(kRefresh);
    RewardSections::SaveMonthCardInfo(CurrentArchive(), true);
}

// Kept apart from the grant because the two paths track at different moments: the local one after
// its pop-up has opened, the server one as soon as the reply succeeds.
void TrackComeBackGems(int gems) {
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "comeback_LayaltyCard", gems, false, false);
}

/// The local form: the gems come in the got-items pop-up, and are tracked only when it opened.
bool GrantComeBackGems(int gems) {
    StartComeBackCard();
    const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>();
    if (!got) return false;
    got->InitWithData(SharedList<BaseItemData>{Storage::CreateBaseItem(tables::Item::kNumber,
                                                                       static_cast<int>(ItemType::eDiamond), gems)},
                      false, true, "gem_MonthCard");
    TrackComeBackGems(gems);
    return true;
}

// Uses the label's own text as the format, so it works once per label: after the first call the
// placeholder is gone and a second value would have nowhere to go.
void FillFormat(Text& label, const std::string& value) {
    label.SetText(Format(label.GetText(), value));
}

// Lowers only the top edge, so the page gets shorter and its bottom stays put. With a top offset
// of 0 and a notch of 60, the new top offset is -60. Each call subtracts again, so a page calls it
// once, from OnStart.
void MoveBelowNotch(Component& page) {
    if (!KeloSdk::Instance().HasNotch()) return;
    if (const auto rect = page.GetComponent<UiRect>()) {
        Vec2 top = rect->OffsetMax();
        top.y -= Manager<MainMenuFlags>().mNotchAdaptY_;
        rect->SetOffsets(rect->OffsetMin(), top);
    }
}

}  // namespace

void UI_LoyaltyCard::Init() {
    Btn_Free->OnClick.Add(this, [this] { Claim(); });
    // The gift has no way out but its claim: the back key does nothing while it is on top.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), {});
    analytics::TrackEvent("show_month_card");
}

// Without the TCP session the gift is granted locally and the window closes at once. With it,
// nothing is granted until the server replies, and a refusal leaves the window open for another
// try.
void UI_LoyaltyCard::Claim() {
    if (!*SessionFlags::IsUseTcp) {
        GrantComeBackGems(kComeBackGems);
        return Close(true);
    }
    // Blocks a second tap while the request is under way; only the failure branch has to undo it,
    // since success closes the window.
    Btn_Free->SetInteractable(false);
    // The reply can come after the window has gone, so the callback holds a handle and tests it
    // before touching the button or closing. The card is started and the gems are tracked either
    // way, because the server has already granted them.
    PlaneTcpOp::GetComeBackLoyaltyCardReward([self = Handle<UI_LoyaltyCard>(this)](bool success) {
        if (!success) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            if (self) self->Btn_Free->SetInteractable(true);
            return;
        }
        StartComeBackCard();
        TrackComeBackGems(kComeBackGems);
        if (self) self->Close(true);
    });
}

void UI_LoyaltyCard::OnDisposed() {
    // Undoes the registration made in Init, and does so before the base class disposes of the
    // window, while its node can still serve as the key.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_LoyaltyCard::ShowLog(const std::string& content) const {
    Log::Info("[ UI_LoyaltyCard:]{}", content);
}

// Fills the page once and picks its form from mComeBackTag, which is why SetComeBackTag has to be
// called earlier: the tag decides here which button gets a click handler. The closing kRefresh
// goes out after the mask is cleared, so the tab redraws from the new state.
void LoyaltyCard_ExSAComponent::OnStart() {
    MoveBelowNotch(*this);
    Manager<RedPoints>().mIsShowMonthCardMask_ = false;
    mChargeInfo_ = Running<Purchases>().GetChargeInfoByType(ChargeType::eMonthCard);
    // With no product for this card the labels keep the text they were laid out with, and Buy does
    // nothing.
    if (mChargeInfo_) {
        Text_Price_re_0->SetText(mChargeInfo_->price_real);
        Text_OriginalPrice->SetText(mChargeInfo_->price_origin);
    }
    Refresh();
    UI_Manager::Listen(this, kRefresh, [this] { Refresh(); });
    Text_Desc_5_CN.SetActive(false);
    Text_Desc_6_CN.SetActive(false);
    if (mComeBackTag) {
        Btn_Free->GetNode().SetActive(true);
        Btn_Buy_re_1->GetNode().SetActive(false);
        // The constant is this class's own, so the page grants 300 gems, where the gift window's
        // constant of the same name is 1500.
        Btn_Free->OnClick.Add(this, [] { GrantComeBackGems(kComeBackGems); });
    } else {
        Btn_Free->GetNode().SetActive(false);
        Btn_Buy_re_1->GetNode().SetActive(!Manager<MonthCards>().IsBoughtMonthCard());
        Btn_Buy_re_1->OnClick.Add(this, [this] { Buy(); });
    }
    // Hiding the two description lines changes the height of their column, so the parent is laid
    // out again at once instead of showing a gap.
    if (const Handle<Node> parent = Text_Desc_5_CN->Parent()) Layouts::RebuildNow(*parent);
    UI_Manager::Refresh(kRefresh);
}

void LoyaltyCard_ExSAComponent::Refresh() {
    const MonthCards& cards = Manager<MonthCards>();
    const bool bought = cards.IsBoughtMonthCard();
    Text_EndTime->GetNode().SetActive(bought);
    // The format has to be taken before the first SetText below overwrites it. The empty test
    // makes this happen once, and later refreshes reuse the stored copy.
    if (mRemainingFormatStr_.empty()) mRemainingFormatStr_ = ItemLook::FormatOf(Text_EndTime);
    Text_EndTime->SetText(Format(mRemainingFormatStr_, cards.GetMonthCardRemaindTimeStr()));
    Btn_Buy_re_1->GetNode().SetActive(!bought);
}

void LoyaltyCard_ExSAComponent::Buy() {
    if (!mChargeInfo_) return;
    Manager<Payments>().PayWithPayload(mChargeInfo_->payID, Payload(300));
}

void LoyaltyCard_ExSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ LoyaltyCard_ExSAComponent:]{}", content);
}

void LoyaltyCard_ItemSAComponent::OnStart() {
    Redraw();
    UI_Manager::Listen(this, kRefresh, [this] { Redraw(); });
}

// The button and the red dot follow separate flags from RedPoints. The extra message goes out only
// when both are off: a hidden button with its dot still on does not send it.
void LoyaltyCard_ItemSAComponent::Redraw() {
    const RedPoints::RedPointType point = Manager<RedPoints>().IsShowMonthCard();
    SrcType.SetActive(point.mIsShowButton_);
    Red_Dot_re_3.SetActive(point.mIsShowRedPoint_);
    if (!point.mIsShowButton_ && !point.mIsShowRedPoint_) UI_Manager::Refresh("ExcitingRefreshCheckBox");
}

// Sets the state directly without asking RedPoints, so it lasts until the next kRefresh, when
// Redraw puts the computed state back.
void LoyaltyCard_ItemSAComponent::IsShowButton(bool isShow) {
    SrcType.SetActive(isShow);
    Red_Dot_re_3.SetActive(isShow);
}

void LoyaltyCard_ItemSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ LoyaltyCard_ItemSAComponent:]{}", content);
}

// Must run once, before the first redraw: it adds click handlers, uses up the placeholders in the
// price labels and stores the time format that RedrawCard needs. The page form also loads the
// discounted products and their coupons; in the window form those pointers stay null and their
// buttons are hidden.
void MonthCardPair::SetUp(bool pageForm) {
    mPageForm = pageForm;
    ProControl->OnClick.Add(this, [this](const PointerEvent&) { Flip(true); });
    LitControl->OnClick.Add(this, [this](const PointerEvent&) { Flip(false); });
    const Purchases& purchases = Running<Purchases>();
    mDistinguishedChargeInfo =
        purchases.GetChargeInfoByType(pageForm ? ChargeType::eHonorCard_Overseas : ChargeType::eMonthCardDistinguished);
    mNormalChargeInfo =
        purchases.GetChargeInfoByType(pageForm ? ChargeType::eDiscountsCard_Overseas : ChargeType::eMonthCard);
    if (pageForm) {
        mHonourDiscountChargeInfo = purchases.GetChargeInfoByType(ChargeType::eHonorCard_Discount);
        mNormalDiscountChargeInfo = purchases.GetChargeInfoByType(ChargeType::eDiscountsCard_Discount);
        mHonorCardDiscountItem_ = Running<Storage>().GetStorageItemByType(ItemType::eHonorCard_Discount);
        mDiscountCardDiscountItem_ = Running<Storage>().GetStorageItemByType(ItemType::eDiscountsCard_Discount);
    }
    if (mDistinguishedChargeInfo) {
        FillFormat(*Text_OriginalPrice_Pro, mDistinguishedChargeInfo->price_origin);
        FillFormat(*Text_Price_Pro, mDistinguishedChargeInfo->price_real);
    }
    if (mNormalChargeInfo) {
        FillFormat(*Text_OriginalPrice_Lit, mNormalChargeInfo->price_origin);
        FillFormat(*Text_Price_Lit, mNormalChargeInfo->price_real);
    }
    if (mHonourDiscountChargeInfo) FillFormat(*Text_Price_Pro1_2, mHonourDiscountChargeInfo->price_real);
    if (mNormalDiscountChargeInfo) FillFormat(*Text_Price_Lit1_3, mNormalDiscountChargeInfo->price_real);
    // Read before the loop below writes "--" into this same label. This one format then serves all
    // four time labels, front and back.
    mRemainigFormatText =
        pageForm ? ItemLook::FormatOf(Text_RemainingTime_LitBack) : Text_RemainingTime_LitBack->GetText();
    // The gems sent with a purchase depend on the form: 3000 and 1500 on the page, 1500 and 300 in
    // the window. The discounted offers carry the page's full amounts, so only their price
    // differs.
    const int honourGems = pageForm ? 3000 : 1500;
    const int normalGems = pageForm ? 1500 : 300;
    Btn_Buy_Pro->OnClick.Add(this, [this, honourGems] { Buy(mDistinguishedChargeInfo, honourGems); });
    Btn_Buy_Lit->OnClick.Add(this, [this, normalGems] { Buy(mNormalChargeInfo, normalGems); });
    if (pageForm) {
        Btn_Buy_Pro1_2->OnClick.Add(this, [this] { Buy(mHonourDiscountChargeInfo, 3000); });
        Btn_Buy_Lit1_3->OnClick.Add(this, [this] { Buy(mNormalDiscountChargeInfo, 1500); });
    } else {
        Buy1_2.SetActive(false);
        Buy1_3.SetActive(false);
    }
    const std::string none = Format(mRemainigFormatText, kNoTime);
    for (Text* label : {&*Text_RemainingTime_ProFront, &*Text_RemainingTime_ProBack, &*Text_RemainingTime_LitFront,
                        &*Text_RemainingTime_LitBack})
        label->SetText(none);
    for (Animator* card : {&*LoyaltyCard_Pro, &*LoyaltyCard_Lit})
        if (const Handle<Node> back = card->GetNode().FindDescendant("Card_Back")) back->SetActive(true);
    // The finger points at the flip and stays until the honour card is first turned to its back,
    // which Flip records in the saved flags.
    if (!Manager<TutorialFlags>().IsTutorMonthCard) Tutorial_Finger_up.SetActive(true);
    analytics::TrackEvent("show_month_card");
}

void MonthCardPair::Buy(const std::shared_ptr<ChargePointInfo>& product, int gems) {
    if (!product) return;
    Manager<Payments>().PayWithPayload(product->payID, Payload(gems));
}

// Turns one card over and keeps its side in an index, 0 for front and 1 for back. The tutorial
// step and the analytics events belong to the turn towards the back; the turn to the front returns
// before them.
bool MonthCardPair::Flip(bool honour) {
    Animator& card = honour ? *LoyaltyCard_Pro : *LoyaltyCard_Lit;
    // A normalized time below 1 means the current animation has not finished: a tap at 0.4 is
    // dropped, one at 1.0 or later is taken. Without this the index could change in the middle of
    // a turn.
    if (card.CurrentState(0).normalizedTime < 1.f) return false;
    const Handle<UI_EventExtend>& control = honour ? ProControl.Get() : LitControl.Get();
    // Runs the action named on the tapped control, if it has one. A missing or empty action does
    // not stop the flip.
    if (control && !control->mClickActionDescription_.empty()) {
        const auto action = GameActionManager::GetInstance()->GetActionByDescription(control->mClickActionDescription_);
        if (action && action->m_Action && action->m_Action->getActionCount() > 0) action->m_Action->Run(GetNode());
    }
    int& side = honour ? mDistinguishedPageIndex : mNormalPageIndex;
    if (side == 1) {
        card.Play("LoyaltyCard_CN_B2F", 0);
        side = 0;
        return true;
    }
    card.Play("LoyaltyCard_CN_F2B", 0);
    side = 1;
    Text& back = honour ? *Text_RemainingTime_ProBack : *Text_RemainingTime_LitBack;
    // The time on the back is hidden as the turn starts; the next RedrawCard shows it again if the
    // card's state calls for it.
    if (const Handle<Node> parent = back.GetNode().Parent(); parent && parent->IsActiveSelf()) parent->SetActive(false);
    if (honour) {
        TutorialFlags& flags = Manager<TutorialFlags>();
        if (!flags.IsTutorMonthCard) {
            flags.IsTutorMonthCard = true;
            // Saved right away, so the finger does not come back in the next session.
            Manager<PlayerArchive>().SaveArchiveData();
            Tutorial_Finger_up.SetActive(false);
        }
    }
    analytics::TrackEvent(honour ? "flip_noble_card" : "flip_affordable_card");
    analytics::TrackEvent("sum_flip");
    return true;
}

void MonthCardPair::Update() {
    Tick();
}

// Redraws once more than a second has gathered. The field starts at 1.1, so the first frame
// already draws; after the reset to 0, frames of 0.016 s need 63 steps (1.008) for the next one.
void MonthCardPair::Tick() {
    mInterval += Time::Delta();
    if (mInterval <= 1.f) return;
    mInterval = 0.f;
    Redraw();
}

void MonthCardPair::Redraw() {
    RedrawCard(true);
    RedrawCard(false);
}

// Works out one card's state afresh from MonthCards, so a purchase or an expiry shows at the next
// tick without a message. The window form knows only held or not held; the page form tells four
// cases apart, and their order matters, because the first match wins.
void MonthCardPair::RedrawCard(bool honour) {
    const MonthCards& cards = Manager<MonthCards>();
    Button& buy = honour ? *Btn_Buy_Pro : *Btn_Buy_Lit;
    Node& bought = honour ? *Bought_Pro : *Bought_Lit;
    Text& front = honour ? *Text_RemainingTime_ProFront : *Text_RemainingTime_LitFront;
    Text& back = honour ? *Text_RemainingTime_ProBack : *Text_RemainingTime_LitBack;
    // The buy button and the bought mark are always set as opposites here, and both faces get the
    // same time text.
    const auto show = [&](bool buyShown, const std::string& left) {
        buy.GetNode().SetActive(buyShown);
        bought.SetActive(!buyShown);
        front.SetText(Format(mRemainigFormatText, left));
        back.SetText(Format(mRemainigFormatText, left));
    };
    const auto parents = [&](bool frontShown, bool backShown) {
        if (const Handle<Node> parent = front.GetNode().Parent()) parent->SetActive(frontShown);
        if (const Handle<Node> parent = back.GetNode().Parent()) parent->SetActive(backShown);
    };
    const std::string remaining =
        honour ? cards.GetDistinguishedMonthCardRemaindTimeStr() : cards.GetMonthCardRemaindTimeStr();
    const bool active = honour ? cards.IsHonorCardVip() : cards.IsDiscountCardVip();
    if (!mPageForm) {
        show(!active, active ? remaining : std::string(kNoTime));
        if (const Handle<Node> parent = back.GetNode().Parent()) parent->SetActive(active);
        return;
    }
    Node& offer = honour ? *Buy1_2 : *Buy1_3;
    const bool forever = honour ? cards.IsHonorCardVipForever() : cards.IsDiscountCardVipForever();
    const bool boughtMonth = honour ? cards.IsBoughtDistinguishedMonthCard() : cards.IsBoughtMonthCard();
    // A card held forever has no countdown, so the time on both faces is hidden. Tested first, it
    // wins even if a monthly purchase is also running.
    if (forever) {
        buy.GetNode().SetActive(false);
        bought.SetActive(true);
        parents(false, false);
        offer.SetActive(false);
    } else if (boughtMonth) {
        show(false, remaining);
        parents(true, true);
        offer.SetActive(false);
    } else if (active) {
        show(false, std::string(kNoTime));
        parents(false, false);
        offer.SetActive(false);
    } else {
        show(true, std::string(kNoTime));
        if (const Handle<Node> parent = back.GetNode().Parent()) parent->SetActive(false);
        const auto& coupon = honour ? mHonorCardDiscountItem_ : mDiscountCardDiscountItem_;
        // The discounted offer needs a coupon that exists, has at least one left and ends strictly
        // later than now. A coupon ending at this very second no longer counts.
        offer.SetActive(coupon && coupon->mCount_ >= 1 && coupon->mTimestamp_ > Calendar::GetTimeStamp(false));
    }
}

void LoyaltyCard_CN_ExSAComponent::OnStart() {
    MoveBelowNotch(*this);
    Btn_LoyaltyCard_CN_Ex_Restore->GetNode().SetActive(false);
    Btn_LoyaltyCard_CN_Ex_Restore->OnClick.Add(this, [this] {
        Btn_LoyaltyCard_CN_Ex_Restore->SetInteractable(false);
        KeloSdk::Instance().RestorePayments();
        Btn_LoyaltyCard_CN_Ex_Restore->SetInteractable(true);
    });
    Manager<RedPoints>().mIsShowMonthCardMask_ = false;
    UI_Manager::Refresh(kRefresh);
    SetUp(true);
}

void LoyaltyCard_CN_ExSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ LoyaltyCard_CN_ExSAComponent:]{}", content);
}

void UI_LoyaltyCard_CN::Init() {
    Btn_Back->OnClick.Add(this, [this] { Back(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Back(); });
    if (const auto cards = Cards()) {
        // Anything above 1 makes the first Tick redraw at once, so the cards do not stand on their
        // "--" texts for a second.
        cards->mInterval = 2.f;
        cards->SetUp(false);
    }
}

void UI_LoyaltyCard_CN::Back() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close(true);
}

void UI_LoyaltyCard_CN::OnDisposed() {
    // Done on disposal and not in Back, so the main menu returns however the window was closed.
    TestEntries::ShowOrHideMainMenu(true);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_LoyaltyCard_CN::ShowLog(const std::string& content) const {
    Log::Info("[ UI_LoyaltyCard_CN:]{}", content);
}

void Btn_BuyLoyaltyCardSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ Btn_BuyLoyaltyCardSAComponent:]{}", content);
}

void Btn_BuyLoyaltyCard_LackShopSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ Btn_BuyLoyaltyCard_LackShopSAComponent:]{}", content);
}

// The second argument repeats each class's direct base, so the page form is registered under
// MonthCardPair. MonthCardPair is registered in its own right because the window looks it up as a
// plain component.
REGISTER_CLASS(Btn_BuyLoyaltyCardSAComponent, Component);
REGISTER_CLASS(Btn_BuyLoyaltyCard_LackShopSAComponent, Component);
REGISTER_CLASS(UI_LoyaltyCard, UI_WindowBase);
REGISTER_CLASS(LoyaltyCard_ExSAComponent, Component);
REGISTER_CLASS(LoyaltyCard_ItemSAComponent, Component);
REGISTER_CLASS(MonthCardPair, Component);
REGISTER_CLASS(LoyaltyCard_CN_ExSAComponent, MonthCardPair);
REGISTER_CLASS(UI_LoyaltyCard_CN, UI_WindowBase);
