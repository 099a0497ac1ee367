/*
 * Runs one weekday's cell of a sign-in calendar. InitWithData sets the weekday and builds the
 * reward, OnStart wires the buttons and draws the cell, and RefreshStatus derives its look from
 * SignInRules each time. A tap on today's button goes through SignAndGetRewards, which signs
 * first, then redraws with the stamp, shows the rewards and reports them.
 */
#include "ui/activities/signin/Day_ItemSAComponent.h"

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/offers/SignInCalendar.h"
#include "game/session/Counts.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/tasks/SignInRules.h"
#include "tables/SignIn.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr float kStampScale = 3.f;
constexpr float kStampSeconds = 0.3f;
constexpr float kStampFadeSeconds = 0.15f;
constexpr float kPulseScale = 1.08f;
constexpr float kPulseSeconds = 0.6f;
constexpr int kTitleRow = 1;
// Weekdays count from 1, so the table column for a day is its number minus one.
constexpr int kMonday = 1;

}  // namespace

// Has to run before OnStart, which reads the weekday and the item. The cast leaves mItemData null
// when the reward is not an ItemData, so its users test it first.
void Day_ItemSAComponent::InitWithData(const Reward& data, int weekday) {
    mData = data;
    mIndex = weekday;
    mItemData = std::dynamic_pointer_cast<ItemData>(Storage::CreateBaseItem(data.table, data.row, data.count));
}

void Day_ItemSAComponent::OnStart() {
    Btn_Today->OnClick.Add(this, [this] { SignAndGetRewards(); });
    Btn_Reward->OnClick.Add(this, [this] {
        if (!mItemData) return;
        if (const auto popup =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithData(mItemData, true);
    });
    // Monday, weekday 1, reads column 0. The cell holds a text key, which the Localizer turns into
    // the title.
    const std::string title = Cell(Column<std::string>{tables::SignIn::kTable, mIndex - 1}, kTitleRow);
    Text_DayTitle->SetText(Localizer::Get(title));
    if (mItemData) mItemData->GetIcon(ItemLook::Into(Icon));
    Text_Count->SetText(Counts::TileCountText(mData.count));
    RefreshStatus(false);
    // The pulse loops forever and starts only if today is still unsigned; RefreshStatus must kill
    // it once the button hides.
    if (Btn_Today->GetNode().IsActiveSelf())
        mPulse_ = Tween(this)
                      .Scale(Handle<Node>(&Btn_Today->GetNode()), kPulseScale, kPulseSeconds)
                      .SetEase(Ease::eInOutSine)
                      .Loop(Tween::kForever, LoopKind::eYoyo);
}

// For today, unsigned, the button and claim mark show and the reward button is off. Once signed,
// both give way to the stamp. Other days can open the reward's information only while unsigned.
void Day_ItemSAComponent::RefreshStatus(bool animate) {
    const bool signedDay = SignInRules::IsSigned(mIndex);
    sameDayTag = SignInRules::TodayWeekday() == mIndex;
    Text_DayTitle->GetNode().SetActive(!sameDayTag);
    Text_Today.SetActive(sameDayTag);
    Btn_Today->GetNode().SetActive(sameDayTag && !signedDay);
    Mark_Claim.SetActive(sameDayTag && !signedDay);
    Bg_Signed.SetActive(signedDay);
    Stamp_Signed->GetNode().SetActive(signedDay);
    Btn_Reward->SetInteractable(!sameDayTag && !signedDay);
    if (!Btn_Today->GetNode().IsActiveSelf() && mPulse_) mPulse_.Kill();
    // Stamps only on a fresh signing; OnStart passes false, so a day signed earlier shows its
    // stamp at rest.
    if (signedDay && animate) Stamp();
}

// The stamp starts invisible at three times its size and shrinks to normal in 0.3 s; the fade
// takes 0.15 s, so it is opaque halfway through.
void Day_ItemSAComponent::Stamp() {
    const Handle<Node> stamp(&Stamp_Signed->GetNode());
    Stamp_Signed->SetAlpha(0.f);
    stamp->SetLocalScale(Vec3(kStampScale));
    Tween(this).Scale(stamp, 1.f, kStampSeconds).SetEase(Ease::eInSine);
    Tween(this).Fade(Handle<CanvasGroup>(Stamp_Signed), 1.f, kStampFadeSeconds);
}

void Day_ItemSAComponent::SignAndGetRewards() {
    // Nothing is shown or reported unless Sign returns true, and the refresh below needs the new
    // signed state.
    if (!SignInRules::Sign(mIndex)) return;
    RefreshStatus(true);
    UI_Manager::Refresh("DailyReward_Signed");
    if (!mItemData) return;
    std::vector<std::shared_ptr<BaseItemData>> rewards;
    // A random item stands for a list of rolled rewards, which replaces it; if no list comes back,
    // rewards stays empty and the method ends below.
    if (mItemData->IsRandomItem()) {
        if (const auto rolled = mItemData->GetRandomList()) rewards = *rolled;
    } else {
        rewards.push_back(mItemData);
    }
    if (rewards.empty()) return;
    Manager<CollectPopUps>().ShowGotItemPop(rewards, "gem_DailyReward");
    for (const auto& record : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        if (!item) continue;
        // Gold and diamonds send an event of their own besides the general one that every item
        // sends.
        if (item->mItemType_ == ItemType::eGold)
            analytics::TrackOwnEvent("Signin_coins", Format("value,{0}", item->mCount_));
        if (item->mItemType_ == ItemType::eDiamond)
            analytics::TrackOwnEvent("Signin_gems", Format("value,{0}", item->mCount_));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "signin_reward", item->mCount_, false,
                                                          false);
    }
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    // Reported once: the flag is set and its section saved, so later Mondays skip this block while
    // it stays set.
    if (mIndex == kMonday && !counters.mDailyRewardDot_ && !counters.mCloseDailyReward_) {
        counters.mDailyRewardDot_ = true;
        analytics::TrackEvent("collect_daily_reward");
        SaveSection(ArchiveSection::eAnalyticsCounters);
    }
    // The weekday completes the event name, so Monday sends CycleSignin_1.
    if (Manager<SignInCalendar>().mSignNewComerOverTag) analytics::TrackEvent(Format("CycleSignin_{0}", mIndex));
}

REGISTER_CLASS(Day_ItemSAComponent, Component);
