/*
 * Runs the three holiday exchange windows and their cells with shared code, steered by one
 * HolidayLook for each holiday. The window reads the exchange rows, makes a cell for each row and
 * a button for each token pack, and keeps the clock. A cell's tap sends its row index as an event,
 * which opens the quantity pop-up; Redeem then goes through the server or is settled locally.
 * Either way the counts in EventCounters are raised, saved and synced before the refresh event
 * makes the cells and the balance redraw. mActType_ is the lock for the pop-ups: it is set before
 * Toggle and released when the animation ends.
 */
#include "ui/activities/holidays/HolidayWindows.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/offers/EventCounters.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "ui/activities/holidays/HolidayPackButtons.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

using Holiday = HolidayLook::Holiday;

// Used both to create the buttons and to recognise their payments, so the charge types of a
// holiday must run on without gaps.
constexpr int kPacks = 5;
constexpr int kEndedText = 75;
// A day in two units: RefreshTimeShowInfo counts in milliseconds, Update in seconds.
constexpr int64_t kDayMillis = 86'400'000;
constexpr int64_t kDaySeconds = 86'400;
constexpr float kClockSeconds = 1.f;
constexpr int kChristmasClockFrames = 60;
constexpr float kOpenFadeSeconds = 0.2f;
constexpr float kCloseFadeSeconds = 0.3f;
constexpr float kScaleSeconds = 0.25f;

/// The start, end and counts of the holiday's current record, whichever of the three it is.
struct Period {
    // Both times are in milliseconds and stay 0 when the holiday has no record.
    uint64_t start = 0;
    uint64_t end = 0;
};

Period PeriodOf(Holiday holiday) {
    const TimedOffers& offers = Running<TimedOffers>();
    switch (holiday) {
        case Holiday::eChristmas:
            if (offers.mChristmasData) return {offers.mChristmasData->starttime(), offers.mChristmasData->endtime()};
            break;
        case Holiday::eSpringFestival:
            if (offers.mSpringFestivalData)
                return {offers.mSpringFestivalData->starttime(), offers.mSpringFestivalData->endtime()};
            break;
        case Holiday::eAnniversary:
            if (offers.mAnniversaryData)
                return {offers.mAnniversaryData->starttime(), offers.mAnniversaryData->endtime()};
            break;
    }
    return {};
}

// Returns a reference into the counters, so what callers write is what SaveSection later stores.
// The default branch stands for the anniversary and gives every path a list to return.
std::vector<int>& CountsOf(Holiday holiday) {
    EventCounters& counters = Manager<EventCounters>();
    switch (holiday) {
        case Holiday::eChristmas:
            return counters.mChristmasExchangeTimes_;
        case Holiday::eSpringFestival:
            return counters.mSpringFestivalExchangeTimes_;
        default:
            return counters.mAnniversaryExchangeTimes_;
    }
}

/// The token's own picture on every image of that name below `root`.
void ShowToken(Node& root, std::string_view name, ItemType token) {
    // A name that is not found, or a node without an image, changes nothing.
    if (const Handle<Node> node = root.FindDescendant(name))
        if (const Handle<Image> image = node->GetComponent<Image>())
            ItemData::Create(token, 1)->GetIcon(ItemLook::Into(image));
}

int OwnedOf(ItemType token) {
    const auto stack = Running<Storage>().GetStorageItemByType(token);
    // No stack in storage counts as owning zero.
    return stack ? stack->mCount_ : 0;
}

std::shared_ptr<BaseItemData> RewardOf(const HolidayExchangeRow& row, int count) {
    // Makes a new record at each call, which RedeemLocally relies on to give every piece its own.
    return Storage::CreateBaseItem(row.table, row.row, count);
}

/// The owned tokens against a price, the owned ones red when they do not pay it.
std::string OwnedText(int owned, int cost) {
    // Owning exactly the price is enough: 5 of 5 reads plainly "5/5", while with 3 of 5 the 3
    // turns red.
    return owned < cost ? Format("<color=#FF0000>{0}</color>/{1}", owned, cost) : Format("{0}/{1}", owned, cost);
}

}  // namespace

