/*
 * Lets the player choose rewards for a pack's two slots on a working copy, and hands the copy back
 * on Confirm. Opening fills both slot cells from the panel's picks, then lists the options of the
 * slot being edited. A chosen option comes in through RefreshMaskUIAndSelectUI, which updates the
 * option marks, the working pick, the slot cell, the texts and the buttons. mIndex_, 0 or 1, is
 * the slot that all of these steps share, and switching slots rebuilds the list from it.
 */
#include "ui/shop/offers/UI_OfferGift_Custom_Selected.h"

#include "data/hangar/PlayerPlaneData.h"
#include "data/items/BaseItemData.h"
#include "data/shop/NewComerSign.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/sync/Tips.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

// Two reward tables are treated apart: a pick from table 1 is looked up among the roster's planes,
// and one from table 11 is titled with its count. Other tables show a bare name.
constexpr int kPlaneTable = 1;
constexpr int kItemTable = 11;
constexpr int kEmptyDescription = 74;

// A row that the roster does not hold gives null, so callers test the result before reading from
// it.
std::shared_ptr<PlayerPlaneData> PlaneOf(int row) {
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    const auto found = planes.find(row);
    return found == planes.end() ? nullptr : found->second;
}

// Compares by value, because a pick may be another object than the option it stands for. The count
// takes part, so one item with counts 5 and 10 makes two different options.
bool Equal(const NewComerSign& a, const NewComerSign& b) {
    return a.mRewardTypeIndex_ == b.mRewardTypeIndex_ && a.mRewardDataIndex_ == b.mRewardDataIndex_ &&
           a.mRewardCount_ == b.mRewardCount_;
}

}  // namespace

// A slot.

void Item_SelectedSAComponent::InitUIInfo(const std::shared_ptr<NewComerSign>& pick, int slot, bool isChoose,
                                          Handle<UI_OfferGift_Custom_Selected> window) {
    mIndex_ = slot;
    mParent_ = window;
    Img_Box.SetActive(isChoose);
    SetShowUIState(pick);
}

void Item_SelectedSAComponent::SetShowUIState(const std::shared_ptr<NewComerSign>& pick) {
    // The flag is raised by a pick but not lowered by a null one. The window's RefreshUI reads it
    // to tell whether both slots are filled.
    if (pick) mIsHaveData_ = true;
    DrawPick(pick);
}

void Item_SelectedSAComponent::OnStart() {
    if (!SrcType) return;
    SrcType->OnClick.Add(this, [this] {
        // A tap on the slot already being edited does nothing. For the other slot the frame is lit
        // here, because SetShowIndex puts out just the opposite cell's frame.
        if (!mParent_ || mIndex_ == mParent_->GetShowUIIndex()) return;
        SetIsChoose(true);
        mParent_->SetShowIndex(mIndex_);
    });
}

void Item_SelectedSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Item_SelectedSAComponent:]{0}", text);
}

// The window.

void UI_OfferGift_Custom_Selected::SetShowUIByIndex(int slot, Handle<CustomGiftSAComponent> panel) {
    // The slot is set even for a null panel, since RefreshList runs in both cases and finds its
    // options by it.
    mIndex_ = slot;
    if (panel) {
        mCostomGift = panel;
        // The map is copied, but its entries are shared pointers, so the options are the same
        // objects that the panel holds.
        mAllNewData_ = panel->GetAllNewData();
        const auto& picks = panel->GetSelectNewData();
        // Cells are stored in key order, so that mItemSelect_[0] belongs to slot 0 and
        // mItemSelect_[1] to slot 1. SetShowIndex and Next index the vector by slot and rely on
        // this.
        for (int key = 0; key < 2; ++key) {
            if (!Item_Selected) break;
            const Handle<Node> copy = Instantiate(*Item_Selected, Item_Selected->Parent());
            copy->SetActive(true);
            const auto found = picks.find(key);
            const auto pick = found == picks.end() ? nullptr : found->second;
            if (const auto cell = copy->GetComponent<Item_SelectedSAComponent>()) {
                cell->InitUIInfo(pick, key, key == slot, this);
                mItemSelect_.push_back(cell);
            }
            // Empty slots stay out of the working map, so Confirm has no null picks to hand back.
            if (pick) mCurSelectNewData_[key] = pick;
        }
        const size_t count = picks.size();
        ShowButtons(count >= 2, count == 1, count == 0);
        const auto current = picks.find(slot);
        if (current == picks.end() || !ShowTexts(current->second)) {
            if (current == picks.end()) {
                Text_Title.SetActive(false);
                if (Text_Desc) Text_Desc->SetText(Tips::GetShowText(kEmptyDescription));
            }
        }
        ShowArrows();
    }
    RefreshList(false);
}

