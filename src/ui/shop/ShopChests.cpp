// The chest section of the shop page.

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/TreasureBox.h"
#include "data/rules/BoxDraw.h"
#include "engine/core/base/Format.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/MonthCards.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/DelayedActions.h"
#include "game/session/HangarRequests.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionServices.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/state/rewards/TreasureChests.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/UI_OpenChest.h"
#include "ui/shop/UI_WishingBottle.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// A free chest is spent when the server's answer comes: its clock starts then, though the window that shows its
/// piece may go before its animation ends.
void StartFreeChestClock(int64_t& lastFree) {
    // Kept in milliseconds: the tick divides the stored value by 1000 before setting it against a
    // clock in seconds. A stored 0 reads there as a last opening that is not known, which shows a
    // countdown and no free button.
    lastFree = static_cast<int64_t>(Manager<Calendar>().mSyncTime_);
}

using Pieces = std::vector<std::shared_ptr<BaseEquipmentData>>;

// Indices of tip texts. kNoVideoTip goes to ShowTips; the others go through GetShowText, where the
// hours, minutes and time-left ones are formats that take a value.
constexpr int kNoVideoTip = 41;
constexpr int kHoursTip = 24;
constexpr int kMinutesTip = 25;
constexpr int kTimeLeftTip = 27;
constexpr int kNoticeTitleTip = 53;
constexpr int kNoticeTextTip = 54;
/// What a countdown shows before the server's clock is known.
constexpr int kUnknownSeconds = 8553600;
// Wait between cancelling an old local notice and pushing the new one under the same key.
constexpr int kNoticeDelaySeconds = 5;
constexpr int kKeyLayoutDelaySeconds = 2;
constexpr int kTenChests = 10;
constexpr float kWishHintOffset = -80.f;
constexpr std::string_view kWishingBottle = UI_WishingBottle::kName;
constexpr std::string_view kVideoPlacement = "freevideo";

// Open modes that the server knows.
constexpr int kModeAdvert = 0;
// The number goes to the server as it is; the client takes the matching ticket, key or gems
// itself, once the reply has come. The one exception is the lesson's chest, which is sent with the
// key mode and takes no key from the storage.
constexpr int kModeTicket = 1;
constexpr int kModeKey = 2;
constexpr int kModeGems = 3;
constexpr int kModeTimer = 4;
constexpr int kModeMonthCard = 6;

// A type without a stack counts as 0, so callers can compare the result with a number of keys and
// need no null check.
int Count(ItemType type) {
    const auto stack = Running<Storage>().GetStorageItemByType(type);
    return stack ? stack->mCount_ : 0;
}

// Checks only and takes nothing: the gems go in PayGems, after the server's reply. Equal counts as
// enough, so 300 gems pay for a chest of 300. When it returns false the tip has been asked for
// already and the caller just returns; comeFrom is handed on to that tip.
bool CanPayGems(int price, std::string_view comeFrom = {}) {
    if (Running<Wallet>().DiamondCount() >= price) return true;
    Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true, std::string(comeFrom));
    return false;
}

void PayGems(int price, std::string_view reason) {
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, price, true, reason);
}

std::string Tip(int index, int value) {
    return Format(Tips::GetShowText(index), value);
}

}  // namespace

// Showing the section.

void Page_ShopSAComponent::CheckOpenTreasureBoxUI() {
    // lastTreasureBoxOpenTag holds the flag as the last call saw it, so a change either way drops
    // the initialised mark. The section is then set up by the first call that finds it open, and
    // later calls with the flag unchanged leave the wired buttons alone.
    const bool open = Manager<TutorialFlags>().mEquipMenuOpenTag_;
    if (ChestGroup) ChestGroup->SetActive(open);
    if (lastTreasureBoxOpenTag != open) isInitTreasureBoxData = false;
    lastTreasureBoxOpenTag = open;
    if (open && !isInitTreasureBoxData) initTreasureBoxInfo();
}

void Page_ShopSAComponent::initTreasureBoxInfo() {
    isInitTreasureBoxData = true;
    if (ChestGroup) ChestGroup->SetActive(true);
    DoForceLayout();
    WireChestButtons();
    // The label's format is taken once, while mEpicTipStr_ is empty, because
    // CheckLegendMustEpicText later writes the filled-in text into this same label.
    if (Text_ObsidianChestx1_Tips1 && mEpicTipStr_.empty())
        mEpicTipStr_ = ItemLook::FormatOf(*Text_ObsidianChestx1_Tips1);
    RefreshKeyCount();
    // The lesson of the first chest points at the free obsidian chest.
    if (!Manager<TutorialFlags>().mOpenTreasureBoxTag_ && Btn_Free_O)
        UI_TutorManager::GetInstance()->AddAssignTransform("Box1", Handle(&Btn_Free_O->GetNode()));
    // The tick does nothing until this is set. It comes after WireChestButtons because the tick
    // counts down from mGoldBoxCostTime and mLegendBoxCostTime, which are filled there.
    startTiming = true;
    Manager<HangarRequests>().ResetLegendBoxControl();
}

