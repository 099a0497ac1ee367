/*
 * Fills the homeland ladder's reward rows and its strip with points and season time. SetData hands
 * a row its HomelandRankData, and InitUI draws it once the row has started, with its claim state
 * and pooled reward views. The claim state is worked out from the lists in HomelandStanding at
 * each refresh, and a successful claim updates those lists before redrawing. The strip polls the
 * season's time left, and its cell announces when it is enabled or disabled.
 */
#include "ui/widgets/homeland/HomeLadderRows.h"

#include "game/flow/effects/CollectPopUps.h"
#include "game/session/Counts.h"
#include "ui/rewards/UI_GotItem.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/homeland/HomelandRankData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kClaimFailedTip = 168;
constexpr int kCheckFrames = 60;
// The numbered texts of days, hours and minutes.
constexpr int kDaysText = 23;
constexpr int kHoursText = 24;
constexpr int kMinutesText = 25;
constexpr int64_t kDay = 86'400;
constexpr int64_t kHour = 3'600;

// A negative id is refused before the cast, which would turn -1 into 4294967295 and compare it as
// a real id.
bool Holds(const std::vector<uint32_t>& ids, int id) {
    return id >= 0 && std::ranges::find(ids, static_cast<uint32_t>(id)) != ids.end();
}

}  // namespace

// The reward rows.

void HomeLadderRewardRow::OnStart() {
    // Data may arrive before the start: SetData then only stores it, and the InitUI at the end of
    // this method draws it. Later data is drawn by SetData itself.
    isStart = true;
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
    // This message redraws the claim state alone; the reward views stay as they are.
    UI_Manager::Listen(this, "HomeRank_GetAllHomeLadder", [this] {
        if (mData) RefreshUI();
    });
    InitUI();
}

void HomeLadderRewardRow::SetData(const std::shared_ptr<HomelandRankData>& row, int index) {
    mIndex = index;
    mData = row;
    if (isStart) InitUI();
}

// Needs mData, which callers check first. The claimed list is asked first, so a rank found in both
// lists counts as claimed and is not offered again.
HomeLadderRewardRow::ClaimState HomeLadderRewardRow::State() const {
    const HomelandStanding& standing = Manager<HomelandStanding>();
    if (Holds(standing.mGotRankArray_, mData->mRewardIndex_)) return ClaimState::eClaimed;
    if (Holds(standing.mHL_RankRewards, mData->mRewardIndex_)) return ClaimState::eClaimable;
    return ClaimState::eNotEarned;
}

// One of the three is visible for each state, so the claim button can only be pressed on a
// claimable rank.
void HomeLadderRewardRow::ShowClaimState(ClaimState state) {
    Text_Claimed.SetActive(state == ClaimState::eClaimed);
    Btn_Claim.SetActive(state == ClaimState::eClaimable);
    Btn_Unclaimed.SetActive(state == ClaimState::eNotEarned);
    // A rank not reached yet has nothing to claim: its button stands greyed, as every button that cannot act.
    if (Btn_Unclaimed) button_look::ShowCanAct(Btn_Unclaimed->GetNode(), false);
}

// Changes the look only. HomelandStanding is not touched, so the next refresh follows its lists
// again.
void HomeLadderRewardRow::ChangeGetRewards() {
    ShowClaimState(ClaimState::eClaimed);
}

void HomeLadderRewardRow::RefreshRewards() {
    // A row is given new data again and again; without this the views of the former rank would
    // stay beside the new ones.
    ClearRewards();
    if (!mData) return;
    for (const Reward& reward : mData->mRewardList_) {
        const auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count);
        if (!record) continue;
        // The record is kept even when no view follows, as for a kind that is neither equipment
        // nor item.
        mAwardList.push_back(record);
        if (record->mBaseItemType_ == BaseItemType::eEquipment) {
            const auto view = ItemEquip::CreateItemEquipFromPool(std::dynamic_pointer_cast<BaseEquipmentData>(record));
            if (!view) continue;
            view->GetNode().SetParent(RewardList, Keep::eLocal);
            view->SetClickEnable(false);
            mAwardEquipList.push_back(view);
        } else if (record->mBaseItemType_ == BaseItemType::eItem) {
            const auto view = ItemNormal::CreateItemFromPool(std::dynamic_pointer_cast<ItemData>(record));
            if (!view) continue;
            view->GetNode().SetParent(RewardList, Keep::eLocal);
            mAwardItemList.push_back(view);
        }
    }
}

void HomeLadderRewardRow::ClearRewards() {
    // The views go back to their pools before the lists let go of them; one that no longer exists
    // is skipped.
    for (const auto& view : mAwardItemList)
        if (view) view->PoolStore();
    for (const auto& view : mAwardEquipList)
        if (view) view->PoolStore();
    mAwardItemList.clear();
    mAwardEquipList.clear();
    mAwardList.clear();
}

void HomeLadderRewardRow::Claim() {
    if (!mData) return;
    // Asks for this one rank. The reply holds the row by handle, as it may come after the row is
    // gone; the items are still shown and the standing still updated.
    PlaneTcpOp::GetHomeLandRankReward(
        [row = Handle<HomeLadderRewardRow>(this)](bool ok, const std::vector<unsigned int>& claimed,
                                                  const ItemList& items) {
            if (!ok) {
                Running<Tips>().ShowTips(kClaimFailedTip);
                return;
            }
            // The got-items window grants what it shows.
            Manager<CollectPopUps>().ShowGotItemPop(items);
            // The reply brings the whole list of claimed ranks, so it replaces the old one. It
            // must be stored before the redraw, which reads it through State.
            Manager<HomelandStanding>().mGotRankArray_.assign(claimed.begin(), claimed.end());
            if (row) row->RefreshUI();
        },
        {mData->mRewardIndex_});
}

