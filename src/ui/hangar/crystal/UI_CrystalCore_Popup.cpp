/*
 * Runs two pop-ups: one shows a single crystal with the actions open to it, the other lists the
 * possible fusions and sends the ticked ones to the server. The first changes nothing itself: it
 * raises a refresh group with a text parameter and closes. It needs InitWithData before Init,
 * which otherwise only arranges to close it. The second keeps sources, goals and ticks in step by
 * index, rebuilds them after each successful fusion, and on disposal tells the crystal window to
 * reset its forge if anything was fused.
 */
#include "ui/hangar/crystal/UI_CrystalCore_Popup.h"
#include "ui/widgets/layout/FitToRows.h"

#include <algorithm>

#include "data/equipment/CrystalData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/collections/Lookup.h"
#include "framework/math/ColorExtension.h"
#include "framework/windows/UI_Window.h"
#include "game/session/DelayedActions.h"
#include "game/session/ListSelections.h"
#include "game/state/Storage.h"
#include "game/sync/EquipmentCatalogue.h"
#include "net/convert/ItemNumber.h"
#include "ops/PlaneTcpOp.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

// Serves both the upgrade hint and the number of rows in the fusion list, so the two agree on what
// can be fused.
constexpr int kCrystalsPerFusion = 3;
/// A fusion's row and the list's padding, as the prefab lays them out.
constexpr float kFusionRowHeight = 112.f;
constexpr float kListPadding = 4.f;
/// Between the abilities' box and the buttons under it.
constexpr float kButtonsGap = 32.f;

/// Plays the window's way out, or closes it at once when it has none.
void RunOut(Component& window) {
    if (const auto base = window.GetComponent<UI_Window>()) {
        base->RunOutAction();
    } else if (const auto own = window.GetComponent<UI_WindowBase>()) {
        own->Close();
    }
}

}  // namespace

// Only stores the values; Init and Draw act on them later. A negative equipedIndex means the
// crystal is not in a socket, while 0 or more is the socket it sits in.
void UI_CrystalCore_Popup::InitWithData(std::shared_ptr<CrystalData> data, bool onlyShow, int equipedIndex) {
    mData = std::move(data);
    isOnlyShowInfo = onlyShow;
    mEquipedIndex = equipedIndex;
}

void UI_CrystalCore_Popup::Init() {
    // Without data the close waits for the next frame instead of happening inside Init, and the
    // handle is tested because the window may be gone by then. The early return also keeps Draw
    // from dereferencing a null mData.
    if (!mData) {
        const Handle<UI_CrystalCore_Popup> self(this);
        Manager<DelayedActions>().PushActionNextFrame([self] {
            if (self) self->Close();
        });
        return;
    }
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    if (!isOnlyShowInfo) {
        // The same sign test decides in Draw which buttons are shown, so keep the two in step or a
        // visible button will have no action. The number is turned into text because refresh
        // groups carry a string: socket 2 goes out as "2".
        if (mEquipedIndex < 0) {
            const std::string itemId = std::to_string(ItemNumber::Of(*mData).AsGoods());
            Btn_Equip->OnClick.Add(this, [this, itemId] { SendAndClose("UI_CrystalCore_Equip", itemId); });
            Btn_CrystalCore_Upgrade->OnClick.Add(this, [this] { SendAndClose("UI_CrystalCore_ShowForge", ""); });
        } else {
            const std::string slot = std::to_string(mEquipedIndex);
            Btn_Unequip->OnClick.Add(this, [this, slot] { SendAndClose("UI_CrystalCore_Unequip", slot); });
        }
    }
    Draw();
}