// Can run again when the section is set up anew, so it first clears the handlers of all twelve
// buttons and then adds them; without the clearing, one tap would ask for a chest once for each
// earlier set-up. A chest's price and handlers are set only if its data is found, so the buttons
// of a chest without data do nothing.
void Page_ShopSAComponent::WireChestButtons() {
    for (const Handle<Button> button :
         {Handle<Button>(Btn_Free_G), Handle<Button>(Btn_Gem_G), Handle<Button>(Btn_Key_G),
          Handle<Button>(Btn_Gem_Gx10), Handle<Button>(Btn_Key_Gx10), Handle<Button>(Btn_Free_O),
          Handle<Button>(Btn_Gem_O), Handle<Button>(Btn_Key_O), Handle<Button>(Btn_Gem_Ox10),
          Handle<Button>(Btn_Key_Ox10), Handle<Button>(Btn_WishingBottle),
          Handle<Button>(Btn_WishingBottle_Activity)}) {
        if (button) button->OnClick.Clear();
    }
    // The same bound as in WishingBottleGate: the stage must be past UnLock_WishingBottle, and a
    // stage equal to it still counts as locked. The activity's button is not switched here.
    Btn_WishingBottle.SetActive(Running<PlayerProgress>().mAchieveStage_ > UnLock_WishingBottle);
    for (const Handle<Button> bottle :
         {Handle<Button>(Btn_WishingBottle), Handle<Button>(Btn_WishingBottle_Activity)}) {
        if (!bottle) continue;
        bottle->OnClick.Add(this, [] {
            const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_WishingBottle>(kWishingBottle);
            if (window && !Manager<MenuMarks>().mIsShowWishBattleFlyTag_) window->OverFly();
        });
    }
    const TreasureChests& chests = Running<TreasureChests>();
    mGoldBoxData = chests.GetTreasureBoxDataByType(TreasureType::eTreasureGold);
    mLegendBoxData = chests.GetTreasureBoxDataByType(TreasureType::eTreasureLegend);
    mSuperLegendBoxData = chests.GetTreasureBoxDataByType(TreasureType::eTreasureSuperLegend);
    mSuperGoldBoxData = chests.GetTreasureBoxDataByType(TreasureType::eTreasureSuperGold);
    // Takes a pointer to a member function, so one lambda serves the ten opening buttons. Whatever
    // mBoxClickOpenTips_ still shows is destroyed before the opening starts.
    const auto wire = [this](const Handle<Button>& button, void (Page_ShopSAComponent::*open)()) {
        if (button)
            button->OnClick.Add(this, [this, open] {
                if (mBoxClickOpenTips_) mBoxClickOpenTips_->Destroy();
                (this->*open)();
            });
    };
    if (mGoldBoxData) {
        if (Text_TMP_Price_G) Text_TMP_Price_G->SetText(Counts::CountText(mGoldBoxData->mCostCount));
        mGoldBoxCostTime = mGoldBoxData->mTimimg;
        wire(Btn_Free_G, &Page_ShopSAComponent::OpenFreeGoldBox);
        wire(Btn_Gem_G, &Page_ShopSAComponent::OpenGoldBoxWithGems);
        wire(Btn_Key_G, &Page_ShopSAComponent::OpenGoldBoxWithKey);
    }
    if (mSuperGoldBoxData) {
        if (Text_TMP_Price_Gx10) Text_TMP_Price_Gx10->SetText(Counts::CountText(mSuperGoldBoxData->mCostCount));
        wire(Btn_Gem_Gx10, &Page_ShopSAComponent::OpenTenGoldBoxesWithGems);
        wire(Btn_Key_Gx10, &Page_ShopSAComponent::OpenTenGoldBoxesWithKeys);
    }
    if (mLegendBoxData) {
        if (Text_TMP_Price_O) Text_TMP_Price_O->SetText(Counts::CountText(mLegendBoxData->mCostCount));
        // The remote value is in hours and wins over the chest's own data unless it is 0; mTimimg
        // is in seconds already. A remote 8 gives 8 * 3600 = 28800 seconds.
        const int hours = RemoteInt("epic_chest_cd");
        mLegendBoxCostTime = hours != 0 ? hours * 3600 : mLegendBoxData->mTimimg;
        wire(Btn_Free_O, &Page_ShopSAComponent::OpenFreeLegendBox);
        wire(Btn_Gem_O, &Page_ShopSAComponent::OpenLegendBoxWithGems);
        wire(Btn_Key_O, &Page_ShopSAComponent::OpenLegendBoxWithKey);
    }
    if (mSuperLegendBoxData) {
        if (Text_TMP_Price_S) Text_TMP_Price_S->SetText(Counts::CountText(mSuperLegendBoxData->mCostCount));
        wire(Btn_Gem_Ox10, &Page_ShopSAComponent::OpenTenLegendBoxesWithGems);
        wire(Btn_Key_Ox10, &Page_ShopSAComponent::OpenTenLegendBoxesWithKeys);
    }
}

