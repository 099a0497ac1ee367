/*
 * Shows what a voucher can be exchanged for, either as a plain preview or as a choice in which
 * picks are counted and redeemed. InitWithData must run before Init, because it builds the reward
 * list that both modes draw. In the choice a cell does not change its own count: its steppers
 * broadcast the cell's index, and the window updates mSelectNumDic and pushes the new numbers back
 * to the cells. Confirm turns the picks into a list of indices for the server, and the vouchers
 * are spent only when it answers with success.
 */
#include "ui/menu/pass/UI_Token_Optional.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/GridLayout.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/session/Counts.h"
#include "game/session/DelayedActions.h"
#include "game/state/Storage.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "tables/Item.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

/// The tables whose goods a voucher may buy.
constexpr int kMenuTables[] = {2, 3, 4, 5, 7, 11, 117};
constexpr Vec2 kPreviewCell{124.f, 124.f};
// Both ends belong to the range: indices 62 and 68 show Icon_Pilot, 61 and 69 do not.
constexpr int kFirstPilotMaterial = 62;
constexpr int kLastPilotMaterial = 68;
constexpr int kVoucherType = 0;

}  // namespace

// A menu entry.

void SelfSelectCellSAComponent::InitWithData(std::shared_ptr<BaseItemData> data, int index) {
    // Only stores the values; OnStart does the drawing, so this has to come first. A cell without
    // data stays undrawn and its steppers do nothing.
    mData = std::move(data);
    mIndex = index;
}

void SelfSelectCellSAComponent::RefreshCount(int count, bool canAdd) {
    Text_Select_Count->SetText(ToText(count));
    // A stepper that has nothing left to take or to add stands greyed.
    button_look::ShowCanStep(Btn_Minus->GetNode(), count >= 1);
    button_look::ShowCanStep(Btn_Plus->GetNode(), canAdd);
}

void SelfSelectCellSAComponent::OnStart() {
    if (!mData) return;
    // The index travels as text, so the cell at position 3 sends "3", and the window parses it
    // back in Reduce or Add.
    Btn_Minus->OnClick.Add(this, [this] { UI_Manager::Refresh("TokenOption_ReduceCount", ToText(mIndex)); });
    Btn_Plus->OnClick.Add(this, [this] { UI_Manager::Refresh("TokenOption_AddCount", ToText(mIndex)); });
    RefreshCount(0);
    // Equipment gets its own tile with quality, type and skill art; whatever fails this cast falls
    // through to the plain item tile below.
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(mData)) {
        Item_Equip->GetNode().SetActive(true);
        Item_Normal->GetNode().SetActive(false);
        const EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
        if (const auto frame = Item_Equip->GetNode().GetComponent<Image>())
            catalogue.GetBackIconByType(piece->mQualityTypeIncludeSuit_(), ItemLook::Into(frame));
        catalogue.GetTypeBackIconByType(piece->mQualityType_, ItemLook::Into(Bg_EquipType));
        catalogue.GetTypeIconByType(piece->mGoodType_, ItemLook::Into(Icon_EquipType, true));
        const bool skill = piece->mGoodType_ == GoodType::eSkillEq;
        // A skill is drawn on its own background and other equipment with the plain icon, so
        // exactly one of the two nodes is active.
        Icon_Equip->GetNode().SetActive(!skill);
        SkillBg.SetActive(skill);
        if (skill) {
            piece->GetSkillBack(ItemLook::Into(SkillBg->GetComponent<Image>()));
            piece->GetIcon(ItemLook::Into(SkillIcon));
        } else {
            piece->GetIcon(ItemLook::Into(Icon_Equip));
        }
        Text_eNum->GetNode().SetActive(piece->mCount_ > 1);
        Text_eNum->SetText(Counts::TileCountText(piece->mCount_));
        // The closure holds a shared pointer to the piece, which keeps it alive for a later tap
        // without going through the cell.
        Item_Equip->OnClick.Add(this, [piece] {
            if (const auto popup =
                    UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Popup>("UI_Equip_Popup")) {
                popup->mIsChatShow_ = true;
                popup->InitWithData(piece, EquipGoodPos::eNone);
            }
        });
        return;
    }
    Item_Equip->GetNode().SetActive(false);
    Item_Normal->GetNode().SetActive(true);
    mData->GetIcon(ItemLook::Into(Icon_Item));
    Text_lNum->SetText(Counts::TileCountText(mData->mCount_));
    Icon_Pilot.SetActive(mData->mDataIndex_ >= kFirstPilotMaterial && mData->mDataIndex_ <= kLastPilotMaterial);
    Item_Normal->OnClick.Add(this, [data = mData] {
        if (const auto popup =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithData(data, true);
    });
}

