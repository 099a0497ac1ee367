/*
 * Draws the week's sign-in board and claims its final day, both for the page, where the server
 * books the claim, and for the window, where the device does. OnStart builds the week's rewards
 * and works out the weekday, then lays out the chests, the day cells and the final day. Marks and
 * count live in the shared SignInCalendar; a claim changes them and sends DailyReward_Signed, on
 * which the board reads the day, the bar and the chests again. Once today is signed, Update counts
 * down to the next day and then redraws the days.
 */
#include "ui/menu/signin/SignInBoard.h"

#include <chrono>

#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/localization/RightToLeftMirror.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/offers/SignInCalendar.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/LoginState.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "game/tasks/SignInRules.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "ui/activities/signin/Day_ItemSAComponent.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/menu/signin/Day_Item_ExSAComponent.h"
#include "ui/menu/signin/SignInChestCell.h"
#include "ui/menu/signin/SignInRewards.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kFinalDay = SignInWeek::kFinalDay;
// The final day is Sunday, day 7, so its mark is 1 << 6, which is 64.
constexpr int kFinalDayBit = 1 << (kFinalDay - 1);
constexpr int kPlaneTable = 1;
constexpr int kItemTable = 11;
/// The tip counts down to this when no chest is left above the days signed.
constexpr int kNoNextChest = 100;
/// A chest's place on the bar: its goal times this, from here.
constexpr float kChestStep = 55.f;
constexpr float kChestStart = -195.f;
constexpr float kChestY = 13.f;
constexpr float kAttentionScale = 1.06f;
constexpr float kAttentionSeconds = 0.6f;

/// The window's day: the server's weekday, else the device's, never the remote setting.
int WindowWeekday() {
    // Anything outside 1 to 7 counts as not sent, and the date below decides instead.
    if (const int server = Manager<LoginState>().mServerDayWeekIndex; server >= 1 && server <= kFinalDay) return server;
    const auto date = Calendar::TimestampToDateTime(Calendar::GetTimeStamp(true)).Date();
    // c_encoding numbers Sunday 0 and Monday to Saturday 1 to 6, so only Sunday has to be moved,
    // to 7.
    const int day = static_cast<int>(std::chrono::weekday(std::chrono::sys_days(date.time_since_epoch())).c_encoding());
    return day == 0 ? kFinalDay : day;
}

// The board keeps its cells as plain components, since the template may carry either cell type. At
// most one of the casts succeeds, and an empty handle, left by a template with neither type, is
// passed over.
void RedrawDay(const Handle<Component>& cell, bool act) {
    if (!cell) return;
    if (const auto page = Handle<Day_Item_ExSAComponent>(dynamic_cast<Day_Item_ExSAComponent*>(cell.Get())))
        page->RefreshStatus(act);
    if (const auto window = Handle<Day_ItemSAComponent>(dynamic_cast<Day_ItemSAComponent*>(cell.Get())))
        window->RefreshStatus(act);
}

}  // namespace

void SignInBoard::OnStart() {
    Btn_FinalDay->OnClick.Add(this, [this] { ClaimFinalDay(); });
    BtnFinalRewardDes->OnClick.Add(this, [this] { PreviewFinalDay(); });
    UI_Manager::Listen(this, "DailyReward_Signed", [this] {
        // Set before CheckDay, which reports the milestones of signed days only when this flag is
        // on.
        mIsSignAfter_ = true;
        CheckDay();
        RefreshGrandRewards();
    });
    // The patterns are kept before any text is written over them, since each refresh fills the
    // number into the pattern again.
    mDesStr1 = Text_TotalReward_Num->Pattern();
    mDesStr2 = Text_TotalReward_Tip->Pattern();

    // The steps below depend on this order: chests, day cells and Sunday's reward all come from
    // mWeek_, and InitSundayInfo needs the dayWeekIndex that CheckDay sets.
    mWeek_ = SignInWeek::Build(Kind());
    Text_FinalDay->SetText(SignInDayTitle(kFinalDay));
    CheckDay();
    InitGrandRewards();
    RefreshGrandRewards();
    InitNormalDayInfo();
    InitSundayInfo();
    // InitSundayInfo has just set the button, so the pulse starts only on a Sunday not yet signed.
    // It repeats until FinalDayClaimed ends it.
    if (Btn_FinalDay->IsInteractable()) StartAttention();
}

