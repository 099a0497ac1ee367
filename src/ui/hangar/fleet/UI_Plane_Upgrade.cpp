/*
 * Shows one plane with its numbers, abilities and model, and sells it or raises its level from the
 * same window. OpenFor creates the window and hands it the plane; Init then wires the buttons,
 * draws the plane, lays the buying view over it when the plane is not owned, and starts a routine
 * that loads the model. An upgrade goes through fleet_deals first and the labels are then redrawn
 * from mPlaneData. The costs and the two enough flags are kept between redraws, and UpgradeStep
 * charges the costs last worked out. Payment results arrive as events and end in the same redraw
 * methods.
 */
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"

#include <array>

#include "battle/player/model/PlayerPlaneInfo.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "engine/animation/animator/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/ShortageOffers.h"
#include "game/payments/ChargeType.h"
#include "game/payments/PaymentHistory.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/HangarRequests.h"
#include "game/session/MenuMarks.h"
#include "game/session/UnlockStages.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "game/sync/UpgradeBatches.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/hangar/ModelStage.h"
#include "ui/hangar/PlaneAnchors.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/fleet/FleetLook.h"
#include "ui/shop/offers/UpgradeMaterialOffers.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// Above it, the offer windows that this one opens would sort beneath it.
constexpr int kHighestOrder = 80;
constexpr int kNotEnoughMaterialTip = 5;
constexpr int kLockedTip = 66;
constexpr float kGiftDelay = 0.4f;
/// The novice event's last day on which a sign-in plane comes as its daily reward.
constexpr int kNoviceLastDay = 7;
constexpr int kDailyRewardTab = 6;
constexpr std::string_view kShortageOffer = "up_plane_shortage_coins";
// Indexed by the number of the gift that GiftFor returns, so the order has to follow GiftType.
// PopUpBuyUpGradePlaneGift returns on eGt_none before it gets to this lookup.
constexpr std::array<std::string_view, 6> kGiftEvents = {"powercrystal1_show", "powercrystal2_show",
                                                         "powercrystal3_show", "powercrystal4_show",
                                                         "powercrystal5_show", "powercrystal6_show"};

/// Which material gift the plane's level calls for, if any.
GiftType GiftFor(int level) {
    // The rules are tried from the top and the first match wins. A player who has not paid and has
    // reached the upgrade stage gets eGt_five for a plane at level 15, even with three planes
    // unlocked. From level 40 on, that first block matches nothing and the tests below decide: at
    // level 45 three unlocked planes give eGt_three.
    const bool paid = Manager<FailureOffer>().mIsPayPlayer_;
    if (Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_PlaneUpgrade && !paid) {
        if (level <= 19) return GiftType::eGt_five;
        if (level <= 39) return GiftType::eGt_six;
    }
    // Three unlocked planes open this ladder to paying and other players alike. It ends at level
    // 79, as do the ranges below it, so a plane at level 80 or more gets no gift.
    if (Running<Roster>().GetAllUnLockPlaneDataDic().size() >= 3) {
        if (level < 20) return GiftType::eGt_one;
        if (level < 40) return GiftType::eGt_two;
        if (level < 60) return GiftType::eGt_three;
        if (level < 80) return GiftType::eGt_four;
    }
    if (!paid) return GiftType::eGt_none;
    // Only paying players come this far. With 8 spent, level 45 gives eGt_three and level 65
    // nothing; with 12 spent, level 65 gives eGt_four. The limits are strict, so exactly 5 or
    // exactly 10 does not count.
    const float spent = Manager<PaymentHistory>().mTotalPayments_;
    if (spent > 5 && level >= 40 && level <= 59) return GiftType::eGt_three;
    if (spent > 10 && level >= 60 && level <= 79) return GiftType::eGt_four;
    return GiftType::eGt_none;
}

}  // namespace

