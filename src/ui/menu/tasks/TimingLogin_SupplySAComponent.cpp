/*
 * Fills one timed-login supply from a server message, shows whether it can be claimed, and carries
 * out the claim. Init rebuilds everything on each call: it removes the old reward copies, compares
 * the present time and the last claim with the supply's hours, and clones the template once per
 * reward. A tap on the claim button goes through Claim, which either asks the server or finishes
 * locally, and both ways end in Collected. That method is static and works from its arguments
 * alone, because the window may be gone when the server answers.
 */
#include "ui/menu/tasks/TimingLogin_SupplySAComponent.h"

#include <chrono>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Offers.pb.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr std::string_view kGemEvent = "gem_TimingLogin";

std::string ClockOf(uint64_t milliseconds) {
    const DateTime date = Calendar::TimestampToDateTime(static_cast<int64_t>(milliseconds));
    // Subtracting the midnight of the same day leaves the time of day. Whole hours are taken first
    // and then the minutes left over, so 9 h 5 min 40 s gives "09:05"; seconds are dropped, not
    // rounded.
    const auto ofDay = date.reading - std::chrono::floor<std::chrono::days>(date.reading);
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(ofDay);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(ofDay - hours);
    return fmt::format("{:02}:{:02}", hours.count(), minutes.count());
}

}  // namespace

// One reward.

void TimingLogin_RewardSAComponent::Init(std::shared_ptr<BaseItemData> item) {
    mItemData_ = std::move(item);
    if (!mItemData_) return;
    StartRoutine(mItemData_->LoadAsyncData(), "LoadAsyncData");
    if (Icon_Reward) mItemData_->GetIcon(ItemLook::Into(Icon_Reward));
    // A count of zero or less hides the number, and the icon stands alone.
    Text_RewardNum.SetActive(mItemData_->mCount_ > 0);
    Text_RewardNum->SetText(ToText(mItemData_->mCount_));
}

void TimingLogin_RewardSAComponent::OnStart() {
    // The button is optional: a reward whose own node has none is shown but cannot be tapped.
    if (const auto button = GetNode().GetComponent<Button>()) button->OnClick.Add(this, [this] { ShowPreview(); });
}

// The kind of reward picks the pop-up: equipment is tried first, then a plane, then a plain item.
void TimingLogin_RewardSAComponent::ShowPreview() const {
    if (!mItemData_) return;
    UI_Manager& windows = *UI_Manager::GetInstance();
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(mItemData_)) {
        if (const auto popup = windows.CreateAndAddWindowByName<UI_Equip_Popup>("UI_Equip_Popup")) {
            popup->mIsChatShow_ = true;
            popup->InitWithData(piece, EquipGoodPos::eNone);
        }
        // Leaves even when the pop-up could not be created, so that a piece of equipment never
        // falls through to the checks for other kinds.
        return;
    }
    if (const auto plane = std::dynamic_pointer_cast<PlaneItemData>(mItemData_)) {
        if (const auto popup = windows.CreateAndAddWindowByName<UI_Plane_Upgrade>("UI_Plane_Upgrade")) {
            popup->InitWithData(plane->mPlaneData_);
            popup->InitOnlyShowUI();
        }
        return;
    }
    // Whatever is neither equipment, nor a plane, nor a plain item has no preview, and the tap
    // does nothing.
    if (mItemData_->mBaseItemType_ != BaseItemType::eItem) return;
    if (const auto popup = windows.CreateAndAddWindowByName<UI_Material_Popup>("UI_Material_Popup"))
        popup->InitWithData(mItemData_, true);
}

void TimingLogin_RewardSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ TimingLogin_RewardSAComponent:]{}", text);
}

void TimingLogin_RewardSAComponent::ClearUIComponents() {
    // The empty value is assigned through the Handle base of the view, whose element type is
    // worked out from what the view points to. This drops the reference only; the node itself is
    // not destroyed.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(Icon_Reward);
    release(Text_RewardNum);
}

// The supply.

std::string TimingLogin_SupplySAComponent::HoursText(uint64_t startMillis, uint64_t endMillis) {
    return ClockOf(startMillis) + "-" + ClockOf(endMillis);
}

