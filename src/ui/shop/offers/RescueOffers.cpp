/*
 * Handles a shortage of some resource: source windows list the places to earn it, and a purchase
 * window sells packs for it. A source window's go-to buttons clear the pop-ups and change the
 * page, while a buy button goes through OpenBuy, which passes the kind of shortage on to the
 * purchase window. That window copies its template once per pack, and each copy works out its own
 * rewards when it starts, from the shop's gold packs, the idle income and the product's reward
 * list. The achieved stage decides which rows are locked, and in two of the windows the locked
 * rows also move down the list.
 */
#include "ui/shop/offers/RescueOffers.h"

#include <cmath>

#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/SellInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/DelayedActions.h"
#include "game/session/GameQueries.h"
#include "game/session/ShopPageIndex.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/sync/IdleGold.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "protocol/common/Offers.pb.h"
#include "ui/activities/hub/TimedActivityRules.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/modes/endless/EndlessGoTo.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

using enum ChargeType;

constexpr int kUnlockNoticeText = 66;
constexpr int kEventEndedTip = 75;
constexpr int kItemTable = 11;
constexpr int kShopPage = 0;
constexpr int kPlayPage = 2;
constexpr int kDailyActivities = 4;
// 72 hours in minutes, 4320, because the idle rate in BaseGold is per minute.
constexpr int kGoldMinutes = 72 * 60;

int Stage() {
    return Running<PlayerProgress>().mAchieveStage_;
}

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

/// Moves a sunk row to the next free place at the end of the list.
void Sink(Node* row, int& index) {
    // The index moves on even when the row is missing, so the places of the rows sunk after it
    // stay the same.
    if (row) row->SetSiblingIndex(index);
    ++index;
}

void OpenBuy(RescueType type, ItemType needed = ItemType::eNone) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_RescueBuy>(UI_RescueBuy::kName);
    if (!window) return;
    // UI_RescueBuy::Init picks its title and packs from these two values, so they have to be set
    // before it runs.
    window->SetType(type);
    window->SetEquipMtType(needed);
}

void HangarDown() {
    UI_Manager::Refresh("HL_PlatformGoDown");
    UI_Manager::Refresh("HL_MoveUIMainMenu");
}

}  // namespace

namespace rescue {

std::vector<ChargeType> PacksOf(RescueType type) {
    switch (type) {
        case RescueType::eGoldCoins:
            return {eSupplyGold, eRescueGoldCoins1, eRescueGoldCoins2};
        case RescueType::eMaterialEquip:
            return {eRescueMtEquip1, eRescueMtEquip2, eRescueMtEquip3};
        case RescueType::eMaterialPlane:
            return {eRescueMtPlane1, eRescueMtPlane2, eRescueMtPlane3};
        case RescueType::eMaterialBoss:
            return {eRescueMtBoss1, eRescueMtBoss2, eRescueMtBoss3};
        case RescueType::eMaterialCannon:
            return {eRescueMtCannon1, eRescueMtCannon2, eRescueMtCannon3};
    }
    // A value outside the enum ends here, and the purchase window then makes no cells.
    return {};
}

bool IsRecommended(ChargeType type) {
    return type == eRescueGoldCoins2 || type == eRescueMtEquip3 || type == eRescueMtPlane3 || type == eRescueMtBoss3 ||
           type == eRescueMtCannon3;
}

int GoldMultiplier(ChargeType type) {
    switch (type) {
        case eSupplyGold:
            return 1;
        case eRescueMtEquip1:
        case eRescueMtPlane1:
            return 2;
        case eRescueMtPlane2:
        case eRescueMtPlane3:
            return 4;
        case eRescueGoldCoins1:
            return 5;
        case eRescueMtEquip2:
        case eRescueMtEquip3:
            return 10;
        case eRescueGoldCoins2:
            // The dearer gold pack, at two and a half times the price, gives three times the gold.
            return 15;
        default:
            // The boss and cannon packs land here; 0 tells InitItems to add no computed gold, as
            // theirs comes from the product's own gold reward.
            return 0;
    }
}

int BaseGold(int thirdPackGold, float ratePerMinute, size_t goldPacks) {
    // With any other number of packs there is no third pack to measure by, so the inputs are
    // ignored and the result is the flat minimum.
    if (goldPacks != 3) return 1000;
    // With 5000 gold in the third pack and a rate of 2.5, this is 5000 + ceil(3.5 * 4320) = 20120.
    const int gold =
        thirdPackGold + static_cast<int>(std::ceil((ratePerMinute + 1.f) * static_cast<float>(kGoldMinutes)));
    // Integer division drops the part below a thousand, and a remainder of 500 or more adds one
    // back: 20120 gives 20000, 20500 gives 21000.
    const int rounded = gold / 1000 * 1000 + (gold % 1000 >= 500 ? 1000 : 0);
    // A rate of 0 with no pack gold still gives 4320, rounded to 4000, so this floor takes effect
    // only when an input is negative.
    return std::max(rounded, 1000);
}

std::string GoldText(int gold) {
    return Calendar::InThousands(gold);
}

}  // namespace rescue

