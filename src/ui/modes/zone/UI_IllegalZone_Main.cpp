/*
 * Builds the illegal zone's map and runs its level cells. The window gathers the map's points,
 * follows the chain of levels from the activity's own row through the activity table, and places a
 * copy of the template cell on each point, with row -1 once the chain has ended. A cell works out
 * its look from its slot and the count of cleared levels, and a tap leads to a tip, a sweep claim
 * or the level's entry window. InitWithData must come before Init for the window and before
 * OnStart for a cell, since both draw only when they hold an activity.
 */
#include "ui/modes/zone/UI_IllegalZone_Main.h"

#include "data/Tables.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "services/sdk/KeloSdk.h"
#include "tables/Activity.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/modes/zone/UI_IllegalZone_Ready.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kComingSoonTip = 82;
// Looked up with GetShowText and filled with a level number, unlike the other two, which go to
// ShowTips as bare ids.
constexpr int kLockedLevelText = 83;
constexpr int kSweepRefusedTip = 178;

IllegalZone& Zone() {
    return Manager<IllegalZone>();
}

// A view that is not bound is skipped, so callers need no test of their own.
void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

std::shared_ptr<SweepData> ZoneSweep() {
    return Running<Sweeps>().GetSweepDataByKey(UI_IllegalZone_Main::kSweepKey);
}

// False both when the zone has no sweep and when its sweep is still running.
bool ZoneSweepFinished() {
    const auto sweep = ZoneSweep();
    return sweep && sweep->GetIsCompleteSweep();
}

}  // namespace

// The level cell.

void IllegalZone_Level_ItemSAComponent::InitWithData(std::shared_ptr<Activity> activity, int levelRow, int index) {
    mActivityData = std::move(activity);
    mAcID = levelRow;
    mIndex = index;
}

void IllegalZone_Level_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ IllegalZone_Level_ItemSAComponent:]{0}", text);
}

// Dropping the activity also stops Update, which returns at once without it.
void IllegalZone_Level_ItemSAComponent::ClearUIComponents() {
    mActivityData.reset();
}

void IllegalZone_Level_ItemSAComponent::OnStart() {
    if (SrcType) SrcType->OnClick.Add(this, [this] { OnClick(); });
    if (mActivityData) Draw();
}

// Levels count as cleared in slot order, so one number is enough: with 3 cleared, slots 0 to 2
// pass and slot 3 does not.
bool IllegalZone_Level_ItemSAComponent::IsCleared() const {
    return mIndex < Zone().mIllegalZoneArchivedCount_;
}

void IllegalZone_Level_ItemSAComponent::Draw() {
    const int cleared = Zone().mIllegalZoneArchivedCount_;
    if (Level_Num) Level_Num->SetText(std::to_string(mIndex + 1));
    // A level still to come says so alone, without the number and padlock of a level that is only locked.
    ShowIf(Level_Num, mAcID >= 0);
    // With 2 levels cleared, slots 0 and 1 show as complete, slot 2 as the current one, and slots
    // from 3 on as locked if they have a level row.
    ShowIf(Level_Locked, cleared < mIndex && mAcID >= 0);
    ShowIf(Level_ComingSoon, mAcID < 0);
    ShowIf(Level_Complete, mIndex < cleared);
    ShowIf(Level_Now, mIndex == cleared);
    ShowIf(Mark_Hint_IllegalZone_Level, false);
    // The zone keeps a single sweep, so the mark depends on that record and not on this cell's
    // slot.
    ShowIf(Mark_Sweep_IllegalZone, ZoneSweepFinished());
}

void IllegalZone_Level_ItemSAComponent::Update() {
    if (!mActivityData || !IsCleared()) return;
    // The interval starts at 1.1, so the first update to get here passes the test at once, and
    // later ones about once a second. Taking off 1 instead of resetting to 0 carries the remainder
    // over: 1.12 leaves 0.12.
    timeInterval += Time::Delta();
    if (timeInterval <= 1.f) return;
    timeInterval -= 1.f;
    const bool finished = ZoneSweepFinished();
    if (finished) ShowIf(Mark_Hint_IllegalZone_Level, false);
    ShowIf(Mark_Sweep_IllegalZone, finished);
}

// The order of the tests matters: a slot without a row must never reach the entry window, and a
// finished sweep is collected in place of opening the level. The current level, whose slot equals
// the cleared count, passes the lock test.
void IllegalZone_Level_ItemSAComponent::OnClick() {
    if (mAcID < 0) return (void)Running<Tips>().ShowTips(kComingSoonTip);
    if (Zone().mIllegalZoneArchivedCount_ < mIndex) {
        // The text names the slot counted from 0: the level to clear first.
        return Running<Tips>().ShowTips(Format(Tips::GetShowText(kLockedLevelText), mIndex), true);
    }
    if (UI_IllegalZone_Main::ClaimFinishedSweep({})) return;
    const auto ready = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_IllegalZone_Ready>(
        UI_IllegalZone_Ready::kName, UILayer::kPopUp);
    if (ready) ready->InitWithData(mActivityData, mAcID, mIndex);
}

// The map.

void UI_IllegalZone_Main::ShowLog(std::string_view text) const {
    Log::Info("[ UI_IllegalZone_Main:]{0}", text);
}

void UI_IllegalZone_Main::ClearUIComponents() {
    mCells_.clear();
    mIllegalTransPointList.clear();
}

