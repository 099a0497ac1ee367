/*
 * Runs the window in which the player fills three slots with cannons and sends them to the server
 * as one group. RefreshCannonShow rebuilds the list from HomelandStock and hides the slots;
 * AddItemToForge and RemoveItemFromForge change them. All three end in RefreshForgeItemState,
 * which derives the tip, the forge button and each listed unit's state from the slots. A
 * successful answer to Forge updates the stock first, then WaitNetForge shows the gains and
 * rebuilds the list. No separate list of choices is kept: a unit is chosen while an active slot
 * holds it.
 */
#include "ui/homeland/UI_Home_Forge.h"

#include <algorithm>
#include <map>

#include "data/homeland/HomelandCannonData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "services/sdk/KeloSdk.h"
#include "tables/Cannon.h"
#include "ui/hangar/forge/RulePanel.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/cells/HomelandForgeCells.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/lists/HomelandGridSources.h"

namespace {

using State = HomeForgeCannon::ForgeItemState;

/// Grade SS units are never forged here.
bool IsForgeable(const HL_CannonData& unit) {
    // A unit whose row the catalogue does not know counts as not forgeable, so it never reaches
    // the list.
    const auto kind = Running<HomelandCatalogue>().GetHomelandCannonData(unit.mDataIndex_);
    return kind && kind->mQualityType_ < QualityType::eOrange;
}

QualityType GradeOf(const HL_CannonData& unit) {
    const auto kind = Running<HomelandCatalogue>().GetHomelandCannonData(unit.mDataIndex_);
    return kind ? kind->mQualityType_ : QualityType::eWhite;
}

}  // namespace

void UI_Home_Forge::Init() {
    // Only the upper offset drops, so the panel gets shorter instead of moving: with mNotchAdaptY_
    // at 60, a top of 0 becomes -60 and the lower edge stays.
    if (KeloSdk::Instance().HasNotch() && Panel_Fuse) {
        if (const auto rect = Panel_Fuse->GetComponent<UiRect>()) {
            const Vec2 top = rect->OffsetMax();
            rect->SetOffsets(rect->OffsetMin(), Vec2(top.x, top.y - Manager<MainMenuFlags>().mNotchAdaptY_));
        }
    }
    // The rules start out closed, with alpha 0, the node inactive and the popup at scale 0. One
    // toggle serves the panel, the info button and the close button.
    if (Home_Fuse_Rule) {
        if (const auto group = Home_Fuse_Rule->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
        Home_Fuse_Rule->GetNode().SetActive(false);
        Home_Fuse_Rule->OnClick.Add(this, [this] { OprateFuseRuleDes(); });
    }
    if (PopupFuseRule) PopupFuseRule->SetLocalScale(Vec3(0.f));
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { ReturnSlotsAndClose(); });
    if (Btn_Info_Fuse) Btn_Info_Fuse->OnClick.Add(this, [this] { OprateFuseRuleDes(); });
    if (Btn_Close_FuseRule) Btn_Close_FuseRule->OnClick.Add(this, [this] { OprateFuseRuleDes(); });
    // The back key peels off one layer at a time: open rules are closed first, and the next press
    // leaves the forge.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] {
        if (Home_Fuse_Rule && Home_Fuse_Rule->GetNode().IsActiveSelf()) return OprateFuseRuleDes();
        ReturnSlotsAndClose();
    });
    const View<Node>* positions[] = {&Forge_Item_1_Pos, &Forge_Item_2_Pos, &Forge_Item_3_Pos};
    // The slot items are made once, empty, and reused for each choice. One that could not be
    // created stays null, which is why the loops over the slots test the handle first.
    for (int slot = 0; slot < kSlots; ++slot) {
        mSelectItemList[slot] = Item_HomeForge::CreateItemEquipFromPool(nullptr, -1);
        if (!mSelectItemList[slot] || !*positions[slot]) continue;
        mSelectItemList[slot]->GetNode().SetParent(*positions[slot], Keep::eLocal);
        mSelectItemList[slot]->GetNode().SetLocalPosition(Vec3(0.f));
        mSelectItemList[slot]->GetNode().SetLocalScale(Vec3(1.f));
    }
    // UI_Home_ForgeAll sends this as it is disposed, if it forged anything, since the units listed
    // here may be spent by then.
    Listen("Home_Forge_ReLoadDataCannon", [this] { RefreshCannonShow(); });
    RefreshCannonShow();
    if (Btn_Forge) Btn_Forge->OnClick.Add(this, [this] { Forge(); });
    if (Btn_ForgeAll) {
        Btn_ForgeAll->OnClick.Add(this, [] {
            if (const auto all = homeland_windows::Open("UI_Home_ForgeAll")) all->OnDestroyCallBack.Add([] {});
        });
    }
    const bool style = Manager<SessionFlags>().mStyleTag_;
    SkeletonView_npc_2.SetActive(!style);
    SkeletonView_npc_2_en.SetActive(style);
}

