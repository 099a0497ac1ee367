/*
 * Shows the running activities as a list of cells, above a seven-day calendar and a schedule of
 * bars. Evaluate is the centre: on a fixed rhythm, or after a refresh message, it sorts each kind
 * into running, coming or just ended, orders the cells by end time and redraws the bars when those
 * groups change. It then fits the heights, first the cells, which set where the schedule's top
 * lies, and then the schedule within the room left. The calendar and the bars both place
 * themselves around the present day, so they have to be redrawn together when the day turns.
 */
#include "ui/activities/hub/WonderfulActivity_ExSAComponent.h"

#include <algorithm>
#include <chrono>

#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/GridLayout.h"
#include "framework/localization/RightToLeftMirror.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "ui/activities/hub/TimedActivityRules.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int64_t kDay = ScheduleItemSAComponent::kDayMillis;
// Seven columns are the two days before today, today itself and the four days ahead, so today
// stands in column 2. The three counts must be changed together.
constexpr int kCalendarDays = 7;
constexpr int kDaysBeforeToday = 2;
constexpr int kDaysAhead = 4;
// The cell list stays disabled for this many updates after the page starts.
constexpr int kScrollFrames = 4;
constexpr int kEvaluateFrames = 60;
// Tips 157 to 162 name Monday to Saturday, as the base plus the weekday's number; Sunday is number
// 0 and has its own tip, 163.
constexpr int kSundayTip = 163;
constexpr int kWeekdayTipBase = 156;

// Ties a kind to its cell's node in the layout and to the message that announces new data for it.
struct CellName {
    TLActivityType type;
    std::string_view node;
    std::string_view refresh;
};
// An empty message means none is listened for, so such a cell changes only with the regular
// evaluation. A kind of kPageOrder without a row here would get no cell, though it could still
// have a bar.
constexpr CellName kCells[] = {
    {TLActivityType::eEpicLotto, "LootEpic", "CheckEpicLotto"},
    {TLActivityType::eGemWheel, "GemWheel", "CheckGemWheel"},
    {TLActivityType::eTotalPay, "TotalPay", "CheckmTotalPayData"},
    {TLActivityType::eForging, "Forging", "CheckForgingConfig"},
    {TLActivityType::eLuckChest, "LuckyChest", "CheckLuckyChest"},
    {TLActivityType::eCustomGift, "CustomGift", "CheckCustomGift"},
    {TLActivityType::eLuckyEpciBox, "BigBox", "CheckLuckyEpicBoxData"},
    {TLActivityType::eDice, "FlyingCheckers", "CheckDiceConfig"},
    {TLActivityType::eGemCarnival, "ConsumerRebate", "CheckGemCarnival"},
    {TLActivityType::eHitBall, "BattingMaster", "CheckHitBallBattlePassConfig"},
    {TLActivityType::eExpedition, "Expedition", "CheckExpeditionData"},
    {TLActivityType::eTrialField, "ProvingGround", ""},
};

std::chrono::local_days DateOf(int64_t millis) {
    return Calendar::TimestampToDateTime(millis).Date();
}

// Counts changes of date, not spans of 24 hours: from 23:00 to 01:00 the next morning is 1. It is
// negative when the second moment falls on an earlier date.
int DaysBetween(int64_t from, int64_t to) {
    return static_cast<int>((DateOf(to) - DateOf(from)).count());
}

unsigned DayOfMonth(int64_t millis) {
    return static_cast<unsigned>(std::chrono::year_month_day(DateOf(millis)).day());
}

// Times alone are enough, even when the player may not take part; so is a record without a start.
bool HasRecord(TLActivityType type) {
    return GoTo_EventSAComponent::TimesOf(type).first != 0 || TimedActivityRules::IsConsidered(type);
}

}  // namespace

// A day of the calendar.

void CalendarDaySAComponent::Refresh(int64_t dayMillis, bool toDay) {
    TodayObj.SetActive(toDay);
    const auto date = DateOf(dayMillis);
    // The local date's day count is carried over unchanged, so no time zone shifts the weekday.
    // The result runs from 0 for Sunday to 6 for Saturday.
    const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(date.time_since_epoch())).c_encoding();
    Text_Week->SetText(Tips::GetShowText(weekday == 0 ? kSundayTip : kWeekdayTipBase + static_cast<int>(weekday)));
    Text_Day->SetText(Calendar::DayText(dayMillis));
}