void UI_OfferGift_Custom_Selected::Init() {
    Item_Selected.SetActive(false);
    Mask_Selected.SetActive(false);
    const auto close = offer::CloseAction(*this, offer::CloseForm::eName, false, std::string(kName));
    if (Btn_Cancel) Btn_Cancel->OnClick.Add(this, close);
    if (Btn_Confirm) Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
    if (Btn_Next) Btn_Next->OnClick.Add(this, [this] { Next(); });
    if (Btn_Confirm_Dis) Btn_Confirm_Dis->OnClick.Add(this, [] {});
    BackKeyControl::GetInstance()->registUIWindow(
        GetNode(), offer::CloseAction(*this, offer::CloseForm::eName, true, std::string(kName)));
}

void UI_OfferGift_Custom_Selected::ShowButtons(bool confirm, bool next, bool disabled) {
    Btn_Confirm.SetActive(confirm);
    Btn_Next.SetActive(next);
    Btn_Confirm_Dis.SetActive(disabled);
}

void UI_OfferGift_Custom_Selected::ShowArrows() {
    Arrow_L.SetActive(mIndex_ == 0);
    Arrow_R.SetActive(mIndex_ == 1);
}

// An item named Bolt with count 5 is titled "Bolt X5", while a plane or a piece shows its name
// alone. A failed lookup returns before any text is touched, which leaves the earlier texts
// standing.
bool UI_OfferGift_Custom_Selected::ShowTexts(const std::shared_ptr<NewComerSign>& pick) {
    if (!pick) return false;
    if (pick->mRewardTypeIndex_ == kPlaneTable) {
        const auto plane = PlaneOf(pick->mRewardDataIndex_);
        if (!plane) return false;
        if (Text_Title) Text_Title->SetText(plane->mName_());
        if (Text_Desc) Text_Desc->SetText(plane->mDescription_());
    } else if (pick->mRewardTypeIndex_ == kItemTable) {
        const auto record = Storage::CreateBaseItem(kItemTable, pick->mRewardDataIndex_, pick->mRewardCount_);
        if (!record) return false;
        if (Text_Title) Text_Title->SetText(Format("{0} X{1}", record->mName_(), record->mCount_));
        if (Text_Desc) Text_Desc->SetText(record->mDescription_());
    } else {
        const auto record =
            BaseItemData::CreateBaseItem<BaseItemData>(pick->mRewardTypeIndex_, pick->mRewardDataIndex_);
        if (!record) return false;
        if (Text_Title) Text_Title->SetText(Format("{0}", record->mName_()));
        if (Text_Desc) Text_Desc->SetText(record->mDescription_());
    }
    Text_Title.SetActive(true);
    return true;
}

