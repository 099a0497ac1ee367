// The shop page's sections of server-defined gifts and offers, its links to the other stores, and the hourly gem shop.

#include <charconv>

#include "data/hangar/HangarTypes.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/tasks/DailyTaskType.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/localization/Localizer.h"
#include "framework/localization/TextList.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/HangarRequests.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/LoginState.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/offers/FirstPayCard.h"
#include "ui/shop/offers/PlanePromotion.h"
#include "ui/shop/offers/StageGiftCard.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/scroll/ScrollRectCenter.h"

namespace {

constexpr int kNoRewardTip = 168;
// Lowest stage at which the links to the token store and the mall are shown.
constexpr int kLinksFromStage = 2;
constexpr float kSlideWait = 0.2f;
constexpr float kSlideSeconds = 0.5f;
// A fixed width in the layout's own units; the stage gifts' slide starts from this less the width
// of the row.
constexpr float kScreenWidth = 720.f;
// 24 * 60 * 60 * 1000, taken from the end of the day in milliseconds to find its start.
constexpr int64_t kDayMillis = 86'400'000;
/// The hourly shop's shelves: 3 is the free one; 0, 1 and 2 are reported when shown.
constexpr int kFreeShelf = 3;

/// The packs of the planes that the shop sells, in their carousel's order.
struct PlanePackKind {
    std::string_view node;
    ChargeType charge;
    PlaneType plane;
};
// A place in this array is also the place in mPlanePacks_ and in the lastShown array of
// RefreshFighterPackAndSuperValuePack. A plane added or moved here has to be added or moved there
// too; out of step, one plane's pack would follow another's flag.
constexpr std::array<PlanePackKind, 5> kPlanePacks{{
    {"PlanePack_Mirror", ChargeType::eMirrorkFighterPack, PlaneType::PlaneMagicMirror},
    {"PlanePack_Sage", ChargeType::eSageFighterPack, PlaneType::PlaneSage},
    {"PlanePack_Light", ChargeType::eLightFighterPack, PlaneType::PlaneLightWing},
    {"PlanePack_Dark", ChargeType::eDarkFighterPack, PlaneType::PlaneDarkblade},
    {"PlanePack_Grey", ChargeType::eFighterPack, PlaneType::PlaneGrey},
}};

bool Owns(PlaneType plane) {
    return Running<Roster>().IsPlaneGot(plane);
}

int Stage() {
    return Running<PlayerProgress>().mAchieveStage_;
}

// Gives an empty handle for a missing view, so callers need one test for that and for a view
// without a ScrollRectCenter.
Handle<ScrollRectCenter> CenterOf(const Handle<ScrollView>& view) {
    return view ? view->GetComponent<ScrollRectCenter>() : nullptr;
}

// Goes from the last child to the first, so that the indices still to come stay right if a
// destroyed child leaves its parent at once.
void DestroyChildren(const Handle<Node>& parent) {
    if (!parent) return;
    for (int i = parent->ChildCount() - 1; i >= 0; --i) parent->Child(i)->Destroy();
}

// Reads the number at the start of the text and falls back to 0: 12x gives 12, while text that
// begins with a blank or a letter, or a number too large for an int, gives 0.
int Number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Handle<Node> Open(std::string_view window) {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName(window);
}

}  // namespace

// The carousels.

void Page_ShopSAComponent::WireCarousel(const Handle<ScrollView>& view, const Handle<Button>& left,
                                        const Handle<Button>& right) {
    // To be called once the cards are in place, as the cells are counted here. It can run again
    // for the same view, so the arrows' handlers are cleared before they are added; otherwise one
    // tap would move several cards.
    const Handle<ScrollRectCenter> center = CenterOf(view);
    if (!center) return;
    center->SetCellCount();
    // The handles are captured by value because this lambda lives on in OnIndexChanged. With 3
    // cells, index 0 hides the left arrow, index 2 hides the right one and index 1 shows both; a
    // single cell shows neither.
    const auto arrows = [center, left, right](int index) {
        const int cells = center->CellCount();
        if (left) left->GetNode().SetActive(cells > 1 && index != 0);
        if (right) right->GetNode().SetActive(cells > 1 && index + 1 != cells);
    };
    center->OnIndexChanged = [arrows](int, int index) { arrows(index); };
    // The callback reports changes, so the arrows' first state is drawn by hand.
    arrows(center->CurIndex());
    if (left) {
        left->OnClick.Clear();
        left->OnClick.Add(this, [center] {
            // The carousel may have gone since the wiring, so the handle is tested on the tap. The
            // bound is tested as well, which makes a tap at the row's end do nothing.
            if (center && center->CurIndex() - 1 >= 0) center->ScrollToIndex(center->CurIndex() - 1);
        });
    }
    if (right) {
        right->OnClick.Clear();
        right->OnClick.Add(this, [center] {
            if (center && center->CurIndex() + 1 < center->CellCount()) center->ScrollToIndex(center->CurIndex() + 1);
        });
    }
}