REGISTER_CLASS(SelfSelectCellSAComponent, Component);

// The window.

void UI_Token_Optional::InitWithData(ItemType type, bool preview) {
    // This may come back empty; Init checks for that before anything reads the count.
    mData = Running<Storage>().GetStorageItemByType(type);
    mPreviewTag = preview;
    // Emptied first so that a second call replaces the choices instead of adding to them.
    mRewardList.clear();
    for (const DataLinkList& link : Links(tables::Item::kTwin, static_cast<int>(type))) {
        // Links to other tables are skipped, so positions in mRewardList count only the kept
        // entries: links to tables 2, 9 and 5 give index 0 to the first and 1 to the last.
        if (std::ranges::find(kMenuTables, link.table) == std::end(kMenuTables)) continue;
        // A link without values counts as one piece. If no item can be made from it, it gets no
        // place in the list.
        if (auto record = Storage::CreateBaseItem(link.table, link.row, link.values.empty() ? 1 : link.Value(0)))
            mRewardList.push_back(record);
    }
}

void UI_Token_Optional::Init() {
    if (!mData || mRewardList.empty()) {
        // With nothing to show, the window closes in the next frame rather than in the middle of
        // its own Init. The handle covers the case that it has gone by then.
        Manager<DelayedActions>().PushActionNextFrame([self = Handle<UI_Token_Optional>(this)] {
            if (self) self->Close(true);
        });
        return;
    }
    if (mPreviewTag) return ShowPreview();
    ShowChoice();
}

void UI_Token_Optional::ShowPreview() {
    BottomGroup.SetActive(false);
    if (const auto grid = ScrollContent->GetComponent<GridLayout>()) grid->SetCellSize(kPreviewCell);
    Btn_Close->OnClick.Add(this, [this] { Close(true); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { Close(true); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(true); });
    for (const auto& entry : mRewardList) {
        // Equipment is tried first and other items second; an entry that is neither gets no cell.
        if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(entry)) {
            if (const auto cell = ItemEquip::CreateItemEquipFromPool(piece)) {
                cell->GetNode().SetParent(*ScrollContent, Keep::eLocal);
                cell->JustShowEquipment(true);
                cell->SetLvText(piece->mCount_ > 1 ? Counts::TileCountText(piece->mCount_) : std::string());
                // Remembered so that OnDisposed can give the cell back to its pool.
                mEquipList.push_back(cell);
            }
        } else if (const auto item = std::dynamic_pointer_cast<ItemData>(entry)) {
            if (const auto cell = ItemNormal::CreateItemFromPool(item)) {
                cell->GetNode().SetParent(*ScrollContent, Keep::eLocal);
                mItemList.push_back(cell);
            }
        }
    }
}

void UI_Token_Optional::ShowChoice() {
    BottomGroup.SetActive(true);
    mData->GetIcon(ItemLook::Into(SelectCard));
    Text_Num->SetText(ToText(mData->mCount_));
    Text_Select_Count->SetText("0");
    // Left only by a redemption: no close button, and the back key does nothing.
    Btn_Close->GetNode().SetActive(false);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [] {});
    Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
    Listen("TokenOption_AddCount", [this](const std::string& index) { Add(index); });
    Listen("TokenOption_ReduceCount", [this](const std::string& index) { Reduce(index); });
    mSelectNumDic.clear();
    // The template is hidden so that it does not appear as a choice of its own. Its copies start
    // out hidden too, which is why each is switched on after it is made.
    SelfSelectCell->SetActive(false);
    for (size_t i = 0; i < mRewardList.size(); ++i) {
        const Handle<Node> copy = Instantiate(*SelfSelectCell, ScrollContent);
        copy->SetActive(true);
        const auto cell = copy->GetComponent<SelfSelectCellSAComponent>();
        if (cell) cell->InitWithData(mRewardList[i], static_cast<int>(i));
        // Added even when the component is missing, so that an index means the same entry in
        // mCellList and mRewardList. Users of the list therefore test each handle.
        mCellList.push_back(cell);
    }
    // The card ends below the last row of choices, over the row of the redemption; a list that fills the box keeps
    // it and scrolls.
    if (!mCellList.empty() && mCellList.front())
        FitPopUpToGrid(GetNode(), mCellList.front()->GetNode(), "Scroll_View", 0.f);
    RefreshTotal();
}

// Sums the picks over all entries: two of entry 0 and one of entry 3 make 3, which is the number
// of vouchers they cost.
int UI_Token_Optional::Total() const {
    int total = 0;
    for (const auto& [index, picks] : mSelectNumDic) total += picks;
    return total;
}