// The one look whose tokens are spent after the server's answer, in BookExchange, and whose counts
// InitExchangeData leaves alone when the server connection is in use. Its packs take the charge
// types 85 to 89.
const HolidayLook kSpringFestivalLook{.holiday = Holiday::eSpringFestival,
                                      .token = ItemType::eLantern,
                                      .tableRow = 1,
                                      .firstChargeType = 85,
                                      .redeemMoreEvent = "SpringFestivalRedeemMore",
                                      .refreshStateEvent = "SpringFestivalRefreshState",
                                      .reason = "gem_NewYear",
                                      .section = ArchiveSection::eSpringFestival,
                                      .spendsAfterServer = true,
                                      .resetsWithServer = false,
                                      .countsDown = true,
                                      .panel = "Panel_Holiday_ChineseNewYear",
                                      .closeButton = "Btn_Close_Redeem",
                                      .balanceLabel = "Text_Title_LanternCount",
                                      .packList = "Bg_LanternShop_ItemList",
                                      .packTemplate = "Btn_BuyLantern_Item",
                                      .cellTemplate = "Holiday_ChineseNewYear_Redeem_Item",
                                      .morePanel = "Panel_Holiday_ChineseNewYear_Redeem_More",
                                      .ownLabel = "Text_Lantern_Own",
                                      .rulePanel = "Panel_Holiday_ChineseNewYear_Rule",
                                      .cellCountLabel = "Text_Lantern_Count"};
// The one look without a countdown: its window shows the dates until the end and tests the clock
// by frames. Its packs take the charge types 66 to 70.
const HolidayLook kChristmasLook{.holiday = Holiday::eChristmas,
                                 .token = ItemType::eChristmasStocking,
                                 .tableRow = 0,
                                 .firstChargeType = 66,
                                 .redeemMoreEvent = "ChristmasRedeemMore",
                                 .refreshStateEvent = "ChristmasRefreshState",
                                 .reason = "gem_Christmas",
                                 .section = ArchiveSection::eChristmas,
                                 .spendsAfterServer = false,
                                 .resetsWithServer = true,
                                 .countsDown = false,
                                 .panel = "Panel_Holiday_Christmas",
                                 .closeButton = "Btn_Close_Redeem",
                                 .balanceLabel = "Text_Title_StockingCount",
                                 .packList = "Bg_StockingShop_ItemList",
                                 .packTemplate = "Btn_BuyStocking_Item",
                                 .cellTemplate = "Holiday_Christmas_Redeem_Item",
                                 .morePanel = "Panel_Holiday_Christmas_Redeem_More",
                                 .ownLabel = "Text_Stocking_Own",
                                 .rulePanel = "Panel_Holiday_Christmas_Rule",
                                 .cellCountLabel = "Text_Stocking_Count"};
// Counts down like the Spring Festival but resets its counts like Christmas. Its packs take the
// charge types 109 to 113.
const HolidayLook kAnniversaryLook{.holiday = Holiday::eAnniversary,
                                   .token = ItemType::eCake,
                                   .tableRow = 2,
                                   .firstChargeType = 109,
                                   .redeemMoreEvent = "AnniversaryRedeemMore",
                                   .refreshStateEvent = "AnniversaryRefreshState",
                                   .reason = "gem_anniversary",
                                   .section = ArchiveSection::eAnniversary,
                                   .spendsAfterServer = false,
                                   .resetsWithServer = true,
                                   .countsDown = true,
                                   .panel = "Panel_Holiday_FirstBirthday",
                                   .closeButton = "Btn_Close_FirstBirthday",
                                   .balanceLabel = "Text_Title_CakeCount",
                                   .packList = "Bg_CaleShop_ItemList",
                                   .packTemplate = "Btn_BuyCake_Item",
                                   .cellTemplate = "Holiday_FirstBirthday_Redeem_Item",
                                   .morePanel = "Panel_Holiday_FirstBirthday_Redeem_More",
                                   .ownLabel = "Text_Cake_Own",
                                   .rulePanel = "Panel_Holiday_FirstBirthday_Rule",
                                   .cellCountLabel = "Text_Cake_Count"};

// The window.

HolidayWindow::HolidayWindow(const HolidayLook& look) : mLook_(look) {}

uint64_t HolidayWindow::StartTime() const {
    return PeriodOf(mLook_.holiday).start;
}

uint64_t HolidayWindow::EndTime() const {
    return PeriodOf(mLook_.holiday).end;
}

std::vector<int>& HolidayWindow::Counts() const {
    return CountsOf(mLook_.holiday);
}

int HolidayWindow::Owned() const {
    return OwnedOf(mLook_.token);
}

