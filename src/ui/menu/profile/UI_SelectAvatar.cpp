/*
 * Shows the unlocked avatars as a grid of cells and applies the player's pick when the window
 * closes. Each cell is cloned from a template, and a click sends its avatar's index as text
 * through a refresh group to the window, which passes the new selection back to its cells. Until
 * closing, the pick lives only in the window. The profile then takes it directly or, over TCP,
 * once the request succeeds, and a second group announces the change.
 */
#include "ui/menu/profile/UI_SelectAvatar.h"

#include <charconv>

#include "data/profile/AvatarData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProfile.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr std::string_view kChangeGroup = "Avatar_Change";
constexpr std::string_view kChangedGroup = "Refresh_Avatar_Icon";

}  // namespace

// The index is kept even without data, because the click handler compares against it.
void AvatarItemSAComponent::RefreshState(int selectedIndex) {
    mSelectedIndex = selectedIndex;
    if (mData) Bg_Avatar_Select->SetActive(selectedIndex == mData->mIndex_);
}

// The avatar data has to be set before the cell starts: without it the cell gets neither a click
// handler nor an icon.
void AvatarItemSAComponent::OnStart() {
    if (!mData) return;
    SrcType->OnClick.Add(this, [this] {
        if (mData->mIndex_ != mSelectedIndex) UI_Manager::Refresh(kChangeGroup, std::to_string(mData->mIndex_));
    });
    if (Manager<SessionFlags>().mStyleTag_) {
        mData->GetIconEN(ItemLook::Into(*Avatar_icon));
    } else {
        mData->GetIcon(ItemLook::Into(*Avatar_icon));
    }
}

REGISTER_CLASS(AvatarItemSAComponent, Component);

void UI_SelectAvatar::Init() {
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseAndApply(); });
    Btn_Close->OnClick.Add(this, [this] { CloseAndApply(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseAndApply(); });
    Listen(kChangeGroup, &UI_SelectAvatar::OnAvatarChange);

    // The pilots' portraits are open only while the player has those pilots.
    Running<AvatarCatalogue>().RefreshAvatarData();
    PlayerProfile& profile = Running<PlayerProfile>();
    mCurSelectedIndex = profile.mAvatarIndex_;
    // The template sits under the same parent as its copies, so it is hidden to keep it from
    // showing as an extra cell.
    AvatarItem->GetNode().SetActive(false);
    for (const auto& [index, avatar] : profile.mAvatarDataDic_) {
        if (!avatar || !avatar->mIsUnlcok_) continue;
        const Handle<Node> copy = Instantiate(AvatarItem->GetNode(), AvatarItem->GetNode().Parent());
        copy->SetActive(true);
        const auto cell = copy->GetComponent<AvatarItemSAComponent>();
        // Data goes in first, since RefreshState sets the highlight only on a cell that has it.
        cell->InitWithData(avatar);
        cell->RefreshState(mCurSelectedIndex);
        mAvatarItemList.push_back(cell);
    }
}

void UI_SelectAvatar::OnAvatarChange(const std::string& text) {
    int index = 0;
    // "12" becomes 12; text that is no number leaves 0, which is then looked up like any other
    // index.
    std::from_chars(text.data(), text.data() + text.size(), index);
    if (!Running<PlayerProfile>().mAvatarDataDic_.contains(index)) return;
    mCurSelectedIndex = index;
    for (const auto& cell : mAvatarItemList) {
        if (cell) cell->RefreshState(index);
    }
}

void UI_SelectAvatar::CloseAndApply() {
    PlayerProfile& profile = Running<PlayerProfile>();
    if (mCurSelectedIndex != profile.mAvatarIndex_) {
        if (*SessionFlags::IsUseTcp) {
            // The answer may come after the picker has gone; it changes only the player's model.
            PlaneTcpOp::ChangeHeadPhtoto(mCurSelectedIndex, [](bool success, int confirmed) {
                if (!success) {
                    Running<Tips>().ShowTips(Tips::kSilentTip);
                    return;
                }
                // Stores the index from the answer, not the one requested, and does so before the
                // refresh so that listeners read the new value.
                Running<PlayerProfile>().mAvatarIndex_ = confirmed;
                UI_Manager::Refresh(kChangedGroup);
            });
        } else {
            profile.mAvatarIndex_ = mCurSelectedIndex;
            UI_Manager::Refresh(kChangedGroup);
        }
    }
    // Button and panel are switched off so that another click during the closing animation can't
    // apply the pick again.
    Btn_Close->SetInteractable(false);
    Panel->SetEnabled(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const auto window = GetNode().GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close(true);
    }
}

void UI_SelectAvatar::OnDisposed() {
    // The registered back-key handler captures this window, so it is removed before the window
    // goes.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_SelectAvatar, UI_WindowBase);
