/*
 * Offers a platform that the player lacks and carries out its purchase. InitWith has to come
 * before Init, since Init draws the window and hooks up the paying buttons just once, from the
 * data it finds. Draw hides every way to get the platform and then reveals the one that the row's
 * unlock type names. Prices in gems, gold or week coins go through Pay, which asks the server and
 * books the cost after its consent; money goes through BuyInStore, whose result comes back as a
 * payment event that closes the window.
 */
#include "ui/homeland/UI_Home_BuyPlatform.h"

#include "data/homeland/HomelandPlatformData.h"
#include "data/items/ItemData.h"
#include "data/items/UnlockType.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/payments/Payments.h"
#include "game/session/UnlockStages.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "tables/Platform.h"
#include "ui/homeland/HomeModelDisplay.h"
#include "ui/homeland/HomeUpgradeWindow.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_GotItemInHomeland.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kLevelText = 66;
constexpr int kLadderScoreText = 181;
constexpr int kGemsTip = 7;
constexpr int kGoldTip = 4;
constexpr int kWeekCoinsTip = 77;
// The tips of the stat lines, as the upgrade windows show them.
constexpr int kHpText = 0;
constexpr int kAttackText = 1;

// Goes from charge type to pay id to product. A negative pay id means that no product has that
// type, and the caller gets null.
std::shared_ptr<ChargePointInfo> ChargePointOf(int chargeType) {
    const ChargePoints& points = Running<ChargePoints>();
    const int payId = points.GetPayIdFromChargeInfoByType(static_cast<ChargeType>(chargeType));
    return payId < 0 ? nullptr : points.GetChargeInfoByPayId(payId);
}

// Draw has hidden the button before; this brings it back and lets ShowPaying style it from the
// price and what the player holds.
void ShowPrice(const View<Button>& button, const View<Text>& label, int price, int held) {
    if (!button) return;
    button->GetNode().SetActive(true);
    if (label) button_look::ShowPaying(button->GetNode(), *label, price, held);
}

}  // namespace

// A null platform clears the catalogue row too, so the two fields never describe different
// platforms.
void UI_Home_BuyPlatform::InitWith(std::shared_ptr<HL_PlatformData> platform) {
    mData_ = std::move(platform);
    mHomelandPlatformData_ =
        mData_ ? Running<HomelandCatalogue>().GetHomelandPlatformData(mData_->mDataIndex_) : nullptr;
}

void UI_Home_BuyPlatform::Init() {
    for (const View<Button>* button : {&Btn_Close, &Btn_Confirm})
        if (*button) (*button)->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    // Without a platform or its row the window can still be closed, but nothing is drawn. The
    // paying buttons stay unhooked, which matters because Pay and BuyInStore use the row without
    // checking it.
    if (!mData_ || !mHomelandPlatformData_) return;
    Draw();
    for (const View<Button>* button : {&Btn_CostGem, &Btn_CostCoin, &Btn_CostToken})
        if (*button) (*button)->OnClick.Add(this, [this] { Pay(); });
    if (Btn_CostCash) Btn_CostCash->OnClick.Add(this, [this] { BuyInStore(); });
    // The event carries the pay id as text and may belong to another purchase. The window closes
    // just when the id parses and its charge type is the one this platform is sold under.
    if (mHomelandPlatformData_->mUnlockType_ == UnlockType::eBillingPoint) {
        Listen("PaymentResultWithPayload", [this](const std::string& payId) {
            const auto id = TryParse<int>(payId);
            if (id && Running<ChargePoints>().GetChargeInfoTypeFromPayId(*id) == mHomelandPlatformData_->mUnlockValue_)
                Close();
        });
    }
}