// Sets the keys against what a chest costs: three golden keys read 3/1 on the single chest and
// 3/10 on the ten.
void Page_ShopSAComponent::RefreshKeyCount() {
    const int gold = Count(ItemType::eKeyGood);
    const int epic = Count(ItemType::eKeyEpic);
    if (Text_TMP_KeyNum_G) Text_TMP_KeyNum_G->SetText(Format("{0}/1", gold));
    if (Text_TMP_KeyNumGx10) Text_TMP_KeyNumGx10->SetText(Format("{0}/10", gold));
    if (Text_TMP_KeyNum_O) Text_TMP_KeyNum_O->SetText(Format("{0}/1", epic));
    if (Text_TMP_KeyNum_Ox10) Text_TMP_KeyNum_Ox10->SetText(Format("{0}/10", epic));
    // The layout pass runs two seconds later, when the page may be gone or marked as destroyed, so
    // the lambda holds a handle and checks both.
    const Handle<Page_ShopSAComponent> self(this);
    CallAfter(Seconds(kKeyLayoutDelaySeconds), [self] {
        if (self && !self->mIsDestory_) self->ForceLayout();
    });
}

// The threshold of one ticket matches OpenFreeGoldBox, where a ticket is used before a video; the
// icon thus tells which of the two a tap will take.
void Page_ShopSAComponent::RefreshVideoAdShow() {
    const int tickets = Running<Storage>().GetMovieTicketCount();
    Icon_VideoTicket.SetActive(tickets >= 1);
    Icon_VideoAd.SetActive(tickets < 1);
    if (Text_VideoTicket_Num) Text_VideoTicket_Num->SetText(std::to_string(tickets));
}

// A wish index of 0 means that no wish is chosen. The plain bottle and the activity's get the same
// state, whichever of them is on show.
void Page_ShopSAComponent::RefreshWishingBattle() {
    const bool wished = Manager<BoxLuck>().mWishIndex_ != 0;
    WishingBottle_On.SetActive(wished);
    WishingBottle_Activity_On.SetActive(wished);
    WishingBottle_Off.SetActive(!wished);
    WishingBottle_Activity_Off.SetActive(!wished);
}

void Page_ShopSAComponent::ResetLegendBoxControl() {
    Manager<HangarRequests>().ResetLegendBoxControl();
}

// True means that the bottle was opened in place of the chest, and the calling opener must return
// without buying. False lets the chest open: in the tutorial, with a wish already chosen, or while
// the bottle is locked. Openers that take tickets, keys or gems test for them first, so a player
// who cannot pay is not asked for a wish.
bool Page_ShopSAComponent::WishingBottleGate() {
    const bool tutoring = UI_TutorManager::GetInstance()->IsTutoring();
    if (tutoring || Manager<BoxLuck>().mWishIndex_ != 0 ||
        Running<PlayerProgress>().mAchieveStage_ <= UnLock_WishingBottle)
        return false;
    const auto bottle = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_WishingBottle>(kWishingBottle);
    if (!Manager<MenuMarks>().mIsShowWishBattleFlyTag_) {
        // The scroll must come before the position is read: it moves the bottle's icon, and
        // SetFlyPos is given the place where the icon ends up.
        ScrollToItemImmediately(PageShopIndex_ChestGroup, kWishHintOffset);
        // The plain bottle's icon is the target while its button is active; otherwise the
        // activity's icon is.
        const bool plain = Btn_WishingBottle && Btn_WishingBottle->GetNode().IsActive();
        const Handle<Node> target = plain ? Handle<Node>(WishingBottle_On) : Handle<Node>(WishingBottle_Activity_On);
        if (bottle && target) {
            const Vec3 at = target->Position();
            bottle->SetFlyPos(at.x, at.y, at.z);
        }
    }
    return true;
}

// Opening.

void Page_ShopSAComponent::KeepWish(int wish, int wishRate) {
    // Both values come with the server's reply and replace the local ones outright, then are saved
    // at once. When the server sends back a wish of 0, WishingBottleGate asks for a new one before
    // the next chest.
    BoxLuck& luck = Manager<BoxLuck>();
    luck.mWishIndex_ = wish;
    luck.mWishrRateCount_ = wishRate;
    SaveSection(ArchiveSection::eOtherInfo);
}