void UI_CrystalCore_Popup::Draw() {
    const CrystalData& crystal = *mData;
    BtnGroup.SetActive(!isOnlyShowInfo);
    if (!isOnlyShowInfo) {
        Btn_Equip->GetNode().SetActive(mEquipedIndex < 0);
        Btn_Unequip->GetNode().SetActive(mEquipedIndex >= 0);
        // A negative mForgeIndex_ means there is no next kind to fuse into. The hint asks for
        // three held crystals, so 2 leave it dark and 3 light it; a kind absent from the storage
        // gives an empty pointer and no hint.
        const bool fusable = mEquipedIndex < 0 && crystal.mForgeIndex_ >= 0;
        Btn_CrystalCore_Upgrade->GetNode().SetActive(fusable);
        if (fusable) {
            const auto held = FindOrEmpty(Running<Storage>().mAllCrystalDic_, crystal.mDataIndex_);
            Mark_Hint_Upgrade.SetActive(held && held->mCount_ >= kCrystalsPerFusion);
        }
    }
    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    const Color colour =
        ColorExtension::GetNewColorWithIntValue(catalogue.GetQualityColorByType(crystal.mQualityType_));
    Text_Name->SetText(crystal.mName_());
    Text_Name->SetColor(colour);
    Text_Quality->SetText(catalogue.GetQualityNameByType(crystal.mQualityType_, crystal.mNameKey_));
    Text_Quality->SetColor(colour);
    Text_Desc->SetText(crystal.mDescription_());
    Text_Level->SetText(Format(ItemLook::FormatOf(Text_Level), crystal.mLevel_));
    ItemLook::ShowQualityFrame(*Bg_Crystal, crystal.mQualityType_);
    catalogue.GetBackIconByType(crystal.mQualityType_, ItemLook::Into(Bg_Crystal));
    ItemLook::ShowGlyph(*Icon_Crystal, ItemLook::GlyphOf(crystal));
    crystal.GetIcon(ItemLook::Into(Icon_Crystal, true));

    // The prefab's text serves the first ability and is the template for the rest: three abilities
    // make two copies. It is blanked first, so a crystal without abilities shows no leftover text.
    // The list restarts from the template alone, which suits a single Draw from Init.
    mAbilityTexts_ = {Text_Ab};
    Text_Ab->SetText("");
    for (size_t i = 0; i < crystal.mExtraSkillList_.size(); ++i) {
        if (i >= mAbilityTexts_.size()) {
            const Handle<Node> copy = Instantiate(Text_Ab->GetNode(), Text_Ab->GetNode().Parent());
            mAbilityTexts_.push_back(copy->GetComponent<Text>());
        }
        mAbilityTexts_[i]->SetText(crystal.mExtraSkillList_[i].GetFormatDes());
    }
    FitToAbilities();
}

// Shrinks the window to its ability lines. Draw calls it last because it measures the finished
// texts and checks whether the button group is active. If a node or rect it tests for is absent,
// the prefab's sizes stay.
void UI_CrystalCore_Popup::FitToAbilities() {
    const Handle<Node> box = GetNode().FindDescendant("Abilities");
    const Handle<Node> body = GetNode().FindDescendant("Body");
    const Handle<Node> lines = Text_Ab->GetNode().Parent();
    if (!box || !body || !lines || !body->Parent()) return;
    const auto boxRect = box->GetComponent<UiRect>();
    const auto bodyRect = body->GetComponent<UiRect>();
    const auto frameRect = body->Parent()->GetComponent<UiRect>();
    if (!boxRect || !bodyRect || !frameRect) return;
    const float linesHeight = engine::Layouts::Measure(*lines, UiAxis::eAxisY).preferred;
    // Keeps the margin between box and lines: with a box of 200, lines of 180 and text that wants
    // 60, the box becomes 60 + 20 = 80.
    boxRect->SetSize(UiAxis::eAxisY, linesHeight + (boxRect->Height() - lines->GetComponent<UiRect>()->Height()));
    const auto buttons = BtnGroup.Get() ? BtnGroup->GetComponent<UiRect>() : Handle<UiRect>();
    // Hidden buttons take no room; a shown group 80 high reserves 80 + 32 = 112.
    const float footer = BtnGroup.Get() && BtnGroup->IsActiveSelf() && buttons ? buttons->Height() + kButtonsGap : 0.f;
    // Measured after the box has its new height. With the box's lower edge at -100, the body's at
    // -300 and a footer of 112, spare is 88 and the frame loses that much. Zero or less leaves it
    // alone, so the frame is never made taller here.
    const float spare = box->GetComponent<UiRect>()->BoundsIn(*body).y - bodyRect->LocalRect().y - footer;
    if (spare > 0.f) frameRect->SetSize(UiAxis::eAxisY, frameRect->Height() - spare);
}

void UI_CrystalCore_Popup::SendAndClose(std::string_view group, const std::string& parameter) {
    UI_Manager::Refresh(group, parameter);
    CloseWindow();
}

void UI_CrystalCore_Popup::CloseWindow() {
    // The close button, the panel and the back key can all lead here, so the flag lets the way out
    // start only once.
    if (mClosing_) return;
    mClosing_ = true;
    RunOut(*this);
}