// Both setters run straight after creation, because Init reads isOnlyShowUI and mPlaneData to
// decide which listeners, buttons and costs the window gets.
Handle<UI_Plane_Upgrade> UI_Plane_Upgrade::OpenFor(std::shared_ptr<PlayerPlaneData> plane, bool onlyShow) {
    const auto manager = UI_Manager::GetInstance();
    const auto window = manager ? manager->CreateAndAddWindowByName<UI_Plane_Upgrade>(kName) : nullptr;
    if (!window) return nullptr;
    if (onlyShow) window->InitOnlyShowUI();
    window->InitWithData(std::move(plane));
    return window;
}

void UI_Plane_Upgrade::InitWithData(std::shared_ptr<PlayerPlaneData> plane) {
    mPlaneData = std::move(plane);
    // The member is passed on and not the parameter, which is empty after the move.
    Manager<UpgradeBatches>().InitPlaneUpgradeData(mPlaneData);
}

void UI_Plane_Upgrade::Init() {
    // A canvas that came at 95, say, goes down to 80, and the manager is given 81 to go on from.
    // An order of 80 or less is left alone, and so is a show-only window, whose UpgradeStep
    // returns before it could open an offer.
    if (const auto canvas = GetComponent<Canvas>(); !isOnlyShowUI && canvas && canvas->SortingOrder() > kHighestOrder) {
        canvas->SetSortingOrder(kHighestOrder);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(kHighestOrder + 1);
    }
    if (!mPlaneData) {
        // Opened by name alone there is nothing to show or act on.
        for (const Handle<Node>& part : {Handle<Node>(&Text_PlaneLv->GetNode()), Handle<Node>(Bg_Material),
                                         Handle<Node>(Btn_Group), Handle<Node>(&Bg_Status->GetNode())})
            part->SetActive(false);
        return;
    }
    // mPlaneData is known to be set from here on, which is why the private methods below use it
    // without a test.
    InitListener();
    InitUI();
    // Has to follow InitUI: CheckIsLocked, called there, sets up the upgrade button, and the
    // buying view then hides it.
    if (!mPlaneData->mGotTag_ && !isOnlyShowUI) InitWithBuyInfo();
    StartRoutine(AsyncPlaneModel(), "Model");
}

void UI_Plane_Upgrade::InitListener() {
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this] { CloseWindow(); });
    // Registered under this window's node; OnDisposed removes it by the same node.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    // A show-only window keeps its ways to close and gets no upgrade, item popup or payment
    // listener.
    if (isOnlyShowUI) return;
    Btn_Upgrade->OnClick.Add(this, [this] { UpgradeStep(); });
    Material_Item->OnClick.Add(this, [this] {
        if (!mMaterialData) return;
        if (const auto popup =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithData(mMaterialData, true);
    });
    Listen("PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
}

void UI_Plane_Upgrade::InitUI() {
    const PlayerPlaneData& plane = *mPlaneData;
    plane.GetQualityBgImg2(ItemLook::Into(*Bg_PlaneType));
    plane.GetQualityIcon(ItemLook::Into(*Icon_PlaneType));
    Text_PlaneName->SetText(plane.mName_());
    // The label's pattern is taken before WriteNumbers first writes to the label, since every
    // redraw fills that pattern anew. mMaterialStr is taken ahead of CheckIsLocked below for the
    // same reason.
    mPlaneLvStr = ItemLook::FormatOf(*Text_PlaneLv);
    Text_AtkNumPlus->SetText(Format("(+{0})", Counts::CountText(plane.mAtkChangeVal_)));
    Text_HpNumPlus->SetText(Format("(+{0})", Counts::CountText(plane.mHpChangeVal_)));
    ItemLook::ShowGlyph(*RI_HeroModelView, "Icons/Glyphs[Plane]");
    plane.GetUnLockedIcon(ItemLook::Into(*RI_HeroModelView));
    if (isOnlyShowUI) {
        WriteNumbers();
        // CheckIsLocked is not run on this path, so nothing in this window switches these nodes on
        // again.
        Bg_Material.SetActive(false);
        Btn_Group.SetActive(false);
        Text_MaxLevel.SetActive(false);
    } else {
        mMaterialStr = ItemLook::FormatOf(*Text_MaterialName);
        mMaterialData = Running<Storage>().GetStorageItemByType(ItemType::eMaterialPlane);
        ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*mMaterialData));
        mMaterialData->GetIcon(ItemLook::Into(*Icon_Item));
        Listen("RefreshMaterialPlane", [this] { RefreshMaterial(); });
        CheckIsLocked();
    }
    InitABList();
}

