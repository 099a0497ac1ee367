/*
 * Fills a grid with copies of a hidden cell template, one for each plane, and hands the confirmed
 * plane's row to a callback. Init takes the planes from the endless run's two lists or, in the
 * ball battle, from the whole roster, and then fits the box to the cells. A cell's toggle leads to
 * Select, which remembers the cell and shows the confirm button only for a usable, unlocked plane.
 * Confirm checks the plane again, runs the callback and closes the window, while the other ways
 * out close it without the callback.
 */
#include "ui/battle/endless/UI_Endless_SelectPlane.h"

#include <algorithm>

#include "data/hangar/PlayerPlaneData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/GridLayout.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/modes/HitBallPass.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "game/sync/Tips.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

/// The list's view stands this far in from the box, above and below together.
constexpr float kBoxInset = 16.f;
/// The band under the box that holds the confirm button, as the prefab leaves it.
constexpr float kSelectBand = 120.f;

/// Highest level first.
SharedList<PlayerPlaneData> ByLevel(SharedList<PlayerPlaneData> planes) {
    // The stable sort leaves planes of equal level in the order in which the list gave them.
    std::ranges::stable_sort(planes, [](const auto& a, const auto& b) { return a && b && a->mLv_ > b->mLv_; });
    return planes;
}

}  // namespace

// --- The plane cell ---

void Btn_PlaneItem_EndlessSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Btn_PlaneItem_EndlessSAComponent:]{0}", text);
}

// Run once for a cell, since each call adds another listener to its toggle. A null plane leaves
// the cell without a picture and without a listener.
void Btn_PlaneItem_EndlessSAComponent::InitWith(std::shared_ptr<PlayerPlaneData> plane, bool canUse,
                                                SelectAction select) {
    mPlaneData_ = std::move(plane);
    mIsCanUse_ = canUse;
    if (!mPlaneData_) return;
    if (Icon_Death) Icon_Death->SetActive(!canUse);
    mPlaneData_->GetQualityIcon(ItemLook::Into(Handle<Image>(Icon_PlaneType.Get())));
    mPlaneData_->GetQualityBgImg(ItemLook::Into(Handle<Image>(Bg_PlaneType.Get())));
    // The label's own text is the pattern, so it is read before SetText replaces it.
    if (mPlaneLvFormatStr.empty()) mPlaneLvFormatStr = ItemLook::FormatOf(Handle<Text>(Text_Plane_Level.Get()));
    if (Text_Plane_Level) Text_Plane_Level->SetText(Format(mPlaneLvFormatStr, mPlaneData_->mLv_));
    if (mPlaneData_->mGotTag_) {
        mPlaneData_->GetUnLockedIcon(ItemLook::Into(Handle<Image>(Icon_Plane.Get())));
    } else {
        if (Bg_Unlocked) Bg_Unlocked->SetGray(true, false);
        mPlaneData_->GetLockedIcon(ItemLook::Into(Handle<Image>(Icon_Plane.Get())));
    }
    if (SrcType) {
        SrcType->OnValueChanged.Add(this, [this, select = std::move(select)](bool on) {
            // The toggle also reports when it is switched off, as happens when another cell is
            // picked; that is no choice.
            if (!on) return;
            // The tip does not end the pick: the window must still hear of it, to hide a confirm
            // button that an earlier, usable plane had shown.
            if (!mIsCanUse_ || !mPlaneData_->mGotTag_) Running<Tips>().ShowTips(UI_Endless_SelectPlane::kCannotUseTip);
            if (select) select(*this);
        });
    }
}

void Btn_PlaneItem_EndlessSAComponent::ShowSpIcon() {
    if (Icon_Sp) Icon_Sp->SetActive(true);
}

REGISTER_CLASS(Btn_PlaneItem_EndlessSAComponent, Component);

// --- The window ---

void UI_Endless_SelectPlane::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Endless_SelectPlane:]{0}", text);
}

void UI_Endless_SelectPlane::Init() {
    if (Btn_PlaneItem_Endless) Btn_PlaneItem_Endless->GetNode().SetActive(false);
    mBallBattle_ = Manager<CurrentBattle>().CurrentStageKind() == ActivityType::eBall;
    if (!mBallBattle_) {
        const EndlessRun& run = Manager<EndlessRun>();
        // Usable planes come first and the ones already used follow, each list by its own level:
        // usable 3 and 9 with used 12 stand as 9, 3, 12.
        for (const auto& plane : ByLevel(run.GetEndlessRebirthablePlaneDataList())) AddCell(plane, true, false);
        for (const auto& plane : ByLevel(run.GetEndlessRebirthedPlaneDataList())) AddCell(plane, false, false);
        if (Text_Remaining) {
            Text_Remaining->SetText(
                Format(ItemLook::FormatOf(Handle<Text>(Text_Remaining.Get())), run.EndlessChangePlaneRemainingTime));
        }
    } else {
        const HitBallPass& ball = Manager<HitBallPass>();
        for (const auto& [row, plane] : Running<Roster>().GetAllPlaneDataDic()) {
            if (!plane) continue;
            const int id = plane->mDataIndex_;
            // The two marks are independent: a plane that has been used can still carry the bonus
            // mark.
            AddCell(plane, std::ranges::count(ball.mHB_HadUsedPlaneID_, id) == 0,
                    std::ranges::count(ball.mHB_BonusPlaneIDs_, id) > 0);
        }
        if (Text_Remaining) Text_Remaining->GetNode().SetActive(false);
        // Only the ball battle registers for the back key, so OnDisposed looks at the same flag
        // before it takes the window out again.
        BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
    }
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { Close(); });
    if (Btn_Select) {
        // Hidden before FitFrame runs, which reads the button's state to decide whether the band
        // under the box stays open.
        Btn_Select->GetNode().SetActive(false);
        Btn_Select->OnClick.Add(this, [this] { Confirm(); });
    }
    const bool style = Manager<SessionFlags>().mStyleTag_;
    if (Guide_Default) Guide_Default->SetActive(!style);
    if (Guide_Style) Guide_Style->SetActive(style);
    FitFrame();
}