// Common path of the openers, apart from the video's. Index 0 is the golden chest, 1 the legend
// chest, 2 ten legend chests and 3 ten golden ones. The opened callback runs only for a reply with
// pieces in it, so gems, keys or a ticket are taken after the server has granted the chest; a
// missing or empty reply shows a tip and costs nothing.
void Page_ShopSAComponent::BuyChest(int index, int openMode, std::function<void(const Pieces&)> opened, bool isTeach,
                                    bool oldRequest) {
    // The reply grants and the window shows even if the page has gone meanwhile.
    auto answer = [opened = std::move(opened)](const std::optional<PlaneTcp::EquipmentList>& pieces, int wish,
                                               int wishRate) {
        if (!pieces || pieces->empty()) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            return;
        }
        // The wish is kept before the callback runs, so the window that opens there already meets
        // the new wish.
        KeepWish(wish, wishRate);
        opened(Pieces(pieces->begin(), pieces->end()));
    };
    // Only OpenFreeLegendBox asks for BuyBox, for its timer and month card chests; the other
    // openings, the lesson's included, go through BuyBoxNew. The reply is handled in the same way
    // for both.
    if (oldRequest) {
        PlaneTcpOp::BuyBox(index, openMode, 0, std::move(answer), isTeach);
    } else {
        PlaneTcpOp::BuyBoxNew(index, openMode, 0, std::move(answer), isTeach);
    }
}

// boxType is the same number that BuyChest sends as its index, read as a TreasureType. This is
// called from lambdas that hold no page, so it must not come to use the page's members; work on
// the page belongs in afterAnimation, which checks its own handle.
void Page_ShopSAComponent::OpenChestWindow(int boxType, bool keyOpen, const Pieces& pieces,
                                           std::function<void()> afterAnimation, bool isTeach) {
    if (boxType == static_cast<int>(TreasureType::eTreasureLegend) ||
        boxType == static_cast<int>(TreasureType::eTreasureSuperLegend))
        Manager<HangarRequests>().ResetLegendBoxControl();
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenChest>(UI_OpenChest::kName);
    if (!window) {
        // The server has granted them: without the window that would add them, they go to the bag here.
        for (const auto& piece : pieces) Running<Storage>().AddBaseItemToStorage(piece, true);
        // The callback runs even without a window, so the refresh that it may carry is not lost.
        if (afterAnimation) afterAnimation();
        return;
    }
    if (isTeach) window->SetEquipTeach();
    window->SetOpenType(static_cast<TreasureType>(boxType), keyOpen, true, pieces);
    window->SetCallback(std::move(afterAnimation));
}

// A movie ticket goes first, and a video is shown only without one. The ticket is spent in the
// reply, where the free chest's clock starts too, so a failed request leaves both as they were.
void Page_ShopSAComponent::OpenFreeGoldBox() {
    if (Running<Storage>().GetMovieTicketCount() >= 1) {
        if (WishingBottleGate()) return;
        BuyChest(0, kModeTicket, [self = Handle<Page_ShopSAComponent>(this)](const Pieces& pieces) {
            Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
            StartFreeChestClock(Manager<DailyAllowances>().mLastGoldBoxAdTimestamp);
            // The gem and gold offers are refreshed when the window calls back, and only if the
            // page still exists by then.
            OpenChestWindow(0, true, pieces, [self] {
                if (!self) return;
                self->RefreshDiamondSellInfo();
                self->RefreshGoldSellInfo();
            });
        });
        return;
    }
    KeloSdk& sdk = KeloSdk::Instance();
    if (!sdk.HasRewardAd(std::string(kVideoPlacement))) {
        Running<Tips>().ShowTips(kNoVideoTip);
        return;
    }
    // The video's chest opens whatever the wish: the bottle asks only where a ticket pays.
    KeloSdkListener::ClearOnAdEvent();
    // The listeners are cleared just before, so that an earlier tap that never got its reply
    // leaves no second listener, which would ask for two chests after one video. Adding this one
    // ahead of ShowVideoAd makes sure that it hears the first event.
    KeloSdkListener::OnAdEvent->Add(
        this, [this](auto type, int id, std::string tag, int adType) { OnAdEventCallBack(type, id, tag, adType); });
    Manager<SessionServices>().ShowVideoAd();
    analytics::TrackEvent("Store_video", "text,legendarychest_click");
    Manager<AnalyticsEvents>().doAdPlayDot();
}

// Only RewardAdShowFinished leads to a chest; the shown and closed events just tell AppFocus
// whether an advert covers the game.
void Page_ShopSAComponent::OnAdEventCallBack(KeloSdk::AdEventType type, int, const std::string&, int) {
    using enum KeloSdk::AdEventType;
    if (type == AdShown) AppFocus::IsADShowing(true);
    if (type == AdClosed) AppFocus::IsADShowing(false);
    if (type != RewardAdShowFinished) return;
    CreditDailyTask(DailyTaskType::eWatchAD);
    Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
    const Handle<Page_ShopSAComponent> self(this);
    PlaneTcpOp::BuyBoxNew(0, kModeAdvert, 0,
                          [self](const std::optional<PlaneTcp::EquipmentList>& pieces, int wish, int wishRate) {
                              // The listener goes with the reply, whether or not that brought
                              // pieces, so a later advert event cannot ask for another chest
                              // through it.
                              if (self) KeloSdkListener::OnAdEvent->RemoveOwner(&*self);
                              if (!pieces || pieces->empty()) {
                                  Running<Tips>().ShowTips(Tips::kSilentTip);
                                  return;
                              }
                              const Pieces shown(pieces->begin(), pieces->end());
                              // The pieces and the wish are copied into the action, so it needs
                              // neither the reply nor the page when AppFocus runs it. The wish and
                              // the chest's clock are settled in the action too, not in the reply.
                              AppFocus::PushADCloseAction([shown, wish, wishRate] {
                                  CreditDailyTask(DailyTaskType::eWatchAD);
                                  KeepWish(wish, wishRate);
                                  StartFreeChestClock(Manager<DailyAllowances>().mLastGoldBoxAdTimestamp);
                                  OpenChestWindow(0, true, shown, {});
                              });
                          });
}