void ItemRow_HomeLadder::InitUI() {
    if (!mData) return;
    RefreshUI();
    RefreshRewards();
    RankNumber->SetText(Counts::CountText(mData->mPoint_));
    const std::string name = Localizer::Get(mData->mName_);
    RankText->SetText(name);
    RankTextYellow->SetText(name);
    mData->GetIcon(ItemLook::Into(RankIcon, true));
    mData->GetIcon(ItemLook::Into(RankIconYellow));
}

// All backgrounds are switched off first, so that a reused row keeps none from its former state.
// Then one is lit: Bg3 for claimed, Bg2 for claimable, Bg1 for not earned.
void ItemRow_HomeLadder::RefreshUI() {
    Bg1.SetActive(false);
    Bg2.SetActive(false);
    Bg3.SetActive(false);
    Bg_Rank_Achieved.SetActive(false);
    Bg_Rank_ToBeAchieved.SetActive(true);
    const ClaimState state = State();
    (state == ClaimState::eClaimed ? Bg3 : state == ClaimState::eClaimable ? Bg2 : Bg1).SetActive(true);
    ShowClaimState(state);
}

void ItemRow_Home_league::InitUI() {
    if (!mData) return;
    Text_Rank_Num->SetText(PointsText());
    Text_General->SetText(Localizer::Get(mData->mName_));
    mData->GetIcon(ItemLook::Into(Icon_General));
    RefreshUI();
    RefreshRewards();
}

std::string ItemRow_Home_league::PointsText() const {
    return Counts::CountText(mData->mPoint_);
}

// Points below kLeastPoints are shown as kLeastPoints; the record itself keeps its own value.
std::string ItemRow_Home_League_Supper::PointsText() const {
    return Counts::CountText(std::max(mData->mPoint_, kLeastPoints));
}

// The strip.

void ItemRow_Home_Strip::OnStart() {
    Btn_Info->OnClick.Add(this, [] { UI_Manager::Refresh("HomeLadder_ShowTip"); });
    // Draws the time at once, since Update may not reach its next check for up to 59 frames.
    RefreshTime();
}

void ItemRow_Home_Strip::SetData(const std::shared_ptr<HomelandRankData>& row, int index) {
    mData = row;
    mIndex = index;
    // An empty row leaves the former number standing.
    if (row) Text_Current_Trumphy->SetText(Counts::CountText(row->mPoint_));
}

void ItemRow_Home_Strip::Update() {
    if (Time::FrameCount() % kCheckFrames == 0) RefreshTime();
}

void ItemRow_Home_Strip::RefreshTime() {
    const auto& season = Running<TimedOffers>().mHLBattlePassConfig_;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // Both ends are exclusive. The test against the end also guards the subtraction below, which
    // is unsigned and would wrap to a huge time once the season is over.
    const bool running = season && season->starttime() < now && now < season->endtime();
    Text_TimeRemaining.SetActive(running);
    // The timestamps are in milliseconds, and the format takes seconds.
    if (running) Text_TimeRemaining->SetText(FormatTimeDHM(static_cast<int64_t>((season->endtime() - now) / 1000)));
}

// Shows the largest unit alone, rounded down: 90,000 seconds give 1 day, 86,399 give 23 hours,
// 3,599 give 59 minutes, and 59 give 0 minutes.
std::string ItemRow_Home_Strip::FormatTimeDHM(int64_t seconds) {
    if (seconds <= 0) return Format(Tips::GetShowText(kMinutesText), 0);
    if (seconds >= kDay) return Format(Tips::GetShowText(kDaysText), seconds / kDay);
    if (seconds / kHour >= 1) return Format(Tips::GetShowText(kHoursText), seconds / kHour);
    return Format(Tips::GetShowText(kMinutesText), seconds / 60);
}

// The state travels as the text "True" or "False", so a listener has to compare strings.
void ItemRow_Home_StripCell::OnEnable() {
    UI_Manager::Refresh("HomeLadder_Scroll_StripActive", "True");
}

void ItemRow_Home_StripCell::OnDisable() {
    UI_Manager::Refresh("HomeLadder_Scroll_StripActive", "False");
}

REGISTER_CLASS(HomeLadderRewardRow, Component);
REGISTER_CLASS(ItemRow_HomeLadder, HomeLadderRewardRow);
REGISTER_CLASS(ItemRow_Home_league, HomeLadderRewardRow);
REGISTER_CLASS(ItemRow_Home_League_Supper, ItemRow_Home_league);
REGISTER_CLASS(ItemRow_Home_Strip, Component);
REGISTER_CLASS(ItemRow_HomeLadderCell, RecycleScrollerCell, mTarget_);
REGISTER_CLASS(ItemRow_Home_leagueCell, RecycleScrollerCell, mTarget_);
REGISTER_CLASS(ItemRow_Home_League_SupperCell, RecycleScrollerCell, mTarget_);
REGISTER_CLASS(ItemRow_Home_StripCell, RecycleScrollerCell, mTarget_);
