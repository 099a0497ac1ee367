/*
 * Runs one day's cell of the sign-in page: InitWithData hands it a reward and a day, OnStart draws
 * it, and a click on today's button sends the claim through PlaneTcpOp. Nothing is booked until a
 * reply succeeds; then the marks and count go into the shared SignInCalendar and are saved, and
 * DailyReward_Signed tells listeners to read them again. The reply may come after the cell has
 * gone, so booking and tracking are free functions that need no cell.
 */
#include "ui/menu/signin/Day_Item_ExSAComponent.h"

#include "data/items/ItemData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/offers/SignInCalendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "game/tasks/SignInRules.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/menu/signin/SignInRewards.h"
#include "ui/menu/signin/SignInWeek.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kPlaneTable = 1;
constexpr int kItemTable = 11;
constexpr int kMonday = 1;
constexpr float kAttentionScale = 1.08f;
constexpr float kAttentionSeconds = 0.6f;

/// The marks and count that a sign leaves: the server's, or a sign on the device when it sends none.
void BookSign(int day, int sBit, int sDays) {
    SignInCalendar& sign = Manager<SignInCalendar>();
    // One negative value is enough to drop both, so the marks and the count come from the same
    // source.
    if (sBit < 0 || sDays < 0) {
        // Day 1 is the lowest bit: signing day 3 sets 1 << 2, which is 4. Setting a bit twice
        // changes nothing, but the count below would rise again, so a day is to be booked once.
        sign.mSignBitNum |= 1 << (day - 1);
        if (sign.mSignedDays <= SignInRules::kDaysInWeek - 1) ++sign.mSignedDays;
    } else {
        sign.mSignBitNum = sBit;
        sign.mSignedDays = sDays;
    }
    RewardSections::SaveSignInfo(CurrentArchive(), true);
}

// The collect event goes out once for good, for a Monday sign made before the board's first close
// has been recorded in mCloseDailyReward_. The cycle event goes out for each day signed after the
// newcomer cycle, such as CycleSignin_3.
void TrackSign(int day) {
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    if (day == kMonday && !counters.mDailyRewardDot_ && !counters.mCloseDailyReward_) {
        counters.mDailyRewardDot_ = true;
        analytics::TrackEvent("collect_daily_reward");
        SaveSection(ArchiveSection::eAnalyticsCounters);
    }
    if (Manager<SignInCalendar>().mSignNewComerOverTag) analytics::TrackEvent(Format("CycleSignin_{0}", day));
}

}  // namespace

void Day_Item_ExSAComponent::InitWithData(const Reward& data, int day) {
    mData = data;
    mIndex = day;
    // The cast gives null for a reward that is not an ItemData. The cell then has no icon or
    // preview, but can still be claimed, as Sign works from mData.
    mItemData = std::dynamic_pointer_cast<ItemData>(Storage::CreateBaseItem(data.table, data.row, data.count));
}

void Day_Item_ExSAComponent::OnStart() {
    Btn_Today->OnClick.Add(this, [this] { Sign(); });
    BtnReward->OnClick.Add(this, [this] { Preview(); });
    InitUI();
    RefreshStatus(false);
    // RefreshStatus has just decided whether the claim button shows, so it must run before this
    // test. The pulse has no end of its own and runs until StopAttention.
    if (Btn_Today->GetNode().IsActiveSelf()) {
        mAttention_ = Tween(this)
                          .Scale(Handle<Node>(&Btn_Today->GetNode()), kAttentionScale, kAttentionSeconds)
                          .SetEase(Ease::eInOutSine)
                          .Loop(Tween::kForever, LoopKind::eYoyo);
    }
}

void Day_Item_ExSAComponent::InitUI() {
    Text_DayX->SetText(SignInDayTitle(mIndex));
    if (mItemData && ImgIcon) mItemData->GetIcon(ItemLook::Into(ImgIcon));
    Text_RewardNum->SetText(Counts::TileCountText(mData.count));
}