// The price is copied into the callback, so the gems taken are the amount the player was checked
// for, even if the page goes before the reply.
void Page_ShopSAComponent::OpenGoldBoxWithGems() {
    if (!mGoldBoxData) return;
    const int price = mGoldBoxData->mCostCount;
    if (!CanPayGems(price) || WishingBottleGate()) return;
    BuyChest(0, kModeGems, [price](const Pieces& pieces) {
        PayGems(price, "gem_OpenBox");
        OpenChestWindow(0, false, pieces, {});
        analytics::TrackOwnEvent("legendarychest_gems", "value," + std::to_string(price));
        // Spending is reported as a negative change: a price of 300 goes out as -300.
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_gold_box", -price, false, false);
    });
}

void Page_ShopSAComponent::OpenGoldBoxWithKey() {
    // Without a key the tap does nothing, not even show a tip.
    if (Count(ItemType::eKeyGood) < 1 || WishingBottleGate()) return;
    BuyChest(0, kModeKey, [](const Pieces& pieces) {
        Running<Storage>().ConsumeStorageItem(ItemType::eKeyGood, 1, true);
        OpenChestWindow(0, true, pieces, {});
    });
}

void Page_ShopSAComponent::OpenTenGoldBoxesWithGems() {
    if (!mSuperGoldBoxData) return;
    const int price = mSuperGoldBoxData->mCostCount;
    if (!CanPayGems(price) || WishingBottleGate()) return;
    // Index 3 is both the request for ten golden chests and the window's box type. The price in
    // mSuperGoldBoxData is for the whole ten and is not multiplied.
    BuyChest(3, kModeGems, [price](const Pieces& pieces) {
        PayGems(price, "gem_OpenBox10");
        OpenChestWindow(3, false, pieces, {});
        analytics::TrackEvent("ten_legendarychest_gems", "value," + std::to_string(price));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_super_gold_box", -price, false,
                                                          false);
    });
}

void Page_ShopSAComponent::OpenTenGoldBoxesWithKeys() {
    // The tick shows the button once a second: closing a chest window that took the keys can leave it up meanwhile.
    if (Count(ItemType::eKeyGood) < kTenChests) return;
    if (WishingBottleGate()) return;
    BuyChest(3, kModeKey, [](const Pieces& pieces) {
        Running<Storage>().ConsumeStorageItem(ItemType::eKeyGood, kTenChests, true);
        OpenChestWindow(3, true, pieces, {});
    });
}

// Three kinds of free chest share this button. The lesson's comes first, while the first chest is
// unopened and the equipment menu is there; then the month card's, if its tag is set; otherwise
// the timer's. DoUpdateTreasureBoxLogic shows the button by the same three, so a change of the
// conditions here needs the same change there.
void Page_ShopSAComponent::OpenFreeLegendBox() {
    if (WishingBottleGate()) return;
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    if (!tutorial.mOpenTreasureBoxTag_ && tutorial.mEquipMenuOpenTag_) {
        const int stage = Running<PlayerProgress>().mAchieveStage_;
        if (stage == 1) analytics::TrackOwnEvent("Funnel_click_epic_2");
        if (stage == 2) analytics::TrackOwnEvent("Funnel_click_epic_1");
        BuyChest(
            1, kModeKey,
            [](const Pieces& pieces) {
                // Set before the refresh and the saving, so that neither meets the lesson as still
                // open. From here on a tap takes the month card's or the timer's chest.
                Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
                PlaneTcpOp::UpdateTeachVars();
                UI_Manager::Refresh("RefreshMonthCard");
                SaveSection(ArchiveSection::eOtherInfo);
                StartFreeChestClock(Manager<DailyAllowances>().mLastLegendBoxAdTimestamp);
                OpenChestWindow(1, true, pieces, {}, true);
            },
            true);
        return;
    }
    PersonFields& fields = Manager<PersonFields>();
    // The callback captures the mode, so the reply settles the kind of chest that was asked for,
    // even if the tag has changed meanwhile.
    const int mode = fields.mDoubleMonthCardFreeEpicBoxTag_ ? kModeMonthCard : kModeTimer;
    BuyChest(
        1, mode,
        [mode](const Pieces& pieces) {
            // The card's chest uses up its tag and leaves the timer's clock alone, so the
            // countdown goes on as it was.
            if (mode == kModeMonthCard) {
                Manager<PersonFields>().mDoubleMonthCardFreeEpicBoxTag_ = false;
            } else {
                StartFreeChestClock(Manager<DailyAllowances>().mLastLegendBoxAdTimestamp);
            }
            OpenChestWindow(1, true, pieces, {});
        },
        false, true);
}