void SignInBoard::StartAttention() {
    mAttention_ = Tween(this)
                      .Scale(Handle<Node>(&Btn_FinalDay->GetNode()), kAttentionScale, kAttentionSeconds)
                      .SetEase(Ease::eInOutSine)
                      .Loop(Tween::kForever, LoopKind::eYoyo);
}

void SignInBoard::CheckDay() {
    dayWeekIndex = Kind() == Variant::ePage ? SignInRules::TodayWeekday() : WindowWeekday();
    // Wednesday, day 3, tests the bit 1 << 2. With marks of 5, which are Monday and Wednesday, 5 &
    // 4 is not zero and today counts as signed.
    todaySignTag = (Manager<SignInCalendar>().mSignBitNum & (1 << (dayWeekIndex - 1))) != 0;
    Next_Reward.SetActive(todaySignTag);
    Now_Reward.SetActive(!todaySignTag);
    // Starting at a full second lets the next Update pass its one-second gate, so the countdown is
    // written at once and not a second late.
    timeInterval = 1.f;
    if (!mIsSignAfter_) return;
    // Each only once for good, and only after a sign that a board saw.
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    const int days = Manager<SignInCalendar>().mSignedDays;
    // The flag is taken by reference, so setting it changes the counters themselves, which are
    // then saved to keep the event from being sent again.
    const auto report = [&](bool& sent, std::string_view event) {
        if (sent) return;
        sent = true;
        analytics::TrackEvent(event);
        SaveSection(ArchiveSection::eAnalyticsCounters);
    };
    // The counts are matched exactly: at four days nothing is sent, and a milestone that the count
    // jumps over is not made up for later.
    if (days == 7) report(counters.mSignDaySevenTag_, "TyroSignin_LJ_7");
    if (days == 5) report(counters.mSignDayFiveTag_, "TyroSignin_LJ_5");
    if (days == 3) report(counters.mSignDayThreeTag_, "TyroSignin_LJ_3");
}

void SignInBoard::ReleaseNewcomerCycle() {
    SignInCalendar& sign = Manager<SignInCalendar>();
    // The cycle may change only before its first day is signed, so a week already under way keeps
    // its chests.
    if (sign.mSignNewComerOverTag || sign.mSignedDays != 0) return;
    int position = 0;
    // Looks for the first chest that holds a plane, counting its place on the way. The place is
    // also the chest's bit among the claimed ones: a plane in the third chest has position 2 and
    // tests 1 << 2.
    for (const auto& [goal, reward] : mWeek_.mNewcomerSignRewards) {
        if (reward.table != kPlaneTable) {
            ++position;
            continue;
        }
        // The plane was claimed from this cycle's own chest, so owning it is no reason to leave
        // the cycle.
        if ((sign.mSignGetGrandRewardBitNum & (1 << position)) != 0) return;
        // A newcomer who has the cycle's plane already goes straight to the later cycles.
        const auto& planes = Running<Roster>().mAllPlaneDataDic_;
        const auto found = planes.find(reward.row);
        if (found != planes.end() && found->second && found->second->mGotTag_) {
            sign.mSignNewComerOverTag = true;
            RewardSections::SaveSignInfo(CurrentArchive(), true);
            Manager<ServerSync>().Sync();
        }
        // Only the first plane decides; chests after it are not looked at.
        return;
    }
}