// The stage gifts and the first-pay gift.

void Page_ShopSAComponent::InitStageGiftInfo() {
    // Rebuilds the row from nothing: the old cards go, the first-pay card comes first if it is
    // due, and the open, unpaid stage gifts follow in the order of their list. StageGift and
    // SpecialGift_Comet are templates that stay hidden while their copies are switched on.
    if (!StageGiftGroup || !StageGift_ScrollView) return;
    StageGiftGroup->SetActive(true);
    StageGift.SetActive(false);
    SpecialGift.SetActive(false);
    SpecialGift_Comet.SetActive(false);
    const Handle<Node> content(&StageGift_ScrollView->Content().GetNode());
    DestroyChildren(content);
    int placed = 0;
    // Counts only the cards that were really made. A missing template gives an empty handle and
    // leaves placed alone, so a row that got no card is still treated as empty below.
    const auto place = [&](const Handle<Node>& templ, std::string_view name) -> Handle<Node> {
        if (!templ) return {};
        const Handle<Node> copy = Instantiate(*templ, content);
        copy->SetName(std::string(name));
        copy->SetActive(true);
        ++placed;
        return copy;
    };
    // Decides on the first-pay card: 0 and 1 show it in any case, 2 until Comet is owned, 3 until
    // Grey is owned, and any other value not at all.
    const int tag = Running<EquipmentBag>().mFirstPayGiftEquipTag_;
    if (netGiftData && netGiftData->has_specialgift() && Manager<TutorialFlags>().mEquipMenuOpenTag_) {
        const bool shown = tag == 0 || tag == 1 || (tag == 2 && !Owns(PlaneType::PlaneComet)) ||
                           (tag == 3 && !Owns(PlaneType::PlaneGrey));
        if (shown) {
            const Handle<Node> card = place(SpecialGift_Comet, "SpecialGift_Comet_0");
            if (const auto comet = card ? card->GetComponent<SpecialGift_CometSAComponent>() : nullptr)
                comet->InitWithKAC(netGiftData->specialgift());
        }
    }
    const Purchases& purchases = Running<Purchases>();
    const auto& gifts = purchases.mStageLimitBuyGiftList_;
    for (int i = 0; i < static_cast<int>(gifts.size()); ++i) {
        // Gifts with an index below the stage are open: at stage 3 those are 0, 1 and 2. The
        // chapter gift flag or the eIOS_Examine purchase type opens the whole list. Empty entries
        // and gifts already paid for drop out just after.
        const bool open = i < Stage() || *SessionFlags::isOpenChapterGift ||
                          purchases.mPurchaseType_ == Purchases::PurchaseType::eIOS_Examine;
        if (!open || !gifts[i] || purchases.IsPayed(gifts[i]->payID)) continue;
        // The name and the card carry the index in the gift list, not the place in the row, so
        // they stay the same when paid gifts before them drop out.
        const Handle<Node> cell = place(StageGift, Format("StageGift_{0}", i));
        if (const auto card = cell ? cell->GetComponent<StageGiftSAComponent>() : nullptr)
            card->InitWithData(gifts[i], i);
    }
    // An empty row must take up no room, so the group is scaled to 0 and switched off, and the
    // page's content is laid out again at once. The scale outlasts this call, which is why the
    // other path sets it back to 1.
    if (placed == 0) {
        StageGiftGroup->SetLocalScale(Vec3(0.f));
        StageGiftGroup->SetActive(false);
        if (scrollContentRect) Layouts::RebuildNow(*scrollContentRect);
        return;
    }
    StageGiftGroup->SetLocalScale(Vec3(1.f));
    StageGiftGroup->SetActive(true);
    WireCarousel(*StageGift_ScrollView, *Btn_StageGift_L, *Btn_StageGift_R);
}

