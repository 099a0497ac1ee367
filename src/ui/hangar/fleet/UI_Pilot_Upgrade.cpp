/*
 * Shows one pilot and lets the player buy the pilot or raise its level. mPilotData has to be set
 * before Init, which draws through InitUI and then, for a pilot not owned, swaps the upgrade
 * button for a buy button. Purchases end in BuyPilotSuccess, either from the reply to BuyPilot or
 * from a payment event, and that turns the window back to upgrading. Each upgrade goes through
 * fleet_deals, whose steps call back to play the effect, fetch the material again and redraw. The
 * cost fields and the two "enough" flags are shared by the drawing and by UpgradeStep.
 */
#include "ui/hangar/fleet/UI_Pilot_Upgrade.h"

#include <algorithm>

#include "data/hangar/PilotData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/HangarRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/Tips.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/fleet/FleetLook.h"
#include "ui/hangar/fleet/PilotCells.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kNotEnoughMaterialTip = 5;
constexpr int kDailyRewardTab = 6;

// A pilot may stand one level above the player's rank, up to the roster's maximum. With a maximum
// of 10, rank 4 gives 5 and rank 12 gives 10. UpgradeStep's rank test agrees with it: at rank 4 it
// lets level 4 rise to 5 and stops there.
int LevelCap() {
    return std::min(Running<Roster>().mPilotMaxLevel_, Running<PlayerProgress>().mRankLevel_ + 1);
}

}  // namespace

void UI_Pilot_Upgrade::Init() {
    if (!mPilotData) {
        // Opened by name alone there is nothing to show or act on.
        for (const Handle<Node>& part : {Handle<Node>(&Text_PilotLv->GetNode()), Handle<Node>(Bg_Material),
                                         Handle<Node>(Btn_Group), Handle<Node>(&Bg_Pilot_Status->GetNode())})
            part->SetActive(false);
        return;
    }
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    Btn_Upgrade->OnClick.Add(this, [this] { UpgradeStep(); });
    Material_Item->OnClick.Add(this, [this] {
        if (!mMaterialData) return;
        if (const auto popup =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithData(mMaterialData, true);
    });
    // Needed for pilots sold by real payment, and for gold packs bought while the window is open,
    // which change what the player can afford.
    Listen("PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
    InitUI();
    // The read-only mode still needs InitUI for the pilot's picture and numbers; it drops the
    // buttons and the buying setup.
    if (mOnlyShowUITag) {
        Btn_Group.SetActive(false);
        return;
    }
    if (!mPilotData->mGotTag_) InitUIOfBuy();
}

void UI_Pilot_Upgrade::InitUI() {
    const PilotData& pilot = *mPilotData;
    const bool english = Manager<SessionFlags>().mStyleTag_;
    // Drawn as owned whatever the pilot's state, so a pilot for sale appears in full colour here.
    DrawPilotPortrait(pilot, true, *Img_PilotPortrait, false);
    if (!pilot.mSkeletonAnimPath_.empty()) {
        // When nothing loads, the portrait drawn above remains the pilot's only picture.
        if (const auto figure =
                Assets::Load<SkeletonData>(pilot.mSkeletonAnimPath_ + (english ? "_en" : ""), AssetScope::BuiltIn())) {
            const Handle<Node> node =
                Node::Create("PilotSpine", english ? Handle<Node>(Pilot_Pos_EN) : Handle<Node>(Pilot_Pos));
            node->SetLocalPosition(Vec3(0.f));
            node->AddComponent<SkeletonGraphic>()->SetData(figure);
        }
    }
    Text_PilotName->SetText(pilot.mName_());
    // Both patterns are kept before their labels are first written, as WriteNumbers and
    // CheckMaterialCount format from them after each level.
    mPilotLvStr = ItemLook::FormatOf(*Text_PilotLv);
    Text_PilotLv->SetText(Format(mPilotLvStr, pilot.mLv_, LevelCap()));
    Text_AtkNumPlus->SetText(Format("(+{0})", Counts::CountText(pilot.mAtkChangeVal_)));
    Text_HpNumPlus->SetText(Format("(+{0})", Counts::CountText(pilot.mHpChangeVal_)));
    mMaterialStr = ItemLook::FormatOf(*Text_MaterialName);
    mMaterialData = Running<Storage>().GetStorageItemByType(pilot.mMaterialType_);
    ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*mMaterialData));
    if (english) {
        mMaterialData->GetIconEN(ItemLook::Into(*Icon_Item));
    } else {
        mMaterialData->GetIcon(ItemLook::Into(*Icon_Item));
    }
    // Comes after the material and its pattern are stored, since it leads to CheckMaterialCount,
    // which uses both.
    CheckIsLocked();
    InitABList();
}

// The part of the window that changes with the level and is drawn whether upgrades are open or
// not.
void UI_Pilot_Upgrade::WriteNumbers() {
    const PilotData& pilot = *mPilotData;
    Text_PilotLv->SetText(Format(mPilotLvStr, pilot.mLv_, LevelCap()));
    Text_AtkNum->SetText(Counts::CountText(pilot.GetRealAtkValue()));
    Text_HpNum->SetText(Counts::CountText(pilot.GetRealHpValue()));
}