void UI_Plane_Upgrade::WriteNumbers() {
    const PlayerPlaneData& plane = *mPlaneData;
    // The second number is the highest level that the player's rank allows, in step with the test
    // in UpgradeStep. With mRankLevel_ at 9 the label shows 10: a plane at 9 may still rise, and
    // one at 10 is refused because 9 is below 10.
    Text_PlaneLv->SetText(Format(mPlaneLvStr, plane.mLv_, Running<PlayerProgress>().mRankLevel_ + 1));
    Text_AtkNum->SetText(Counts::CountText(plane.GetRealAtkValue()));
    Text_HpNum->SetText(Counts::CountText(plane.GetRealHpValue()));
}

void UI_Plane_Upgrade::CheckIsLocked() {
    const bool open = fleet_deals::ArePlaneUpgradesOpen();
    Mask_Locked.SetActive(!open);
    Btn_Upgrade->SetInteractable(open);
    if (open) return ShowVariableInfo();
    // While upgrades are closed both costs are still worked out, so CostGold and CostMaterial
    // answer for the plane's level.
    WriteNumbers();
    CheckCoinCount();
    CheckMaterialCount();
    // The band that says when upgrades open takes the place of their costs, which buy nothing yet.
    Bg_Material.SetActive(false);
}

void UI_Plane_Upgrade::InitABList() {
    // The rows are kept so that UpgradeStep can hand each of them the new level.
    mAbItemList = CopyAbilityRows(*Bg_Status, mPlaneData->mABList_, mPlaneData->mLv_);
}

void UI_Plane_Upgrade::ShowVariableInfo() {
    WriteNumbers();
    const int level = mPlaneData->mLv_;
    const fleet_look::UpgradeState views{Handle<Node>(&Btn_Upgrade->GetNode()), NotUpgrade, Bg_Material, Text_MaxLevel,
                                         Text_TMP_NeedLevel};
    // The third argument turns true one level past mMaxRankLevel_: with 99 there, level 99 gives
    // false and level 100 true. On a false answer the costs are not worked out again and the cost
    // members keep their last values.
    if (!fleet_look::ShowUpgradeState(views, level, Running<PlayerProgress>().mMaxRankLevel_ < level,
                                      mPlaneData->mGotTag_))
        return;
    CheckCoinCount();
    CheckMaterialCount();
}

void UI_Plane_Upgrade::CheckCoinCount() {
    // The price is looked up by the plane's present level, so it has to be fetched again after
    // each upgrade.
    costGoldCount = fleet_deals::PlaneLevelCost(mPlaneData->mLv_).gold;
    isGoldEnough = fleet_look::ShowGoldCost(*Text_CoinNum, costGoldCount);
    // Each of the two checks joins its own new flag with the last one of the other. On the first
    // drawing isMaterialEnough is still false, so the mark stays off here even with plenty of
    // gold; CheckMaterialCount runs next and settles it with both flags fresh.
    Mark_Hint_Upgrade.SetActive(isGoldEnough && isMaterialEnough);
    fleet_look::ShowUpgradeLook(*Btn_Upgrade, isGoldEnough && isMaterialEnough);
}

void UI_Plane_Upgrade::CheckMaterialCount() {
    costMaterialCount = fleet_deals::PlaneLevelCost(mPlaneData->mLv_).material;
    isMaterialEnough =
        fleet_look::ShowMaterialCost(*Text_MaterialName, mMaterialStr, mMaterialData.get(), costMaterialCount);
    Mark_Hint_Upgrade.SetActive(isGoldEnough && isMaterialEnough);
    fleet_look::ShowUpgradeLook(*Btn_Upgrade, isGoldEnough && isMaterialEnough);
}