// A bar of the schedule.

void ScheduleItemSAComponent::OnStart() {
    // Until this is set, SetType only stores the type; the RefreshUI below then draws whatever was
    // stored.
    isStart = true;
    // The bar's resting place must be read before RefreshUI moves it, as each later placement is
    // reckoned from here and not from the last position.
    if (const auto rect = Progress_Bar->GetNode().GetComponent<UiRect>()) orignPos = rect->AnchoredPosition();
    RefreshUI();
    Progress_Bar->OnClick.Add(this, [this] {
        // A bar without times does not answer a tap. The type travels as decimal text, which the
        // hub's ShowGoTo turns back into a number.
        if (isAcExist) UI_Manager::Refresh("Show_WonderfulActivity_Goto", ToText(static_cast<int>(mAcType)));
    });
}

void ScheduleItemSAComponent::SetType(TLActivityType type) {
    mAcType = type;
    if (isStart) RefreshUI();
}

void ScheduleItemSAComponent::RefreshUI() {
    // The table's rows are read on first use.
    if (const auto row = Running<TaskBook>().GetTLActivityDataByType(mAcType)) {
        Text_Name->SetText(row->mName_());
        row->GetIcon(ItemLook::Into(Icon));
    }
    // GetDayIndex measures from this moment, so it is set before any column is worked out.
    curTime = Calendar::GetTimeStamp(true);
    // Bars are reused for other types, so both flags are cleared before the early returns.
    // Otherwise a bar without times would still take taps and update its dot.
    isAcExist = false;
    isAcTimeIn = false;
    // These three kinds get a name and an icon but no place on the calendar.
    if (mAcType == TLActivityType::eVedioShop || mAcType == TLActivityType::eTimeSupply ||
        mAcType == TLActivityType::eNewcomerTask)
        return;
    const auto [start, end] = GoTo_EventSAComponent::TimesOf(mAcType);
    if (start == 0) return;
    const auto now = static_cast<uint64_t>(curTime);
    isAcExist = true;
    Coming_Soon.SetActive(now < start);
    The_End.SetActive(now >= end);
    isAcTimeIn = start <= now && now < end;
    // The dot starts hidden, and Update lights it on its next check if the activity is running.
    Mark_Hint_Bar.SetActive(false);
    const int first = GetDayIndex(static_cast<int64_t>(start));
    // The end is the first instant after the activity: one at midnight closes the day before.
    const int last = GetDayIndex(static_cast<int64_t>(end > start ? end - 1 : end));
    if (last < first) return;
    if (const auto rect = Progress_Bar->GetNode().GetComponent<UiRect>()) {
        // A bar that stands against the right edge, as the calendar runs from the right in Arabic, steps leftwards.
        const float step = rect->Pivot().x > 0.5f ? -1.f : 1.f;
        // Columns are cellWidth apart plus the gap. With a width of 100 and a gap of 10, an
        // activity over columns 2 to 4 starts at 220 and is 3 * 100 + 2 * 10 = 320 wide, so it
        // covers the gaps between its days but not those outside.
        const auto offset = static_cast<float>(first * (cellWidth + cellSpace));
        rect->SetAnchoredPosition(Vec2(orignPos.x + step * offset, orignPos.y));
        rect->SetWidth(static_cast<float>(cellWidth * (last - first + 1) + cellSpace * (last - first)));
    }
}

// Gives the column from 0 to 6 for a moment, relative to curTime. Moments outside the week are
// drawn to the nearest edge, so an activity longer than the calendar fills it from side to side.
int ScheduleItemSAComponent::GetDayIndex(int64_t timeStamp) const {
    const int64_t first = curTime - kDaysBeforeToday * kDay;
    if (timeStamp <= first) return 0;
    if (timeStamp >= curTime + (kCalendarDays - kDaysBeforeToday) * kDay) return kCalendarDays - 1;
    for (int day = 0; day < kCalendarDays; ++day) {
        // Comparing the day of the month is enough, as no two dates this close share one.
        if (DayOfMonth(first + day * kDay) == DayOfMonth(timeStamp)) return day;
    }
    // Reached by a moment on the fifth day ahead but earlier in the day than now. At noon on the
    // 10th, the columns are the 8th to the 14th, and 09:00 on the 15th is still below the limit
    // above, so it lands in the last column.
    return kCalendarDays - 1;
}

