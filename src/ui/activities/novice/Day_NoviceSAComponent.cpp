/*
 * Draws one day's cell and ties it to the window through named UI messages whose text is a day
 * number. Switching the cell on asks the window for that day's tasks and tells the other cells to
 * drop their on flag. Messages coming back redraw the cell or switch it on when their day matches
 * its own.
 */
#include "ui/activities/novice/Day_NoviceSAComponent.h"

#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "game/tasks/NoviceRules.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

// Gives -1 for empty text or a character that is not a digit, which matches no cell, as days count
// from 1.
int ParseDay(std::string_view text) {
    int day = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        day = day * 10 + (c - '0');
    }
    return text.empty() ? -1 : day;
}

}  // namespace

void Day_NoviceSAComponent::OnStart() {
    mTitleFormat_ = ItemLook::FormatOf(Text_DayTitle);
    Text_DayTitle->SetText(Format(mTitleFormat_, mIndex_));
    Mask_Lock->OnClick.Add(this, [this] {
        if (mLocked_) Running<Tips>().ShowTips(kLockedTipBase + mIndex_);
    });
    Toggle_Day->OnValueChanged.Add(this, [this](bool isOn) { OnSwitched(isOn); });
    UI_Manager::Listen(this, "ChangeNewDay", [this](std::string_view text) {
        if (ParseDay(text) != mIndex_) return;
        RefreshUI(false, true);
        Toggle_Day->SetOn(true);
    });
    UI_Manager::Listen(this, "RefreshToggleStatus", [this](std::string_view text) {
        if (ParseDay(text) != mIndex_) mIsOn = false;
    });
    UI_Manager::Listen(this, "RefreshNoviceDayUI", [this](std::string_view text) {
        if (ParseDay(text) == mIndex_) RefreshUI(false, false);
    });
    RefreshUI(true, false);
}

void Day_NoviceSAComponent::RefreshUI(bool firstDraw, bool newDay) {
    const int today = Running<TaskBook>().mCurDayIndex_;
    mLocked_ = mIndex_ > today;
    if (mLocked_) {
        Bg_Second.SetActive(false);
        Mask_Lock.SetActive(true);
        RedDot.SetActive(false);
        Icon_Cleared.SetActive(false);
        Toggle_Day->SetInteractable(false);
    } else {
        Mask_Lock.SetActive(false);
        // The rules count days from 0 and the cell from 1, so day 3 asks about index 2.
        const bool cleared = NoviceRules::IsDayCleared(mIndex_ - 1);
        Icon_Cleared.SetActive(cleared);
        Bg_Second.SetActive(cleared);
        Icon_Day->GetNode().SetActive(!cleared);
        Toggle_Day->SetInteractable(true);
        RedDot.SetActive(!cleared && NoviceRules::DayDot(mIndex_ - 1));
    }
    if (newDay) mLocked_ = false;
    if (firstDraw && mIndex_ == today) {
        // The silent switch does not reach OnSwitched, so the flag is set by hand; the window
        // already opens on today's tasks.
        mIsOn = true;
        Toggle_Day->SetOnSilently(true);
    }
}

void Day_NoviceSAComponent::OnSwitched(bool isOn) {
    // Switching off needs no work, and a day already on must not ask for its tasks again.
    if (!isOn || mIsOn) return;
    mIsOn = true;
    UI_Manager::Refresh("RefreshOneDayTaskUI", ToText(mIndex_));
    UI_Manager::Refresh("RefreshToggleStatus", ToText(mIndex_));
}

REGISTER_CLASS(Day_NoviceSAComponent, Component);