void HolidayWindow::Init() {
    mTimeStr_ = ItemLook::FormatOf(Text_Time);
    // Looked up only for looks that count down. Its absence is what makes RefreshTimeShowInfo show
    // plain dates.
    if (const Handle<Node> label = mLook_.countsDown ? GetNode().FindDescendant("Text_TimeOver") : nullptr)
        Text_TimeOver = label->GetComponent<Text>();
    if (Text_TimeOver) mTimeOverStr_ = ItemLook::FormatOf(Text_TimeOver);
    Btn_Close_Redeem->OnClick.Add(this, [this] { CloseWindow(); });
    Panel_Holiday->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { BackKey(); });
    Btn_Minus->OnClick.Add(this, [this] { Minus(); });
    Btn_Plus->OnClick.Add(this, [this] { Plus(); });
    Btn_Maximum->OnClick.Add(this, [this] { Maximum(); });
    Bg_Input_Num->OnEndEdit.Add(this, [this](const std::string& text) { EndEdit(text); });
    Btn_Redeem->OnClick.Add(this, [this] { Redeem(); });
    // One toggle serves the info button, the close button and the panel's own area: Toggle opens
    // or closes by the panel's state. While either pop-up is moving, mActType_ is set and the tap
    // is ignored.
    const auto rule = [this] {
        if (mActType_ != PopType::eNone) return;
        mActType_ = PopType::eRule;
        OprateRuleDes();
    };
    Btn_Info->OnClick.Add(this, rule);
    Btn_Close_Rule->OnClick.Add(this, rule);
    Panel_Rule->OnClick.Add(this, rule);
    // Wired only to the controls that close the pop-up; it is opened by the cell's event below.
    const auto more = [this] {
        if (mActType_ != PopType::eNone) return;
        mActType_ = PopType::eExchange;
        OprateRedeemMore();
    };
    Btn_Close_RedeemMore->OnClick.Add(this, more);
    Panel_Redeem_More->OnClick.Add(this, more);

    Listen(mLook_.redeemMoreEvent, [this](const std::string& text) {
        // Comes before the lock is tested, so that a pop-up already opening still takes over the
        // row just asked for.
        RefreshExchangeMoreUI(HolidayExchanges::ParseIndex(text));
        if (mActType_ != PopType::eNone) return;
        mActType_ = PopType::eExchange;
        OprateRedeemMore();
    });
    Listen("PaymentResultWithPayload", [this](const std::string& text) {
        const int payId = HolidayExchanges::ParseIndex(text);
        const int type = Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId);
        // Only this holiday's own packs matter: with a first type of 66, types 66 to 70 refresh
        // the balance and 71 does not.
        if (type >= mLook_.firstChargeType && type < mLook_.firstChargeType + kPacks)
            UI_Manager::Refresh(mLook_.refreshStateEvent);
    });
    Listen(mLook_.refreshStateEvent, [this] { ShowCount(); });

    for (const auto& [panel, body] :
         {std::pair{Handle<Node>(&Panel_Rule->GetNode()), Handle<Node>(PopupRule)},
          std::pair{Handle<Node>(&Panel_Redeem_More->GetNode()), Handle<Node>(PopupRedeemMore)}}) {
        // The pop-ups start transparent, inactive and scaled to nothing, which is the state from
        // which Toggle opens them; it takes an inactive panel as closed.
        if (const Handle<CanvasGroup> group = panel->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
        panel->SetActive(false);
        body->SetLocalScale(Vec3(0.f));
    }
    if (mLook_.holiday == Holiday::eChristmas) analytics::TrackOwnEvent("ChristmasShow");
    // Must come before InitUI, which makes one cell for each row read here. The cells in turn need
    // counts that cover their index.
    InitExchangeData();
    InitUI();
}

void HolidayWindow::InitExchangeData() {
    mExchangeDataList = HolidayExchanges::Rows(mLook_.tableRow);
    std::vector<int>& counts = Counts();
    // A list of the right length is taken as it is. One of another length, such as an empty one,
    // is set to zeros throughout and not patched.
    if (counts.size() == mExchangeDataList.size()) return;
    // With the server connection in use, a look that does not reset with the server keeps its
    // counts untouched, whatever their length.
    if (*SessionFlags::IsUseTcp && !mLook_.resetsWithServer) return;
    counts.assign(mExchangeDataList.size(), 0);
    SaveCounts();
}

void HolidayWindow::SaveCounts() {
    SaveSection(mLook_.section);
    Manager<ServerSync>().Sync();
}