void Page_ShopSAComponent::OpenLegendBoxWithGems() {
    if (!mLegendBoxData) return;
    const int price = mLegendBoxData->mCostCount;
    if (!CanPayGems(price, "fromLuckyOnce") || WishingBottleGate()) return;
    BuyChest(1, kModeGems, [price](const Pieces& pieces) {
        PayGems(price, "gem_OpenLegendBox");
        OpenChestWindow(1, false, pieces, {});
        analytics::TrackOwnEvent("epicchest_gems", "value," + std::to_string(price));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_legend_box", -price, false, false);
    });
}

void Page_ShopSAComponent::OpenLegendBoxWithKey() {
    if (Count(ItemType::eKeyEpic) < 1 || WishingBottleGate()) return;
    BuyChest(1, kModeKey, [](const Pieces& pieces) {
        Running<Storage>().ConsumeStorageItem(ItemType::eKeyEpic, 1, true);
        OpenChestWindow(1, true, pieces, {});
    });
}

void Page_ShopSAComponent::OpenTenLegendBoxesWithGems() {
    if (!mSuperLegendBoxData) return;
    const int price = mSuperLegendBoxData->mCostCount;
    // CanPayGems is not used here because it drops the result of ShowTips, and the event is
    // tracked only when that result is true.
    if (Running<Wallet>().DiamondCount() < price) {
        if (Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true, "fromLuckyTen"))
            analytics::TrackEvent("Lucky_ten", "text,Lucky_ten_epicchestBuy_show");
        return;
    }
    if (WishingBottleGate()) return;
    BuyChest(2, kModeGems, [price](const Pieces& pieces) {
        PayGems(price, "gem_OpenLegendBox10");
        analytics::TrackOwnEvent("ten_epicchest_gems", "value," + std::to_string(price));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_super_legend_box", -price, false,
                                                          false);
        OpenChestWindow(2, false, pieces, {});
    });
}

void Page_ShopSAComponent::OpenTenLegendBoxesWithKeys() {
    // As the ten golden chests' button.
    if (Count(ItemType::eKeyEpic) < kTenChests) return;
    if (WishingBottleGate()) return;
    BuyChest(2, kModeKey, [](const Pieces& pieces) {
        Running<Storage>().ConsumeStorageItem(ItemType::eKeyEpic, kTenChests, true);
        OpenChestWindow(2, true, pieces, {});
    });
}

// The tick.

void Page_ShopSAComponent::ShowOnceFree(bool gold, bool free, int keys) {
    // Leaves one of a single chest's three buttons active: the free one if the chest is free, else
    // the key's with at least one key, else the gems'. Not free with 2 keys shows the key's
    // button. Callers pass 0 keys for a free chest, as the count then plays no part.
    const Handle<Button> freeButton = gold ? Handle<Button>(Btn_Free_G) : Handle<Button>(Btn_Free_O);
    const Handle<Button> gems = gold ? Handle<Button>(Btn_Gem_G) : Handle<Button>(Btn_Gem_O);
    const Handle<Button> key = gold ? Handle<Button>(Btn_Key_G) : Handle<Button>(Btn_Key_O);
    if (freeButton) freeButton->GetNode().SetActive(free);
    if (gems) gems->GetNode().SetActive(!free && keys <= 0);
    if (key) key->GetNode().SetActive(!free && keys > 0);
}

