/*
 * Fills pilot cells of two kinds: a selectable one that follows the live PilotData, and a
 * read-only one drawn from values handed to it. For both, InitWithData stores the inputs and
 * OnStart draws them, so it must be called first; without a pilot OnStart draws nothing. The
 * selectable cell redraws on the "CheckOpen" event, and both share DrawPilotPortrait.
 */
#include "ui/hangar/fleet/PilotCells.h"

#include "data/hangar/PilotData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SessionFlags.h"
#include "ui/widgets/items/ItemLook.h"

void DrawPilotPortrait(const PilotData& pilot, bool owned, const Handle<Image>& image, bool nativeSize) {
    if (!image) return;
    ItemLook::ShowGlyph(*image, "Icons/Glyphs[Pilot]");
    const bool english = Manager<SessionFlags>().mStyleTag_;
    // Carries the target and the size choice to whichever of the four loaders runs; as one branch
    // is taken, it can be moved in each.
    auto into = ItemLook::Into(image, nativeSize);
    if (owned) {
        english ? pilot.GetPilotIconEN(std::move(into)) : pilot.GetPilotIcon(std::move(into));
    } else {
        english ? pilot.GetPilotLockedIconEN(std::move(into)) : pilot.GetPilotLockedIcon(std::move(into));
    }
    // A pilot who has not joined is a shadow of the portrait.
    image->SetColor(owned ? Color(1.f) : Color(0.30f, 0.35f, 0.55f, 1.f));
}

void Btn_PilotItemSAComponent::InitWithData(std::shared_ptr<PilotData> pilot,
                                            std::function<void(PilotType)> onSelected) {
    mPilotData = std::move(pilot);
    mOnSelected = std::move(onSelected);
}

void Btn_PilotItemSAComponent::OnStart() {
    // Kept before RefreshPlaneLv writes a number into the label, so each refresh formats the same
    // pattern.
    mLvStr = ItemLook::FormatOf(*Text_Level);
    if (!mPilotData) return;
    // Added before SetOn, so that a change raised there for the current pilot also reaches
    // mOnSelected. Turning off is ignored: the cell that turns on reports the new choice.
    mToggle->OnValueChanged.Add(this, [this](bool on) {
        if (on && mOnSelected) mOnSelected(mPilotData->mType_);
    });
    mToggle->SetOn(mPilotData->mType_ == Manager<PlaneSelection>().mCurSelectedPilot_);
    RefreshGotInfo();
    UI_Manager::Listen(this, "CheckOpen", [this] { RefreshGotInfo(); });
}

void Btn_PilotItemSAComponent::RefreshGotInfo() {
    if (!mPilotData) return;
    const bool owned = mPilotData->mGotTag_;
    Bg_UnLocked.SetActive(owned);
    Text_Level.SetActive(owned);
    Bg_Locked.SetActive(!owned);
    RefreshPlaneLv();
    DrawPilotPortrait(*mPilotData, owned, *Img_Pilot, false);
}

void Btn_PilotItemSAComponent::RefreshPlaneLv() {
    if (mPilotData) Text_Level->SetText(Format(mLvStr, mPilotData->mLv_));
}

void Btn_PilotItemSAComponent::SetSelected(bool selected) {
    Icon_Selected.SetActive(selected);
}

void PilotItemSAComponent::InitWithData(std::shared_ptr<PilotData> pilot, int selectedIndex, bool owned, int level) {
    mPilotData = std::move(pilot);
    mSelectedIndex = selectedIndex;
    mOwned = owned;
    mLevel = level;
}

void PilotItemSAComponent::OnStart() {
    if (!mPilotData) return;
    // Owned as the profile says, not as the record of this device's player says.
    Icon_Selected.SetActive(mOwned && mPilotData->mDataIndex_ == mSelectedIndex);
    Bg_UnLocked.SetActive(mOwned);
    Text_Level.SetActive(mOwned);
    Bg_Locked.SetActive(!mOwned);
    // The pattern is read straight from the label because this card writes its level once.
    Text_Level->SetText(Format(ItemLook::FormatOf(*Text_Level), mLevel));
    DrawPilotPortrait(*mPilotData, mOwned, *Img_Pilot, false);
}

REGISTER_CLASS(Btn_PilotItemSAComponent, Component);
REGISTER_CLASS(PilotItemSAComponent, Component);