int UI_Home_Forge::CalculateIndex(const HL_CannonData& unit) {
    return HL_DataBase::ItemId(tables::Cannon::kNumber, unit.mDataIndex_, unit.mLv_);
}

void UI_Home_Forge::RefreshCannonShow() {
    if (Btn_Forge) Btn_Forge->GetNode().SetActive(false);
    for (const Handle<Item_HomeForge>& slot : mSelectItemList)
        if (slot) slot->Hide();
    SharedList<HL_CannonData> units;
    for (const auto& unit : Manager<HomelandStock>().SplitHLCannonDataByCount())
        if (IsForgeable(*unit)) units.push_back(unit);
    // Highest grade first, then the lower row number, then the higher level. Two units of row 4 at
    // levels 2 and 5 thus stand together, level 5 ahead.
    std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
        if (GradeOf(*a) != GradeOf(*b)) return GradeOf(*a) > GradeOf(*b);
        if (a->mDataIndex_ != b->mDataIndex_) return a->mDataIndex_ < b->mDataIndex_;
        return a->mLv_ > b->mLv_;
    });
    // CheckMark reorders the units, so it has to run before the location indices are given out
    // below. RefreshForgeItemState finds the chosen units by those indices.
    if (!units.empty()) CheckMark(units);
    mUnits = std::make_shared<SharedList<HL_CannonData>>(std::move(units));
    Text_Fuse_empty.SetActive(mUnits->empty());
    for (size_t i = 0; i < mUnits->size(); ++i) {
        (*mUnits)[i]->mLocationIndex_ = static_cast<int>(i);
        (*mUnits)[i]->mForceState_ = static_cast<int>(State::eNormal);
    }
    // With no unit left the grid is emptied too, so that no stale row stays to be tapped.
    if (EnhancedScrollController_HomeForge) EnhancedScrollController_HomeForge->SetData(mUnits);
    // This comes last because it reads both mUnits and the slots. With the slots hidden, it brings
    // back the first tip and leaves each unit normal.
    RefreshForgeItemState();
}

void UI_Home_Forge::CheckMark(SharedList<HL_CannonData>& units) {
    // One stock record can stand for several units, so counts are summed over the levels of a row:
    // a record of two at level 1 and a record of one at level 3 make 3, and the row's units are
    // marked.
    std::map<int, int> totals;
    for (const auto& record : Manager<HomelandStock>().mHLCannonDataList_)
        if (GradeOf(*record) <= QualityType::eYellow) totals[record->mDataIndex_] += record->mCount_;
    bool any = false;
    for (const auto& unit : units) {
        unit->mMark_ = totals[unit->mDataIndex_] >= kSlots;
        any = any || unit->mMark_;
    }
    // A stable partition keeps the grade, row and level order inside both halves, the marked and
    // the unmarked.
    std::stable_partition(units.begin(), units.end(), [](const auto& unit) { return unit->mMark_; });
    if (Btn_ForgeAll) Btn_ForgeAll->GetNode().SetActive(any);
}

void UI_Home_Forge::AddItemToForge(const std::shared_ptr<HL_CannonData>& unit, Vec3 from) {
    if (!unit) return;
    // An inactive node means a free slot, so the first gap is filled again after a removal: with
    // slots 1 and 3 in use, the next unit goes to slot 2.
    const auto free =
        std::ranges::find_if(mSelectItemList, [](const auto& slot) { return slot && !slot->GetNode().IsActiveSelf(); });
    if (free == mSelectItemList.end()) return;
    const Handle<Item_HomeForge> slot = *free;
    slot->InitWithData(unit, -1);
    // The start is a world position, but the flight ends at local zero, the centre of the slot's
    // anchor. The position must be set before the tween starts, or the item would not fly in from
    // the tapped cell.
    slot->GetNode().SetPosition(from);
    slot->GetNode().SetActive(true);
    Tween(this).MoveLocal(Handle(&slot->GetNode()), Vec3(0.f), kFlyInSeconds).SetEase(Ease::eInOutSine);
    RefreshForgeItemState();
}

void UI_Home_Forge::RemoveItemFromForge(const std::shared_ptr<HL_CannonData>& unit) {
    // Records are compared by pointer, so a second unit with the same row and level is not taken
    // for this one.
    const auto shown = std::ranges::find_if(mSelectItemList, [&unit](const auto& slot) {
        return slot && slot->GetNode().IsActiveSelf() && slot->GetEquipData() == unit;
    });
    if (shown == mSelectItemList.end()) return;
    (*shown)->Hide();
    RefreshForgeItemState();
}