void UI_Plane_Upgrade::RefreshMaterial() {
    // The item is fetched from Storage again, so the count comes from the object held there now
    // and not from the one kept at opening.
    mMaterialData = Running<Storage>().GetStorageItemByType(ItemType::eMaterialPlane);
    CheckMaterialCount();
}

// The tests go from rank to material to gold and the first that fails ends the click, so a player
// short of both is offered material first. Ownership and the stage lock are not tested here:
// InitWithBuyInfo hides the button for a plane not owned, and CheckIsLocked disables it while
// upgrades are closed.
void UI_Plane_Upgrade::UpgradeStep() {
    if (!mPlaneData || isOnlyShowUI) return;
    if (Running<PlayerProgress>().mRankLevel_ < mPlaneData->mLv_) return;
    // The amount held is read anew, while the cost is the one that CheckMaterialCount stored.
    // Holding exactly the cost is enough: at a cost of 30, 30 passes and 29 opens the offer.
    const int held = Running<Storage>().GetStorageItemByType(ItemType::eMaterialPlane)->mCount_;
    if (held < costMaterialCount) {
        Running<Tips>().ShowTips(kNotEnoughMaterialTip, true);
        UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_RescuePowerCrystal");
        return;
    }
    if (Running<Wallet>().GoldCount() < costGoldCount) {
        OfferGoldForUpgrade(kShortageOffer, Manager<HangarRequests>().mRemotePackage_up_plane_shortage_coins,
                            Manager<BehaviourOffers>().mPopUpPlaneRemotePackTag_);
        return;
    }
    // Comes before the redraws, which read the new level from mPlaneData. ShowVariableInfo then
    // replaces the cost members with the price of the next level.
    fleet_deals::UpgradePlane(mPlaneData, {costGoldCount, costMaterialCount});
    mMaterialData = Running<Storage>().GetStorageItemByType(ItemType::eMaterialPlane);
    for (const auto& row : mAbItemList)
        if (row) row->CheckLevel(mPlaneData->mLv_);
    ShowVariableInfo();
    ShowLevelUpEffect();
    UI_Manager::Refresh("PlaneUpgrade");
}

void UI_Plane_Upgrade::PlaneUpgradeLockedTips() {
    Running<Tips>().ShowTips(
        Format(Tips::GetShowText(kLockedTip), UnlockStages::ShownStage(UnlockStages::UL_PlaneUpgrade)), true);
}