namespace {

/// A reward's count as its tile writes it, so that the line beside the tile reads the same figure: gold in thousands.
std::string AmountText(const BaseItemData& reward) {
    // The pointer cast yields null for a reward that is not an ItemData, such as a plane, and that
    // reward falls through to the general count text.
    const auto* item = dynamic_cast<const ItemData*>(&reward);
    if (item && item->mItemType_ == ItemType::eGold) return rescue::GoldText(item->mCount_);
    return Counts::CountText(reward.mCount_);
}

}  // namespace

// The purchase window.

void UI_RescueBuy::Init() {
    offer::WireClose(*this, {Btn_Close.Get()}, Panel.Get(), offer::CloseAction(*this, offer::CloseForm::ePlain, true));
    SetShown(TitleBg_GoldCoins.Get(), mType == RescueType::eGoldCoins);
    SetShown(TitleBg_MtEquip.Get(), mType == RescueType::eMaterialEquip);
    // Kinds 2, 3 and 4 (plane, boss and cannon) share one title. The cells choose their background
    // by the same comparison, so a new kind added after them would take the plane look in both
    // places.
    SetShown(TitleBg_MtPlane.Get(), static_cast<int>(mType) > 1);
    if (!RescueBuyItem) return;
    // The template itself is never shown; it only serves to be copied, and each copy is switched
    // on separately below.
    RescueBuyItem->SetActive(false);
    int number = 0;
    for (const ChargeType pack : rescue::PacksOf(mType)) {
        const Handle<Node> copy = Instantiate(*RescueBuyItem, RescueBuyItem->Parent());
        copy->SetName(Format("RescueBuyItem{0}", ++number));
        // The cell's OnStart draws from what InitWithData stores, so the data goes in before the
        // copy is switched on.
        if (const auto cell = copy->GetComponent<RescueBuyItemSAComponent>())
            cell->InitWithData(pack, mType, mNeedMtType);
        copy->SetActive(true);
    }
}

// A pack cell.

void RescueBuyItemSAComponent::InitWithData(ChargeType type, RescueType rescue, ItemType needed) {
    // Nothing is drawn here; OnStart does that once the cell starts, reading these four fields.
    mType = type;
    mChargeInfo = Running<Purchases>().GetChargeInfoByType(type);
    mRsType = rescue;
    mNeedMtType = needed;
}

void RescueBuyItemSAComponent::OnStart() {
    // Without a product the cell gets neither texts nor rewards, and its button is left without a
    // handler.
    if (!mChargeInfo) return;
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [this] { OnBuy(); });
    if (Text_Name) Text_Name->SetText(mChargeInfo->name());
    if (Text_Price) Text_Price->SetText(mChargeInfo->price_real);
    SetShown(Bg_GoldCoins.Get(), mRsType == RescueType::eGoldCoins);
    SetShown(Bg_MtEquip.Get(), mRsType == RescueType::eMaterialEquip);
    SetShown(Bg_MtPlane.Get(), static_cast<int>(mRsType) > 1);
    SetShown(Img_Recommend_R.Get(), rescue::IsRecommended(mType));
    InitItems();
}