void Page_ShopSAComponent::ScrollStageGiftRect() {
    StartRoutine(WaitToScrollStageGiftRect(), "WaitToScrollStageGiftRect");
}

Routine Page_ShopSAComponent::WaitToScrollStageGiftRect() {
    co_await Seconds(kSlideWait);
    // The view is looked at only after the wait, because it may have gone or been hidden
    // meanwhile.
    if (!StageGift_ScrollView || !StageGift_ScrollView->GetNode().IsActive()) co_return;
    // A centring still under way would pull the content against the tween.
    if (const auto center = CenterOf(*StageGift_ScrollView)) center->StopCentering();
    UiRect& content = StageGift_ScrollView->Content();
    const Vec2 at = content.AnchoredPosition();
    // It slides in from its last card to its first. A row laid out from the right, as in Arabic, has its last card
    // on the left, and slides the other way: from the other side, it would come to rest a glide past its first card.
    const float last = kScreenWidth - content.LocalRect().width;
    // For a row 2160 wide, last is 720 - 2160 = -1440, which brings its last card onto the screen;
    // with the pivot on the right the start is 1440. The tween then takes the row to 0, where the
    // first card rests.
    content.SetAnchoredPosition({content.Pivot().x > 0.5f ? -last : last, at.y});
    co_await Tween(this).MoveAnchored(Handle<Node>(&content.GetNode()), Axis::eX, 0.f, kSlideSeconds);
}

// The planes' packs, or the promotion in their place.

void Page_ShopSAComponent::InitFighterPack() {
    // Copies PlanePack for each plane whose charge is known, owned or not. Taking the owned ones
    // out is left to RefreshFighterPackAndSuperValuePack, which has to run afterwards.
    SuperValuePack.SetActive(false);
    PlanePromotion.SetActive(false);
    // All five start as shown because the packs are made inside the carousel and active. The
    // refresh moves a pack only if its flag differs from what is wanted, so a false here would
    // leave an owned plane's pack in the row.
    lastShowFighterTag = lastShowDarkFighterTag = lastShowLightFighterTag = lastShowSageFighterTag =
        lastShowMirrorFighterTag = true;
    if (!NewPlane_ScrollView) return;
    const Handle<Node> content(&NewPlane_ScrollView->Content().GetNode());
    DestroyChildren(content);
    NewPlaneGroup.SetActive(false);
    PlanePack.SetActive(false);
    const Purchases& purchases = Running<Purchases>();
    for (size_t k = 0; k < kPlanePacks.size(); ++k) {
        const auto charge = purchases.GetChargeInfoByType(kPlanePacks[k].charge);
        // A plane without a charge gets no node, and the refresh passes over an empty slot of
        // mPlanePacks_.
        if (!PlanePack || !charge) continue;
        const Handle<Node> copy = Instantiate(*PlanePack, content);
        copy->SetName(std::string(kPlanePacks[k].node));
        // The pack draws itself from its charge once it is active.
        if (const auto cell = copy->GetComponent<PlanePackSAComponent>()) cell->mChargeInfo = charge;
        copy->SetActive(true);
        mPlanePacks_[k] = copy;
    }
    WireCarousel(*NewPlane_ScrollView, *Btn_NewPlane_L, *Btn_NewPlane_R);
}