void HolidayWindow::InitUI() {
    // Milliseconds become seconds here, to match the clock that Update reads.
    mEndTime_ = static_cast<int64_t>(EndTime() / 1000);
    RefreshTimeShowInfo();
    Text_Title_Count->SetText(Counts::CountText(Owned()));
    ShowToken(GetNode(), "Icon_Token_Balance", mLook_.token);
    ShowToken(GetNode(), "Icon_Token_Own", mLook_.token);
    // Scrolling is off while the list fills; WaitToModifyScrollPos turns it on again in the next
    // frame.
    ExchangeScrollView->SetEnabled(false);
    for (size_t index = 0; index < mExchangeDataList.size(); ++index) {
        const Handle<Node> copy = Instantiate(*Redeem_Item, Redeem_ItemList);
        copy->SetName(Format("{0}_{1}", mLook_.cellTemplate, index));
        // The row is handed over before the copy is activated, since the cell's OnStart does
        // nothing without data.
        if (const Handle<HolidayRedeemCell> cell = copy->GetComponent<HolidayRedeemCell>())
            cell->InitWithData(mExchangeDataList[index], static_cast<int>(index));
        copy->SetActive(true);
    }
    // The token packs, one button to each of the five, in the order of their charge types.
    Bg_Shop_ItemList.SetActive(true);
    for (int pack = 0; pack < kPacks; ++pack) {
        const Handle<Node> copy = Instantiate(*Btn_Buy_Item, Bg_Shop_ItemList);
        copy->SetName(Format("{0}_{1}", mLook_.packTemplate, pack));
        // Pack 0 gets the first charge type and pack 4 the first plus four. As with the cells, the
        // data goes in before activation.
        if (const Handle<HolidayPackButton> button = copy->GetComponent<HolidayPackButton>())
            button->InitWithData(mLook_.firstChargeType + pack);
        copy->SetActive(true);
    }
    StartRoutine(WaitToModifyScrollPos());
}

Routine HolidayWindow::WaitToModifyScrollPos() {
    co_await NextFrame();
    ExchangeScrollView->SetEnabled(true);
}

void HolidayWindow::RefreshTimeShowInfo() {
    const int64_t now = Calendar::GetTimeStamp(true);
    const auto start = static_cast<int64_t>(StartTime());
    const auto end = static_cast<int64_t>(EndTime());
    if (!Text_TimeOver) {
        Text_Time->SetText(Format(mTimeStr_, Calendar::DateTimeText(static_cast<int64_t>(start)),
                                  Calendar::DateTimeText(static_cast<int64_t>(end))));
        return;
    }
    // More than a day before the end the dates are shown; from exactly 86,400,000 ms onwards the
    // countdown takes their place.
    if (now < end - kDayMillis) {
        Text_TimeOver->GetNode().SetActive(false);
        Text_Time.SetActive(true);
        Text_Time->SetText(Format(mTimeStr_, Calendar::DateTimeText(static_cast<int64_t>(start)),
                                  Calendar::DateTimeText(static_cast<int64_t>(end))));
        return;
    }
    Text_Time.SetActive(false);
    Text_TimeOver->GetNode().SetActive(true);
    if (now < end) {
        // At most a day is left in this branch, so the seconds, 86,400 or fewer, fit the 32-bit
        // cast.
        Text_TimeOver->SetText(
            Format(mTimeOverStr_, Calendar::GetOneTimeStrAuto(static_cast<int32_t>((end - now) / 1000))));
    } else {
        Text_TimeOver->SetText(Tips::GetShowText(kEndedText));
    }
}

void HolidayWindow::Update() {
    if (!mLook_.countsDown) {
        // Without a countdown the clock is read on every sixtieth frame only, and no longer once
        // the end has been announced.
        if (Time::FrameCount() % kChristmasClockFrames != 0 || mIsChangeTimeInfo_) return;
        if (Calendar::GetTimeStamp(true) <= static_cast<int64_t>(EndTime())) return;
        // Set before the expiry window is raised, so it comes up once and not at each later check.
        mIsChangeTimeInfo_ = true;
        Text_Time->SetText(Tips::GetShowText(kEndedText));
        // The window may be gone before the notice is answered, so closing goes through a handle.
        UI_Date_Update::ShowTimeExpiredWindow([self = Handle<HolidayWindow>(this)] {
            if (self) self->Close(true);
        });
        return;
    }
    if (mEndTime_ < 1) return;
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= kClockSeconds) return;
    mTimeInterval = 0.f;
    const int64_t left = mEndTime_ - Calendar::GetTimeStamp(false);
    // Above a day the dates on the label do not change, so there is nothing to redraw.
    if (left > kDaySeconds) return;
    if (left > 0) return RefreshTimeShowInfo();
    if (mState == State::Ended) return;
    RefreshTimeShowInfo();
    // The state and the negative end time both mark the end as handled; with mEndTime_ below 1,
    // Update returns at its first test from then on.
    mState = State::Ended;
    UI_Date_Update::ShowTimeExpiredWindow([self = Handle<HolidayWindow>(this)] {
        if (self) self->Close(true);
    });
    mEndTime_ = -1;
}

void HolidayWindow::ShowCount() {
    Text_Title_Count->SetText(Counts::CountText(Owned()));
}