void UI_Token_Optional::RefreshTotal() {
    const int total = Total();
    Mark_HintNum_Shop.SetActive(total >= 1);
    if (total >= 1) Text_Select_Count->SetText(ToText(total));
    button_look::ShowCanAct(Btn_Confirm->GetNode(), total >= 1);
    // The limit is shared by all cells. With 3 vouchers and 3 picks, every plus button greys at
    // once, whichever entries were picked.
    const bool canAdd = mData && total < mData->mCount_;
    for (size_t i = 0; i < mCellList.size(); ++i) {
        const auto picks = mSelectNumDic.find(static_cast<int>(i));
        // An entry that was never picked has no key in the map and counts as 0.
        if (mCellList[i]) mCellList[i]->RefreshCount(picks == mSelectNumDic.end() ? 0 : picks->second, canAdd);
    }
}

void UI_Token_Optional::Add(const std::string& text) {
    const auto index = TryParse<int>(text);
    // The index was parsed from message text, so it is checked against the list before it is used.
    if (!index || *index < 0 || *index >= static_cast<int>(mCellList.size())) return;
    // Checked before the increment, so the picks cannot exceed the vouchers held, whatever state
    // the plus button shows.
    if (Total() >= mData->mCount_) return;
    // The first pick of an entry creates its key with 0 and raises it to 1.
    const int picks = ++mSelectNumDic[*index];
    if (mCellList[*index]) mCellList[*index]->RefreshCount(picks);
    RefreshTotal();
}

void UI_Token_Optional::Reduce(const std::string& text) {
    const auto index = TryParse<int>(text);
    if (!index) return;
    const auto found = mSelectNumDic.find(*index);
    // Keeps a count from dropping below zero. Picks casts it to size_t, where a negative number
    // would become a huge one.
    if (found == mSelectNumDic.end() || found->second <= 0) return;
    const int picks = --found->second;
    if (*index < static_cast<int>(mCellList.size()) && mCellList[*index]) mCellList[*index]->RefreshCount(picks);
    RefreshTotal();
}

// Writes each index as many times as it was picked: two of entry 0 and one of entry 3 give two 0s
// and one 3, so the length equals Total.
std::vector<int> UI_Token_Optional::Picks() const {
    std::vector<int> picks;
    for (const auto& [index, count] : mSelectNumDic) picks.insert(picks.end(), static_cast<size_t>(count), index);
    return picks;
}

void UI_Token_Optional::Confirm() {
    const std::vector<int> picks = Picks();
    if (picks.empty()) return;
    // The callback copies the number of picks, because the local list is gone once Confirm
    // returns, and it holds the window through a handle, because the answer may come after the
    // window has closed.
    PlaneTcpOp::GetVoucherRewards(
        [self = Handle<UI_Token_Optional>(this), count = static_cast<int>(picks.size())](bool success) {
            if (success) {
                // The vouchers go once the server has granted what they bought, even when the window has gone.
                Running<Storage>().ConsumeStorageItem(ItemType::eSelfSelectCard, count, true);
                UI_Manager::Refresh("UpdateEquipUI");
                if (self) self->Close(true);
                return;
            }
            if (!self) return;
            // After a failure the window stays open with its picks wiped. The map must be empty
            // before RefreshTotal, which reads the counts from it and sets the steppers and the
            // confirm button to match.
            for (const auto& cell : self->mCellList)
                if (cell) cell->RefreshCount(0);
            self->mSelectNumDic.clear();
            self->RefreshTotal();
        },
        kVoucherType, &picks);
}

void UI_Token_Optional::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // The preview's cells were borrowed from pools and hang below this window's content, so they
    // go back before the base class disposes of the window.
    for (const auto& cell : mEquipList)
        if (cell) cell->PoolStore();
    for (const auto& cell : mItemList)
        if (cell) cell->PoolStore();
    UI_WindowBase::OnDisposed();
}

void UI_Token_Optional::ClearUIComponents() {
    // Treats the view as the Handle it derives from and assigns an empty one, dropping the widget
    // reference. The handle's type is taken from what the view dereferences to, so one lambda
    // serves nodes, buttons and texts alike.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(Panel);
    release(SelfSelectCell);
    release(Btn_Close);
    release(Text_Item_Preview_Title);
    release(ScrollContent);
    release(BottomGroup);
    release(SelectCard);
    release(Text_Num);
    release(Mark_HintNum_Shop);
    release(Text_Select_Count);
    release(Btn_Confirm);
}

REGISTER_CLASS(UI_Token_Optional, UI_WindowBase);