void UI_Home_BuyPlatform::Draw() {
    const HomelandPlatformData& kind = *mHomelandPlatformData_;
    const auto quality = static_cast<int>(kind.mQualityType_);
    // Pairs each frame with its grade number. The numbers are not consecutive, 3 being followed by
    // 5, so a frame can't be picked by its position; a grade that is not listed shows no frame.
    const std::pair<const View<Node>*, int> frames[] = {
        {&Bg_TypeC, 0}, {&Bg_TypeB, 1}, {&Bg_TypeA, 2}, {&Bg_TypeS, 3}, {&Bg_TypeSS, 5}};
    for (const auto& [frame, grade] : frames) frame->SetActive(quality == grade);
    StartRoutine(ShowHomeModel(Display, kind.mIconPath_), "ShowHomeModel");
    // Its name, and what it brings at the first level, in the lines of the upgrade window.
    if (Text_Name) Text_Name->SetText(Localizer::Get(kind.mName_));
    if (Text_Energy) Text_Energy->SetText(Format(Localizer::Get("HomePlatform_Energy"), kind.mEnergyLimit_));
    if (Text_Atk)
        Text_Atk->SetText(
            Localizer::GetARText(HomeUpgradeWindow::StatText(kAttackText, kind.GetAtkValue(1), 0, false), *Text_Atk));
    if (Text_Hp)
        Text_Hp->SetText(
            Localizer::GetARText(HomeUpgradeWindow::StatText(kHpText, kind.GetHpValue(1), 0, false), *Text_Hp));
    // All the buttons are hidden first, so the switch below only has to reveal what applies to
    // this unlock type.
    for (const View<Button>* button : {&Btn_CostGem, &Btn_CostCash, &Btn_CostCoin, &Btn_CostToken, &Btn_Confirm})
        if (*button) (*button)->GetNode().SetActive(false);
    Text_How_Get.SetActive(false);
    // Not const, because the level case rewrites it; howToGet captures it by reference and so
    // prints the rewritten number.
    int value = kind.mUnlockValue_;
    const auto howToGet = [&](int text) {
        // The value goes in twice: GetShowText receives it along with the text's number, and
        // Format then fills it into the text that comes back.
        if (Text_How_Get) {
            Text_How_Get->GetNode().SetActive(true);
            Text_How_Get->SetText(Format(Tips::GetShowText(text, value), value));
        }
        if (Btn_Confirm) Btn_Confirm->GetNode().SetActive(true);
    };
    switch (kind.mUnlockType_) {
        case UnlockType::eLevel:
            // The stage as the player sees it on the stage: the value is counted from 0.
            value = UnlockStages::ShownStage(value);
            return howToGet(kLevelText);
        case UnlockType::eHomelandRankScore:
            return howToGet(kLadderScoreText);
        case UnlockType::eDiamond:
            return ShowPrice(Btn_CostGem, Text_GemNum, value, Running<Wallet>().DiamondCount());
        case UnlockType::eGold:
            return ShowPrice(Btn_CostCoin, Text_CoinNum, value, Running<Wallet>().GoldCount());
        // Week coins are kept as an item in Storage, not in the Wallet, so their count is read
        // there, here as in Pay.
        case UnlockType::eWeekRewardObj:
            return ShowPrice(Btn_CostToken, Text_TokenNum, value,
                             Running<Storage>().GetStorageItemByType(ItemType::eWeekCoin)->mCount_);
        case UnlockType::eBillingPoint:
            if (Btn_CostCash) Btn_CostCash->GetNode().SetActive(true);
            // Without a product of that charge type the price stays as laid out.
            if (const auto point = ChargePointOf(value); point && Text_CashNum)
                Text_CashNum->SetText(point->price_real);
            return;
        // For other unlock types no price, hint or confirm button appears; the close button and
        // the back key remain.
        default:
            return;
    }
}