// Works out both single chests, the ten-chest buttons and the activity's time left anew on each
// call, so a change in keys, tutorial flags or clock shows up here without an event of its own.
void Page_ShopSAComponent::DoUpdateTreasureBoxLogic() {
    if (!startTiming) return;
    const Calendar& calendar = Manager<Calendar>();
    const bool valid = calendar.NetTimeValid();
    const int64_t now = Calendar::GetTimeStamp(false);
    DailyAllowances& times = Manager<DailyAllowances>();
    HangarRequests& notices = Manager<HangarRequests>();
    KeloSdk& sdk = KeloSdk::Instance();
    // Stands in a countdown's label when there is no last opening to count from: the time-left
    // text around 99 hours and 59 minutes.
    const std::string unknown =
        Format(Tips::GetShowText(kTimeLeftTip), Tip(kHoursTip, 99) + " " + Tip(kMinutesTip, 59));

    // Everything here is in seconds except the stored stamp. A cost time of 3600, a stamp of
    // 5000000 and a clock of 6000 give 3600 + 5000 - 6000 = 2600 seconds left. Until the server's
    // time is known, the large constant keeps the result above 0, so no chest turns free by the
    // device's clock.
    const int goldLeft =
        valid ? static_cast<int>(mGoldBoxCostTime + times.mLastGoldBoxAdTimestamp / 1000 - now) : kUnknownSeconds;
    // A stamp of 0 would put goldLeft far below 0, so without the first test a chest whose last
    // opening is not known would pass as free.
    if (times.mLastGoldBoxAdTimestamp != 0 && goldLeft <= 0) {
        Text_TMP_Countdown_G.SetActive(false);
        ShowOnceFree(true, true, 0);
        // mGoldBoxControl makes the cancelling happen once and not on each tick. Both branches
        // share it, so while it stays set neither touches the notice again.
        if (!notices.mGoldBoxControl) {
            notices.mGoldBoxControl = true;
            sdk.CancelLocalNotification("OnGoldBox");
        }
    } else {
        Text_TMP_Countdown_G.SetActive(true);
        if (times.mLastGoldBoxAdTimestamp != 0) {
            if (Text_TMP_Countdown_G) Text_TMP_Countdown_G->SetText(GetTimeStr(goldLeft));
            if (!notices.mGoldBoxControl) {
                notices.mGoldBoxControl = true;
                sdk.CancelLocalNotification("OnGoldBox");
                // The pushed time is the local clock read after the delay plus the seconds that
                // were left before it, so the notice is set for about five seconds after the timer
                // runs out.
                CallAfter(Seconds(kNoticeDelaySeconds), [goldLeft] {
                    KeloSdk::Instance().PushLocalNotification(
                        "OnGoldBox", Tips::GetShowText(kNoticeTitleTip), Tips::GetShowText(kNoticeTextTip),
                        Calendar::GetLocalTimeStamp(false) + goldLeft, 0, false, false, {}, {});
                });
            }
        } else if (Text_TMP_Countdown_G) {
            Text_TMP_Countdown_G->SetText(unknown);
        }
        ShowOnceFree(true, false, Count(ItemType::eKeyGood));
    }

    const int legendLeft =
        valid ? static_cast<int>(mLegendBoxCostTime + times.mLastLegendBoxAdTimestamp / 1000 - now) : kUnknownSeconds;
    // With the super month card the timer neither frees this chest nor shows its countdown; the
    // free button then depends on the month card's tag or the lesson.
    const bool superCard = Manager<MonthCards>().IsSuperMonthCard();
    const PersonFields& fields = Manager<PersonFields>();
    // The lesson's chest is free only where a tap opens it as the lesson's, once the equipment menu is there; before
    // that a tap takes the timer's free chest, and after it the timer runs as for anyone.
    const TutorialFlags& tutorial = Manager<TutorialFlags>();
    const bool lessonsChest = !tutorial.mOpenTreasureBoxTag_ && tutorial.mEquipMenuOpenTag_;
    if (fields.mDoubleMonthCardFreeEpicBoxTag_ || lessonsChest ||
        (!superCard && times.mLastLegendBoxAdTimestamp != 0 && legendLeft <= 0)) {
        Text_TMP_Countdown_O.SetActive(false);
        ShowOnceFree(false, true, 0);
        if (!notices.mLegendBoxControl) {
            notices.mLegendBoxControl = true;
            sdk.CancelLocalNotification("OnLegendBox");
        }
    } else {
        Text_TMP_Countdown_O.SetActive(!superCard);
        if (times.mLastLegendBoxAdTimestamp != 0) {
            if (Text_TMP_Countdown_O) Text_TMP_Countdown_O->SetText(GetTimeStr(legendLeft));
            if (!notices.mLegendBoxControl) {
                notices.mLegendBoxControl = true;
                sdk.CancelLocalNotification("OnLegendBox");
                CallAfter(Seconds(kNoticeDelaySeconds), [legendLeft] {
                    KeloSdk::Instance().PushLocalNotification(
                        "OnLegendBox", Tips::GetShowText(kNoticeTitleTip), Tips::GetShowText(kNoticeTextTip),
                        SessionServices::GetTimeStempWithPush(legendLeft), 0, false, false, {}, {});
                });
            }
        } else if (Text_TMP_Countdown_O) {
            Text_TMP_Countdown_O->SetText(unknown);
        }
        ShowOnceFree(false, false, Count(ItemType::eKeyEpic));
    }
    // The legend chest's free button can be on show before the server's clock is known, through
    // the card's tag or the lesson, but it takes no tap until then.
    if (Btn_Free_G) Btn_Free_G->SetInteractable(valid);
    if (Btn_Free_O) Btn_Free_O->SetInteractable(valid);

    const int goldKeys = Count(ItemType::eKeyGood);
    const int epicKeys = Count(ItemType::eKeyEpic);
    // Ten keys swap the gem button for the key button: with 9 the gems' shows, with 10 the keys'.
    // It is the same bound as kTenChests in the openers, and the two have to change together.
    if (Btn_Key_Gx10) Btn_Key_Gx10->GetNode().SetActive(goldKeys > 9);
    if (Btn_Gem_Gx10) Btn_Gem_Gx10->GetNode().SetActive(goldKeys <= 9);
    if (Btn_Key_Ox10) Btn_Key_Ox10->GetNode().SetActive(epicKeys > 9);
    if (Btn_Gem_Ox10) Btn_Gem_Ox10->GetNode().SetActive(epicKeys <= 9);
    CheckLegendMustEpicText();
    if (OChest_Layout_0_1 && OChest_Layout_0_1->IsActive() && mLuckyEpicEndTime != 0) {
        // The end time is in milliseconds and now is in seconds, hence the factor. An end time of
        // 0 means that nothing is being counted down.
        if (now * 1000 < mLuckyEpicEndTime) {
            std::string left;
            calendar.GetRemainingTimeStr(static_cast<uint64_t>(mLuckyEpicEndTime), left);
            if (Text_Chest_Activity) Text_Chest_Activity->SetText(left);
        } else {
            // Zeroed before CheckLuckyEpic, so that an ended activity is dealt with once and not
            // on each tick, and so that an end time set by that call is not wiped.
            mLuckyEpicEndTime = 0;
            CheckLuckyEpic();
        }
    }
}