// Only a running activity's bar asks for its dot, and about once a second rather than each frame.
void ScheduleItemSAComponent::Update() {
    if (!isAcTimeIn) return;
    updateTimeInterval += Time::Delta();
    if (updateTimeInterval <= 1.f) return;
    updateTimeInterval = 0.f;
    Mark_Hint_Bar.SetActive(TimedActivityRules::RedDot(mAcType));
}

// The page.

Handle<Node> WonderfulActivity_ExSAComponent::CellOf(TLActivityType type) const {
    for (const CellName& cell : kCells) {
        if (cell.type == type) return ScrollView_Cells->GetNode().FindDescendant(cell.node);
    }
    return {};
}

void WonderfulActivity_ExSAComponent::OnStart() {
    // The list is put at its top while disabled, and Update enables it a few frames later; the
    // counter set here starts that wait.
    ScrollView_Cells->SetEnabled(false);
    ScrollView_Cells->SetNormalizedPosition(eAxisY, 1.f);
    mEnabledScrollFrameCount = 0;
    // The label's own text is the pattern for the remaining time. It has to be read before the
    // first Evaluate writes a time over it.
    if (const auto lotto = CellOf(TLActivityType::eEpicLotto))
        if (const auto label = lotto->FindDescendant("Text_RemainingTime"))
            mRemaingTimeFmtStr = ItemLook::FormatOf(label->GetComponent<Text>());
    for (const CellName& cell : kCells) {
        const Handle<Node> node = CellOf(cell.type);
        if (!node) continue;
        if (const auto button = node->GetComponent<Button>())
            button->OnClick.Add(this, [this, type = cell.type] { Tap(type); });
        const auto row = Running<TaskBook>().GetTLActivityDataByType(cell.type);
        if (const auto name = node->FindDescendant("Text_Name"); name && row)
            name->GetComponent<Text>()->SetText(row->mName_());
        // A message only raises a flag, so several in one frame cost a single evaluation in
        // Update.
        if (!cell.refresh.empty()) UI_Manager::Listen(this, cell.refresh, [this] { mIsNeedCheck = true; });
        // These activities' dots are their windows' business.
        if (cell.type == TLActivityType::eEpicLotto || cell.type == TLActivityType::eGemWheel ||
            cell.type == TLActivityType::eGemCarnival || cell.type == TLActivityType::eExpedition ||
            cell.type == TLActivityType::eTrialField) {
            if (const auto dot = node->FindDescendant("Mark_Hint")) dot->SetActive(false);
        }
    }
    if (TimingLogin) {
        if (const auto button = TimingLogin->GetComponent<Button>())
            button->OnClick.Add(this, [] {
                // Asked again at the tap, since the login may have closed after the row was last
                // evaluated.
                if (TimedActivityRules::TimingLoginShown())
                    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_TimingLogin");
            });
        if (const auto label = TimingLogin->FindDescendant("Text_RemainingTime")) label->SetActive(false);
    }
    UI_Manager::Listen(this, "ResetDailyInfo", [this] { RefreshCalendar(); });
    // The calendar comes first because it also hides the template bar, before Evaluate makes
    // copies of it and FitSchedule measures the visible rows.
    InitCalendar();
    Evaluate();
}

void WonderfulActivity_ExSAComponent::Tap(TLActivityType type) {
    const Handle<Node> cell = CellOf(type);
    // A cell whose record has gone since the last evaluation hides itself instead of opening
    // anything.
    if (!HasRecord(type)) {
        if (cell) cell->SetActive(false);
        return;
    }
    const auto [start, end] = GoTo_EventSAComponent::TimesOf(type);
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // The dice board stays open for a day past its end, to spend what is left.
    const uint64_t until = type == TLActivityType::eDice ? end + static_cast<uint64_t>(kDay) : end;
    // The start is included for every kind here. For the dice, an end at midnight on the 10th
    // still lets a tap through until midnight on the 11th, but GoTo is given the real end.
    if (now < start || now >= until) return;
    GoTo_EventSAComponent::GoTo(type, end);
}