void HolidayWindow::RefreshExchangeMoreUI(int index) {
    // The index comes from an event's text, so one outside the rows is dropped and the pop-up
    // keeps what it had.
    if (index < 0 || index >= static_cast<int>(mExchangeDataList.size())) return;
    const HolidayExchangeRow& row = mExchangeDataList[static_cast<size_t>(index)];
    const std::vector<int>& counts = Counts();
    // A count list shorter than the rows means that no exchange of this row has been made.
    const int made = static_cast<size_t>(index) < counts.size() ? counts[static_cast<size_t>(index)] : 0;
    mExchangeIndex = index;
    // Every refresh starts again at one, so a caller that still needs the chosen quantity must use
    // it before calling here.
    mMoreCount = 1;
    mMaxCount = HolidayExchanges::MaxCount(row, made, Owned());
    Text_Own->SetText(Format("{0}/{1}", Counts::CountText(Owned()), Counts::CountText(row.cost)));
    Bg_Input_Num->SetText("1");
    // Kept for the display and for RedeemLocally, which tells by its type whether to grant pieces
    // or a stack.
    mReward = RewardOf(row, row.count);
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(mReward)) {
        // The pop-up keeps at most one piece view and one item view. Each is taken from its pool
        // on first need, refilled later, and hidden while the other kind is shown.
        if (mEquipObj) {
            mEquipObj->InitWithData(piece);
        } else {
            mEquipObj = ItemEquip::CreateItemEquipFromPool(piece);
            if (mEquipObj) {
                mEquipObj->GetNode().SetParent(Reward_Item_Pos, Keep::eLocal);
                mEquipObj->GetNode().SetLocalPosition(Vec3(0.f));
            }
        }
        if (mEquipObj) {
            mEquipObj->SetClickEnable(false);
            mEquipObj->GetNode().SetActive(true);
        }
        if (mItemObj) mItemObj->GetNode().SetActive(false);
    } else if (const auto item = std::dynamic_pointer_cast<ItemData>(mReward)) {
        if (mItemObj) {
            mItemObj->InitWithData(item);
        } else {
            mItemObj = ItemNormal::CreateItemFromPool(item);
            if (mItemObj) {
                mItemObj->GetNode().SetParent(Reward_Item_Pos, Keep::eLocal);
                mItemObj->GetNode().SetLocalPosition(Vec3(0.f));
            }
        }
        if (mItemObj) mItemObj->GetNode().SetActive(true);
        if (mEquipObj) mEquipObj->GetNode().SetActive(false);
    }
}

int HolidayWindow::LeftToExchange() const {
    const std::vector<int>& counts = Counts();
    const auto index = static_cast<size_t>(mExchangeIndex);
    // Worked out from the counts and tokens of this moment, whereas mMaxCount dates from the last
    // refresh of the pop-up.
    return HolidayExchanges::MaxCount(mExchangeDataList[index], index < counts.size() ? counts[index] : 0, Owned());
}

void HolidayWindow::Minus() {
    // Stops at one. The field is rewritten in any case, so it always shows the quantity held.
    if (mMoreCount > 1) --mMoreCount;
    Bg_Input_Num->SetText(ToText(mMoreCount));
}

void HolidayWindow::Plus() {
    if (mMoreCount < mMaxCount) ++mMoreCount;
    Bg_Input_Num->SetText(ToText(mMoreCount));
}

void HolidayWindow::Maximum() {
    // When nothing can be exchanged this sets 0, which Redeem then refuses.
    mMoreCount = mMaxCount;
    Bg_Input_Num->SetText(ToText(mMoreCount));
}

void HolidayWindow::EndEdit(std::string_view text) {
    // Typed text is brought within the bound and written back, so the field shows what would be
    // redeemed and not what was typed.
    mMoreCount = HolidayExchanges::ClampTyped(text, mMaxCount);
    Bg_Input_Num->SetText(ToText(mMoreCount));
}