void UI_CrystalCore_Popup::OnDisposed() {
    // Undoes the registration made in Init, using the same node as the key. The instance is tested
    // because it may already be gone.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

void UI_CrystalCoreAll_Popup::Init() {
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    Btn_Confirm->OnClick.Add(this, [this] { OnConfirm(); });
    // Hides the confirm button once no row is ticked and shows it again when one is. Code that
    // changes a tick has to raise this group, as nothing here watches the list.
    Listen("RefreshForgeBtn_Confirm", [this] {
        const auto& tags = Manager<ListSelections>().mForgeSelectedTagList;
        Btn_Confirm->GetNode().SetActive(std::ranges::find(tags, true) != tags.end());
    });
    BuildList();
}

void UI_CrystalCoreAll_Popup::BuildList() {
    // The ticks live in a shared manager, not in this window, so they are cleared and refilled
    // together with the lists.
    auto& tags = Manager<ListSelections>().mForgeSelectedTagList;
    tags.clear();
    mForgeDataList_->clear();
    mGoalDataList_->clear();
    for (const auto& [row, kind] : Running<Storage>().mAllCrystalDic_) {
        if (!kind || kind->mForgeIndex_ < 0) continue;
        // One row per whole fusion, so each can be ticked by itself: 7 held crystals give 2 rows,
        // and the odd one is left out.
        for (int n = 0; n < kind->mCount_ / kCrystalsPerFusion; ++n) {
            // A failed creation adds no row, which lets the sort and the loops below dereference
            // each entry.
            if (auto source = BaseItemData::CreateBaseItem<CrystalData>(kind->mDataTypeIndex_, kind->mDataIndex_))
                mForgeDataList_->push_back(std::move(source));
        }
    }
    // Also the way out after a successful fusion that leaves nothing more to fuse.
    if (mForgeDataList_->empty()) return CloseWindow();
    // Lower levels come first, and within a level the higher type number: level 1 type 5, level 1
    // type 2, then level 2 type 9. Sorting has to precede the next loop, which fills goals and
    // ticks in this order.
    std::ranges::stable_sort(*mForgeDataList_, [](const auto& a, const auto& b) {
        if (a->mLevel_ != b->mLevel_) return a->mLevel_ < b->mLevel_;
        return static_cast<int>(a->mCrystalType) > static_cast<int>(b->mCrystalType);
    });
    for (const auto& source : *mForgeDataList_) {
        // mForgeIndex_ is the data index of the kind the fusion yields. One goal and one tick are
        // pushed per source, so index i names the same fusion in all three lists.
        mGoalDataList_->push_back(
            BaseItemData::CreateBaseItem<CrystalData>(source->mDataTypeIndex_, source->mForgeIndex_));
        tags.push_back(true);
    }
    List->SetData(mForgeDataList_, mGoalDataList_);
    Btn_Confirm->GetNode().SetActive(true);
    // The frame is as tall as the fusions, with no empty room under them.
    const Node& list = List->GetNode();
    const Handle<Node> body = list.Parent();
    if (const Handle<Node> frame = body ? body->Parent() : Handle<Node>())
        FitFrameToRows(*frame, list, static_cast<int>(mForgeDataList_->size()), kFusionRowHeight, 0.f, kListPadding);
}

void UI_CrystalCoreAll_Popup::OnConfirm() {
    const auto& tags = Manager<ListSelections>().mForgeSelectedTagList;
    engine::OrderedMap<uint32_t, int> fusions;
    // Bounded by both sizes because the ticks are shared state that could differ in length from
    // this window's list.
    for (size_t i = 0; i < mForgeDataList_->size() && i < tags.size(); ++i) {
        // Counts fusions, not crystals: two ticked rows of one kind become a single entry with the
        // value 2.
        if (tags[i]) ++fusions[ItemNumber::Of(*(*mForgeDataList_)[i]).AsGoods()];
    }
    if (fusions.empty()) return;
    const Handle<UI_CrystalCoreAll_Popup> self(this);
    // The reply may come after the window has closed, hence the handle instead of a bare this. A
    // failure leaves the list and its ticks as they were.
    PlaneTcpOp::CompositeCrystals(&fusions, [self](bool success) {
        if (!success || !self) return;
        // Set before BuildList, which may close the window; OnDisposed reads the flag to decide
        // whether the forge needs a reset.
        self->mForgedTag = true;
        self->BuildList();
    });
}

void UI_CrystalCoreAll_Popup::CloseWindow() {
    if (mClosing_) return;
    mClosing_ = true;
    RunOut(*this);
}

void UI_CrystalCoreAll_Popup::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    // Sent once at the end, however many rounds of fusing succeeded, and not at all if none did.
    if (mForgedTag) UI_Manager::Refresh("UI_CrystalCore_ResetForgeDataAndUI");
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_CrystalCore_Popup, UI_WindowBase);
REGISTER_CLASS(UI_CrystalCoreAll_Popup, UI_WindowBase);