void UI_Plane_Upgrade::InitWithBuyInfo() {
    const PlayerPlaneData& plane = *mPlaneData;
    mInBuyView = true;
    Text_VTCoin_Need_Text_Bak = ItemLook::FormatOf(*Text_VTCoin_Need);
    // Stays hidden until BuyPlaneSuccess shows it again.
    Btn_Upgrade.SetActive(false);
    // A sign-in plane changes its way of sale after day 7: on day 7 it has the daily reward
    // button, on day 8 the gold button. The answer is taken once and the gold handler captures it,
    // so button and handler agree even if the day turns while the window is open.
    const bool noviceWeek = Running<TaskBook>().CurDayIndex() <= kNoviceLastDay;
    const int price = plane.mCostVal_;
    const UnlockType kind = plane.mCostType_;
    // A plane has one cost type, so at most one of these five buttons shows; a type not named here
    // leaves them all hidden.
    Btn_VTCoin.SetActive(kind == UnlockType::eWeekRewardObj);
    Btn_GoldBuy.SetActive(kind == UnlockType::eGold || (kind == UnlockType::eDaySign && !noviceWeek));
    Btn_GemBuy.SetActive(kind == UnlockType::eDiamond);
    Btn_PayBuy.SetActive(kind == UnlockType::eBillingPoint);
    Btn_DailyReward.SetActive(kind == UnlockType::eDaySign && noviceWeek);
    Text_TMP_Gem->SetText(Counts::CountText(price));
    Text_TMP_Gold->SetText(Counts::CountText(price));
    const int held = fleet_deals::Held(ItemType::eWeekCoin);
    Text_VTCoin_Own->SetText(Counts::CountText(held));
    // Equal counts as enough: at a price of 100, holding 99 gives the first colour and holding 100
    // the second.
    Text_VTCoin_Own->SetColor(held < price ? Color(1.f, 0.30f, 0.43f, 1.f) : Color(0.29f, 0.87f, 0.50f, 1.f));
    Text_VTCoin_Need->SetText(Format(Text_VTCoin_Need_Text_Bak, Counts::CountText(price)));

    // The purchase may be answered after the window has gone, so the callback holds a handle and
    // tests it before the call.
    const auto bought = [self = Handle<UI_Plane_Upgrade>(this)] {
        if (self) self->BuyPlaneSuccess();
    };
    Btn_VTCoin->OnClick.Add(this, [this, bought] {
        if (mPlaneData->mCostType_ == UnlockType::eWeekRewardObj)
            fleet_deals::BuyPlane(mPlaneData, "buy_plane", bought);
    });
    Btn_GoldBuy->OnClick.Add(this, [this, bought, noviceWeek] {
        const UnlockType kind = mPlaneData->mCostType_;
        if (kind == UnlockType::eGold || (kind == UnlockType::eDaySign && !noviceWeek))
            fleet_deals::BuyPlane(mPlaneData, "buy_plane", bought);
    });
    Btn_GemBuy->OnClick.Add(this, [this, bought] {
        if (mPlaneData->mCostType_ == UnlockType::eDiamond) fleet_deals::BuyPlane(mPlaneData, "buy_plane", bought);
    });
    Btn_PayBuy->OnClick.Add(this, [this] {
        if (mPlaneData->mCostType_ != UnlockType::eBillingPoint) return;
        const std::string_view window = fleet_deals::FighterPackOf(mPlaneData->mDataIndex_);
        // An empty name means that there is no pack window for this plane, and the click does
        // nothing.
        if (!window.empty()) UI_Manager::GetInstance()->CreateAndAddWindowByName(window, UILayer::kPopUp);
    });
    Btn_DailyReward->OnClick.Add(this, [] { UI_Exciting_Activities::OpenAt(kDailyRewardTab, false); });
}

// Turns the buying view into the upgrade view. The flag falls first, so a later payment result for
// a plane finds it false and does not come here again. The button is switched on before
// CheckIsLocked, which then decides whether it can be pressed and what it costs.
void UI_Plane_Upgrade::BuyPlaneSuccess() {
    mInBuyView = false;
    fleet_look::Hide({Handle<Button>(Btn_GoldBuy), Handle<Button>(Btn_GemBuy), Handle<Button>(Btn_PayBuy),
                      Handle<Button>(Btn_DailyReward), Handle<Button>(Btn_VTCoin)});
    UI_Manager::Refresh("SignedGotPlane");
    Btn_Upgrade.SetActive(true);
    CheckIsLocked();
}

void UI_Plane_Upgrade::OnPaymentResult(const std::string& payId) {
    const auto charge = fleet_look::ChargeTypeOf(payId);
    if (!charge) return;
    const int type = *charge;
    if (fleet_deals::IsPlaneProduct(type)) {
        // Only a plane on sale here that the purchase road has now granted counts; a product for another plane
        // leaves this one be.
        if (mInBuyView && mPlaneData->mGotTag_) BuyPlaneSuccess();
        return;
    }
    // These products change a balance and not the plane, so only the matching cost is drawn again;
    // either check also brings the upgrade button's look up to date.
    switch (static_cast<ChargeType>(type)) {
        case ChargeType::eSupplyGold:
        case ChargeType::eRescueGoldCoins1:
        case ChargeType::eRescueGoldCoins2:
            return CheckCoinCount();
        case ChargeType::eRescueMtPlane1:
        case ChargeType::eRescueMtPlane2:
        case ChargeType::eRescueMtPlane3:
            return RefreshMaterial();
        default:
            return;
    }
}