void UI_Pilot_Upgrade::CheckIsLocked() {
    const bool open = fleet_deals::ArePilotUpgradesOpen();
    Mask_Locked.SetActive(!open);
    // Set before any cost check, because ShowUpgradeLook reads this flag to decide how the button
    // looks.
    Btn_Upgrade->SetInteractable(open);
    if (open) return ShowVariableInfo();
    WriteNumbers();
    CheckCoinCount();
    CheckMaterialCount();
    // The band that says when upgrades open takes the place of their costs, which buy nothing yet.
    Bg_Material.SetActive(false);
}

// The rows start at the pilot's present level, so abilities already reached are drawn open without
// the animation.
void UI_Pilot_Upgrade::InitABList() {
    mAbItemList = CopyAbilityRows(*Bg_Pilot_Status, mPilotData->mABList_, mPilotData->mLv_);
}

void UI_Pilot_Upgrade::ShowVariableInfo() {
    WriteNumbers();
    const int level = mPilotData->mLv_;
    const fleet_look::UpgradeState views{Handle<Node>(&Btn_Upgrade->GetNode()), NotUpgrade, Bg_Material, Text_MaxLevel,
                                         Text_TMP_NeedLevel};
    // False at the highest level, where no next cost is to be drawn.
    if (!fleet_look::ShowUpgradeState(views, level, level >= Running<Roster>().mPilotMaxLevel_, mPilotData->mGotTag_))
        return;
    // The two checks go as a pair after a level change. The first still sees isMaterialEnough from
    // the previous level; the second has both flags fresh and settles the hint and the button's
    // look.
    CheckCoinCount();
    CheckMaterialCount();
}

// Also runs alone after a gold purchase, and then relies on isMaterialEnough as the last material
// check left it.
void UI_Pilot_Upgrade::CheckCoinCount() {
    costGoldCount = fleet_deals::PilotLevelCost(mPilotData->mLv_).gold;
    isGoldEnough = fleet_look::ShowGoldCost(*Text_CoinNum, costGoldCount);
    Mark_Hint_Upgrade.SetActive(isGoldEnough && isMaterialEnough);
    fleet_look::ShowUpgradeLook(*Btn_Upgrade, isGoldEnough && isMaterialEnough);
}

void UI_Pilot_Upgrade::CheckMaterialCount() {
    costMaterialCount = fleet_deals::PilotLevelCost(mPilotData->mLv_).material;
    isMaterialEnough =
        fleet_look::ShowMaterialCost(*Text_MaterialName, mMaterialStr, mMaterialData.get(), costMaterialCount);
    Mark_Hint_Upgrade.SetActive(isGoldEnough && isMaterialEnough);
    fleet_look::ShowUpgradeLook(*Btn_Upgrade, isGoldEnough && isMaterialEnough);
}

// Tests everything again at the click, as the button still takes presses when a cost is short.
// Material comes before gold, so a player short of both hears of the material first.
void UI_Pilot_Upgrade::UpgradeStep() {
    if (!mPilotData || mOnlyShowUITag) return;
    if (Running<PlayerProgress>().mRankLevel_ < mPilotData->mLv_) return;
    // The amount held is read afresh, while the cost is the one that CheckMaterialCount last
    // stored for this level.
    if (fleet_deals::Held(mPilotData->mMaterialType_) < costMaterialCount) {
        Running<Tips>().ShowTips(kNotEnoughMaterialTip, true);
        UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_RescuePilotChip");
        return;
    }
    if (Running<Wallet>().GoldCount() < costGoldCount) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGoldTip, HangarRequests::CheckGoldSupply());
        return;
    }
    // The steps may run after the window has closed, so each one tests the handle before touching
    // it.
    const Handle<UI_Pilot_Upgrade> self(this);
    fleet_deals::PilotUpgradeSteps steps;
    steps.cheer = [self] {
        if (self) self->PlayVoiceAndEffect();
    };
    // CheckMaterialCount takes its count from mMaterialData, so the stack is looked up again once
    // the cost has been taken.
    steps.materialTaken = [self] {
        if (self) self->mMaterialData = Running<Storage>().GetStorageItemByType(self->mPilotData->mMaterialType_);
    };
    steps.raised = [self] {
        if (self) self->AfterLevelUp();
    };
    // Each click is its own request.
    fleet_deals::UpgradePilot(mPilotData, std::move(steps));
}

void UI_Pilot_Upgrade::AfterLevelUp() {
    // Rows go first: an ability opened by this level marks the bonuses dirty before the numbers
    // are written again.
    for (const auto& row : mAbItemList)
        if (row) row->CheckLevel(mPilotData->mLv_);
    ShowVariableInfo();
    UI_Manager::Refresh("PilotUpgrade");
}

void UI_Pilot_Upgrade::PlayVoiceAndEffect() {
    // The voice plays once for each opening of the window, however many levels are bought; the
    // particle effect below plays for each.
    if (!hasPlaySound && !mPilotData->mSound_Upgrade.empty()) {
        Manager<GameSounds>().PlaySoundsFramePath(mPilotData->mSound_Upgrade, true);
        hasPlaySound = true;
    }
    // Off and on again, so that the effect starts anew even if it is still active from the
    // previous level.
    mLevelUpParticle_->SetActive(false);
    mLevelUpParticle_->SetActive(true);
}