void WonderfulActivity_ExSAComponent::Update() {
    // The count rises from 0 to 4 over four updates, the fifth enables the list, and -1 then keeps
    // both branches from running again.
    if (mEnabledScrollFrameCount == kScrollFrames) {
        mEnabledScrollFrameCount = -1;
        ScrollView_Cells->SetEnabled(true);
    } else if (mEnabledScrollFrameCount >= 0) {
        ++mEnabledScrollFrameCount;
    }
    // Evaluates on every sixtieth frame, or at once when a message has raised the flag.
    if (Time::FrameCount() % kEvaluateFrames != 0 && !mIsNeedCheck) return;
    mIsNeedCheck = false;
    Evaluate();
}

// Sets the cell list's height from the number of rows, then stacks the calendar and the schedule's
// top edge beneath it. An unchanged count returns early, so this costs nothing on most
// evaluations.
void WonderfulActivity_ExSAComponent::FitCells(int cells) {
    // As the prefab lays them out: one activity to a row, and the four rows that the page holds over the calendar and
    // a schedule of three bars before the list scrolls.
    constexpr int kColumns = 1;
    // The full height is four rows and their gaps: 4 * 148 + 3 * 12 = 628.
    constexpr float kCellHeight = 148.f, kCellSpacing = 12.f, kCellsTop = 8.f, kCellsHeight = 628.f;
    constexpr float kGap = 20.f, kCalendarHeight = 104.f, kScheduleGap = 16.f, kTallestRow = 2.f;
    if (cells == mFittedCells || !ScrollView_Cells) return;
    mFittedCells = cells;
    const Handle<Node> calendar = GetNode().FindDescendant("Calendar");
    const Handle<Node> schedule = GetNode().FindDescendant("ScrollView_Schedule");
    if (!calendar || !schedule) return;
    // At least one row is reckoned with, so an empty list still keeps a row's room.
    const int rows = std::max(1, (cells + kColumns - 1) / kColumns);
    // One or two activities share the room that four rows take, each in a row up to twice as tall, so that the page
    // stands as it does with four rather than leaving a hole under the few.
    const float share = (kCellsHeight - static_cast<float>(rows - 1) * kCellSpacing) / static_cast<float>(rows);
    // One row could take 628 and two 308 each, but both stop at 296. Three get about 201 each and
    // four exactly 148. Five would get 116, so they stay at 148 and the list scrolls.
    const float rowHeight = std::clamp(share, kCellHeight, kTallestRow * kCellHeight);
    FitRowHeight(rowHeight / kCellHeight);
    const float shown = static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * kCellSpacing;
    // Five rows need 788 and are cut to 628; a single row of 296 keeps its own height, and the
    // calendar moves up to 324.
    const float height = std::min(kCellsHeight, shown);
    UiRect::Of(ScrollView_Cells->GetNode()).PlaceFromStart(eAxisY, kCellsTop, height);
    const float calendarTop = kCellsTop + height + kGap;
    UiRect::Of(*calendar).PlaceFromStart(eAxisY, calendarTop, kCalendarHeight);
    UiRect& list = UiRect::Of(*schedule);
    // Only the top edge moves, and it is negative because it is measured downwards: for one row
    // -(324 + 104 + 16) = -444. FitSchedule settles the bottom edge afterwards.
    list.SetOffsets(list.OffsetMin(), Vec2(list.OffsetMax().x, -(calendarTop + kCalendarHeight + kScheduleGap)));
}