// Shows the promotion or the carousel, not both, and neither of them before the equipment menu is
// there or once all five planes are owned. SuperValuePack is hidden in each case.
void Page_ShopSAComponent::RefreshFighterPackAndSuperValuePack() {
    SuperValuePack.SetActive(false);
    if (!Manager<TutorialFlags>().mEquipMenuOpenTag_) {
        NewPlaneGroup.SetActive(false);
        PlanePromotion.SetActive(false);
        return;
    }
    const bool anyMissing = std::ranges::any_of(kPlanePacks, [](const auto& kind) { return !Owns(kind.plane); });
    if (Manager<RemoteSettings>().mIsShowPromotionTag_) {
        NewPlaneGroup.SetActive(false);
        PlanePromotion.SetActive(anyMissing);
        // The handler is added once, under a flag, since nothing clears the button when this runs
        // again; a second handler would open the window twice.
        if (anyMissing && !mInitPlanePromotionTag && Btn_PromotionGift) {
            mInitPlanePromotionTag = true;
            Btn_PromotionGift->OnClick.Add(this, [] { Open("UI_OfferGift_PlanePromotion_1"); });
        }
        return;
    }
    PlanePromotion.SetActive(false);
    if (!NewPlane_ScrollView) return;
    const Handle<Node> content(&NewPlane_ScrollView->Content().GetNode());
    std::array<bool*, 5> lastShown{&lastShowMirrorFighterTag, &lastShowSageFighterTag, &lastShowLightFighterTag,
                                   &lastShowDarkFighterTag, &lastShowFighterTag};
    bool moved = false;
    // Grey first and Mirror last, as each goes back in at the carousel's end.
    for (int k = static_cast<int>(kPlanePacks.size()) - 1; k >= 0; --k) {
        const Handle<Node>& pack = mPlanePacks_[k];
        if (!pack) continue;
        const bool show = !Owns(kPlanePacks[k].plane);
        // Only a pack whose state has changed is moved. If none has, moved stays false and the
        // carousel keeps the place to which the player has scrolled.
        if (show == *lastShown[k]) continue;
        // A pack that is taken out is parked under the group and not destroyed, so it no longer
        // lies among the carousel's cells but can be put back.
        pack->SetParent(show ? content : Handle<Node>(NewPlaneGroup), Keep::eLocal);
        pack->SetActive(show);
        *lastShown[k] = show;
        moved = true;
    }
    const Handle<ScrollRectCenter> center = CenterOf(*NewPlane_ScrollView);
    if (moved && center) {
        if (center->CellCount() > 0) {
            // The old count no longer fits once packs have moved, so it is taken afresh and the
            // row goes back to its first pack. The callback is called by hand so that the arrows
            // are redrawn for the new count even if the index was 0 before.
            center->SetCellCount();
            center->SetCurIndex(0);
            if (center->OnIndexChanged) center->OnIndexChanged(0, 0);
            center->ScrollToIndex(0);
        } else {
            NewPlaneGroup.SetActive(false);
        }
    }
    NewPlaneGroup.SetActive(anyMissing);
}

// The monthly and the custom gift.

void Page_ShopSAComponent::InitMonthlyGiftInfo() {
    if (Btn_MonthlyGift)
        Btn_MonthlyGift->OnClick.Add(this, [] {
            UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eMonthlyPack, false);
            // Counted up before it is reported, so the event includes this tap: a counter of 2
            // sends value,3. The new count is then saved.
            AnalyticsCounters& counters = Manager<AnalyticsCounters>();
            ++counters.mShopMonthPack;
            analytics::TrackEvent("shop_month_pack", "value," + std::to_string(counters.mShopMonthPack));
            SaveSection(ArchiveSection::eAnalyticsCounters);
            Manager<HangarRequests>().isShopToMonthPay = true;
        });
    // The mark can be refreshed by name without setting the gift up again, which would add a
    // second tap handler.
    UI_Manager::Listen(this, "RefreshMonthlyGiftMark", [this] { CheckMonthlyGift(); });
    CheckMonthlyGift();
}

// The gift stays up while at least one entry of the bought list is 0: with 1, 0, 2 it shows, with
// 1, 1, 2 it is hidden. The remote switch and a stage above 0 are needed too.
void Page_ShopSAComponent::CheckMonthlyGift() {
    const auto& bought = Manager<PersonFields>().mMonthlyGiftBuyTimes_;
    MonthlyGiftPack.SetActive(Manager<RemoteSettings>().mShowMonthlyGiftPackTag_ && Stage() > 0 &&
                              std::ranges::count(bought, 0) > 0);
    DoForceLayout();
}

void Page_ShopSAComponent::InitCustomGiftInfo() {
    if (Bg_Custom) Bg_Custom->OnClick.Add(this, [] { Open("UI_OfferGift_Custom"); });
    CheckCustomGift();
}

// Takes the offer afresh from TimedOffers each time. The update flag starts false and is set only
// for a gift on show; DoUpdateLoginGiftTimeLogic then watches for its end and calls back here to
// hide it.
void Page_ShopSAComponent::CheckCustomGift() {
    mCustomGift_ = Running<TimedOffers>().mCustomGift_;
    mUpdateCustomGiftTag_ = false;
    if (!mCustomGift_ || Stage() <= 1) {
        CustomGiftGroup.SetActive(false);
    } else {
        const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
        // Both ends count as inside. The test in DoUpdateLoginGiftTimeLogic is the exact opposite,
        // so the two agree at the first and last moment.
        const bool shown = mCustomGift_->starttime() <= now && now <= mCustomGift_->endtime();
        CustomGiftGroup.SetActive(shown);
        mUpdateCustomGiftTag_ = shown;
    }
    DoForceLayout();
}

