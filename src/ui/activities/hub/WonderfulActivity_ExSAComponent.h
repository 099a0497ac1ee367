#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/activities/TLActivityData.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A day of the hub's seven-day calendar: its weekday and date, and a mark on today.
class CalendarDaySAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "CalendarDaySAComponent";

    void Refresh(int64_t dayMillis, bool toDay);

    View<Node> TodayObj{this, "TodayObj"};
    View<Text> Text_Week{this, "Text_Week"};
    View<Text> Text_Day{this, "Text_Day"};
};

/// A bar of the hub's schedule: an activity drawn over the calendar days that it covers, with a mark while it is yet
/// to come or once it is over. A tap shows its go-to panel.
class ScheduleItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "ScheduleItemSAComponent";
    static constexpr int64_t kDayMillis = 86'400'000;

    void SetType(TLActivityType type);
    void RefreshUI();
    /// The calendar cell, 0 to 6, of a time: the first is two days before today.
    int GetDayIndex(int64_t timeStamp) const;
    TLActivityType Type() const { return mAcType; }

    int cellWidth = 96;
    int cellSpace = 2;

    View<Button> Progress_Bar{this, "Progress_Bar"};
    View<Node> Coming_Soon{this, "Coming_Soon"};
    View<Node> The_End{this, "The_End"};
    View<Image> Icon{this, "Icon"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Node> Mark_Hint_Bar{this, "Mark_Hint_Bar"};

private:
    friend Reflect<ScheduleItemSAComponent>;

    void OnStart() override;
    void Update() override;

    bool isStart = false;
    TLActivityType mAcType = TLActivityType::eDice;
    int64_t curTime = 0;
    Vec2 orignPos{};
    bool isAcExist = false;
    bool isAcTimeIn = false;
    float updateTimeInterval = 1.1f;
};

/// The hub's page of timed activities: a cell for each that runs, by the time it ends, the seven days round today,
/// and under them a bar for each activity that runs, starts within four days, or ended yesterday.
class WonderfulActivity_ExSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "WonderfulActivity_ExSAComponent";

    void InitCalendar();
    void RefreshCalendar();
    void RefreshScheduleList();
    /// Runs the page's evaluation at once rather than at its next sixtieth frame.
    void CheckNow() { mIsNeedCheck = true; }
    const std::vector<TLActivityType>& ScheduleTypes() const { return mScheduleTypeList; }
    const std::vector<Handle<Node>>& SortedCells() const { return mSortedList; }
    const std::vector<Handle<ScheduleItemSAComponent>>& Bars() const { return mScheduleItemList; }
    const std::vector<Handle<CalendarDaySAComponent>>& Days() const { return mCalendarItemList; }
    Handle<Node> CellOf(TLActivityType type) const;
    std::string TimeFmtStr() const { return mRemaingTimeFmtStr; }

    View<ScrollView> ScrollView_Cells{this, "ScrollView_Cells"};
    View<Node> TimingLogin{this, "TimingLogin"};
    View<CalendarDaySAComponent> CalendarDay{this, "CalendarDay"};
    View<ScheduleItemSAComponent> ScheduleItem{this, "ScheduleItem"};
    /// Under the schedule's bars: more events run that this player cannot join yet.
    View<Node> MoreEvents{this, "MoreEvents"};

private:
    void OnStart() override;
    void Update() override;
    void Evaluate();
    void Tap(TLActivityType type);
    /// The cells' area as tall as its rows of cells, the calendar and the schedule right below it.
    void FitCells(int cells);
    /// Every row of the list that many times as tall as the prefab's, its icon larger and its words about its middle.
    void FitRowHeight(float scale);
    /// The schedule's board as tall as its bars and the note under them, from three bars' height up to the page's
    /// foot.
    void FitSchedule();

    int mEnabledScrollFrameCount = -1;
    bool mIsNeedCheck = true;
    std::string mRemaingTimeFmtStr;
    std::map<Node*, int64_t> mCurrentList;
    std::vector<Handle<Node>> mSortedList;
    std::map<TLActivityType, int64_t> openAcDic, willOpenAcDic, endAcDic;
    size_t lastOpenAcCount = 0, lastWillOpenAcCount = 0, lastEndAcCount = 0;
    std::vector<Handle<CalendarDaySAComponent>> mCalendarItemList;
    std::vector<TLActivityType> mScheduleTypeList;
    std::vector<Handle<ScheduleItemSAComponent>> mScheduleItemList;
    int mFittedCells = -1;
    float mRowScale = 1.f;
    /// The schedule's foot as the page lays it out, the lowest that it may reach.
    std::optional<float> mScheduleFoot;
};