void RescueBuyItemSAComponent::InitItems() {
    // The list and its pooled tiles are both emptied first, so a second call rebuilds the row
    // instead of adding to it.
    mRewards.clear();
    mItemList.Release();
    const auto& goldPacks = Running<ShopCatalogue>().GetGoldSellInfo();
    // The third pack is read only when there are exactly three. Otherwise 0 is passed, which does
    // no harm because BaseGold then returns 1000 without looking at it.
    const int base = rescue::BaseGold(goldPacks.size() == 3 ? goldPacks[2]->mCount : 0,
                                      Running<IdleGold>().GetTimeCollecGoldVal(false), goldPacks.size());
    // Computed gold is added before the product's rewards, so it leads the row. With a base of
    // 20000, eRescueMtPlane2 gives 4 * 20000 = 80000.
    if (const int multiplier = rescue::GoldMultiplier(mType)) {
        if (auto gold = ItemData::CreateGoldItem(base * multiplier)) mRewards.push_back(std::move(gold));
    }
    // Each pack of the gold, equipment and plane lists has a multiplier, so its gold is already in
    // the list and the product's own gold is skipped below. Boss and cannon packs have none and
    // use the product's gold instead.
    const bool stageGold = mRsType == RescueType::eMaterialBoss || mRsType == RescueType::eMaterialCannon;
    for (const auto& reward : mChargeInfo ? mChargeInfo->rewards : SharedList<BaseItemData>{}) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        // A reward that is not a plain item is left out of the row and also of the purchase, since
        // OnBuy sends this same list.
        if (!item || reward->mBaseItemType_ != BaseItemType::eItem) continue;
        if (item->mItemType_ == ItemType::eGold) {
            if (!stageGold) continue;
            // The pack counts hours of the stage's gold.
            if (auto gold = ItemData::CreateGoldItem(Running<IdleGold>().GetCurStageGoldCountPerHour() * item->mCount_))
                mRewards.push_back(std::move(gold));
            continue;
        }
        // The random material turns into the one the player needs, with the count unchanged.
        // UI_RescueMaterial passes that type; the other source windows leave it at eNone.
        if (item->mItemType_ == ItemType::eRandHomeLandMaterial && mNeedMtType != ItemType::eNone) {
            if (auto material = Storage::CreateBaseItem(kItemTable, static_cast<int>(mNeedMtType), item->mCount_))
                mRewards.push_back(std::move(material));
            continue;
        }
        // Without a material that it must become, the supplies show as themselves.
        mRewards.push_back(reward);
    }
    // The reward list is complete by this point, so a cell without a container can still be
    // bought.
    if (!ItemContent) return;
    for (const auto& reward : mRewards) {
        const Handle<Node> view = mItemList.Add(reward, *ItemContent);
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        if (!view || !item || item->mItemType_ != ItemType::eGold) continue;
        // Set after Add has made the tile, so that the thousands form replaces the count shown on
        // it.
        if (const auto normal = view->GetComponent<ItemNormal>()) normal->SetCountText(rescue::GoldText(item->mCount_));
    }
    // A lone reward is named beside its tile, with its whole count, where the row would otherwise stand empty.
    const bool lone = mRewards.size() == 1 && mRewards.front();
    // The text is tested before its node is taken, because SetShown accepts a null node but
    // GetNode needs a text to be called on.
    SetShown(Text_Amount ? &Text_Amount->GetNode() : nullptr, lone);
    if (lone && Text_Amount) Text_Amount->SetText(mRewards.front()->mName_() + "\n" + AmountText(*mRewards.front()));
}

void RescueBuyItemSAComponent::OnBuy() const {
    // An empty reward list blocks the purchase, so the store is never asked for a pack with no
    // contents.
    if (!mChargeInfo || mRewards.empty()) return;
    offer::BuyConstructed(mChargeInfo->payID, mRewards);
}

void RescueBuyItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ RescueBuyItemSAComponent:]{0}", text);
}

// The source windows.

void RescueSourceWindow::InitSource() {
    // The lock buttons format this text when they are pressed, so each source window calls
    // InitSource first in its Init.
    mFormatText = Tips::GetShowText(kUnlockNoticeText);
    offer::WireClose(*this, {Btn_Close.Get()}, Panel.Get(), offer::CloseAction(*this, offer::CloseForm::ePlain, true));
}

void RescueSourceWindow::WireLock(Button* lockButton, Button* goTo, bool locked, int unlockStage) {
    if (lockButton) {
        // The lock and the go-to button get opposite states, so one of the two shows at a time.
        // The state is fixed when the window is set up and does not follow later progress.
        lockButton->GetNode().SetActive(locked);
        lockButton->OnClick.Add(this, [this, unlockStage] {
            Running<Tips>().ShowTips(Format(mFormatText, UnlockStages::ShownStage(unlockStage)), true);
        });
    }
    if (goTo) goTo->GetNode().SetActive(!locked);
}