// The daily free pack.

void Page_ShopSAComponent::InitLoginGiftInfo() {
    if (Bg_DailyItem) {
        Bg_DailyItem->OnClick.Clear();
        Bg_DailyItem->OnClick.Add(this, [this] { ClaimLoginGift(); });
    }
    // The format is taken once, as the countdown later writes the filled-in text into this same
    // label.
    if (LoginGiftTimeStr.empty() && Text_EndTime) LoginGiftTimeStr = ItemLook::FormatOf(*Text_EndTime);
    if (netGiftData && netGiftData->has_logingift()) {
        // The list holds the item cells and the plus signs between them. They go together, or a
        // second call would leave old ones beside the new.
        for (const Handle<Node>& old : mLoginGiftItems_)
            if (old) old->Destroy();
        mLoginGiftItems_.clear();
        const KAC& gift = netGiftData->logingift();
        // Gold comes first, then gems, then the other goods. Amounts of 0 are left out, so they
        // get neither a cell nor a part in the description.
        SharedList<ItemData> items;
        if (gift.gold() != 0) items.push_back(ItemData::CreateGoldItem(static_cast<int>(gift.gold())));
        if (gift.diamond() != 0) items.push_back(ItemData::CreateDiamondItem(static_cast<int>(gift.diamond())));
        for (const auto& goods : BackEnd::ConvertFrom(gift.goods())) items.push_back(goods);
        Daily_Item.SetActive(false);
        std::vector<std::string> parts;
        for (size_t k = 0; k < items.size(); ++k) {
            const auto& item = items[k];
            parts.push_back(Format("{0} {1}", item->mName_(), Counts::TileCountText(item->mCount_)));
            // A plus goes before each item but the first, so three items get two.
            if (k > 0 && Img_Add) {
                const Handle<Node> plus = Instantiate(*Img_Add, Img_Add->Parent());
                plus->SetActive(true);
                mLoginGiftItems_.push_back(plus);
            }
            if (Daily_Item) {
                const Handle<Node> cell = Instantiate(*Daily_Item, Daily_Item->Parent());
                cell->SetName(Format("Daily_Item_{0}", k));
                cell->SetActive(true);
                if (const auto look = cell->GetComponent<ItemNormal>()) look->InitWithData(item);
                mLoginGiftItems_.push_back(cell);
            }
        }
        Img_Add.SetActive(false);
        if (Text_Gift_Desc) Text_Gift_Desc->SetText(TextList(parts));
    }
    CheckLoginGiftInfo();
}

void Page_ShopSAComponent::CheckLoginGiftInfo() {
    if (!Manager<TutorialFlags>().mEquipMenuOpenTag_ || !netGiftData) {
        DailyItemGroup.SetActive(false);
        return;
    }
    // Read again because the record in Purchases may have been replaced since the page took its
    // own handle to it.
    netGiftData = Running<Purchases>().mPaymentKAC_;
    if (!netGiftData || !netGiftData->has_logingift()) {
        DailyItemGroup.SetActive(false);
        return;
    }
    DailyItemGroup.SetActive(true);
    // A start time of 0 means that no claim is recorded. Any other value is settled by the day of
    // the last claim, so yesterday's claim does not block today's gift.
    const bool claimable = netGiftData->logingift().starttime() == 0 || !IsGetedLoginGift();
    if (Bg_DailyItem) Bg_DailyItem->SetInteractable(claimable);
    Bg_DailyItem_Mask.SetActive(!claimable);
    Mark_Hint_DailyFreePack.SetActive(claimable);
    // Starts the countdown in the tick, which also clears the flag when the gift can be claimed
    // again.
    if (!claimable) updateLoginGiftTag = true;
}

// The claim is stored in seconds and the day's end in milliseconds. A day that ends at 200000000
// began at 113600000: a claim at 120000 seconds is 120000000 and counts as taken, while one at
// 113000 seconds belongs to the day before.
bool Page_ShopSAComponent::IsGetedLoginGift() const {
    const int64_t dayEnd = static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_);
    return Manager<DailyAllowances>().mLastGetLoginGitTimestamp * 1000 >= dayEnd - kDayMillis;
}

