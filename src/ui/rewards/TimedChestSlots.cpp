/*
 * Draws a row of chest slots from the boxes that TimedChests holds, and supplies the time, price
 * and reward sums behind them. ChestSlotsSAComponent copies the pattern for a box's state into its
 * slot and hands over the box and slot number before switching the copy on. The copy's OnStart
 * then paints it and wires its tap. State changes come back as "ChestBox_RefreshBoxState" messages
 * carrying the slot number as text, and each one replaces that slot's copy. The box data is shared
 * and never changed here; ending a wait and opening a box are left to TimedChests.
 */
#include "ui/rewards/TimedChestSlots.h"

#include <cmath>

#include "data/rewards/TimeLimitBox.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/state/rewards/TimedChests.h"
#include "ui/rewards/UI_UnlockChest.h"
#include "ui/widgets/items/ItemLook.h"

namespace chest_slots {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr double kPricedMinutes = 10.0;

}  // namespace

int SecondsLeft(const TimeLimitBox& box) {
    // The start time plus the wait is the moment the box is ready. Opened at 1000 with a wait of
    // 3600, it has 600 left at 4000. Once the wait has run out the result is zero or negative, so
    // callers must test for that.
    return static_cast<int>(box.mCostTime_ + box.mOpenTime_ - Calendar::GetTimeStamp(false));
}

int GemPrice(const TimeLimitBox& box, int seconds) {
    // The division is done in doubles so that ceil can see a part of a block: 600 seconds cost one
    // share, 601 cost two, and 0 costs nothing.
    return static_cast<int>(std::ceil(seconds / static_cast<double>(kMinute) / kPricedMinutes)) * box.mCostDiamond_;
}

std::pair<int, int> RewardRange(const TimeLimitBox& box) {
    if (box.mIndex_ == kRareKind) return {box.mDiamondMinCount_, box.mDiamondMaxCount_};
    // mRankLevel_ counts from zero, so one is added. With a base of 100, 20 per rank, a float of 5
    // and mRankLevel_ 2, the rank is 3, the middle 160 and the spread 15, which gives 145 to 175.
    const int rank = Running<PlayerProgress>().mRankLevel_ + 1;
    const int base = box.mBaseGoldCount_ + box.mGoldCount_ * rank;
    const int spread = box.mGoldFloatCount_ * rank;
    return {base - spread, base + spread};
}

CostTime CostTimeOf(int seconds) {
    // Exactly one hour already counts as hours. 7200 gives {0, 2}, 5400 gives {1, 90} and 45 gives
    // {2, 45}. Minutes are rounded down, so 90 seconds gives {1, 1}.
    if (seconds > kHour - 1) {
        if (seconds % kHour == 0) return {0, seconds / kHour};
        return {1, seconds / kMinute};
    }
    if (seconds < kMinute) return {2, seconds};
    return {1, seconds / kMinute};
}

}  // namespace chest_slots

namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// A node without a Button simply gets no tap.
void OnTap(Component& owner, std::function<void()> action) {
    if (const auto button = owner.GetComponent<Button>()) button->OnClick.Add(&owner, std::move(action));
}

bool OwnsPass() {
    return Running<SeasonPass>().mHasPassToken_;
}

}  // namespace

// The look that all share.

bool ChestLookSAComponent::IsRare() const {
    // Without a box the look counts as common.
    return mBoxData && mBoxData->mIndex_ == chest_slots::kRareKind;
}

void ChestLookSAComponent::DrawLook() {
    const bool rare = IsRare();
    SetShown(Icon_Common, !rare);
    SetShown(IconGold, !rare);
    SetShown(Text_TMP_Tips, !rare);
    SetShown(Icon_Rare, rare);
    SetShown(IconDiamond, rare);
    if (rare && Chest) Chest->SetSkin("js");
}

// Must run before the first SetText on a text, because filling it in overwrites the placeholders.
// Later calls find the kept format by the text's address and can fill it again with new numbers.
std::string ChestLookSAComponent::FormatFor(const Handle<Text>& text) {
    for (const auto& [kept, format] : mFormats_) {
        if (kept == text.Get()) return format;
    }
    mFormats_.emplace_back(text.Get(), ItemLook::FormatOf(text));
    return mFormats_.back().second;
}

void ChestLookSAComponent::DrawHeader(const Handle<Text>& title, const Handle<Text>& range) {
    if (!mBoxData) return;
    if (title) title->SetText(mBoxData->mName_());
    DrawLook();
    if (range) {
        const auto [least, most] = chest_slots::RewardRange(*mBoxData);
        range->SetText(Format(FormatFor(range), least, most));
    }
}

void ChestLookSAComponent::DrawCostTime(int seconds, const std::array<Handle<Text>, 3>& units) {
    const chest_slots::CostTime time = chest_slots::CostTimeOf(seconds);
    for (int unit = 0; unit < 3; ++unit) {
        const Handle<Text>& text = units[static_cast<size_t>(unit)];
        if (!text) continue;
        const std::string format = FormatFor(text);
        text->GetNode().SetActive(unit == time.unit);
        if (unit == time.unit) text->SetText(Format(format, time.value));
    }
}

// A locked box.

void Btn_Chest_UnlockSAComponent::OnStart() {
    OnTap(*this, [this] {
        if (mBoxData) UI_UnlockChest::Open(mBoxData, mPosIndex);
    });
    UI_Manager::Listen(Handle<Component>(this), "ChestBox_CheckOnQueue", [this] { DrawQueue(); });
    if (!mBoxData) return;
    if (Text_TMP_Type) Text_TMP_Type->SetText(mBoxData->mName_());
    DrawCostTime(mBoxData->mCostTime_, {Text_TMP_Time_H, Text_TMP_Time_M, Text_TMP_Time_S});
    DrawLook();
    DrawQueue();
}