void WonderfulActivity_ExSAComponent::FitRowHeight(float scale) {
    // As the prefab lays a row out: 148 high, its icon 116 square at its side, its name 56 high from 22 under the
    // row's top and its time 44 high from 24 over its foot, beside the icon. A taller row keeps the name and the time
    // together about its middle, and its icon grows by half as much as the row.
    constexpr float kCellHeight = 148.f, kIcon = 116.f, kNameHeight = 56.f, kNameTop = 22.f;
    constexpr float kTimeHeight = 44.f, kTimeFoot = 24.f;
    const Handle<Node> content = ScrollView_Cells->GetNode().FindDescendant("Content");
    const auto grid = content ? content->GetComponent<GridLayout>() : Handle<GridLayout>();
    // The same scale again is skipped, so the rows are rewritten only when their height really
    // changes.
    if (!grid || scale == mRowScale) return;
    const float height = kCellHeight * scale;
    // Half of the added height goes above the words and half below: at scale 2 a row is 296 high
    // and this is 74.
    const float lower = (height - kCellHeight) / 2;
    const float icon = kIcon * (1.f + (scale - 1.f) / 2);
    // This is the change in the icon's growth since the last call, because the words already carry
    // the earlier shift. From scale 1 to 2 the icon goes from 116 to 174 and the shift is 58; back
    // to 1 it is -58. It must be worked out before mRowScale takes the new value.
    const float shift = (icon - kIcon) - (kIcon * (1.f + (mRowScale - 1.f) / 2) - kIcon);
    mRowScale = scale;
    grid->SetCellSize(Vec2(grid->CellSize().x, height));
    for (const Handle<Node>& cell : content->Children()) {
        const bool fromRight = RightToLeftMirror::ReadsFromRight(*cell);
        // The words move away from the icon by what it grew, towards the row's other end.
        const auto beside = [&](UiRect& rect, float bottom, float top) {
            Vec2 low = rect.OffsetMin(), high = rect.OffsetMax();
            (fromRight ? high.x : low.x) += fromRight ? -shift : shift;
            low.y = bottom;
            high.y = top;
            rect.SetOffsets(low, high);
        };
        // FindDescendant searches deeper levels too, so the parent is checked to leave alone an
        // icon nested further down.
        if (const Handle<Node> image = cell->FindDescendant("Icon"); image && image->Parent() == cell)
            UiRect::Of(*image).SetSize(Vec2(icon, icon));
        if (const Handle<Node> name = cell->FindDescendant("Text_Name"); name && name->Parent() == cell) {
            UiRect& rect = UiRect::Of(*name);
            // The supplies' name stands alone across the row's middle, and stays so.
            if (rect.SizeDelta().y == kNameHeight) {
                // At scale 2 the name runs from 96 to 152 below the row's top, which keeps its
                // height of 56.
                beside(rect, -(kNameTop + lower + kNameHeight), -(kNameTop + lower));
            } else {
                beside(rect, rect.OffsetMin().y, rect.OffsetMax().y);
            }
        }
        // The time is measured from the row's foot. At scale 2 it lies 98 to 142 above it, or 154
        // to 198 below the top, which leaves the same gap of 2 under the name as at scale 1.
        if (const Handle<Node> time = cell->FindDescendant("Text_RemainingTime"); time && time->Parent() == cell)
            beside(UiRect::Of(*time), kTimeFoot + lower, kTimeFoot + lower + kTimeHeight);
    }
}