// Everything waits for the server's reply, and a missing or empty one shows a tip and changes
// nothing. The rest of the reply needs no page; only the redraw asks whether the page is still
// there.
void Page_ShopSAComponent::ClaimLoginGift() {
    const Handle<Page_ShopSAComponent> self(this);
    PlaneTcpOp::GetLoginGiftReward([self](const PlaneTcp::MaybeItems& items, uint64_t dayEnd) {
        if (!items || items->empty()) {
            Running<Tips>().ShowTips(kNoRewardTip);
            return;
        }
        const int64_t now = Calendar::GetTimeStamp(false);
        // This and the day's end are set before CheckLoginGiftInfo runs, because IsGetedLoginGift
        // compares the two; set later, the gift would be drawn as still to be claimed.
        Manager<DailyAllowances>().mLastGetLoginGitTimestamp = now;
        Manager<LoginState>().mDayOverTIme_ = dayEnd;
        if (const auto& offers = Running<Purchases>().mPaymentKAC_; offers && offers->has_logingift()) {
            // A start time other than 0 makes CheckLoginGiftInfo go by the day of the last claim.
            offers->mutable_logingift()->set_starttime(static_cast<uint64_t>(now));
            offers->mutable_logingift()->set_endtime(static_cast<uint64_t>(now));
            SaveSection(ArchiveSection::eOtherInfo);
        }
        if (self) self->CheckLoginGiftInfo();
        if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>("UI_GotItem"))
            window->InitWithData(UI_GotItem::Goods(items->begin(), items->end()), false, true, "gem_LoginGift");
        CreditDailyTask(DailyTaskType::eGetShopFreeGift);
        Manager<ServerSync>().Sync();
        for (const auto& record : *items) {
            // A record that is not an ItemData is passed over, as the reports need an item type
            // and a count.
            const auto item = std::dynamic_pointer_cast<ItemData>(record);
            if (!item) continue;
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "get_login_gift", item->mCount_, false,
                                                              false);
            if (item->mItemType_ == ItemType::eDiamond)
                analytics::TrackOwnEvent("daily_shop_gems", "value," + std::to_string(item->mCount_));
        }
    });
}

void Page_ShopSAComponent::DoUpdateLoginGiftTimeLogic() {
    if (updateLoginGiftTag) {
        // This test reads no clock: it turns false once mDayOverTIme_ has moved on to a new day.
        // Until then the label shows what is left of today.
        if (IsGetedLoginGift()) {
            if (Text_EndTime)
                Text_EndTime->SetText(
                    Format(LoginGiftTimeStr, Calendar::FormatTimeHMS(Manager<Calendar>().TodayReamaingSeconds())));
        } else {
            // Cleared before the check, which may set it again; the other way round, that new
            // setting would be lost.
            updateLoginGiftTag = false;
            CheckLoginGiftInfo();
        }
    }
    if (mUpdateCustomGiftTag_ && mCustomGift_) {
        const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
        if (now < mCustomGift_->starttime() || now > mCustomGift_->endtime()) CheckCustomGift();
    }
}

// The links to the token store and the self-service mall.

void Page_ShopSAComponent::InitVantorExchange() {
    // Needs at least one valid exchange as well as the stage. The tap handler is added only when
    // the link is shown.
    const bool shown = !Running<OfferLists>().GetValidVantorExchangeList().empty() && Stage() >= kLinksFromStage;
    VantorTokenShop.SetActive(shown);
    if (shown && Btn_VantorToken) Btn_VantorToken->OnClick.Add(this, [] { Open("UI_VantorToken_ExchangeStore"); });
}

void Page_ShopSAComponent::InitSelfServiceShop() {
    const bool shown = RemoteFlag("equip_self_shop") && Stage() >= kLinksFromStage;
    ShoppingMallGroup.SetActive(shown);
    if (shown && Bg_ShoppingMall) Bg_ShoppingMall->OnClick.Add(this, [] { Open("UI_Shop_Mall"); });
}

// The hourly gem shop.