void UI_Endless_SelectPlane::FitFrame() {
    if (Btn_PlaneItem_Endless) FitPopUpToGrid(GetNode(), Btn_PlaneItem_Endless->GetNode(), "Planes", kBoxInset);
    NarrowToCells();
    // The band counts as shown from the start, as the prefab has it, so this first call with a
    // hidden button really closes it.
    ShowSelectBand(Btn_Select && Btn_Select->GetNode().IsActiveSelf());
}

void UI_Endless_SelectPlane::NarrowToCells() {
    const Handle<Node> planes = GetNode().FindDescendant("Planes");
    const Handle<Node> content = Btn_PlaneItem_Endless ? Btn_PlaneItem_Endless->GetNode().Parent() : Handle<Node>();
    const auto planesRect = planes ? planes->GetComponent<UiRect>() : Handle<UiRect>();
    const auto grid = content ? content->GetComponent<engine::GridLayout>() : Handle<engine::GridLayout>();
    if (!planesRect || !grid || mCells_.empty()) return;
    const float cell = grid->CellSize().x;
    const float gap = grid->Spacing().x;
    const float room = content->GetComponent<UiRect>()->Width() - grid->Padding().Total().x;
    // A row of n cells has n - 1 gaps, so one gap is added to the room before dividing. With cells
    // of 100, gaps of 10 and room for 430, (430 + 10) / 110 gives 4.
    const int perRow = std::max(1, static_cast<int>((room + gap) / (cell + gap)));
    const int cells = static_cast<int>(mCells_.size());
    if (cells >= perRow) return;
    // Fewer planes than a row holds: the box closes in on them from both sides, in the middle of the window.
    const float spare = room - (static_cast<float>(cells) * (cell + gap) - gap);
    // With the same numbers, two cells take 2 * 110 - 10 = 210 and leave 220 spare, so each side
    // moves in by 110.
    planesRect->SetOffsets(planesRect->OffsetMin() + Vec2(spare / 2.f, 0.f),
                           planesRect->OffsetMax() - Vec2(spare / 2.f, 0.f));
}

void UI_Endless_SelectPlane::ShowSelectBand(bool shown) {
    if (shown == mSelectBandShown_) return;
    const Handle<Node> frame = GetNode().FindDescendant("Panel");
    const Handle<Node> planes = GetNode().FindDescendant("Planes");
    const auto frameRect = frame ? frame->GetComponent<UiRect>() : Handle<UiRect>();
    const auto planesRect = planes ? planes->GetComponent<UiRect>() : Handle<UiRect>();
    if (!frameRect || !planesRect) return;
    // Set only once both rects are found, so that a call that found none leaves the state as it
    // was and a later one can try again.
    mSelectBandShown_ = shown;
    const float band = shown ? kSelectBand : -kSelectBand;
    OpenBandUnder(*frame, *planes, band);
    // Only opening moves the frame, down by half the band: 120 / 2 = 60.
    if (shown) frameRect->SetAnchoredPosition(UiAxis::eAxisY, frameRect->AnchoredPosition().y - band / 2.f);
}

void UI_Endless_SelectPlane::AddCell(const std::shared_ptr<PlayerPlaneData>& plane, bool canUse, bool bonus) {
    if (!plane || !Btn_PlaneItem_Endless) return;
    Node& cellTemplate = Btn_PlaneItem_Endless->GetNode();
    // The copy goes under the template's parent, the same node whose grid NarrowToCells measures.
    const Handle<Node> copy = Instantiate(cellTemplate, Handle<Node>(cellTemplate.Parent()));
    copy->SetLocalPosition(Vec3(0.f));
    copy->SetLocalScale(Vec3(1.f));
    copy->SetActive(true);
    const auto cell = copy->GetComponent<Btn_PlaneItem_EndlessSAComponent>();
    if (!cell) return;
    cell->InitWith(plane, canUse, [this](Btn_PlaneItem_EndlessSAComponent& which) { Select(which); });
    if (bonus) cell->ShowSpIcon();
    mCells_.push_back(cell);
}

void UI_Endless_SelectPlane::Select(Btn_PlaneItem_EndlessSAComponent& cell) {
    // A second report of the same cell changes nothing.
    if (mCurSelectItem_.Get() == &cell) return;
    mCurSelectItem_ = Handle<Btn_PlaneItem_EndlessSAComponent>(&cell);
    if (!Btn_Select) return;
    const bool confirmable = cell.IsCanUse() && cell.PlaneData() && cell.PlaneData()->mGotTag_;
    Btn_Select->GetNode().SetActive(confirmable);
    // The band is opened here but not closed again: picking an unusable plane afterwards hides the
    // button, and the box keeps its place.
    if (confirmable) ShowSelectBand(true);
}

void UI_Endless_SelectPlane::Confirm() {
    if (!mCurSelectItem_ || !mCurSelectItem_->IsCanUse()) return;
    const auto& plane = mCurSelectItem_->PlaneData();
    // The callback runs before Close, so the receiver knows the choice by the time the window
    // goes.
    if (plane && plane->mGotTag_ && mSelectCallback_) mSelectCallback_(plane->mDataIndex_);
    Close();
}

void UI_Endless_SelectPlane::OnDisposed() {
    if (mBallBattle_) {
        // The key control may be gone already when the window is disposed, hence the check that
        // Init does without.
        if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    }
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Endless_SelectPlane, UI_WindowBase);