void SignInBoard::InitGrandRewards() {
    if (!mChestTemplate) return;
    mChestTemplate->SetActive(false);
    // Has to come before the table is chosen, because it can set mSignNewComerOverTag and so
    // switch the board to the normal chests.
    ReleaseNewcomerCycle();
    const auto& table =
        Manager<SignInCalendar>().mSignNewComerOverTag ? mWeek_.mNormalSignRewards : mWeek_.mNewcomerSignRewards;
    // The bar fills from the right where the board reads from there, and the chests stand along it so.
    const float side = RightToLeftMirror::ReadsFromRight(*mChestTemplate) ? -1.f : 1.f;
    int position = 0;
    for (const auto& [goal, reward] : table) {
        // The template itself stays switched off as the pattern, so each copy is switched on after
        // it is made.
        const Handle<Node> copy = Instantiate(*mChestTemplate, mChestTemplate->Parent());
        copy->SetActive(true);
        const auto cell = copy->GetComponent<SignInChestCell>();
        if (cell) cell->InitWithData(reward, goal, position);
        // A goal of 3 days stands at 3 * 55 - 195 = -30 and a goal of 7 at 190; read from the
        // right, these become 30 and -190.
        copy->SetLocalPosition({side * (static_cast<float>(goal) * kChestStep + kChestStart), kChestY, 0.f});
        // Pushed even when the copy has no chest cell, so that mGrandItemList and mGrandDays keep
        // the same indexes. RefreshGrandRewards skips the empty ones.
        mGrandItemList.push_back(cell);
        mGrandDays.push_back(goal);
        ++position;
    }
}

void SignInBoard::RefreshGrandRewards() {
    const int signedDays = Manager<SignInCalendar>().mSignedDays;
    // Both sides are cast to float because integer division would leave the bar empty until the
    // seventh day. Three days fill 3 / 7, about 0.43.
    Slider_TotalReward->SetFraction(static_cast<float>(signedDays) / static_cast<float>(kFinalDay));
    Text_TotalReward_Num->SetText(Format(mDesStr1, signedDays));
    if (signedDays < kFinalDay) {
        // Finds the smallest goal strictly above the days signed, whatever order the goals come
        // in. With goals 3, 5 and 7 and 3 days signed, next is 5 and the tip says 2.
        int next = kNoNextChest;
        for (const int goal : mGrandDays)
            if (goal > signedDays && goal < next) next = goal;
        Text_TotalReward_Tip->GetNode().SetActive(true);
        Text_TotalReward_Tip->SetText(Format(mDesStr2, next - signedDays));
    } else {
        Text_TotalReward_Tip->GetNode().SetActive(false);
    }
    for (const auto& chest : mGrandItemList)
        if (chest) chest->RefreshStatus();
}

void SignInBoard::InitNormalDayInfo() {
    if (!mDayTemplate) return;
    mDayTemplate->SetActive(false);
    // Stops at Saturday, because the final day has its own fixed widgets, filled by
    // InitSundayInfo.
    for (int day = 1; day < kFinalDay; ++day) {
        const auto found = mWeek_.mWeekLoopSignRewards.find(day);
        // A day without a reward is logged and gets no cell; the other days are still laid out.
        if (found == mWeek_.mWeekLoopSignRewards.end()) {
            Log::Error("DailyReward-Data-ERR");
            continue;
        }
        const Handle<Node> copy = Instantiate(*mDayTemplate, mDayTemplate->Parent());
        copy->SetActive(true);
        Handle<Component> cell;
        // InitWithData has to come before the cell's OnStart, which draws the title, icon and
        // count from that data.
        if (const auto page = copy->GetComponent<Day_Item_ExSAComponent>()) {
            page->InitWithData(found->second, day);
            cell = page;
        } else if (const auto window = copy->GetComponent<Day_ItemSAComponent>()) {
            window->InitWithData(found->second, day);
            cell = window;
        }
        mSignItemList.push_back(cell);
    }
}