void HolidayWindow::Redeem() {
    // While an answer is awaited further taps do nothing, so one choice is not sent twice.
    if (mRedeeming_ || mExchangeIndex >= static_cast<int>(mExchangeDataList.size())) return;
    if (mMoreCount < 1 || mMoreCount > mMaxCount) return;
    // Another window of the same holiday may have exchanged since this pop-up took its bound: the row's redeem opens
    // the pop-up of each of them, and an exchange refreshes only its own.
    if (mMoreCount > LeftToExchange()) return RefreshExchangeMoreUI(mExchangeIndex);
    if (!*SessionFlags::IsUseTcp) return RedeemLocally();
    mRedeeming_ = true;
    // A copy of all that the booking needs, since the window may close or turn to another row
    // before the answer. The pointer to the look stays good, as the looks are constants at
    // namespace scope.
    const AnsweredExchange exchange{.look = &mLook_,
                                    .index = mExchangeIndex,
                                    .count = mMoreCount,
                                    .cost = mExchangeDataList[static_cast<size_t>(mExchangeIndex)].cost,
                                    .rows = mExchangeDataList.size()};
    auto answer = [self = Handle<HolidayWindow>(this), exchange](const PlaneTcp::MaybeItems& items) {
        // The server has booked the exchange by now: its rewards are the player's even when the window has closed.
        const bool booked = BookExchange(exchange, items);
        if (self) self->OnExchanged(booked);
    };
    // Each holiday has a request of its own, but they share the callback. It is moved in one
    // branch only, as each returns.
    switch (mLook_.holiday) {
        case Holiday::eSpringFestival:
            return PlaneTcpOp::ExchangeReward(mExchangeIndex, mMoreCount, std::move(answer));
        case Holiday::eChristmas:
            return PlaneTcpOp::GetChristmasReward(mExchangeIndex, mMoreCount, std::move(answer));
        case Holiday::eAnniversary:
            return PlaneTcpOp::GetAnniversaryReward(mExchangeIndex, mMoreCount, std::move(answer));
    }
}

bool HolidayWindow::BookExchange(const AnsweredExchange& exchange, const PlaneTcp::MaybeItems& items) {
    // No items means no exchange: a tip is shown and tokens and counts stay as they are.
    if (!items || items->empty()) {
        Running<Tips>().ShowTips(Tips::kSilentTip);
        return false;
    }
    const HolidayLook& look = *exchange.look;
    // For example, 3 exchanges at 20 tokens each make 60.
    const int spent = exchange.count * exchange.cost;
    // Only a look that spends after the server takes the tokens from storage here.
    if (look.spendsAfterServer) Running<Storage>().ConsumeStorageItem(look.token, spent, true);
    if (look.holiday == Holiday::eChristmas) {
        analytics::TrackEvent("ChristmasUse", Format("value,{0}", spent));
        // The event names count rows from one, so index 0 reports as ChristmasReward_1.
        analytics::TrackEvent(Format("ChristmasReward_{0}", exchange.index + 1), Format("value,{0}", spent));
    }
    Manager<CollectPopUps>().ShowGotItemPop(*items, look.reason);
    if (look.holiday == Holiday::eSpringFestival)
        analytics::TrackEvent("New_year", Format("text,Newyear_{0},value,{1}", exchange.index + 1, exchange.count));
    std::vector<int>& counts = CountsOf(look.holiday);
    // Makes room for the row without touching the counts already there; the added ones start at
    // zero.
    if (counts.size() < exchange.rows) counts.resize(exchange.rows, 0);
    counts[static_cast<size_t>(exchange.index)] += exchange.count;
    SaveSection(look.section);
    Manager<ServerSync>().Sync();
    Manager<ServerSync>().UpLoadUserData(false);
    // Sent after the counts have been raised, because the cells read them again as soon as they
    // hear it.
    UI_Manager::Refresh(look.refreshStateEvent);
    if (look.holiday != Holiday::eChristmas) return true;
    for (const auto& record : *items) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // Among the items received, only those of this one type are reported further, each with
        // its own count.
        if (!item || item->mItemType_ != ItemType::eMoreLife) continue;
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eMoreLife, "getmorelife_Christmas", item->mCount_,
                                                          false, false);
    }
    return true;
}

void HolidayWindow::OnExchanged(bool booked) {
    // Released whether or not the exchange was booked, or a refused one would block Redeem for
    // good.
    mRedeeming_ = false;
    if (!booked) return;
    // Toggle is started only when no pop-up is moving, since a second tween would fight with the
    // first over the same panel.
    if (mActType_ == PopType::eNone) {
        mActType_ = PopType::eExchange;
        OprateRedeemMore();
    }
    // An exchange that lands while the quantity pop-up still opens leaves it open: its bounds must be those left now.
    RefreshExchangeMoreUI(mExchangeIndex);
}