std::string Page_ShopSAComponent::GetTimeStr(int s) {
    return Format(Tips::GetShowText(kTimeLeftTip), Calendar::GetTimeStr(s));
}

// The first tip tells how far the count is from kLast. With a LuckDrawCount of 10, kLast is 9 and
// a count of 4 shows 9 - 4 = 5. At exactly 9 the second tip takes over, and past 9 neither is
// shown.
void Page_ShopSAComponent::CheckLegendMustEpicText() {
    const int t = Manager<BoxLuck>().mLuckyDrawDoTimes_;
    constexpr int kLast = BoxLuck::LuckDrawCount - 1;
    if (t >= kLast) {
        Text_ObsidianChestx1_Tips1.SetActive(false);
        Text_ObsidianChestx1_Tips2.SetActive(t == kLast);
    } else {
        Text_ObsidianChestx1_Tips1.SetActive(true);
        if (Text_ObsidianChestx1_Tips1) Text_ObsidianChestx1_Tips1->SetText(Format(mEpicTipStr_, kLast - t));
        Text_ObsidianChestx1_Tips2.SetActive(false);
    }
}

namespace {

/// The obsidian chest's own animation, looped; one that plays already goes on undisturbed.
void PlayLooped(engine::Skeleton* chest, std::string_view clip) {
    if (chest && chest->CurrentClip() != clip) chest->Play(clip, true);
}

}  // namespace

// Draws one of three states: counting towards the goal, goal reached, or mEpicChest off. The nodes
// keep their state between calls, so a node switched in one state has to be switched back in the
// others; the two titles are set only while mEpicChest is on.
void Page_ShopSAComponent::ShowEpicBoxProgress() {
    const PersonFields& fields = Manager<PersonFields>();
    const bool on = fields.mEpicChest;
    const bool reached = fields.mCurrentBoxChestNumber >= fields.mEpicChestNumber;
    if (on && !reached) {
        Title_Epic.SetActive(true);
        Title_PerfectEpic.SetActive(false);
        OChest_Layout_0.SetActive(true);
        Bg_Desc2.SetActive(false);
        Text_Desc1a.SetActive(true);
        // The cast makes this a fraction: 3 of 10 sets the slider to 0.3, where whole numbers
        // would give 0. The test keeps a goal of 0 from becoming the divisor. The tip after it
        // shows the rest, 10 - 3 = 7.
        if (Slider_Epic && fields.mEpicChestNumber > 0)
            Slider_Epic->SetValue(static_cast<float>(fields.mCurrentBoxChestNumber) / fields.mEpicChestNumber);
        ItemLook::ShowCount(Text_MythicalBox_Tips, fields.mEpicChestNumber - fields.mCurrentBoxChestNumber);
        if (Text_Mythical_BoxNum)
            Text_Mythical_BoxNum->SetText(Format("{0}/{1}", fields.mCurrentBoxChestNumber, fields.mEpicChestNumber));
        PlayLooped(SkeletonView_MythicalBox.Get(), kEpicCountingClip);
        Text_ObsidianChestx10_Tips.SetActive(true);
        Text_ObsidianChestx10_Tips2.SetActive(false);
        return;
    }
    if (on) {
        Title_PerfectEpic.SetActive(true);
        Title_Epic.SetActive(false);
        OChest_Layout_0.SetActive(false);
        Bg_Desc2.SetActive(true);
        Text_Desc1a.SetActive(false);
        PlayLooped(SkeletonView_MythicalBox.Get(), kEpicDueClip);
    } else {
        OChest_Layout_0.SetActive(false);
        Bg_Desc2.SetActive(false);
        Text_Desc1a.SetActive(true);
    }
    // Shared by the reached and the off state; the counting state has returned above with the
    // opposite pair of tips.
    Text_ObsidianChestx10_Tips2.SetActive(true);
    Text_ObsidianChestx10_Tips.SetActive(false);
}