void UI_Home_Forge::RefreshForgeItemState() {
    int filled = 0;
    int kind = -1;
    std::vector<int> chosen;
    for (const Handle<Item_HomeForge>& slot : mSelectItemList) {
        if (!slot || !slot->GetNode().IsActiveSelf() || !slot->GetEquipData()) continue;
        ++filled;
        // The last filled slot gives the kind for all of them, which holds as long as the slots
        // contain a single kind. Callers of AddItemToForge must keep to that, as it does not
        // compare kinds itself.
        kind = slot->GetEquipData()->mDataIndex_;
        chosen.push_back(slot->GetEquipData()->mLocationIndex_);
    }
    const bool full = filled == kSlots;
    const bool empty = filled == 0;
    ShowTextTips(full ? 2 : empty ? 0 : 1);
    if (Btn_Forge) Btn_Forge->GetNode().SetActive(full);
    // With one unit of row 5 chosen, that unit is selected, the other units of row 5 stay normal
    // and those of row 8 are locked. Once three are chosen, the remaining units of row 5 are
    // locked too.
    for (const auto& unit : *mUnits) {
        State state = State::eNormal;
        if (!empty) {
            const bool sameKind = unit->mDataIndex_ == kind;
            if (sameKind && std::ranges::find(chosen, unit->mLocationIndex_) != chosen.end()) {
                state = State::eSelected;
            } else if (!sameKind || full) {
                state = State::eLocked;
            }
        }
        unit->mForceState_ = static_cast<int>(state);
    }
    UI_Manager::Refresh("UpdateHomeLandCannonForce_Reset");
}

void UI_Home_Forge::ShowTextTips(int index) {
    Text_Select_Turret.SetActive(index == 0);
    Text_Insert_Turret.SetActive(index == 1);
    Text_Forge_Click.SetActive(index == 2);
}

void UI_Home_Forge::Forge() {
    auto group = std::make_shared<PlaneTcp::HomelandLayoutOps::CannonGroup>();
    for (const Handle<Item_HomeForge>& slot : mSelectItemList)
        if (slot && slot->GetNode().IsActiveSelf() && slot->GetEquipData()) group->push_back(slot->GetEquipData());
    // The slots are counted again at the click, so a group that is not exactly three is never
    // sent.
    if (group->size() != kSlots) return;
    const Handle<UI_Home_Forge> self(this);
    PlaneTcpOp::HomeLandCannonComposite({group}, [self](bool success, const PlaneTcp::HomelandLayoutOps::Set& increase,
                                                        const PlaneTcp::HomelandLayoutOps::Set& change) {
        if (!success) return;
        // The stock is updated before the window is checked, because the units are spent on the
        // server even if the player has left the forge.
        if (change) Manager<HomelandStock>().RefreshHLCannonData(change->cannonarray(), true);
        // The defence reloads its list when the forge closes, which may have been before this answer: it would go on
        // offering the units forged away, whose upgrade the server refuses.
        if (!self) return UI_Manager::Refresh("RefreshCannonShow");
        // The slots still hold the forged units until WaitNetForge ends, so the button is hidden
        // to keep them from being sent again while the gains are on show.
        if (self->Btn_Forge) self->Btn_Forge->GetNode().SetActive(false);
        self->StartRoutine(self->WaitNetForge(increase), "WaitNetForge");
    });
}

// The gains are taken by value, so the routine's own frame keeps them alive after the network
// callback has returned. With nothing gained, or no window to show it, the list is rebuilt at
// once; otherwise that waits until the player closes the gains.
Routine UI_Home_Forge::WaitNetForge(std::shared_ptr<RewardItems> increase) {
    const SharedList<BaseItemData> items = increase ? RewardSets::ConvertFrom(*increase) : SharedList<BaseItemData>{};
    if (!items.empty()) {
        const auto got = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(
            UI_GotItem::NAME, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition);
        if (got) {
            got->InitWithData(items, true, false, {});
            co_await UntilDestroyed(got);
        }
    }
    RefreshCannonShow();
}

void UI_Home_Forge::OprateFuseRuleDes() {
    StartRoutine(ToggleRulePanel(*this, Home_Fuse_Rule, Btn_Close_FuseRule, PopupFuseRule), "ToggleRulePanel");
}

void UI_Home_Forge::ReturnSlotsAndClose() {
    for (Handle<Item_HomeForge>& slot : mSelectItemList) {
        // The items go back to the pool, and the handles are cleared so that nothing in this
        // window touches an item that may be in use elsewhere.
        if (slot) slot->PoolStore();
        slot = {};
    }
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_Home_Forge::OnDisposed() {
    // The registered back key action captures this window, so it must be removed before the window
    // goes. The controller itself may already be gone, hence the test.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_Forge, UI_WindowBase);