// Rebuilds the whole state from the managers on every pass, so nothing from an earlier pass can
// linger. Only the redrawing of the bars depends on a comparison with the last one.
void WonderfulActivity_ExSAComponent::Evaluate() {
    mCurrentList.clear();
    openAcDic.clear();
    willOpenAcDic.clear();
    endAcDic.clear();
    const int64_t now = Calendar::GetTimeStamp(true);
    const Calendar& calendar = Manager<Calendar>();
    bool heldBack = false;
    for (const TLActivityType type : TimedActivityRules::kPageOrder) {
        const Handle<Node> cell = CellOf(type);
        bool running = false;
        if (!TimedActivityRules::IsConsidered(type)) {
            const auto [start, end] = GoTo_EventSAComponent::TimesOf(type);
            // An activity that is not over but is closed to this player gets neither a cell nor a
            // bar; it only turns on the MoreEvents note.
            heldBack = heldBack || (start != 0 && static_cast<int64_t>(end) > now);
        } else {
            const auto [start, end] = GoTo_EventSAComponent::TimesOf(type);
            const auto startMs = static_cast<int64_t>(start);
            const auto endMs = static_cast<int64_t>(end);
            if (TimedActivityRules::IsRunning(type, now)) {
                running = true;
                std::string left;
                const Handle<Node> label = cell ? cell->FindDescendant("Text_RemainingTime") : Handle<Node>();
                if (label && calendar.GetRemainingTimeStr(end, left)) {
                    label->GetComponent<Text>()->SetText(Format(mRemaingTimeFmtStr, left));
                    label->SetActive(true);
                } else if (label && label->GetComponent<Text>()->GetText() == mRemaingTimeFmtStr) {
                    // Until the server's clock is known there is no time to show, and the pattern is never shown.
                    label->SetActive(false);
                }
                // The list holds only kinds with a cell, and their end times are what orders the
                // rows. The group below is filled even without a cell, so the activity still gets
                // its bar.
                if (cell) mCurrentList[cell.Get()] = endMs;
                if (cell)
                    if (const auto dot = cell->FindDescendant("Mark_Hint"))
                        dot->SetActive(TimedActivityRules::RedDot(type));
                openAcDic[type] = startMs;
            } else if (now < startMs && DaysBetween(now, startMs) <= kDaysAhead) {
                // Counted in dates: on the 10th, a start at any hour of the 14th is listed, and
                // one on the 15th is not.
                willOpenAcDic[type] = startMs;
            } else if (now >= endMs && DaysBetween(endMs, now) <= 1) {
                // An ended activity keeps its bar through the date after its end. One that ended
                // at 18:00 on the 10th is listed until the 11th is over.
                endAcDic[type] = endMs;
            }
        }
        if (cell) cell->SetActive(running);
    }
    if (TimingLogin) {
        TimingLogin->SetActive(TimedActivityRules::TimingLoginShown());
        if (const auto dot = TimingLogin->FindDescendant("Mark_Hint"))
            dot->SetActive(TimedActivityRules::RedDot(TLActivityType::eTimeSupply));
    }

    // The timed login first, then the running activities by the time they end.
    std::vector<std::pair<int64_t, Node*>> byEnd;
    for (const auto& [cell, end] : mCurrentList) byEnd.emplace_back(end, cell);
    std::ranges::stable_sort(byEnd, {}, &std::pair<int64_t, Node*>::first);
    mSortedList.clear();
    if (TimingLogin && TimingLogin->IsActiveSelf()) mSortedList.push_back(TimingLogin);
    for (const auto& [end, cell] : byEnd) mSortedList.push_back(Handle<Node>(cell));
    // Places are given from 1 upwards, so the rows never claim the content's first place.
    for (size_t at = 0; at < mSortedList.size(); ++at) mSortedList[at]->SetSiblingIndex(static_cast<int>(at) + 1);
    FitCells(static_cast<int>(mSortedList.size()));

    // Orders a group by its times. The map walks its kinds in order and the sort is stable, so
    // equal times always come out the same way and do not cause a needless redraw.
    const auto sorted = [](const std::map<TLActivityType, int64_t>& times) {
        std::vector<std::pair<int64_t, TLActivityType>> order;
        for (const auto& [type, at] : times) order.emplace_back(at, type);
        std::ranges::stable_sort(order, {}, &std::pair<int64_t, TLActivityType>::first);
        return order;
    };
    std::vector<TLActivityType> types;
    // Running activities come first, then the coming ones by start, then the ended ones by end.
    for (const auto* times : {&openAcDic, &willOpenAcDic, &endAcDic})
        for (const auto& [at, type] : sorted(*times)) types.push_back(type);
    MoreEvents->SetActive(heldBack);
    // The counts are compared as well as the list, because an activity can change group without
    // changing place. When the first coming activity starts, the order may stay the same while the
    // counts go from 1 and 1 to 2 and 0, and its bar has to be redrawn.
    if (types != mScheduleTypeList || openAcDic.size() != lastOpenAcCount ||
        willOpenAcDic.size() != lastWillOpenAcCount || endAcDic.size() != lastEndAcCount) {
        lastOpenAcCount = openAcDic.size();
        lastWillOpenAcCount = willOpenAcDic.size();
        lastEndAcCount = endAcDic.size();
        mScheduleTypeList = std::move(types);
        RefreshScheduleList();
    }
    // Runs on every pass and after FitCells, whose move of the schedule's top changes the room
    // there is.
    FitSchedule();
}