// Relies on dayWeekIndex, so CheckDay must have run for the current day. The final day offers its
// preview before Sunday, its claim on Sunday until signed, and neither once it is got. The act
// flag is set only by a claim, so that a plain redraw does not play the stamp again.
void SignInBoard::RefreshSundayInfo(bool act) {
    const bool sunday = dayWeekIndex == kFinalDay;
    const bool got = (Manager<SignInCalendar>().mSignBitNum & kFinalDayBit) != 0;
    const SignInCalendar& sign = Manager<SignInCalendar>();
    Btn_FinalDay->SetInteractable(sunday && !got);
    // Before its day the final day's button can do nothing: it is drawn so, not dimmed gold as if it still might.
    button_look::ShowCanAct(Btn_FinalDay->GetNode(), sunday && !got);
    Mark_Hint_Claim_FinalDay.SetActive(sunday && !got);
    Text_FinalDay->GetNode().SetActive(!sunday);
    Text_FinalToday.SetActive(sunday);
    Bg_FinalGot.SetActive(got);
    Icon_FinalGot->GetNode().SetActive(got);
    if (got && act) sign_in::PlayStamp(*this, Handle<CanvasGroup>(Icon_FinalGot));
    BtnFinalRewardDes->SetInteractable(!got && !sunday);
    // Shows once Sunday is signed, once the count reaches 7, or at any time after the newcomer
    // cycle.
    Text_Tips2.SetActive(got || sign.mSignedDays > kFinalDay - 1 || sign.mSignNewComerOverTag);
}

void SignInBoard::InitSundayInfo() {
    RefreshSundayInfo(false);
    if (mWeek_.sundayRewardData) Text_FinalRewardNum->Format(Counts::CountText(mWeek_.sundayRewardData->mCount_));
}

// Called after CheckDay has moved to the new weekday. The cells are redrawn without a stamp, since
// nothing was signed just now.
void SignInBoard::NewDayRefresh() {
    for (const auto& cell : mSignItemList) RedrawDay(cell, false);
    RefreshSundayInfo(false);
}

void SignInBoard::Update() {
    // The countdown belongs to a day already signed; until then Now_Reward stands in place of
    // Next_Reward and there is no clock to keep.
    if (!todaySignTag) return;
    timeInterval += Time::Delta();
    if (timeInterval <= 1.f) return;
    timeInterval = 0.f;
    const int32_t left = Manager<Calendar>().TodayReamaingSeconds();
    // The day is turning. If CheckDay still finds today signed, it has also set timeInterval back
    // to 1, so this test runs again on the next frame until the new day is seen.
    if (left < 1) {
        CheckDay();
        NewDayRefresh();
        return;
    }
    Text_Time->SetText(Calendar::FormatTimeHMS(left));
}

