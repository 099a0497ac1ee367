/*
 * Draws plane cells, as a silhouette or in full colour, for a selection list and for a profile.
 * The selectable cell reads ownership and level from PlayerPlaneData at each refresh, while the
 * profile card uses the values given to InitWithData; both draw through DrawPicture. InitWithData
 * has to come before OnStart. Selecting a cell reports its mDataIndex_ and also ends the sign-in
 * hint, whose state lives in MenuMarks and is saved with the archive.
 */
#include "ui/hangar/fleet/PlaneCells.h"

#include "data/hangar/PlayerPlaneData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlaneSelection.h"
#include "game/state/outlets/ArchiveSections.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The plane whose cell carries the hint after a sign-in chest gave it, and the hint's states: shown, then seen.
constexpr int kSignInPlaneSort = 1;
constexpr int kHintShown = 2;
constexpr int kHintSeen = 3;

bool IsHinted(const PlayerPlaneData& plane) {
    // Both conditions count: the plane with sort 1 has the mark at state 2 and loses it at state
    // 3.
    return plane.mSortID_ == kSignInPlaneSort && Manager<MenuMarks>().mSignedPlaneTipsTag_ == kHintShown;
}

void DrawPicture(const PlayerPlaneData& plane, bool owned, const Handle<Image>& image, bool nativeSize) {
    if (!image) return;
    ItemLook::ShowGlyph(*image, "Icons/Glyphs[Plane]");
    if (owned) {
        plane.GetUnLockedIcon(ItemLook::Into(image, nativeSize));
    } else {
        plane.GetLockedIcon(ItemLook::Into(image, nativeSize));
    }
    // A plane not owned yet is shown as its silhouette.
    image->SetColor(owned ? Color(1.f) : Color(0.36f, 0.42f, 0.62f, 1.f));
}

}  // namespace

void Btn_PlaneItemSAComponent::InitWithData(std::shared_ptr<PlayerPlaneData> plane,
                                            std::function<void(int)> onSelected) {
    mPlaneData = std::move(plane);
    mOnSelected = std::move(onSelected);
}

void Btn_PlaneItemSAComponent::OnStart() {
    // Text_Level may be absent; when it is there, its pattern is kept before a level overwrites
    // it.
    if (Text_Level) mLvStr = ItemLook::FormatOf(*Text_Level);
    if (!mPlaneData) return;
    // Added before SetOn, so that a change raised there runs OnToggle. That can move the hint on
    // to seen, which is why Mark_Hint_NewPlane is drawn afterwards.
    mToggle->OnValueChanged.Add(this, [this](bool on) { OnToggle(on); });
    mToggle->SetOn(mPlaneData->mDataIndex_ == Manager<PlaneSelection>().mCurSelectedPlaneIndex_);
    Mark_Hint_NewPlane.SetActive(IsHinted(*mPlaneData));
    mPlaneData->GetQualityBgImg(ItemLook::Into(*Bg_Quality));
    mPlaneData->GetQualityIcon(ItemLook::Into(*Icon_Quality));
    RefreshGotInfo();
    UI_Manager::Listen(this, "CheckOpen", [this] { RefreshGotInfo(); });
}

void Btn_PlaneItemSAComponent::OnToggle(bool on) {
    if (!on || !mPlaneData) return;
    if (mOnSelected) mOnSelected(mPlaneData->mDataIndex_);
    // The first selection moves the state from 2 to 3 and saves it; later ones find IsHinted false
    // and skip the save.
    if (IsHinted(*mPlaneData)) {
        Mark_Hint_NewPlane.SetActive(false);
        Manager<MenuMarks>().mSignedPlaneTipsTag_ = kHintSeen;
        SaveSection(ArchiveSection::eOtherInfo);
    }
}

// Also runs on "CheckOpen", so a plane obtained while the list is up turns from silhouette to
// picture in the same cell.
void Btn_PlaneItemSAComponent::RefreshGotInfo() {
    if (!mPlaneData) return;
    const bool owned = mPlaneData->mGotTag_;
    Bg_UnLocked.SetActive(owned);
    Text_Level.SetActive(owned);
    Bg_Locked.SetActive(!owned);
    RefreshPlaneLv();
    // Our pictures are drawn larger than a cell, so they keep its size rather than their own.
    DrawPicture(*mPlaneData, owned, *Img_Plane, false);
}

void Btn_PlaneItemSAComponent::RefreshPlaneLv() {
    if (mPlaneData && Text_Level) Text_Level->SetText(Format(mLvStr, mPlaneData->mLv_));
}

// Left to the owner of the list: the cell's own toggle handler does not call it.
void Btn_PlaneItemSAComponent::SetSelected(bool selected) {
    Icon_Selected.SetActive(selected);
}

void PlaneItemSAComponent::InitWithData(std::shared_ptr<PlayerPlaneData> plane, int selectedIndex, bool owned,
                                        int level) {
    mPlaneData = std::move(plane);
    mSelectedIndex = selectedIndex;
    mOwned = owned;
    mLevel = level;
}

void PlaneItemSAComponent::OnStart() {
    if (!mPlaneData) return;
    Icon_Selected.SetActive(mPlaneData->mDataIndex_ == mSelectedIndex);
    Bg_UnLocked.SetActive(mOwned);
    Text_Level.SetActive(mOwned);
    Bg_Locked.SetActive(!mOwned);
    if (Text_Level) Text_Level->SetText(Format(ItemLook::FormatOf(*Text_Level), mLevel));
    mPlaneData->GetQualityBgImg(ItemLook::Into(*Bg_Quality));
    mPlaneData->GetQualityIcon(ItemLook::Into(*Icon_Quality));
    DrawPicture(*mPlaneData, mOwned, *Img_Plane, false);
}

REGISTER_CLASS(Btn_PlaneItemSAComponent, Component);
REGISTER_CLASS(PlaneItemSAComponent, Component);