void TimingLogin_SupplySAComponent::Init(const KAC* supply, TimingloginType type) {
    // The copies go beside the template, so its parent is the container. Without a template there
    // is no container, and no rewards are drawn.
    const Handle<Node> container = mRewardBase ? mRewardBase->GetNode().Parent() : nullptr;
    // The template is hidden first, so that only its copies go.
    if (mRewardBase) mRewardBase->GetNode().SetActive(false);
    if (container) TransformExtension::DestoryAllChildren(container, 0.f, [](Node& child) { return child.IsActive(); });
    mRewards_.clear();
    // Init adds a handler further down; without this, a second Init would leave two and one tap
    // would claim twice.
    Btn_Claim->OnClick.Clear();
    if (!supply) {
        Text_Time->SetText({});
        Btn_Claim.SetActive(false);
        Btn_Unclaimed.SetActive(true);
        Claimed.SetActive(false);
        return;
    }
    Text_Time->SetText(HoursText(supply->starttime(), supply->endtime()));
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    const uint64_t last = Manager<TimedLogin>().GetLastTimingLoginTimestamp(type);
    // The last claim counts only if it fell within this supply's hours, both ends included. With
    // hours 1000 to 2000, a claim at 1500 means collected, while one at 900 belongs to an earlier
    // supply and leaves this one to be claimed.
    const bool collected = supply->starttime() <= last && last <= supply->endtime();
    const bool open = supply->starttime() <= now && now <= supply->endtime();
    // Exactly one of the three nodes is on after these calls: claimed wins over the hours, then
    // open shows the button, and otherwise the unclaimed mark is shown.
    Btn_Claim.SetActive(open && !collected);
    Btn_Unclaimed.SetActive(!open && !collected);
    Claimed.SetActive(collected);

    // Gold, diamonds, goods and equipment are merged into one list. It is kept in the field
    // because a claim made without TCP hands out this same list.
    mRewards_ = RewardSets::ConvertFrom(static_cast<int>(supply->gold()), static_cast<int>(supply->diamond()),
                                        supply->goods(), supply->equipments());
    if (mRewardBase && container) {
        for (const auto& item : mRewards_) {
            const Handle<Node> copy = Instantiate(mRewardBase->GetNode(), container);
            // A copy of the hidden template has to be switched on to be seen. Being active is also
            // what marks it for removal at the next Init.
            copy->SetActive(true);
            if (const auto cell = copy->GetComponent<TimingLogin_RewardSAComponent>()) cell->Init(item);
        }
    }
    Btn_Claim->OnClick.Add(this, [this, type] { Claim(type); });
}

void TimingLogin_SupplySAComponent::Claim(TimingloginType type) {
    // Without TCP no server is asked: the rewards built by Init are passed on at once.
    if (!*SessionFlags::IsUseTcp) return Collected(type, mRewards_);
    // The callback captures the type and not this component, so it can run after the component is
    // destroyed.
    PlaneTcpOp::GetTimedLoginReward(static_cast<int>(type), [type](const PlaneTcp::MaybeItems& rewards) {
        if (!rewards) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            return;
        }
        // Granted by the server: kept and shown even when the window has gone.
        Collected(type, *rewards);
    });
}

void TimingLogin_SupplySAComponent::Collected(TimingloginType type, const SharedList<BaseItemData>& rewards) {
    // The answer may come after the window has gone.
    Manager<SessionServices>().ShowRewardsAfterLesson(
        [rewards] { Manager<CollectPopUps>().ShowGotItemPop(rewards, std::string(kGemEvent)); });
    // The claim time is stored before the refresh goes out, so that a listener which runs Init
    // again finds the supply collected.
    Manager<TimedLogin>().SetLastTimingLoginTimestamp(type, static_cast<uint64_t>(Calendar::GetTimeStamp(true)));
    UI_Manager::Refresh("RefreshTimingLogin");
    analytics::TrackEvent(type == TimingloginType::eNoon ? "TimeLogin_gift1" : "TimeLogin_gift2");
    for (const auto& record : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // Only plain items are counted below; equipment and planes are passed over.
        if (!item || record->mBaseItemType_ != BaseItemType::eItem) continue;
        // Diamonds are reported twice, by an event of their own and by the general goods report
        // that follows.
        if (item->mItemType_ == ItemType::eDiamond)
            analytics::TrackOwnEvent("login_gems", "value," + ToText(item->mCount_));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "timingLogin_supply", item->mCount_, false,
                                                          false);
    }
}

void TimingLogin_SupplySAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ TimingLogin_SupplySAComponent:]{}", text);
}

void TimingLogin_SupplySAComponent::ClearUIComponents() {
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(Text_SupplyName);
    release(Text_Time);
    release(Btn_Claim);
    release(Btn_Unclaimed);
    release(Claimed);
}

REGISTER_CLASS(TimingLogin_RewardSAComponent, Component);
// Unlike the View fields, mRewardBase is bound to no child name and is not assigned in this class,
// so it is registered by name here.
REGISTER_CLASS(TimingLogin_SupplySAComponent, Component, mRewardBase);