// One handler serves all three currency buttons: the row's unlock type, not the button pressed,
// decides what is paid.
void UI_Home_BuyPlatform::Pay() {
    if (mPaying_) return;
    const HomelandPlatformData& kind = *mHomelandPlatformData_;
    const UnlockType type = kind.mUnlockType_;
    const int price = kind.mUnlockValue_;
    int held = 0;
    int tip = 0;
    switch (type) {
        case UnlockType::eDiamond:
            held = Running<Wallet>().DiamondCount();
            tip = kGemsTip;
            break;
        case UnlockType::eGold:
            held = Running<Wallet>().GoldCount();
            tip = kGoldTip;
            break;
        case UnlockType::eWeekRewardObj:
            held = Running<Storage>().GetStorageItemByType(ItemType::eWeekCoin)->mCount_;
            tip = kWeekCoinsTip;
            break;
        default:
            return;
    }
    // Holding exactly the price is enough: with a price of 300, 300 passes and 299 shows the
    // currency's tip and sends nothing.
    if (held < price) {
        Running<Tips>().ShowTips(tip, true, {}, false, -1);
        return;
    }
    // Set after the local checks, so a press that ends in a tip leaves nothing to reset.
    mPaying_ = true;
    const Handle<UI_Home_BuyPlatform> self(this);
    // The callback keeps its own share of the platform, so the window that shows the gain can be
    // filled even if this one has gone by then.
    const auto platform = mData_;
    PlaneTcpOp::UnlockHomelandPlatform(
        mData_->mDataIndex_,
        [self, platform, type, price](bool success, const PlaneTcp::HomelandLayoutOps::Platforms& platforms,
                                      const PlaneTcp::HomelandLayoutOps::Set& change) {
            // Cleared before the result is looked at, so that after a refusal the player can press
            // again.
            if (self) self->mPaying_ = false;
            if (!success) return;
            if (const auto got = homeland_windows::Open(UI_GotItemInHomeland::NAME).As<UI_GotItemInHomeland>())
                got->InitWithData(platform, true);
            // The answer may come without a platform list; the stock is then left as it is.
            if (platforms) Manager<HomelandStock>().RefreshHLPlatformData(*platforms, true);
            Wallet& wallet = Running<Wallet>();
            switch (type) {
                case UnlockType::eDiamond:
                    // The price is taken off locally first, then the server's own figure, if the
                    // answer has one, goes to CheckDiamond. Gold follows the same order.
                    wallet.ChangeGoldOrDiamondWithEventName(ItemType::eDiamond, -price, false);
                    if (change) Running<RewardGrants>().CheckDiamond(change->diamond());
                    break;
                case UnlockType::eGold:
                    wallet.ChangeGoldOrDiamondWithEventName(ItemType::eGold, -price, false);
                    if (change) Running<RewardGrants>().CheckGold(change->gold());
                    break;
                // This can only be week coins, since Pay returned early for every type but the
                // three it knows. The item is consumed by a positive count, while the analytics
                // event gets the change as a negative one.
                default:
                    Running<Storage>().ConsumeStorageItem(ItemType::eWeekCoin, price, true);
                    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eWeekCoin, "unlock_deck_vttoken",
                                                                      -price, false, false);
                    break;
            }
            if (self) self->Close();
        });
}

void UI_Home_BuyPlatform::BuyInStore() {
    const auto point = ChargePointOf(mHomelandPlatformData_->mUnlockValue_);
    // No product of that charge type: nothing to buy.
    if (!point) return;
    PaymentItems payload = RewardSets::NewPaymentItems();
    // Only the platforms among the product's rewards go into the payload; a reward of another type
    // fails the cast and is skipped.
    for (const auto& reward : point->hlRewards) {
        const auto platform = std::dynamic_pointer_cast<HL_PlatformData>(reward);
        if (platform) *payload.add_platformarray() = HomelandConverters::ConvertTo(*platform);
    }
    Manager<Payments>().PayWithPayload(point->payID, HTTPSendClient::UEncrypt(payload.SerializeAsString()));
}

void UI_Home_BuyPlatform::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

// The back key's entry was registered for this node in Init, so it is taken out before the base
// class disposes of the window.
void UI_Home_BuyPlatform::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_BuyPlatform, UI_WindowBase);