void HolidayWindow::RedeemLocally() {
    // Nothing has been spent yet, so a missing connection ends the exchange without a trace.
    if (!NetManager::CheckNetConnectAndPopTips()) return;
    const HolidayExchangeRow& row = mExchangeDataList[static_cast<size_t>(mExchangeIndex)];
    const int spent = mMoreCount * row.cost;
    Running<Storage>().ConsumeStorageItem(mLook_.token, spent, true);
    if (mLook_.holiday == Holiday::eChristmas) {
        analytics::TrackEvent("ChristmasUse", Format("value,{0}", spent));
        analytics::TrackEvent(Format("ChristmasReward_{0}", mExchangeIndex + 1), Format("value,{0}", spent));
    }
    CollectPopUps::Goods goods;
    // Three exchanges of a piece give three records, while three exchanges of a row of 5 items
    // give one stack of 15.
    if (std::dynamic_pointer_cast<BaseEquipmentData>(mReward)) {
        // Each piece is a record of its own: one record shown n times would be one piece granted n times over.
        for (int piece = 0; piece < mMoreCount; ++piece)
            if (auto record = RewardOf(row, row.count)) goods.push_back(std::move(record));
    } else if (auto record = RewardOf(row, row.count * mMoreCount)) {
        goods.push_back(std::move(record));
    }
    if (!goods.empty()) Manager<CollectPopUps>().ShowGotItemPop(std::move(goods), mLook_.reason);
    if (mActType_ == PopType::eNone) {
        mActType_ = PopType::eExchange;
        OprateRedeemMore();
    }
    // Comes last, because it resets mMoreCount, which the spending and the goods above still need.
    AfterExchange();
}

void HolidayWindow::AfterExchange() {
    std::vector<int>& counts = Counts();
    if (counts.size() < mExchangeDataList.size()) counts.resize(mExchangeDataList.size(), 0);
    // Must come before the refresh at the end, which puts mMoreCount back to one: after an
    // exchange of 3, only 1 would be counted.
    counts[static_cast<size_t>(mExchangeIndex)] += mMoreCount;
    SaveCounts();
    Manager<ServerSync>().UpLoadUserData(false);
    UI_Manager::Refresh(mLook_.refreshStateEvent);
    // An exchange that lands while the quantity pop-up still opens leaves it open: its bounds must be those left now.
    RefreshExchangeMoreUI(mExchangeIndex);
}

void HolidayWindow::OprateRuleDes() {
    Toggle(Handle<Node>(&Panel_Rule->GetNode()), PopupRule, Btn_Close_Rule);
}

void HolidayWindow::OprateRedeemMore() {
    Toggle(Handle<Node>(&Panel_Redeem_More->GetNode()), PopupRedeemMore, Btn_Close_RedeemMore);
}

// Opens an inactive panel and closes an active one. Callers set mActType_ first; the end of the
// scaling releases it.
void HolidayWindow::Toggle(Handle<Node> panel, Handle<Node> body, Handle<Button> close) {
    const Handle<Button> area = panel->GetComponent<Button>();
    // The close button and the panel's area are both off during the movement, and `done` turns
    // them on again.
    close->SetInteractable(false);
    if (area) area->SetInteractable(false);
    const Handle<CanvasGroup> group = panel->GetComponent<CanvasGroup>();
    // Holds handles only, and does nothing when the window has gone before the tween ends.
    const auto done = [self = Handle<HolidayWindow>(this), close, area, panel](bool deactivate) {
        if (!self) return;
        if (deactivate) panel->SetActive(false);
        self->mActType_ = PopType::eNone;
        close->SetInteractable(true);
        if (area) area->SetInteractable(true);
    };
    if (!panel->IsActiveSelf()) {
        panel->SetActive(true);
        if (group) Tween(this).Fade(group, 1.f, kOpenFadeSeconds);
        // The end is tied to the scaling and not to the fade, as a panel without a CanvasGroup has
        // no fade.
        Tween(this).Scale(body, 1.f, kScaleSeconds).SetEase(Ease::eOutBack).OnComplete([done] { done(false); });
        return;
    }
    if (group) Tween(this).Fade(group, 0.f, kCloseFadeSeconds);
    // The panel is deactivated only once its body has shrunk away; doing so earlier would cut the
    // animation off.
    Tween(this).Scale(body, 0.f, kScaleSeconds).SetEase(Ease::eInBack).OnComplete([done] { done(true); });
}

void HolidayWindow::CloseWindow() {
    // Both ways to close are switched off first, so a second tap cannot start the closing
    // animation twice.
    Btn_Close_Redeem->SetInteractable(false);
    Panel_Holiday->SetInteractable(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const Handle<UI_Window> window = GetComponent<UI_Window>()) window->RunOutAction();
}

void HolidayWindow::BackKey() {
    // While a pop-up moves, the key does nothing. Otherwise it closes an open pop-up, taking the
    // lock as the buttons do, and the window only when neither is open.
    if (mActType_ != PopType::eNone) return;
    if (Panel_Rule->GetNode().IsActiveSelf()) {
        mActType_ = PopType::eRule;
        return OprateRuleDes();
    }
    if (Panel_Redeem_More->GetNode().IsActiveSelf()) {
        mActType_ = PopType::eExchange;
        return OprateRedeemMore();
    }
    CloseWindow();
}