// A day that is neither today nor signed offers the preview, today offers the claim until it is
// signed, and a signed day shows its stamp. A past day left unsigned therefore keeps its preview
// but cannot be claimed.
void Day_Item_ExSAComponent::RefreshStatus(bool act) {
    const bool signedDay = SignInRules::IsSigned(mIndex);
    const bool isToday = SignInRules::TodayWeekday() == mIndex;
    Text_DayX->GetNode().SetActive(!isToday);
    Text_Today.SetActive(isToday);
    Btn_Today->GetNode().SetActive(isToday && !signedDay);
    Mark_Hint_Claim_DayX.SetActive(isToday && !signedDay);
    Bg_Got.SetActive(signedDay);
    Icon_Got->GetNode().SetActive(signedDay);
    if (signedDay && act) sign_in::PlayStamp(*this, Handle<CanvasGroup>(Icon_Got));
    BtnReward->SetInteractable(!isToday && !signedDay);
    if (!Btn_Today->GetNode().IsActiveSelf()) StopAttention();
}

void Day_Item_ExSAComponent::StopAttention() {
    if (mAttention_) mAttention_.Kill();
    // The pulse can be stopped at any size between 1 and 1.08, so the scale is put back by hand.
    Btn_Today->GetNode().SetLocalScale(Vec3(1.f));
}

void Day_Item_ExSAComponent::Preview() const {
    if (!mItemData) return;
    if (const auto popup =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
        popup->InitWithData(mItemData, true);
}

void Day_Item_ExSAComponent::Sign() {
    if (!*SessionFlags::IsUseTcp) return;
    // The id goes in the slot of its table and the other slot stays -1: row 5 of the item table
    // gives goodsId 5 and planeId -1. A reward from any other table sends -1 in both.
    const int goodsId = mData.table == kItemTable ? mData.row : -1;
    const int planeId = mData.table == kPlaneTable ? mData.row : -1;
    const int type = Manager<SignInCalendar>().mSignNewComerOverTag ? 1 : 0;
    // The callback holds a handle and its own copy of the day, because mIndex cannot be read once
    // the cell is destroyed.
    PlaneTcpOp::SignInDay(mIndex, type, goodsId, planeId, mData.count,
                          [self = Handle<Day_Item_ExSAComponent>(this), day = mIndex](bool success, auto reward,
                                                                                      unsigned int bits, int days) {
                              if (!success) {
                                  Running<Tips>().ShowTips(Tips::kSilentTip);
                                  return;
                              }
                              SharedList<BaseItemData> items;
                              if (reward) items = RewardSets::ConvertFrom(*reward);
                              // The marks of seven days stay below 128, so they remain positive as
                              // an int and BookSign does not take them for a missing value.
                              const int sBit = static_cast<int>(bits);
                              if (!self) {
                                  // Booked by the server: the sign and the goods stand even when the page has gone.
                                  BookSign(day, sBit, days);
                                  UI_Manager::Refresh("DailyReward_Signed");
                                  sign_in::Present(items, sign_in::kDayReason);
                                  return TrackSign(day);
                              }
                              // Null, unlike an empty list, makes the cell show its own day's
                              // goods when the reply carries no reward.
                              self->SignAndGetRewards(reward ? &items : nullptr, sBit, days);
                              TrackSign(day);
                              self->StopAttention();
                              self->WBg.SetActive(false);
                              self->Glow.SetActive(false);
                          });
}

void Day_Item_ExSAComponent::SignAndGetRewards(const SharedList<BaseItemData>* items, int sBit, int sDays) {
    // Booking comes first, because SignInBoard answers DailyReward_Signed by reading the marks and
    // the count again.
    BookSign(mIndex, sBit, sDays);
    RefreshStatus(true);
    Manager<ServerSync>().Sync();
    UI_Manager::Refresh("DailyReward_Signed");
    sign_in::Present(items ? *items : sign_in::LocalRewards(mItemData), sign_in::kDayReason);
}

void Day_Item_ExSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Day_ItemSAComponent:]{}", text);
}

void Day_Item_ExSAComponent::ClearUIComponents() {
    // The cast picks the Handle base of the view, so the assignment empties the reference and does
    // nothing to the node it pointed to.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(BtnReward);
    release(ImgIcon);
    release(Text_RewardNum);
    release(Bg_Got);
    release(Icon_Got);
    release(Text_DayX);
    release(Text_Today);
    release(Btn_Today);
    release(Mark_Hint_Claim_DayX);
    release(WBg);
    release(Glow);
}

REGISTER_CLASS(Day_Item_ExSAComponent, Component);