// The target is whichever page is passed: shop, play or daily activities. This method and the
// lambdas that call it hold no window pointer, so the steps after the pop-ups are removed do not
// depend on the window that started them.
void RescueSourceWindow::Leave(int page) {
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    Manager<GameQueries>().GoToTarget(page);
}

// This changes no page itself; its callers run Leave(kPlayPage) first.
void RescueSourceWindow::HubTab(int tab) {
    UI_Manager::GetInstance()->ResetWindowsSortingOder(0);
    UI_Exciting_Activities::OpenAt(tab, false);
}

void RescueSourceWindow::EndlessRoad() {
    // Leaving comes first, because a pop-up opened before it would be removed with the rest.
    Leave(kPlayPage);
    endless_go_to::OpenOrClaimSweep(false);
}

void RescueSourceWindow::OnOfferDisposed() {
    UI_Manager::Refresh("UpdateEquipUI_RefreshPlane");
}

void UI_RescueGoldCoins::Init() {
    InitSource();
    const int stage = Stage();
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [] { OpenBuy(RescueType::eGoldCoins); });
    if (Btn_GL_GoTo)
        Btn_GL_GoTo->OnClick.Add(this, [] {
            HangarDown();
            Leave(kPlayPage);
        });
    if (Btn_GCS_GoTo)
        Btn_GCS_GoTo->OnClick.Add(this, [] {
            HangarDown();
            Leave(kShopPage);
            // The scroll request waits two frames after the page change, which gives the shop page
            // time to come up before it is told where to scroll.
            Manager<DelayedActions>().PushActionDelayFrame(
                [] {
                    UI_Manager::Refresh("UpdateShopUI_ScrollTo",
                                        std::to_string(ShopPageIndex::PageShopIndex_CoinGroup));
                },
                2);
        });
    if (Btn_C_GoTo)
        Btn_C_GoTo->OnClick.Add(this, [] {
            HangarDown();
            Leave(kDailyActivities);
        });
    WireLock(Btn_GCS_Lock.Get(), Btn_GCS_GoTo.Get(), stage < 1, 1);
    WireLock(Btn_C_Lock.Get(), Btn_C_GoTo.Get(), stage < 3, 3);
    // At stage 0 the shop row goes to index 5 and the chase row to 6. At stage 1 or 2 only the
    // chase row is locked, and it takes 5.
    if (stage < 1) Sink(GoldCoins_Shop.Get(), lastSiblingIndex);
    if (stage < 3) Sink(GoldCoins_Chase.Get(), lastSiblingIndex);
}

void UI_RescueMaterial::Init() {
    InitSource();
    const int stage = Stage();
    // The material is read through the window when the button is pressed, so SetMaterialType may
    // also be called after Init.
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [this] { OpenBuy(RescueType::eMaterialEquip, mNeedMtType); });
    if (Btn_GL_GoTo) Btn_GL_GoTo->OnClick.Add(this, [] { Leave(kPlayPage); });
    if (Btn_MF_GoTo)
        Btn_MF_GoTo->OnClick.Add(this, [] {
            Leave(kPlayPage);
            HubTab(3);
        });
    if (Btn_ED_GoTo) Btn_ED_GoTo->OnClick.Add(this, [] { EndlessRoad(); });
    if (Btn_A_GoTo) Btn_A_GoTo->OnClick.Add(this, [] { Leave(kDailyActivities); });
    WireLock(Btn_MF_Lock.Get(), Btn_MF_GoTo.Get(), stage < 1, 1);
    WireLock(Btn_ED_Lock.Get(), Btn_ED_GoTo.Get(), stage < UnlockStages::UL_Endless, UnlockStages::UL_Endless);
    WireLock(Btn_A_Lock.Get(), Btn_A_GoTo.Get(), stage < 3, 3);
}