void UI_Pilot_Upgrade::InitUIOfBuy() {
    const PilotData& pilot = *mPilotData;
    Btn_Upgrade.SetActive(false);
    // At most one of the five buttons stays visible. The price texts are filled in regardless of
    // the kind, which does no harm as the other buttons are hidden.
    const UnlockType kind = pilot.mCostType_;
    const int price = pilot.mCostVal_;
    Btn_GemBuy.SetActive(kind == UnlockType::eDiamond);
    Btn_PayBuy.SetActive(kind == UnlockType::eBillingPoint);
    Btn_GoldBuy.SetActive(kind == UnlockType::eGold);
    Btn_DailyReward.SetActive(kind == UnlockType::eDaySign);
    Btn_VTCoin.SetActive(kind == UnlockType::eWeekRewardObj);
    Text_TMP_Gem->SetText(Counts::CountText(price));
    Text_TMP_Gold->SetText(Counts::CountText(price));
    // For this kind the price value is no amount but the key of a charge point, whose own price
    // text is shown. Without an entry the label stays as it was.
    if (kind == UnlockType::eBillingPoint) {
        if (const auto* charge = Running<Purchases>().mChargePointInfos_.TryGet(price); charge && *charge)
            Text_TMP_Pay->SetText((*charge)->price_real);
    }
    fleet_look::ShowWeekCoins(*Text_VTCoin, price);

    const auto buy = [this](UnlockType wanted) {
        if (mPilotData->mCostType_ != wanted) return;
        // The reply can come after the window is gone, hence the handle in place of `this`.
        fleet_deals::BuyPilot(mPilotData, {}, [self = Handle<UI_Pilot_Upgrade>(this)] {
            if (self) self->BuyPilotSuccess();
        });
    };
    Btn_GemBuy->OnClick.Add(this, [buy] { buy(UnlockType::eDiamond); });
    Btn_GoldBuy->OnClick.Add(this, [buy] { buy(UnlockType::eGold); });
    Btn_VTCoin->OnClick.Add(this, [buy] { buy(UnlockType::eWeekRewardObj); });
    // Nothing is finished on this click: the result arrives as a payment event, and
    // OnPaymentResult takes it from there.
    Btn_PayBuy->OnClick.Add(this, [this] { fleet_deals::PayForPilot(*mPilotData); });
    Btn_DailyReward->OnClick.Add(this, [] { UI_Exciting_Activities::OpenAt(kDailyRewardTab, false); });
}

void UI_Pilot_Upgrade::BuyPilotSuccess() {
    fleet_look::Hide({Handle<Button>(Btn_GoldBuy), Handle<Button>(Btn_GemBuy), Handle<Button>(Btn_PayBuy),
                      Handle<Button>(Btn_DailyReward), Handle<Button>(Btn_VTCoin)});
    // Names the pilot, so that the selection window marks this one whoever it shows.
    UI_Manager::Refresh("BuyPilotSuccess", std::to_string(mPilotData->mDataIndex_));
    // Shown before CheckIsLocked, not after. While upgrades are open, ShowUpgradeState may hide
    // the button again for a pilot above the player's rank; while they are closed, nothing there
    // would bring it back.
    Btn_Upgrade.SetActive(true);
    CheckIsLocked();
}

void UI_Pilot_Upgrade::OnPaymentResult(const std::string& payId) {
    const auto charge = fleet_look::ChargeTypeOf(payId);
    if (!charge) return;
    const int type = *charge;
    // Pilot products and gold packs arrive through the same event, so the charge type decides
    // which part of the window reacts.
    if (fleet_deals::IsPilotProduct(type)) {
        // Only for the pilot whose price this pay id is, once the server's delivery has granted it: the store's own
        // yes comes before the server has heard of the sale.
        const auto id = TryParse<int>(payId);
        if (id && mPilotData && fleet_deals::PilotOfPayId(*id) == mPilotData && mPilotData->mGotTag_) BuyPilotSuccess();
        return;
    }
    switch (static_cast<ChargeType>(type)) {
        case ChargeType::eSupplyGold:
        case ChargeType::eRescueGoldCoins1:
        case ChargeType::eRescueGoldCoins2:
            // Redraws the gold cost and the button's look; level and material are untouched by
            // these packs.
            return CheckCoinCount();
        default:
            return;
    }
}

void UI_Pilot_Upgrade::CloseWindow() {
    // Both are switched off first, so that another click during the closing animation does not
    // start it again.
    Btn_Close->SetInteractable(false);
    Panel->SetInteractable(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    // With a UI_Window on the node the exit goes through its animation; otherwise the window
    // closes at once.
    if (const auto window = GetComponent<UI_Window>()) return window->RunOutAction();
    Close();
}

void UI_Pilot_Upgrade::OnDisposed() {
    // The callback registered in Init captures this window, so it has to be removed before the
    // window goes.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Pilot_Upgrade, UI_WindowBase);