// True means that a claim has begun, not that rewards have arrived. Without TCP the whole claim,
// the callback included, is done before the return; with it the record stays until the reply
// comes, and the callback runs then.
bool UI_IllegalZone_Main::ClaimFinishedSweep(std::function<void()> after) {
    const auto sweep = ZoneSweep();
    if (!sweep || !sweep->GetIsCompleteSweep()) return false;
    if (!*SessionFlags::IsUseTcp) {
        SweepRewards::GetSweepRewardsByType(sweep->mSweepType, static_cast<PlaneType>(sweep->mUsePlaneIndex),
                                            sweep->mCurLevel);
        Running<Sweeps>().RemoveSweepData(kSweepKey);
        if (after) after();
        return true;
    }
    // Type and level are copied out, so the reply does not depend on the record still being there.
    const SweepType type = sweep->mSweepType;
    const int level = sweep->mCurLevel;
    PlaneTcpOp::GetSweepReward(
        type, level, [after = std::move(after), type, level](std::optional<SharedList<BaseItemData>> rewards, int exp) {
            if (rewards && !rewards->empty()) {
                // The result window alone grants the sweep.
                UI_Sweep_Over::Show(type, std::move(*rewards), exp, level, 1);
            } else {
                Running<Tips>().ShowTips(kSweepRefusedTip);
            }
            // Granted or refused, the sweep is over.
            Running<Sweeps>().RemoveSweepData(kSweepKey);
            if (after) after();
        });
    return true;
}

void UI_IllegalZone_Main::Init() {
    const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
    if (KeloSdk::Instance().HasNotch() && notch > 0.f) {
        if (MapScrollView) MapScrollView->SetLocalPosition(MapScrollView->LocalPosition() - Vec3(0.f, notch, 0.f));
        if (Leaderboard) {
            if (const auto rect = Leaderboard->GetComponent<UiRect>()) {
                // The height shrinks by the notch and the centre moves by half of it, so a rect
                // with a central pivot keeps its bottom edge. With a height of 1000 and a notch of
                // 80, it becomes 920 and moves down 40: the top drops by 80 and the bottom stays.
                rect->SetSize(eAxisY, rect->Size().y - notch);
                rect->SetAnchoredPosition(rect->AnchoredPosition() - Vec2(0.f, notch / 2.f));
            }
        }
    }
    // Shared by the button and the back key, so either way out clears the click flag before
    // closing.
    const auto close = [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    };
    if (Btn_Back) Btn_Back->OnClick.Add(this, close);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
    if (Text_Atitvity_PlayTime) mRemainNumberFormatStr_ = ItemLook::FormatOf(*Text_Atitvity_PlayTime);
    // The points must be gathered before InitIllegalPoint, which takes its number of slots from
    // them.
    if (MapPoints) {
        for (const Handle<Node>& point : MapPoints->Children()) mIllegalTransPointList.push_back(point);
    }
    if (mActivityData) {
        InitIllegalPoint();
        if (Text_Atitvity_PlayTime) {
            const uint32_t free = Manager<ActivityEntries>().GetActivityRemainingEnterTime(*mActivityData);
            Text_Atitvity_PlayTime->SetText(Format(mRemainNumberFormatStr_, free));
        }
    }
}

void UI_IllegalZone_Main::InitIllegalPoint() {
    if (!IllegalZone_Level_Item || !LevelGroup) return;
    ShowIf(IllegalZone_Level_Item, false);
    // With 10 points and a chain of 7 levels, slots 0 to 6 get the levels' rows and slots 7 to 9
    // get -1. The slot limit also ends a chain that leads back into itself.
    int slot = 0;
    const int rows = RowCount(tables::Activity::kTable);
    // The chain holds at most as many levels as the map has points: one that goes on is shown no further.
    for (int row = static_cast<int>(mActivityData->activityid());
         row >= 0 && row < rows && slot < std::ssize(mIllegalTransPointList);
         row = Cell(tables::Activity::NextLevel, row).row) {
        AddCell(row, slot++);
    }
    for (; slot < std::ssize(mIllegalTransPointList); ++slot) AddCell(-1, slot);
}

void UI_IllegalZone_Main::AddCell(int row, int slot) {
    const Handle<Node> copy = Instantiate(IllegalZone_Level_Item->GetNode(), Handle<Node>(&*LevelGroup));
    copy->SetName("Level_" + std::to_string(slot + 1));
    // A point with a UiRect hands over its anchored position, and one without hands over its local
    // position.
    if (const Handle<Node>& point = mIllegalTransPointList[slot]) {
        if (const auto from = point->GetComponent<UiRect>(); from) {
            if (const auto to = copy->GetComponent<UiRect>()) to->SetAnchoredPosition(from->AnchoredPosition());
        } else {
            copy->SetLocalPosition(point->LocalPosition());
        }
    }
    // The template was hidden before it was copied, so the copy has to be switched on.
    copy->SetActive(true);
    const auto cell = copy->GetComponent<IllegalZone_Level_ItemSAComponent>();
    if (!cell) return;
    // The cell draws itself from these values in OnStart.
    cell->InitWithData(mActivityData, row, slot);
    mCells_.push_back(cell);
}

void UI_IllegalZone_Main::OnDisposed() {
    // Takes back the registration made in Init, whose callback points to this window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(IllegalZone_Level_ItemSAComponent, Component);
REGISTER_CLASS(UI_IllegalZone_Main, UI_WindowBase);