void SignInBoard::PreviewFinalDay() const {
    if (!mWeek_.sundayRewardData) return;
    if (const auto popup =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
        popup->InitWithData(mWeek_.sundayRewardData, true);
}

void SignInBoard::ClaimFinalDay() {
    const auto& reward = mWeek_.sundayRewardData;
    // The window claims on the device without asking the server. The marks gain Sunday's bit, so 7
    // for Monday to Wednesday becomes 71, and the count rises by one but stays at 7 once there.
    // Null for the goods makes FinalDayClaimed show Sunday's own reward.
    if (Kind() == Variant::eWindow) {
        if (!reward) return;
        const SignInCalendar& sign = Manager<SignInCalendar>();
        const int days = sign.mSignedDays <= kFinalDay - 1 ? sign.mSignedDays + 1 : sign.mSignedDays;
        return FinalDayClaimed(sign.mSignBitNum | kFinalDayBit, days, nullptr);
    }
    // The page's claim is booked by the server, so without the connection the click does nothing.
    if (!*SessionFlags::IsUseTcp || !reward) return;
    const int goodsId = reward->mDataTypeIndex_ == kItemTable ? reward->mDataIndex_ : -1;
    const int planeId = reward->mDataTypeIndex_ == kPlaneTable ? reward->mDataIndex_ : -1;
    const int type = Manager<SignInCalendar>().mSignNewComerOverTag ? 1 : 0;
    // The reply may come after the board is destroyed, so the callback holds a handle and tests it
    // before any member is used.
    PlaneTcpOp::SignInDay(kFinalDay, type, goodsId, planeId, reward->mCount_,
                          [self = Handle<SignInBoard>(this)](bool success, auto granted, unsigned int bits, int days) {
                              if (!success) {
                                  Running<Tips>().ShowTips(Tips::kSilentTip);
                                  return;
                              }
                              SharedList<BaseItemData> items;
                              if (granted) items = RewardSets::ConvertFrom(*granted);
                              if (!self) {
                                  // Booked by the server: the day stands, and its goods are shown all the same.
                                  SignInCalendar& sign = Manager<SignInCalendar>();
                                  sign.mSignBitNum = static_cast<int>(bits);
                                  sign.mSignedDays = days;
                                  RewardSections::SaveSignInfo(CurrentArchive(), true);
                                  UI_Manager::Refresh("DailyReward_Signed");
                                  return sign_in::Present(items, sign_in::kDayReason);
                              }
                              self->FinalDayClaimed(static_cast<int>(bits), days, granted ? &items : nullptr);
                          });
}

// Takes the complete new marks and count, not a change to them, and stores them as they are. They
// are in the calendar before DailyReward_Signed goes out, as the listeners read them from there.
void SignInBoard::FinalDayClaimed(int signNum, int signedDays, const SharedList<BaseItemData>* items) {
    if (!mWeek_.sundayRewardData) return;
    SignInCalendar& sign = Manager<SignInCalendar>();
    sign.mSignBitNum = signNum;
    sign.mSignedDays = signedDays;
    RewardSections::SaveSignInfo(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
    UI_Manager::Refresh("DailyReward_Signed");
    // The board's own answer to DailyReward_Signed covers the countdown, the bar and the chests
    // but not the final day, so that is redrawn here, with its stamp.
    RefreshSundayInfo(true);
    if (sign.mSignNewComerOverTag) analytics::TrackEvent("CycleSignin_7");
    if (mAttention_) mAttention_.Kill();
    // The pulse may end at any size up to 1.06, so the button is set back to its own size.
    Btn_FinalDay->GetNode().SetLocalScale(Vec3(1.f));
    if (Kind() == Variant::ePage) {
        if (const auto page = dynamic_cast<DailyReward_ExSAComponent*>(this)) page->Group.SetActive(false);
    }
    // An empty list is treated like a missing one, so a claim that brings no listed goods still
    // shows Sunday's reward.
    sign_in::Present(items && !items->empty() ? *items : sign_in::LocalRewards(mWeek_.sundayRewardData),
                     sign_in::kDayReason);
}

void SignInBoard::OnDestroy() {
    // Without the managers there are no counters to read or save, so the close goes unrecorded.
    if (!HasManager()) return;
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    if (counters.mCloseDailyReward_ || Manager<TutorialFlags>().mNotCallForceTudor_) return;
    // The close is reported once for good. The same flag also stops the day cells from sending
    // collect_daily_reward afterwards.
    counters.mCloseDailyReward_ = true;
    analytics::TrackEvent("close_daily_reward");
    SaveSection(ArchiveSection::eAnalyticsCounters);
}

// The label follows the variant, so lines of the page and of the window can be told apart in the
// log.
void SignInBoard::ShowLog(std::string_view text) const {
    if (Kind() == Variant::ePage) return Log::Info("[ DailyReward_ExSAComponent:]{}", text);
    Log::Info("[ UI_DailyReward:]{}", text);
}

REGISTER_CLASS(SignInBoard, Component, mChestTemplate, mDayTemplate);
REGISTER_CLASS(DailyReward_ExSAComponent, SignInBoard);
REGISTER_CLASS(DailyReward_WindowBoard, SignInBoard);