void Page_ShopSAComponent::InitDiamondShopSellInfo(bool isRefresh) {
    // The old cells go before any of the early returns, so a shop that is switched off or not yet
    // reached shows none.
    for (const Handle<Node>& cell : mDiamondShopItemList_)
        if (cell) cell->Destroy();
    mDiamondShopItemList_.clear();
    // Two numbers with a comma between them: the first must be 1 and the second is the lowest
    // stage. With 1,5 a player at stage 4 gets no shop and one at stage 5 does. Fewer than two
    // parts count as switched off.
    const std::vector<std::string> parts = Split(RemoteText("gems_shop"), ',');
    if (parts.size() < 2) return;
    if (Number(parts[0]) != 1 || Stage() < Number(parts[1])) return;
    const Handle<Page_ShopSAComponent> self(this);
    PlaneTcpOp::GetDiamondHourlyShop([self, isRefresh](bool success, PlaneTcpOp::HourlyShop shop) {
        // The page is tested along with the answer, since it may have closed while the request was
        // on its way.
        if (!success || !shop || !self) return;
        self->ShowDiamondShop(*shop, isRefresh);
    });
}

void Page_ShopSAComponent::ShowDiamondShop(const PlaneTcp::DiamondHourlyShop& shop, bool isRefresh) {
    // Replies may overlap: each one that is drawn replaces what the last one drew.
    for (const Handle<Node>& cell : mDiamondShopItemList_)
        if (cell) cell->Destroy();
    mDiamondShopItemList_.clear();
    // Both buttons are templates: they stay hidden, and each copy is switched on by itself.
    Btn_AdvItem.SetActive(false);
    Btn_BuyItem.SetActive(false);
    GemUseGroup.SetActive(true);
    Manager<HangarRequests>().mDiamondShopVersion_ = shop.version();
    // In seconds: DoDiamondShopUpdate compares it with a clock in seconds and multiplies it by
    // 1000 for the remaining-time text.
    mDiamondShopCountDown_ = shop.endtimestamp();
    if (mDiamondShopCountDownStr_.empty()) mDiamondShopCountDownStr_ = Localizer::Get("Text_EndTime");
    std::array<int, kFreeShelf> shown{};
    for (int i = 0; i < shop.shopcontentarray_size(); ++i) {
        const PlaneTcp::ShopItem& item = shop.shopcontentarray(i);
        if (item.shoptype() == kFreeShelf) {
            if (!Btn_AdvItem) continue;
            const Handle<Node> copy = Instantiate(Btn_AdvItem->GetNode(), Btn_AdvItem->GetNode().Parent());
            copy->SetName(Format("Btn_AdvItem_{0}", i));
            copy->SetActive(true);
            copy->GetComponent<Btn_AdvItemSAComponent>()->InitWithData(item, i);
            mDiamondShopItemList_.push_back(copy);
            continue;
        }
        if (!Btn_BuyItem) continue;
        const Handle<Node> copy = Instantiate(Btn_BuyItem->GetNode(), Btn_BuyItem->GetNode().Parent());
        copy->SetName(Format("Btn_BuyItem_{0}", i));
        copy->SetActive(true);
        copy->GetComponent<Btn_BuyItemSAComponent>()->InitWithData(item, i);
        mDiamondShopItemList_.push_back(copy);
        // The array has room for shelves 0 to 2. A higher number is drawn like the other items for
        // sale but must not be counted, as it would write past the array's end.
        if (item.shoptype() < kFreeShelf) ++shown[item.shoptype()];
    }
    DoForceLayout();
    // A refresh draws the same cells but reports nothing, so it does not count as another showing.
    // The reload at the end of the countdown passes false and is reported.
    if (isRefresh) return;
    if (shown[0] > 0) analytics::TrackOwnEvent("show_gemshop_8", "value," + std::to_string(shown[0]));
    if (shown[1] > 0) analytics::TrackOwnEvent("show_gemshop_6", "value," + std::to_string(shown[1]));
    if (shown[2] >= 1) analytics::TrackOwnEvent("show_gemshop_rare", "value," + std::to_string(shown[2]));
}

void Page_ShopSAComponent::DoDiamondShopUpdate() {
    // No end time is held until a shop has been drawn, so nothing is counted down or asked for
    // before that.
    if (mDiamondShopCountDown_ <= 0) return;
    const int64_t now = Calendar::GetTimeStamp(false);
    // With an end of 1000, a clock of 999 still shows the last second; at 1000 the next shop is
    // asked for, and drawing its reply sets the new end.
    if (mDiamondShopCountDown_ - now < 1) {
        InitDiamondShopSellInfo(false);
        return;
    }
    std::string left;
    Manager<Calendar>().GetRemainingTimeStr(static_cast<uint64_t>(mDiamondShopCountDown_ * 1000), left);
    if (Text_Time) Text_Time->SetText(Format(mDiamondShopCountDownStr_, left));
}