void WonderfulActivity_ExSAComponent::FitSchedule() {
    // As the prefab lays them out: the day columns' margin above and below the column of bars, its spacing, and the
    // least board, three bars and their gaps, so that an empty week is still a calendar.
    constexpr float kBoardMargin = 2 * 4.f, kSpacing = 8.f, kLeast = 3 * 72.f + 2 * kSpacing + kBoardMargin;
    const Handle<Node> schedule = GetNode().FindDescendant("ScrollView_Schedule");
    const Handle<Node> content = schedule ? schedule->FindDescendant("ScheduleContent") : Handle<Node>();
    if (!content) return;
    float wanted = kBoardMargin;
    int shown = 0;
    for (const Handle<Node>& row : content->Children()) {
        if (!row->IsActiveSelf()) continue;
        // The gap is added from the second visible row on. Two bars of 72 want 8 + 72 + 8 + 72 =
        // 160, which the least height of 240 then raises.
        wanted += UiRect::Of(*row).Height() + (shown++ > 0 ? kSpacing : 0.f);
    }
    UiRect& board = UiRect::Of(*schedule);
    // The layout's own bottom edge is kept once, before the first change below, as later passes
    // would find the raised one.
    if (!mScheduleFoot) mScheduleFoot = board.OffsetMin().y;
    const float top = board.OffsetMax().y;
    // The board is first stretched back to that edge, so its height gives the full room and not
    // the size of the last fit.
    board.SetOffsets(Vec2(board.OffsetMin().x, *mScheduleFoot), board.OffsetMax());
    const float room = board.Height();
    // The lower bound is itself limited to the room: std::clamp needs its low bound to be no
    // higher than the high one, and the room may be less than 240.
    const float height = std::clamp(wanted, std::min(kLeast, room), room);
    // The top stays and the bottom rises by the unused part: with a room of 500 and a height of
    // 240 it goes up by 260.
    board.SetOffsets(Vec2(board.OffsetMin().x, *mScheduleFoot + room - height), Vec2(board.OffsetMax().x, top));
}

// Bars are kept and reused by position: the list grows when more are needed, and the surplus is
// hidden rather than destroyed.
void WonderfulActivity_ExSAComponent::RefreshScheduleList() {
    for (size_t at = 0; at < mScheduleTypeList.size(); ++at) {
        if (at >= mScheduleItemList.size()) {
            const Handle<Node> copy = Instantiate(ScheduleItem->GetNode(), ScheduleItem->GetNode().Parent());
            mScheduleItemList.push_back(copy->GetComponent<ScheduleItemSAComponent>());
        }
        const auto& bar = mScheduleItemList[at];
        bar->GetNode().SetActive(true);
        bar->SetType(mScheduleTypeList[at]);
    }
    for (size_t at = mScheduleTypeList.size(); at < mScheduleItemList.size(); ++at)
        mScheduleItemList[at]->GetNode().SetActive(false);
    // New bars are copied to the end of the list: the note stays under them.
    MoreEvents->SetAsLastSibling();
}

void WonderfulActivity_ExSAComponent::InitCalendar() {
    ScheduleItem->GetNode().SetActive(false);
    mCalendarItemList.clear();
    for (int day = 0; day < kCalendarDays; ++day) {
        // The layout's own day serves as the first column, and the other six are copies placed
        // beside it.
        const Handle<Node> node = day == 0 ? Handle<Node>(&CalendarDay->GetNode())
                                           : Instantiate(CalendarDay->GetNode(), CalendarDay->GetNode().Parent());
        mCalendarItemList.push_back(node->GetComponent<CalendarDaySAComponent>());
    }
    const int64_t now = Calendar::GetTimeStamp(true);
    for (int day = 0; day < kCalendarDays; ++day)
        mCalendarItemList[static_cast<size_t>(day)]->Refresh(now - kDaysBeforeToday * kDay + day * kDay,
                                                             day == kDaysBeforeToday);
}

// The bars are redrawn here too, since their columns count from the present day. Evaluate would
// leave them alone while the same activities stay in the same groups.
void WonderfulActivity_ExSAComponent::RefreshCalendar() {
    const int64_t now = Calendar::GetTimeStamp(true);
    for (int day = 0; day < static_cast<int>(mCalendarItemList.size()); ++day)
        mCalendarItemList[static_cast<size_t>(day)]->Refresh(now - kDaysBeforeToday * kDay + day * kDay,
                                                             day == kDaysBeforeToday);
    RefreshScheduleList();
}

REGISTER_CLASS(CalendarDaySAComponent, Component);
REGISTER_CLASS(ScheduleItemSAComponent, Component, cellWidth, cellSpace);
REGISTER_CLASS(WonderfulActivity_ExSAComponent, Component);