void UI_Plane_Upgrade::PopUpBuyUpGradePlaneGift() {
    MenuMarks& marks = Manager<MenuMarks>();
    // The mark allows one gift and is cleared further down. When the level calls for no gift the
    // method returns before that, so the mark is still there for a later level.
    if (!marks.mPopUpUpgradePlaneUITag_ || !mPlaneData) return;
    const GiftType gift = GiftFor(mPlaneData->mLv_);
    if (gift == GiftType::eGt_none) return;
    // Only the window waits for the delay. The mark, the time and the save are dealt with at once,
    // so a second call within the 0.4 seconds finds the mark cleared.
    StartRoutine(PopGiftLater(static_cast<int>(gift)), "Gift");
    GiftOffers& offers = Manager<GiftOffers>();
    offers.mPlaneGiftType_ = gift;
    marks.mPopUpUpgradePlaneUITag_ = false;
    offers.mPlaneSupplyTime_ = Calendar::GetTimeStamp(false);
    SaveSection(ArchiveSection::eOtherInfo);
    analytics::TrackEvent(kGiftEvents[static_cast<size_t>(gift)]);
}

Routine UI_Plane_Upgrade::PopGiftLater(int giftType) {
    co_await Seconds(kGiftDelay);
    UI_OfferGift_UpgradeMaterial_Plane::Open(mPlaneData, static_cast<GiftType>(giftType));
}

void UI_Plane_Upgrade::ShowLevelUpEffect() {
    // On the model when the scene shows one, and on the window's picture in any case.
    if (mAnchors.show) {
        if (const Handle<Node> prototype = Manager<SceneRegistry>().GetProtoTypeObject("PlaneLevelUpParticle")) {
            if (const Handle<Node> burst = PoolManager::GetInstance()->GetPoolObject(prototype)) {
                // A pooled node may still carry the placement of its last use, so position, scale
                // and rotation are all set again under the new parent.
                burst->SetParent(mAnchors.show, Keep::eLocal);
                burst->SetLocalPosition(Vec3(-0.01f, 0.02f, 0.f));
                burst->SetLocalScale(Vec3(0.15f));
                burst->SetLocalEuler(Vec3(-90.f, 0.f, -35.f));
            }
        }
    }
    // Nothing here switches the effect off after it has played, so it goes off and on again to
    // start afresh at every level.
    mLevelUpParticle_->SetActive(false);
    mLevelUpParticle_->SetActive(true);
}

Routine UI_Plane_Upgrade::AsyncPlaneModel() {
    Log::Info("kpz==== UI_Plane_Upgrade AsyncPlaneModel");
    // Taken even when the plane has no model path; CloseWindow and OnDisposed give the anchors
    // back in either case.
    mAnchors.Take();
    if (mPlaneData->mModelPath_.empty()) co_return;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, mPlaneData->mModelPath_, prefab);
    // Things may have changed during the wait, so the prefab and the anchor are both tested after
    // it.
    if (!prefab || !mAnchors.show) co_return;
    const Handle<Node> model = PlaneAnchors::PlaceModel(*prefab, mAnchors.show);
    const auto info = PlaneAnchors::PutOnModelLayer(*model);
    // A model whose plane info has no animator stays still.
    PlaneAnchors::PlayShow(info ? info->mAnimator_ : model->GetComponentInChildren<Animator>());
}

void UI_Plane_Upgrade::CloseWindow() {
    mAnchors.GiveBack();
    // The window may stay up while its closing action runs; with both controls off, a second click
    // on them cannot start the closing again.
    Btn_Close->SetInteractable(false);
    Panel->SetInteractable(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    const auto window = GetComponent<UI_Window>();
    // A show-only window, or one without a UI_Window component, closes at once instead of running
    // that action.
    if (isOnlyShowUI || !window) return Close();
    window->RunOutAction();
}

void UI_Plane_Upgrade::OnDisposed() {
    // Stopped first, so that a load which ends late cannot place a model on anchors already given
    // back. GiveBack is repeated here for a window destroyed without passing through CloseWindow.
    StopRoutine("Model");
    mAnchors.GiveBack();
    mAnchors.ClearShow();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // Without managers there is nothing to send through, so the upload and the batch are both left
    // out.
    if (HasManager()) {
        Manager<ServerSync>().UpLoadUserData(false);
        Manager<UpgradeBatches>().UpgradePlaneREQ();
    }
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Plane_Upgrade, UI_WindowBase);