void UI_RescuePilotChip::Init() {
    InitSource();
    const int stage = Stage();
    const auto& gift = Running<TimedOffers>().mCustomGift_;
    // The pack counts as open while the activity mark shows and the gift's end time has not
    // passed; the very second of the end still counts. The gift is tested before its end time is
    // read, as there may be none.
    const bool packOpen = TimedActivityRules::DoCheckActivityMark().show && gift &&
                          static_cast<int64_t>(gift->endtime()) >= Calendar::GetTimeStamp(true);
    const bool bossRushLocked = stage < UnlockStages::UL_PilotUpgrade;
    if (Btn_A_GoTo) Btn_A_GoTo->OnClick.Add(this, [] { Leave(kDailyActivities); });
    if (Btn_P_GoTo)
        Btn_P_GoTo->OnClick.Add(this, [] {
            Leave(kPlayPage);
            HubTab(0);
        });
    if (Btn_C_GoTo)
        Btn_C_GoTo->OnClick.Add(this, [] {
            Leave(kPlayPage);
            HubTab(1);
        });
    WireLock(Btn_A_Lock.Get(), Btn_A_GoTo.Get(), bossRushLocked, UnlockStages::UL_PilotUpgrade);
    // WireLock does not fit here, because this row depends on an event and not on a stage; its
    // lock shows a fixed tip instead of a stage number.
    if (Btn_P_Lock) {
        Btn_P_Lock->GetNode().SetActive(!packOpen);
        Btn_P_Lock->OnClick.Add(this, [] { Running<Tips>().ShowTips(kEventEndedTip, false); });
    }
    if (Btn_P_GoTo) Btn_P_GoTo->GetNode().SetActive(packOpen);
    // The locked boss rush row gives up its place only while the pack row can be used; with both
    // closed the order stays as laid out.
    if (packOpen && bossRushLocked && PilotChip_BossRush) PilotChip_BossRush->SetSiblingIndex(2);
    if (PilotChip_BuyLoyaltyCard) {
        const bool honour = Manager<MonthCards>().IsHonorCardVip();
        // A holder of the honour card does not see the card's row. For others it is placed at
        // index 3, after any move of the boss rush row, so the index counts in the order already
        // changed.
        PilotChip_BuyLoyaltyCard->SetActive(!honour);
        if (!honour) PilotChip_BuyLoyaltyCard->SetSiblingIndex(3);
    }
}

void UI_RescuePowerCrystal::Init() {
    InitSource();
    const int stage = Stage();
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [] { OpenBuy(RescueType::eMaterialPlane); });
    if (Btn_GL_GoTo) Btn_GL_GoTo->OnClick.Add(this, [] { Leave(kPlayPage); });
    if (Btn_PF_GoTo)
        Btn_PF_GoTo->OnClick.Add(this, [] {
            Leave(kPlayPage);
            HubTab(3);
        });
    if (Btn_PE_GoTo) Btn_PE_GoTo->OnClick.Add(this, [] { EndlessRoad(); });
    if (Btn_I_GoTo) Btn_I_GoTo->OnClick.Add(this, [] { Leave(kDailyActivities); });
    WireLock(Btn_GL_Lock.Get(), Btn_GL_GoTo.Get(), stage < 5, 5);
    WireLock(Btn_PF_Lock.Get(), Btn_PF_GoTo.Get(), stage < 1, 1);
    WireLock(Btn_PE_Lock.Get(), Btn_PE_GoTo.Get(), stage < UnlockStages::UL_Endless, UnlockStages::UL_Endless);
    WireLock(Btn_I_Lock.Get(), Btn_I_GoTo.Get(), stage < 5, 5);
    // The order of these calls is the order of the locked rows. At stage 3 the levels row goes to
    // 5 and the illegal zone row to 6, and the endless row, if still locked, to 7.
    if (stage < 5) {
        Sink(PowerCrystal_GameLevels.Get(), lastSiblingIndex);
        Sink(PowerCrystal_IllegalZone.Get(), lastSiblingIndex);
    }
    // A hidden free row is passed over entirely, so it uses up no index and the endless row
    // follows directly.
    if (stage < 1 && PowerCrystal_Free && PowerCrystal_Free->IsActiveSelf())
        Sink(PowerCrystal_Free.Get(), lastSiblingIndex);
    if (stage < UnlockStages::UL_Endless) Sink(PowerCrystal_Endless.Get(), lastSiblingIndex);
}

REGISTER_CLASS(UI_RescueBuy, OfferWindow);
REGISTER_CLASS(RescueBuyItemSAComponent, Component);
REGISTER_CLASS(RescueSourceWindow, OfferWindow);
REGISTER_CLASS(UI_RescueGoldCoins, RescueSourceWindow);
REGISTER_CLASS(UI_RescueMaterial, RescueSourceWindow);
REGISTER_CLASS(UI_RescuePilotChip, RescueSourceWindow);
REGISTER_CLASS(UI_RescuePowerCrystal, RescueSourceWindow);