void Btn_Chest_UnlockSAComponent::DrawQueue() {
    if (!mBoxData) return;
    // Exactly one of the three nodes shows: the lock text without the pass, otherwise the queued
    // background or the text saying it can be queued.
    const bool pass = OwnsPass();
    SetShown(Text_TMP_lock, !pass);
    SetShown(Bg_Queued, pass && mBoxData->mQueueTag_);
    SetShown(Text_TMP_CanQueue, pass && !mBoxData->mQueueTag_);
}

// An unlocking box.

void Btn_Chest_UnlockingSAComponent::OnStart() {
    OnTap(*this, [this] {
        if (mBoxData) UI_UnlockChest::Open(mBoxData, mPosIndex);
    });
    if (IsRare() && Chest) Chest->SetSkin("js");
    // Counting starts only with a box, which is why Update can use mBoxData without a test.
    mCounting_ = static_cast<bool>(mBoxData);
}

void Btn_Chest_UnlockingSAComponent::Update() {
    if (!mCounting_) return;
    mInterval_ += Time::Delta();
    // mInterval_ starts at 1, so the first frame that takes any time draws at once instead of
    // leaving the pattern's text up for a second. Dropping the overshoot does no harm, as the time
    // left is worked out anew from the calendar.
    if (mInterval_ <= 1.f) return;
    mInterval_ = 0.f;
    const int left = chest_slots::SecondsLeft(*mBoxData);
    if (left <= 0) {
        // Cleared before the call, so that later frames don't report the same end again.
        mCounting_ = false;
        Running<TimedChests>().TimeLimitBoxTimingOver(mPosIndex);
        return;
    }
    if (Text_CountTime) Text_CountTime->SetText(TimedChests::GetTimeStr(left));
    if (Text_TMP_GemNum) Text_TMP_GemNum->SetText(Counts::CountText(chest_slots::GemPrice(*mBoxData, left)));
}

// A ready box.

void Btn_Chest_UnlockedSAComponent::OnStart() {
    OnTap(*this, [this] { Running<TimedChests>().OpenTimeLimitBox(mPosIndex); });
    if (IsRare() && Chest) Chest->SetSkin("js");
}

// The row of slots.

void ChestSlotsSAComponent::OnStart() {
    // Catches up with the waits that ran out while the game was away.
    Running<TimedChests>().CheckTimeLimitBoxData();
    for (int slot = 0; slot < TimedChests::kChestSlotCount; ++slot) DrawSlot(slot);
    DrawHint();
    UI_Manager::Listen(Handle<Component>(this), "ChestBox_RefreshBoxState", [this](const std::string& text) {
        int slot = -1;
        for (int candidate = 0; candidate < TimedChests::kChestSlotCount; ++candidate) {
            // The text is compared with each valid number rather than parsed, so anything else
            // redraws the hint alone.
            if (text == std::to_string(candidate)) slot = candidate;
        }
        if (slot >= 0) DrawSlot(slot);
        DrawHint();
    });
    UI_Manager::Listen(Handle<Component>(this), "ChestBox_RemoveClickTips", [this] { DrawHint(); });
}

// The slot number indexes mShown_ directly, so it must lie within that array.
void ChestSlotsSAComponent::DrawSlot(int slot) {
    const Handle<Node> holder = GetNode().Find("Slot" + std::to_string(slot));
    if (!holder) return;
    Handle<Node>& shown = mShown_[static_cast<size_t>(slot)];
    if (shown) shown->Destroy();
    // Cleared before the early return below, so that no handle to the destroyed copy stays behind
    // when there is no pattern.
    shown = {};
    const auto box = Running<TimedChests>().GetTimeLimitBoxDic().contains(slot)
                         ? Running<TimedChests>().GetTimeLimitBoxDic().at(slot)
                         : nullptr;
    Handle<Node> pattern = Slot_Empty;
    if (box) {
        switch (box->mState_) {
            case TimeLimitBoxState::eLocked:
                pattern = Btn_Chest_Lock;
                break;
            case TimeLimitBoxState::eTiming:
                pattern = Btn_Chest_Unlocking;
                break;
            case TimeLimitBoxState::eReadyOpen:
                pattern = Btn_Chest_Unlocked;
                break;
        }
    }
    if (!pattern) return;
    shown = Instantiate(*pattern, holder);
    shown->SetName(pattern->Name());
    if (box) {
        // Looked up by the shared base, so all three button kinds are served alike. This has to
        // come before SetActive, since their OnStart reads the box and leaves out its drawing when
        // there is none.
        if (const auto look = shown->GetComponent<ChestLookSAComponent>()) look->InitWithData(box, slot);
    }
    shown->SetActive(true);
}

void ChestSlotsSAComponent::DrawHint() {
    // Until the first unlock, a hint points at the first slot that holds a locked box.
    bool due = false;
    if (!Manager<TutorialFlags>().mTimeLimitBoxTipsTag_) {
        for (const auto& [slot, box] : Running<TimedChests>().GetTimeLimitBoxDic()) {
            if (box->mState_ == TimeLimitBoxState::eLocked) due = true;
        }
    }
    SetShown(Mark_ClickTips, due);
}

REGISTER_CLASS(ChestLookSAComponent, Component);
REGISTER_CLASS(Btn_Chest_UnlockSAComponent, ChestLookSAComponent);
REGISTER_CLASS(Btn_Chest_UnlockingSAComponent, ChestLookSAComponent);
REGISTER_CLASS(Btn_Chest_UnlockedSAComponent, ChestLookSAComponent);
REGISTER_CLASS(ChestSlotsSAComponent, Component);