void UI_OfferGift_Custom_Selected::RefreshList(bool) {
    for (const auto& cell : mAllMaskSelect_) {
        if (cell) {
            cell->GetNode().SetActive(false);
            cell->GetNode().Destroy();
        }
    }
    mAllMaskSelect_.clear();
    // Options sit one key above their slot, because key 0 holds the fixed reward: slot 0 reads key
    // 1 and slot 1 reads key 2.
    const auto options = mAllNewData_.find(mIndex_ + 1);
    if (options == mAllNewData_.end() || !Mask_Selected) return RefreshUI(nullptr);
    const auto working = mCurSelectNewData_.find(mIndex_);
    const std::shared_ptr<NewComerSign> current = working == mCurSelectNewData_.end() ? nullptr : working->second;
    std::shared_ptr<NewComerSign> matched;
    for (const auto& option : options->second) {
        if (!option) continue;
        if (option->mRewardTypeIndex_ == kPlaneTable) {
            const auto plane = PlaneOf(option->mRewardDataIndex_);
            // Planes marked as got are not offered. A plane missing from the roster still is.
            if (plane && plane->mGotTag_) continue;
        }
        const Handle<Node> copy = Instantiate(*Mask_Selected, Mask_Selected->Parent());
        copy->SetActive(true);
        bool marked = false;
        // Testing matched first keeps a second equal option from being marked too. If the working
        // pick is not among the options, nothing is marked and the texts fall back to the
        // placeholder, yet the pick stays in the working map.
        if (!matched && current && (current == option || Equal(*current, *option))) {
            marked = true;
            matched = current;
        }
        if (const auto cell = copy->GetComponent<Mask_SelectedSAComponent>()) {
            cell->InitUIInfo(option, marked, this);
            mAllMaskSelect_.push_back(cell);
        }
    }
    RefreshUI(matched);
}

void UI_OfferGift_Custom_Selected::RefreshUI(const std::shared_ptr<NewComerSign>& pick) {
    if (!pick) {
        Text_Title.SetActive(false);
        if (Text_Desc) Text_Desc->SetText(Tips::GetShowText(kEmptyDescription));
        return;
    }
    // This is also reached when the list opens on an existing pick, so the flag does not prove
    // that the pick has changed.
    mIsSelectNewItem_ = true;
    mCurSelectNewData_[mIndex_] = pick;
    for (const auto& cell : mItemSelect_) {
        if (cell && cell->Slot() == mIndex_) cell->SetShowUIState(pick);
    }
    ShowTexts(pick);
    // The test for emptiness matters because all_of is true for an empty range, which would offer
    // Confirm without any slot cells.
    const bool full = !mItemSelect_.empty() &&
                      std::ranges::all_of(mItemSelect_, [](const auto& cell) { return cell && cell->GetIsHaveData(); });
    ShowButtons(full, !full, !full);
}

void UI_OfferGift_Custom_Selected::RefreshMaskUIAndSelectUI(const std::shared_ptr<NewComerSign>& pick) {
    for (const auto& cell : mAllMaskSelect_) {
        if (cell) cell->SetMaskUIShow(pick);
    }
    RefreshUI(pick);
}

void UI_OfferGift_Custom_Selected::SetShowIndex(int slot) {
    mIndex_ = slot;
    ShowArrows();
    // The other slot is 1 - slot, so the argument has to be 0 or 1.
    if (mItemSelect_.size() >= 2 && mItemSelect_[1 - slot]) mItemSelect_[1 - slot]->SetIsChoose(false);
    RefreshList(false);
}

void UI_OfferGift_Custom_Selected::Next() {
    // From slot 0 this lights cell 1, and SetShowIndex(1) then puts out cell 0 and lists the
    // options of key 2.
    if (mItemSelect_.size() >= 2 && mItemSelect_[1 - mIndex_]) mItemSelect_[1 - mIndex_]->SetIsChoose(true);
    SetShowIndex(1 - mIndex_);
}

void UI_OfferGift_Custom_Selected::Confirm() {
    if (!mCurSelectNewData_.empty() && mIsSelectNewItem_ && mCostomGift) {
        for (const auto& [slot, pick] : mCurSelectNewData_) mCostomGift->SetSelectNewData(pick, slot);
    }
    // Sent after the picks are handed over, so that a listener reads the new ones. It goes out
    // even when no pick was set.
    if (mCostomGift) UI_Manager::Refresh("RefreshItemDataShow", std::to_string(mCostomGift->Index()));
    offer::CloseAction(*this, offer::CloseForm::eName, false, std::string(kName))();
}

REGISTER_CLASS(UI_OfferGift_Custom_Selected, OfferWindow);
REGISTER_CLASS(Item_SelectedSAComponent, CustomGiftSlotCell);