void HolidayWindow::OnDisposed() {
    // The views came from pools, so they go back there before the base class disposes of the
    // window.
    if (mItemObj) mItemObj->PoolStore();
    if (mEquipObj) mEquipObj->PoolStore();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

// The exchange cell.

HolidayRedeemCell::HolidayRedeemCell(const HolidayLook& look) : mLook_(look) {}

void HolidayRedeemCell::InitWithData(const HolidayExchangeRow& data, int index) {
    // Only stores the row; the drawing waits for OnStart, when the cell is active.
    mData = data;
    mIndex = index;
}

void HolidayRedeemCell::OnStart() {
    // A cell without data, or with an index that the counts do not cover, stays unwired and keeps
    // the template's look.
    if (!mData || mIndex < 0 || mIndex >= static_cast<int>(CountsOf(mLook_.holiday).size())) return;
    Btn_Redeem->OnClick.Add(this, [this] {
        // The index travels as text and the window parses it back. Without a connection the pop-up
        // is not opened at all.
        if (NetManager::CheckNetConnectAndPopTips()) UI_Manager::Refresh(mLook_.redeemMoreEvent, ToText(mIndex));
    });
    UI_Manager::Listen(this, mLook_.refreshStateEvent, [this] { RefreshStates(); });
    // Taken before RefreshStates writes the numbers over the format.
    mExchangeTimesStr = ItemLook::FormatOf(Text_Redeemed);
    InitUI();
    RefreshStates();
}

void HolidayRedeemCell::InitUI() {
    if (!mData) return;
    ShowToken(GetNode(), "Icon_Token", mLook_.token);
    mReward = RewardOf(*mData, mData->count);
    // A row brings either a piece or an item, so at most one of the two views is made; any other
    // kind of reward leaves the place empty.
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(mReward)) {
        mEquipObj = ItemEquip::CreateItemEquipFromPool(piece);
        if (mEquipObj) {
            mEquipObj->SetClickEnable(false);
            mEquipObj->GetNode().SetParent(Reward_Item_Pos, Keep::eLocal);
            // A pooled view can still carry the position of its last use, so it is set to the
            // centre of its new parent.
            mEquipObj->GetNode().SetLocalPosition(Vec3(0.f));
        }
    } else if (const auto item = std::dynamic_pointer_cast<ItemData>(mReward)) {
        mItemObj = ItemNormal::CreateItemFromPool(item);
        if (mItemObj) {
            mItemObj->GetNode().SetParent(Reward_Item_Pos, Keep::eLocal);
            mItemObj->GetNode().SetLocalPosition(Vec3(0.f));
        }
    }
}

void HolidayRedeemCell::RefreshStates() {
    if (!mData) return;
    const int owned = OwnedOf(mLook_.token);
    Text_Count->SetText(OwnedText(owned, mData->cost));
    const std::vector<int>& counts = CountsOf(mLook_.holiday);
    const int made = static_cast<size_t>(mIndex) < counts.size() ? counts[static_cast<size_t>(mIndex)] : 0;
    mLeftExchangeTimes = HolidayExchanges::Left(*mData, made);
    Text_Redeemed->SetText(Format(mExchangeTimesStr, mLeftExchangeTimes, mData->limit));
    // Exactly one of the three shows. With 2 exchanges left at a price of 10, owning 10 shows the
    // button and owning 9 the barred one; with none left the redeemed mark shows, whatever is
    // owned.
    Btn_Redeem->GetNode().SetActive(mLeftExchangeTimes >= 1 && owned >= mData->cost);
    Btn_RedeemNot.SetActive(mLeftExchangeTimes >= 1 && owned < mData->cost);
    Btn_Redeemed.SetActive(mLeftExchangeTimes < 1);
}

void HolidayRedeemCell::OnDestroy() {
    // Whichever view InitUI took goes back to its pool; the other pointer is null.
    if (mItemObj) mItemObj->PoolStore();
    if (mEquipObj) mEquipObj->PoolStore();
}

REGISTER_CLASS(UI_Holiday_ChineseNewYear, UI_WindowBase);
REGISTER_CLASS(UI_Holiday_Christmas, UI_WindowBase);
REGISTER_CLASS(UI_Holiday_FirstBirthday, UI_WindowBase);
REGISTER_CLASS(Holiday_ChineseNewYear_Redeem_ItemSAComponent, Component);
REGISTER_CLASS(Holiday_Christmas_Redeem_ItemSAComponent, Component);
REGISTER_CLASS(Holiday_FirstBirthday_Redeem_ItemSAComponent, Component);
