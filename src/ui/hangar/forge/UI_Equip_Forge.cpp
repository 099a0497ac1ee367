/*
 * Runs the forge window's three tabs: fuse and recast each take three pieces, evolution takes two
 * set materials and some cores. mOt_ names the open tab. AddItemToForge and RemoveItemFromForge
 * change that tab's slots and then run its item-state refresh, which sets the buttons, has the
 * list's pieces marked and tells the cells to redraw. A button sends the slots' pieces to the
 * server, and a good answer starts a result routine that waits for its pop-up to go before it
 * rebuilds the tab. mEquipChangedTag remembers that CloseWindow must tell the equipment page.
 */
#include "ui/hangar/forge/UI_Equip_Forge.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/EquipmentRecipes.h"
#include "data/items/ItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/render/Sortable.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Counts.h"
#include "game/session/DelayedActions.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/ForgeRules.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/LoginState.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdk.h"
#include "ui/hangar/forge/MaterialPlaceholder.h"
#include "ui/hangar/forge/RulePanel.h"
#include "ui/hangar/forge/UI_Equip_Forge_Pop.h"
#include "ui/hangar/forge/UI_ForgeAll_Popup.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemEquipForge.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/Shown.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

using Piece = std::shared_ptr<BaseEquipmentData>;
using OperationType = UI_Equip_Forge::OperationType;

constexpr int kLockedTip = 66;
constexpr int kNotEnoughGemsTip = 7;
constexpr int kNotEnoughCoresTip = 106;
constexpr int kPickBothTip = 108;
/// Above its first stages the fuse lesson runs once the chest lesson has.
constexpr int kForgeTutorialStage = 2;
constexpr int kRandomEquipmentRowBase = 10;
// The fuse list's padding, as its well lays it out, and the room at its top that its hint needs.
constexpr float kFuseListPadding = 8.f;
constexpr float kFuseHintGap = 24.f;
constexpr float kFuseHintRoom = 120.f;
/// The fuse tab's upper panel: down to the foot of its hint, and with the band of its buttons below that.
constexpr float kAnvilBare = 280.f;
constexpr float kAnvilWithButtons = 400.f;
/// Between the upper panel and the list.
constexpr float kAnvilGap = 16.f;

int Stage() {
    return Running<PlayerProgress>().mAchieveStage_;
}

// A slot is emptied by hiding its node, and its old piece stays in it. So data alone does not make
// a slot filled: the node must be active as well.
bool Filled(const Handle<ItemEquipForge>& slot) {
    return slot && slot->GetNode().IsActiveSelf() && slot->GetEquipData();
}

// Gives one entry for each slot, with null for an empty one, so that positions are kept: with the
// first and third slots filled the result is {a, null, c}.
std::vector<Piece> PiecesOf(const std::vector<Handle<ItemEquipForge>>& slots) {
    std::vector<Piece> pieces;
    for (const auto& slot : slots) pieces.push_back(Filled(slot) ? slot->GetEquipData() : nullptr);
    return pieces;
}

void Empty(const Handle<ItemEquipForge>& slot) {
    if (slot) slot->GetNode().SetActive(false);
}

// Both lists are cleared because the fuse candidates are drawn from both. The state lies on the
// shared pieces, not on this window, and would outlast it.
void ResetStates() {
    for (const Piece& piece : Running<EquipmentBag>().GetAllEquipmentList()) piece->mForceState_ = 0;
    for (const Piece& piece : Running<EquipmentBag>().GetPaymentEquipmentList()) piece->mForceState_ = 0;
}

// Goes by the quality of the piece that was made. A quality without an event gives empty text, and
// ShowRecastResult then sends nothing.
std::string_view RecastEvent(QualityType quality) {
    switch (quality) {
        case QualityType::eWhite:
            return "Remodel_Common";
        case QualityType::eGreen:
            return "Remodel_Uncommon";
        case QualityType::eBlue:
            return "Remodel_Rare";
        case QualityType::ePurple:
            return "Remodel_Epic";
        case QualityType::eYellow:
            return "Remodel_Mythical";
        default:
            return {};
    }
}

// The order must follow the catalogue's evolution list, because mEvolutionIndex, a position in
// that list, picks the name: index 3 sends advance_nebulashell. A recipe beyond these twelve sends
// no event, as ShowEvolutionResult checks the range.
constexpr std::string_view kEvolutionEvents[] = {
    "advance_pentrator",     "advance_stardevourer",  "advance_lightringer", "advance_nebulashell",
    "advance_blessedshield", "advance_serpentshield", "advance_meteorchip",  "advance_falconschip",
    "advance_stingerchip",   "advance_blossom",       "advance_nightingale", "advance_spark"};

// Storage may have no entry for the cores, which counts as holding none.
int HeldCores() {
    const auto cores = Running<Storage>().GetStorageItemByType(ItemType::eEvolution);
    return cores ? cores->mCount_ : 0;
}

/// A pop-up on top whose fields are set in this frame, before it starts.
Handle<UI_Equip_Forge_Pop> OpenResultPop() {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Forge_Pop>(UI_Equip_Forge_Pop::kName);
}

}  // namespace

void UI_Equip_Forge::Init() {
    if (const auto canvas = GetComponent<Canvas>(); canvas && canvas->SortingOrder() > 1) {
        canvas->SetSortingOrder(1);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(2);
    }
    // Lowering the upper offset brings a panel's top down and leaves its foot in place: with a
    // notch of 60, an upper offset of 0 becomes -60. The tabs are moved as a whole instead,
    // keeping their size.
    if (KeloSdk::Instance().HasNotch()) {
        const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
        for (Node* panel : {Panel_Fuse.Get(), Panel_Recast.Get(), Panel_Evolution.Get(), Panel_Evolution_Part2.Get()}) {
            if (!panel) continue;
            UiRect& rect = UiRect::Of(*panel);
            rect.SetOffsets(rect.OffsetMin(), rect.OffsetMax() - Vec2(0.f, notch));
        }
        if (Tabs) Tabs->SetLocalPosition(Tabs->LocalPosition() - Vec3(0.f, notch, 0.f));
    }
    // The patterns are read here, before the first number is written into either label; later
    // writes format these kept strings and do not read the label again.
    mEvolution_UnlockString = ItemLook::FormatOf(*Text_Evolution_Unlock);
    if (Text_Evolution_Count) mEvolutionCountPattern = ItemLook::FormatOf(*Text_Evolution_Count);
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { OnBack(); });
    // The registration is tied to this node, and OnDisposed takes it back with the same handle.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { OnBackKey(); });

    WireFuse();
    WireRecast();
    WireEvolution();
    WireRulePanels();

    // The slots must exist before the first RefreshListView, which empties the fuse ones. A slot's
    // place in its list matters for evolution, where the first holds material 1 and the second
    // material 2.
    mSelectItemList = MakeSlots({*Forge_Item_1_Pos, *Forge_Item_2_Pos, *Forge_Item_3_Pos});
    mRecastSelectItemList = MakeSlots({*Recast_Item_1_Pos, *Recast_Item_2_Pos, *Recast_Item_3_Pos});
    mEvolutionSelectItemList = MakeSlots({*Equip_Legendary_Pos1_Part2, *Equip_Legendary_Pos2_Part2});
    // The recast preview overwrites this picture, frame and colour, so the originals are kept for
    // ResetRecastPicture to put back.
    if (Icon_Recast_ItemRandom) mOriginSp_ = Icon_Recast_ItemRandom->GetSprite();
    if (Bg_Recast_Item_4) {
        mOriginSp2_ = Bg_Recast_Item_4->GetSprite();
        mOriginColor2_ = Bg_Recast_Item_4->GetColor();
    }

    CheckMark();
    RefreshListView();
    WriteEvolutionLock();
    const bool alternative = Manager<SessionFlags>().mStyleTag_;
    SetShown(Guide, !alternative);
    SetShown(Guide_Alt, alternative);
}

// Adds an entry for each position even when the pool gives no item, so that an index keeps naming
// the same position. The slots start hidden, which means empty, and CloseWindow returns them to
// the pool.
std::vector<Handle<ItemEquipForge>> UI_Equip_Forge::MakeSlots(const std::vector<Handle<Node>>& positions) {
    std::vector<Handle<ItemEquipForge>> slots;
    for (const Handle<Node>& position : positions) {
        const Handle<ItemEquipForge> slot = ItemEquipForge::CreateItemEquipFromPool(nullptr, -1);
        if (slot && position) {
            slot->GetNode().SetParent(position, Keep::eLocal);
            slot->GetNode().SetLocalPosition({});
            slot->GetNode().SetActive(false);
        }
        slots.push_back(slot);
    }
    return slots;
}

void UI_Equip_Forge::WireFuse() {
    if (Btn_Fuse) Btn_Fuse->OnValueChanged.Add(this, [this](bool on) { OnFuseTab(on); });
    if (Btn_Forge) Btn_Forge->OnClick.Add(this, [this] { OnForge(); });
    if (Btn_ForgeAll) Btn_ForgeAll->OnClick.Add(this, [this] { OpenForgeAll(); });
    Listen("RefreshForgeListView", [this] { RefreshListView(); });
}

void UI_Equip_Forge::WireRecast() {
    SetShown(Panel_Recast, false);
    // Read once, when the window opens: a stage reached while it is open does not unlock the tab
    // until the next opening.
    const bool locked = Stage() < UnlockStages::UL_EquipRecast;
    if (Btn_Recast) {
        // The veil of Bg_Locked draws the lock, as on the evolution tab, which stays usable: a disabled tab's own
        // fading would give the two locked tabs two looks.
        if (locked) Btn_Recast->SetTargetGraphic({});
        Btn_Recast->SetInteractable(!locked);
        Btn_Recast->OnValueChanged.Add(this, [this](bool on) { OnRecastTab(on); });
    }
    Bg_Locked.SetActive(locked);
    // The locked tab itself takes no taps, so the veil answers them and names the stage at which
    // recasting opens.
    if (Bg_Locked) {
        Bg_Locked->OnClick.Add(this, [] {
            Running<Tips>().ShowTips(
                Format(Tips::GetShowText(kLockedTip), UnlockStages::ShownStage(UnlockStages::UL_EquipRecast)), true);
        });
    }
    if (Btn_RecastGem_Normal) Btn_RecastGem_Normal->OnClick.Add(this, [this] { OnRecast(false); });
    if (Btn_RecastGem_Off) Btn_RecastGem_Off->OnClick.Add(this, [this] { OnRecast(true); });
    if (Btn_Clear_Racast) {
        // Emptying the slots changes nothing else on the page; the refresh after it takes away the
        // price buttons, puts the preview back and updates the marks in the list.
        Btn_Clear_Racast->OnClick.Add(this, [this] {
            for (const auto& slot : mRecastSelectItemList) Empty(slot);
            RefreshRecastItemState();
        });
    }
}

void UI_Equip_Forge::WireEvolution() {
    SetShown(Panel_Evolution, false);
    SetShown(Bg_Text_Evolution, false);
    SetShown(Panel_Evolution_Part2, false);
    const bool locked = Stage() < UnlockStages::UL_Evolution;
    SetShown(Bg_Locked_Evolution, locked);
    SetShown(Evolution_Lock, locked);
    // Unlike the recast tab, this one keeps its handler and stays usable while locked, so that the
    // recipes can be looked at before their stage.
    if (Btn_Evolution) Btn_Evolution->OnValueChanged.Add(this, [this](bool on) { OnEvolutionTab(on); });
    if (Btn_Clear_Evolution_Part2) {
        Btn_Clear_Evolution_Part2->OnClick.Add(this, [this] {
            for (const auto& slot : mEvolutionSelectItemList) Empty(slot);
            RefreshEvolutionItemState();
        });
    }
    if (Btn_Evolution_Part2) Btn_Evolution_Part2->OnClick.Add(this, [this] { OnEvolve(); });
    Listen("Evolution_Todo", [this](const std::string& text) { ToDoEvolution(text); });
}

void UI_Equip_Forge::WireRulePanels() {
    // The info button, the close button and the backdrop all call the same toggle, as
    // ToggleRulePanel finds out for itself whether to open or close.
    const auto wire = [this](OperationType tab, std::initializer_list<Handle<Button>> openers,
                             const View<Button>& panel, const View<Node>& inner) {
        for (const Handle<Button>& button : openers)
            if (button) button->OnClick.Add(this, [this, tab] { ToggleRule(tab); });
        if (panel) {
            panel->OnClick.Add(this, [this, tab] { ToggleRule(tab); });
            // The panel starts inactive, transparent and with its box at scale 0. The first
            // opening animates from these values; without them the panel would appear at full
            // strength at once.
            panel->GetNode().SetActive(false);
            if (const auto group = panel->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
        }
        if (inner) inner->SetLocalScale(Vec3(0.f));
    };
    wire(OperationType::eForge, {*Btn_Info_Fuse, *Btn_Close_FuseRule}, Panel_Fuse_Rule, PopupFuseRule);
    wire(OperationType::eRecast, {*Btn_Info_Racast, *Btn_Close_RacastRule}, Panel_Recast_Rule, PopupRacastRule);
    wire(OperationType::eEvolution, {*Btn_Info_Evolution, *Btn_Info_Evolution_Part2, *Btn_Close_EvolutionRule},
         Panel_Evolution_Rule, PopupEvolutionRule);
    SetShown(Btn_Info_Evolution, false);
}

// Returns a reference, so callers work on the tab's own slots. Any tab other than recast and
// evolution gets the fuse slots.
std::vector<Handle<ItemEquipForge>>& UI_Equip_Forge::SlotsOf(OperationType tab) {
    switch (tab) {
        case OperationType::eRecast:
            return mRecastSelectItemList;
        case OperationType::eEvolution:
            return mEvolutionSelectItemList;
        default:
            return mSelectItemList;
    }
}

void UI_Equip_Forge::ShowPanels(OperationType tab) {
    SetShown(Panel_Fuse, tab == OperationType::eForge);
    SetShown(Panel_Recast, tab == OperationType::eRecast);
    SetShown(Panel_Evolution, tab == OperationType::eEvolution);
    SetShown(Bg_Text_Evolution, tab == OperationType::eEvolution);
    SetShown(Panel_Evolution_Part2, false);
}

void UI_Equip_Forge::OnFuseTab(bool on) {
    // The toggle reports being turned off as well as on, and may report the tab that is already
    // open; neither needs a rebuild, which would empty the slots.
    if (!on || mOt_ == OperationType::eForge) return;
    ShowPanels(OperationType::eForge);
    mOt_ = OperationType::eForge;
    RefreshListView();
    CheckMark();
}

// The marks.

void UI_Equip_Forge::CheckMark() {
    const EquipmentList& owned = Running<EquipmentBag>().GetAllEquipmentList();
    // The recast mark needs both the stage and a flag that OnRecastTab clears once the tab has
    // been seen and ShowRecastResult sets again after a recast.
    const bool recastOpen = Stage() >= UnlockStages::UL_EquipRecast && Manager<SessionFlags>().IsShowRecastMark;
    const forge::Marks marks = forge::ForgeMarks(owned, recastOpen);
    SetShown(Mark_HintNum_Fuse, marks.fuse);
    SetShown(Mark_HintNum_Recast, marks.recast);
    // IsShowItemMark keeps its previous answer until the next frame, so what is drawn in this
    // frame still goes by the old mark. The handle is tested because the window may have closed by
    // then.
    Manager<DelayedActions>().PushActionNextFrame([self = Handle<UI_Equip_Forge>(this), recast = marks.recast] {
        if (self) self->mIsShowRecastMark = recast;
    });
    if (Stage() >= UnlockStages::UL_Evolution) {
        SetShown(Mark_HintNum_Evolution,
                 forge::SetEvolutionTags(Running<EquipmentCatalogue>().GetEvolutionList(), owned));
    } else {
        SetShown(Mark_HintNum_Evolution, false);
    }
}

// Pieces are counted by what the open tab asks to be alike: the fuse key on the fuse tab, the
// quality on the recast tab, where skill modules are counted apart from the rest. The evolution
// tab has no such count and gives 0.
int UI_Equip_Forge::GetSameCount(const BaseEquipmentData& piece) const {
    const engine::OrderedMap<int, int>* counts = nullptr;
    int key = 0;
    if (mOt_ == OperationType::eForge) {
        counts = &mSameEquipmentCountDic;
        key = forge::FuseKey(piece);
    } else if (mOt_ == OperationType::eRecast) {
        counts = forge::IsSkillModule(piece) ? &mSameQualityStageSkillEquipCountDic : &mSameQualityEquipmentCountDic;
        key = static_cast<int>(piece.mQualityType_);
    } else {
        return 0;
    }
    const int* count = counts->TryGet(key);
    // A count below three is reported as 0, since neither a fuse nor a recast can be filled from
    // it: two copies give 0, four give 4.
    return count && *count > 2 ? *count : 0;
}

bool UI_Equip_Forge::IsShowItemMark() const {
    return mOt_ != OperationType::eRecast || mIsShowRecastMark;
}

// The fuse tab.

void UI_Equip_Forge::RefreshListView() {
    // The old states are cleared before the list is rebuilt, and the slots are emptied with them:
    // a state left over from a slotted piece would no longer match any slot.
    ResetStates();
    RefreshForgeData();
    for (const auto& slot : mSelectItemList) Empty(slot);
    SetShown(Btn_Forge, false);
    SetShown(Text_TMP_Select, true);
    SetShown(Text_TMP_Insert, false);
    SetShown(Text_TMP_Forge, false);
    if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RemoveAllAssignTransform();
    Manager<TutorialFlags>().TeachNeedIndex = 0;
    if (FuseList) FuseList->SetData(mAllEquipDataList);
    // The order matters. RefreshForgeData has set whether the fuse-all button shows, FitAnvil
    // reads that to place the list's top, and PlaceFuseHint then measures from that top.
    FitAnvil();
    PlaceFuseHint();
}

void UI_Equip_Forge::FitAnvil() {
    // The fuse buttons show only while some piece has three copies, and the slots fill only from such copies, so the
    // upper panel keeps their band only then: otherwise it ends under its hint, and the list rises to meet it.
    const Handle<Node> anvil = Panel_Fuse ? Panel_Fuse->Find("Anvil") : Handle<Node>();
    const auto list = FuseList ? FuseList->GetComponent<UiRect>() : Handle<UiRect>();
    if (!anvil || !list) return;
    const bool buttons = Btn_ForgeAll && Btn_ForgeAll->GetNode().IsActiveSelf();
    const float height = buttons ? kAnvilWithButtons : kAnvilBare;
    UiRect::Of(*anvil).SetHeight(height);
    // The list's foot and sides stay, and its top goes 16 below the panel: 296 down without the
    // buttons, 416 down with them.
    list->SetOffsets(list->OffsetMin(), {list->OffsetMax().x, -(height + kAnvilGap)});
}

void UI_Equip_Forge::PlaceFuseHint() {
    // The list owns the page down to its foot, its rows from the top, and a few pieces stand in a grid of empty places
    // that runs on to it. With no piece at all, the hint of how pieces fuse stands alone at the well's top.
    const bool empty = mAllEquipDataList->empty();
    const auto list = FuseList ? FuseList->GetComponent<UiRect>() : Handle<UiRect>();
    const auto hint = Text_Fuse_empty ? Text_Fuse_empty->GetComponent<UiRect>() : Handle<UiRect>();
    if (!list || !hint) return SetShown(Text_Fuse_empty, empty);
    // The foot is read on the first call and kept, so later calls start from the laid-out value.
    if (!mFuseListFoot_) mFuseListFoot_ = list->OffsetMin().y;
    list->SetOffsets({list->OffsetMin().x, *mFuseListFoot_}, list->OffsetMax());
    const float below = kFuseListPadding + kFuseHintGap;
    const float full = list->Height();
    const float listTop = -list->OffsetMax().y;
    // The hint gets 120 of room, starting 32 (8 + 24) under the list's top. With a foot at 0 and a
    // height of 700, its foot is 700 - 32 - 120 = 548. In a list only 100 high that would be -52,
    // so the list's own foot is used.
    const float hintFoot = std::max(*mFuseListFoot_, *mFuseListFoot_ + full - below - kFuseHintRoom);
    hint->SetOffsets({hint->OffsetMin().x, hintFoot}, {hint->OffsetMax().x, -(listTop + below)});
    SetShown(Text_Fuse_empty, empty);
}

void UI_Equip_Forge::RefreshForgeData() {
    EquipmentBag& bag = Running<EquipmentBag>();
    const bool tutoring = UI_TutorManager::GetInstance() && UI_TutorManager::GetInstance()->IsTutoring();
    forge::FuseList list = forge::FuseCandidates(bag.GetAllEquipmentList(), bag.GetPaymentEquipmentList(), tutoring);
    // The fuse and recast tabs share mAllEquipDataList, so each must fill it again on entry. The
    // content is replaced inside the same list object, and a view that holds the pointer sees the
    // new pieces. GetSameCount reads the copies kept here.
    mSameEquipmentCountDic = std::move(list.copies);
    *mAllEquipDataList = std::move(list.pieces);
    SetShown(Btn_ForgeAll, list.anyTriple);
    SetShown(Mark_HintNum_Fuse, list.anyTriple);
    CheckForgeTutorial(list.anyTriple);
}

void UI_Equip_Forge::CheckForgeTutorial(bool anyTriple) {
    TutorialFlags& flags = Manager<TutorialFlags>();
    // The lesson needs three alike pieces to work with, a stage of 3 or more and the chest lesson
    // already done, and it must be neither taught before nor held back by the flag.
    if (!anyTriple || Stage() <= kForgeTutorialStage || flags.mEquipComposeTeachTag_ || !flags.mOpenTreasureBoxTag_ ||
        flags.mNotCallForceTudor_) {
        return;
    }
    // Set before the lesson opens, so that it opens once.
    flags.mEquipComposeTeachTag_ = true;
    // The flag is stored, and sent to the server when TCP is in use, before the lesson's window is
    // made, so leaving the lesson midway does not bring it back.
    SaveSection(ArchiveSection::eOtherInfo);
    if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Tutorial_Forge");
}

void UI_Equip_Forge::AddItemToForge(const std::shared_ptr<BaseEquipmentData>& piece, Vec3 from) {
    if (!piece) return;
    std::vector<Handle<ItemEquipForge>>& slots = SlotsOf(mOt_);
    Handle<ItemEquipForge> slot;
    if (mOt_ == OperationType::eEvolution) {
        if (slots.size() < 2) return;
        // In evolution the piece's key decides the slot, not which slot is free. A second copy of
        // the same material therefore takes the place of the first.
        slot = forge::FuseKey(*piece) == mtIndex1 ? slots[0] : slots[1];
    } else {
        if (mOt_ == OperationType::eRecast && RecastList && RecastList->scroller) {
            // The position is kept as a share of the range, which is what ReloadData is given
            // later: 300 of 1200 is 0.25. A list too short to scroll has a range of 0 and must not
            // be divided by.
            const float range = RecastList->scroller->ScrollRange();
            mLastRecastScrollPos = range > 0.f ? RecastList->scroller->ScrollPosition() / range : 0.f;
        }
        // The piece takes the first empty slot; with all slots filled the call does nothing.
        const auto free = std::ranges::find_if(slots, [](const auto& s) { return s && !Filled(s); });
        if (free == slots.end()) return;
        slot = *free;
    }
    if (!slot) return;
    slot->InitWithData(piece, -1);
    // The slot must be active before the item-state refresh below, because an inactive one counts
    // as empty.
    slot->GetNode().SetActive(true);
    slot->GetNode().SetPosition(from);
    // The piece starts at the given position and flies to the middle of its slot. The state
    // refresh does not wait for the flight, so buttons and marks change at once.
    Tween(this).MoveLocal(Handle(&slot->GetNode()), Vec3(0.f), kFlySeconds).SetEase(Ease::eInOutSine);
    switch (mOt_) {
        case OperationType::eRecast:
            RefreshRecastItemState();
            break;
        case OperationType::eEvolution:
            RefreshEvolutionItemState();
            break;
        default:
            RefreshForgeItemState();
            break;
    }
}

void UI_Equip_Forge::RemoveItemFromForge(const std::shared_ptr<BaseEquipmentData>& piece) {
    if (!piece) return;
    std::vector<Handle<ItemEquipForge>>& slots = SlotsOf(mOt_);
    if (mOt_ == OperationType::eEvolution) {
        if (slots.size() < 2) return;
        Empty(forge::FuseKey(*piece) == mtIndex1 ? slots[0] : slots[1]);
        return RefreshEvolutionItemState();
    }
    // The same object is looked for, not an equal one: three copies of a piece share a key and
    // differ only as objects, and just the given one may leave its slot.
    const auto holding =
        std::ranges::find_if(slots, [&](const auto& slot) { return Filled(slot) && slot->GetEquipData() == piece; });
    if (holding == slots.end()) return;
    Empty(*holding);
    if (mOt_ == OperationType::eRecast) return RefreshRecastItemState();
    RefreshForgeItemState();
}

void UI_Equip_Forge::RefreshForgeItemState() {
    const std::vector<Piece> slots = PiecesOf(mSelectItemList);
    const auto filled = std::ranges::count_if(slots, [](const Piece& piece) { return static_cast<bool>(piece); });
    // One of three texts shows: none filled asks to select, one or two ask for more, and all three
    // bring the fuse text and its button.
    const bool full = filled == static_cast<long>(slots.size());
    SetShown(Text_TMP_Forge, full);
    SetShown(Btn_Forge, full);
    SetShown(Text_TMP_Insert, filled > 0 && !full);
    SetShown(Text_TMP_Select, filled == 0);
    // The states must be written before the refresh, since the cells redraw from them when it
    // arrives.
    forge::SetFuseStates(*mAllEquipDataList, slots);
    UI_Manager::Refresh("UpdateForceOrRecastUIState");
}

void UI_Equip_Forge::OnForge() {
    // This copy of the slots is what the answer works with, so changes to the slots during the
    // wait do not alter which pieces are booked as used.
    const std::vector<Piece> pieces = PiecesOf(mSelectItemList);
    if (std::ranges::any_of(pieces, [](const Piece& piece) { return !piece; })) return;
    const Handle<UI_Equip_Forge> self(this);
    PlaneTcpOp::CompositeEquipment(
        {{pieces[0], pieces[1], pieces[2]}},
        [self, pieces](SharedList<BaseEquipmentData> made, SharedList<BaseItemData> returns) {
            // An answer without a piece leaves the slots and the button as they are, so the player
            // can press again.
            if (made.empty()) return;
            // The result pop-up books the fuse; without the window it is booked here, and the equipment page,
            // which this window would have told on closing, is told now.
            if (!self) {
                Running<Workshop>().ForgeEquipments(pieces);
                return UI_Manager::Refresh("UpdateEquipUI");
            }
            // The button goes before the pop-up comes, so the same three pieces cannot be sent a
            // second time.
            SetShown(self->Btn_Forge, false);
            self->StartRoutine(self->ShowForgeResult(pieces, std::move(made), std::move(returns)), "ShowForgeResult");
        });
}

Routine UI_Equip_Forge::ShowForgeResult(Pieces inputs, Pieces made, SharedList<BaseItemData> returns) {
    const Handle<UI_Equip_Forge_Pop> pop = OpenResultPop();
    if (pop) {
        // The pop-up takes its inputs, result and returned items here, before the first wait,
        // because it starts only after this frame.
        pop->InitWithData(inputs, static_cast<int>(OperationType::eForge), true);
        pop->SetResult(made);
        pop->mReturnItems = std::move(returns);
        // The pop-up books the fuse, so the list may be rebuilt only once it is gone; an earlier
        // rebuild would still offer the used copies. Without a pop-up the list is rebuilt at once.
        co_await UntilDestroyed(pop);
    }
    RefreshListView();
    mEquipChangedTag = true;
}

void UI_Equip_Forge::OpenForgeAll() {
    const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_ForgeAll_Popup>(UI_ForgeAll_Popup::kName);
    if (!popup) return;
    popup->mRerreshForgeCall = [self = Handle<UI_Equip_Forge>(this)] {
        if (self) return self->RefreshAfterForgeAll();
        // Gone before the fuses were answered: the equipment page still lists the copies that they took.
        UI_Manager::Refresh("UpdateEquipUI");
    };
}

void UI_Equip_Forge::RefreshAfterForgeAll() {
    mEquipChangedTag = true;
    RefreshListView();
    CheckMark();
}

// The recast tab.

void UI_Equip_Forge::OnRecastTab(bool on) {
    if (!on || mOt_ == OperationType::eRecast) return;
    // Entering the tab starts its list at the top; the position is carried over only from one
    // recast to the next while the tab stays open.
    mLastRecastScrollPos = 0.f;
    ShowPanels(OperationType::eRecast);
    mOt_ = OperationType::eRecast;
    SessionFlags& flags = Manager<SessionFlags>();
    // Opening the tab counts as having seen its mark. The refresh lets the marks outside this
    // window follow, and it is sent only when the flag really changes.
    if (flags.IsShowRecastMark) {
        flags.IsShowRecastMark = false;
        UI_Manager::Refresh("RefreshEquipTips");
    }
    SetShown(Text_Recast_Desc_4, true);
    RefreshRecastListView();
    CheckMark();
}

// Puts back the picture, frame and colour that Init kept, in place of the preview of the next
// quality.
void UI_Equip_Forge::ResetRecastPicture() {
    if (Slider_Recast) Slider_Recast->SetValue(0.f);
    if (Icon_Recast_ItemRandom) {
        Icon_Recast_ItemRandom->SetSprite(mOriginSp_);
    }
    if (Bg_Recast_Item_4) {
        Bg_Recast_Item_4->SetSprite(mOriginSp2_);
        Bg_Recast_Item_4->SetColor(mOriginColor2_);
    }
}

void UI_Equip_Forge::RefreshRecastListView() {
    // Only the bag's main list is cleared here, as the recast candidates come from that list and
    // not from the payment one.
    for (const Piece& piece : Running<EquipmentBag>().GetAllEquipmentList()) piece->mForceState_ = 0;
    ResetRecastPicture();
    SetShown(FX_zhuangbei_he, false);
    SetShown(FX_zhuangbei_ju, true);
    SetShown(Text_Success, false);
    SetShown(Btn_RecastGem_Normal, false);
    SetShown(Btn_RecastGem_Off, false);
    SetShown(Btn_Clear_Racast, false);
    SetShown(Text_SelectEquipTips, true);
    RefreshRecastData();
    for (const auto& slot : mRecastSelectItemList) Empty(slot);
    if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RemoveAllAssignTransform();
    if (RecastList) {
        RecastList->SetData(mAllEquipDataList);
        // Reloads the cells at the place where the last piece was picked, so the player does not
        // have to scroll down again after each recast.
        if (RecastList->scroller) RecastList->scroller->ReloadData(mLastRecastScrollPos);
    }
    SetShown(Text_Recast_empty, mAllEquipDataList->empty());
}

void UI_Equip_Forge::RefreshRecastData() {
    // Empty equipment slots are skipped, so the rule that picks the candidates gets a list of worn
    // pieces without nulls.
    EquipmentList worn;
    for (const auto& [slot, piece] : Running<WornEquipment>().GetEquipedEquipents())
        if (piece) worn.push_back(piece);
    forge::RecastList list = forge::RecastCandidates(Running<EquipmentBag>().GetAllEquipmentList(), worn);
    // Skill modules keep their own counts, so two modules and one armour of the same quality do
    // not look like three pieces for one recast.
    mSameQualityEquipmentCountDic = std::move(list.byQuality);
    mSameQualityStageSkillEquipCountDic = std::move(list.skillByQuality);
    *mAllEquipDataList = std::move(list.pieces);
}

void UI_Equip_Forge::RefreshRecastItemState() {
    const std::vector<Piece> slots = PiecesOf(mRecastSelectItemList);
    Piece selected;
    // The first filled slot stands for all of them: its quality sets the price and the preview.
    // With none filled, everything goes back to the empty picture.
    for (const Piece& piece : slots)
        if (piece && !selected) selected = piece;
    const bool full = std::ranges::all_of(slots, [](const Piece& piece) { return static_cast<bool>(piece); });
    const bool empty = !selected;
    // The day picks which of two price buttons can show, so both are never up together, and
    // neither is until all three slots are filled.
    const bool discountDay = forge::IsRecastDiscountDay(Manager<LoginState>().mServerDayWeekIndex);
    SetShown(Btn_RecastGem_Normal, full && !discountDay);
    SetShown(Btn_RecastGem_Off, full && discountDay);
    SetShown(Btn_Clear_Racast, !empty);
    SetShown(Text_Success, full);
    SetShown(FX_zhuangbei_he, full);
    SetShown(Text_SelectEquipTips, !full);
    SetShown(FX_zhuangbei_ju, !full);
    if (empty) {
        ResetRecastPicture();
    } else if (const std::optional<int> gems = forge::RecastGems(selected->mQualityType_)) {
        // This is the table's price, kept for OnRecast. A quality without a price skips the whole
        // block, and the former price and preview stay.
        mConsumeCount_ = *gems;
        if (Slider_Recast && !full) Slider_Recast->SetValue(0.f);
        const QualityType quality = selected->mQualityType_;
        // The picture comes from an item made just for its icon, whose row is the quality's number
        // plus 10: quality 3 takes row 13.
        if (const auto random = Storage::CreateBaseItem(11, static_cast<int>(quality) + kRandomEquipmentRowBase, 1);
            random && Icon_Recast_ItemRandom) {
            random->GetIcon(ItemLook::Into(*Icon_Recast_ItemRandom));
        }
        if (Bg_Recast_Item_4) {
            // The frame previews a piece one quality above those put in. The colour is first set
            // to white, so that the tint of the empty frame does not colour it.
            const auto next = static_cast<QualityType>(static_cast<int>(quality) + 1);
            Bg_Recast_Item_4->SetColor(Color(1.f));
            ItemLook::ShowQualityFrame(*Bg_Recast_Item_4, next);
        }
        // The normal button and the first label of the discount button show the derived price; the
        // second discount label shows the table's price, which is what that button charges.
        if (Text_RecastGem) Text_RecastGem->SetText(Counts::CountText(forge::RecastPrice(mConsumeCount_, 1)));
        if (Text_RecastGem_Off1) Text_RecastGem_Off1->SetText(Counts::CountText(forge::RecastPrice(mConsumeCount_, 1)));
        if (Text_RecastGem_Off2) Text_RecastGem_Off2->SetText(Counts::CountText(mConsumeCount_));
    }
    forge::SetRecastStates(*mAllEquipDataList, slots);
    UI_Manager::Refresh("UpdateForceOrRecastUIState");
}

void UI_Equip_Forge::OnRecast(bool discounted) {
    // The table holds the discounted price, and the normal one is worked out from it. The same
    // formula fills the labels, so what is checked here is what the player has read.
    const int price = discounted ? mConsumeCount_ : forge::RecastPrice(mConsumeCount_, 1);
    if (Running<Wallet>().DiamondCount() < price) {
        Running<Tips>().ShowTips(kNotEnoughGemsTip, true, {});
        return;
    }
    const std::vector<Piece> pieces = PiecesOf(mRecastSelectItemList);
    if (std::ranges::any_of(pieces, [](const Piece& piece) { return !piece; })) return;
    const Handle<UI_Equip_Forge> self(this);
    // Copied now, because putting in a piece of another quality during the wait would change
    // mConsumeCount_.
    const int tableGems = mConsumeCount_;
    PlaneTcpOp::RecastEquipment(
        pieces, [self, pieces, discounted, tableGems](Piece made, SharedList<BaseItemData> returns) {
            // Without a made piece nothing is recorded, and the slots and the button stay for
            // another try.
            if (!made) return;
            // Recorded at the table's price, whichever button paid.
            AnalyticsEvents& events = Manager<AnalyticsEvents>();
            events.GoodsChangeByTypeDoDot(ItemType::eDiamond, "recast_consumeGem", -tableGems, false, false);
            analytics::TrackOwnEvent("Remodel_gems", "value," + std::to_string(tableGems));
            if (self) {
                const View<Button>& pressed = discounted ? self->Btn_RecastGem_Off : self->Btn_RecastGem_Normal;
                SetShown(pressed, false);
                self->StartRoutine(self->ShowRecastResult(pieces, made, std::move(returns)), "ShowRecastResult");
            }
            // From here on the records do not depend on the window: a recast answered after it has
            // closed is still counted and credited to the novice task.
            const EquipmentList added{made};
            events.doEquipmentChangeDot(true, "forge_equip_get", added);
            events.doEquipmentChangeDot(false, "forge_equip_remove", pieces);
            CreditNoviceTask(NoviceSevenDayTaskType::NST_eMergeEquip);
        });
}

Routine UI_Equip_Forge::ShowRecastResult(Pieces inputs, std::shared_ptr<BaseEquipmentData> made,
                                         SharedList<BaseItemData> returns) {
    const Handle<UI_Equip_Forge_Pop> pop = OpenResultPop();
    if (pop) {
        pop->InitWithData(inputs, static_cast<int>(OperationType::eRecast), true);
        pop->SetResult({made});
        pop->mReturnItems = std::move(returns);
    }
    if (const std::string_view event = RecastEvent(made->mQualityType_); !event.empty())
        analytics::TrackOwnEvent(event);
    // Everything below runs with or without a pop-up; with one, it waits until the player has
    // closed it.
    if (pop) co_await UntilDestroyed(pop);
    // Raised again after each recast, and before CheckMark, which reads it to decide on the tab's
    // mark.
    Manager<SessionFlags>().IsShowRecastMark = true;
    RefreshRecastListView();
    mEquipChangedTag = true;
    CheckMark();
}

// The evolution tab.

void UI_Equip_Forge::OnEvolutionTab(bool on) {
    if (!on || mOt_ == OperationType::eEvolution) return;
    ShowPanels(OperationType::eEvolution);
    mOt_ = OperationType::eEvolution;
    // The list gets a fresh copy of the recipes, so filling it again does not touch the
    // catalogue's own list.
    if (RecipeList) {
        RecipeList->SetData(
            std::make_shared<SharedList<EvolutionData>>(Running<EquipmentCatalogue>().GetEvolutionList()));
    }
    CheckMark();
    WriteEvolutionLock();
}

void UI_Equip_Forge::WriteEvolutionLock() {
    if (Text_Evolution_Unlock)
        Text_Evolution_Unlock->SetText(
            Format(mEvolution_UnlockString, UnlockStages::ShownStage(UnlockStages::UL_Evolution)));
}

void UI_Equip_Forge::ToDoEvolution(const std::string& text) {
    int index = 0;
    // Text that is not a number, or one too large for an int, opens the first recipe. A number
    // outside the list opens nothing: with twelve recipes "11" is the last that works.
    try {
        index = std::stoi(text);
    } catch (const std::exception&) {
        index = 0;
    }
    const auto& recipes = Running<EquipmentCatalogue>().GetEvolutionList();
    if (index < 0 || index >= static_cast<int>(recipes.size())) return;
    mEvolutionIndex = index;
    const EvolutionData& recipe = *recipes[static_cast<size_t>(index)];
    if (!recipe.mGoalEquip || !recipe.mMtEquip1 || !recipe.mMtEquip2) return;
    // Two different numbers are kept: mEvolutionIndex is the place in the list and picks the
    // analytics name, while the recipe's own mIndex is what the server is sent.
    mEvolutionDataIndex = recipe.mIndex;
    // The goal stands first and alone here. ShowEvolutionResult relies on exactly one entry and
    // adds the two materials behind it.
    mSelectedDataList = {recipe.mGoalEquip};
    SetShown(Panel_Evolution_Part2, true);
    DrawMaterialPlaceholder(GetNode(), *recipe.mMtEquip1, 1);
    DrawMaterialPlaceholder(GetNode(), *recipe.mMtEquip2, 2);
    for (const auto& slot : mEvolutionSelectItemList) Empty(slot);
    SetShown(Btn_Clear_Evolution_Part2, false);
    costEvolutionMtCount = recipe.mMtCount;
    // With fewer cores than needed, the pattern is first changed around {0}, the held number; 3 of
    // 5 takes that path, 5 of 5 the plain one.
    const int held = HeldCores();
    if (Text_Evolution_Count) {
        Text_Evolution_Count->SetText(Format(
            held < costEvolutionMtCount ? ItemLook::ShortOf(mEvolutionCountPattern, "{0}") : mEvolutionCountPattern,
            held, costEvolutionMtCount));
    }
    if (Text_Name_Evolution_Part2) Text_Name_Evolution_Part2->SetText(recipe.mGoalEquip->mName_());
    // The goal's item is taken from the pool for the first recipe opened and filled anew for later
    // ones, so looking through recipes does not collect items. CloseWindow gives it back.
    if (!mEvolutionGoalItem) {
        mEvolutionGoalItem = ItemEquip::CreateItemEquipFromPool(recipe.mGoalEquip);
        if (mEvolutionGoalItem && Equip_Ultimate_Pos_Part2) {
            mEvolutionGoalItem->GetNode().SetParent(*Equip_Ultimate_Pos_Part2, Keep::eLocal);
            mEvolutionGoalItem->GetNode().SetLocalPosition({});
        }
    } else {
        mEvolutionGoalItem->InitWithData(recipe.mGoalEquip);
    }
    if (mEvolutionGoalItem) mEvolutionGoalItem->SetClickEnable(false);

    for (const Piece& piece : Running<EquipmentBag>().GetAllEquipmentList()) piece->mForceState_ = 0;
    // These keys must be set before any piece can be added: they filter the materials below, and
    // later tell AddItemToForge and RemoveItemFromForge which slot a piece belongs to.
    mtIndex1 = forge::FuseKey(*recipe.mMtEquip1);
    mtIndex2 = forge::FuseKey(*recipe.mMtEquip2);
    // The list is emptied and refilled in place, so the pointer given to MaterialList stays the
    // same from recipe to recipe.
    EvolutionMTDataList->clear();
    for (const Piece& piece : Running<EquipmentBag>().GetAllEquipmentList()) {
        const int key = forge::FuseKey(*piece);
        if (key == mtIndex1 || key == mtIndex2) EvolutionMTDataList->push_back(piece);
    }
    if (MaterialList) MaterialList->SetData(EvolutionMTDataList);
    SetShown(Text_Evolution_empty, EvolutionMTDataList->empty());
    RefreshEvolutionItemState();
}

void UI_Equip_Forge::RefreshEvolutionItemState() {
    const std::vector<Piece> slots = PiecesOf(mEvolutionSelectItemList);
    const Piece first = !slots.empty() ? slots[0] : nullptr;
    const Piece second = slots.size() > 1 ? slots[1] : nullptr;
    if (mEvolutionGoalItem) {
        // The goal shows the higher of the materials' levels: 12 and 30 give 30. With one material
        // in place it shows that one's level, and with none it shows 1.
        int level = 1;
        if (first && second) {
            level = std::max(first->mLv_, second->mLv_);
        } else if (first) {
            level = first->mLv_;
        } else if (second) {
            level = second->mLv_;
        }
        mEvolutionGoalItem->SetLevel(level);
    }
    SetShown(Btn_Clear_Evolution_Part2, first || second);
    // Each slot has its own key here, so a material is marked against the slot that it fits and
    // not against both.
    forge::SetPairStates(*EvolutionMTDataList, slots, {mtIndex1}, {mtIndex2});
    UI_Manager::Refresh("UpdateForceOrRecastUIState");
}

void UI_Equip_Forge::OnEvolve() {
    const std::vector<Piece> slots = PiecesOf(mEvolutionSelectItemList);
    Tips& tips = Running<Tips>();
    // The missing pieces are named before the missing cores, and either ends the attempt before
    // anything is sent.
    if (slots.size() < 2 || !slots[0] || !slots[1]) return void(tips.ShowTips(kPickBothTip, true));
    if (HeldCores() < costEvolutionMtCount) return void(tips.ShowTips(kNotEnoughCoresTip, true));
    // The server carries out the evolution, so without the TCP link the press does nothing.
    if (!*SessionFlags::IsUseTcp) return;
    const Handle<UI_Equip_Forge> self(this);
    // Copied now, since another recipe may have been opened by the time the answer comes, and
    // costEvolutionMtCount would then hold that recipe's cost.
    const int cost = costEvolutionMtCount;
    PlaneTcpOp::EvolutionEquipment(
        mEvolutionDataIndex, slots[0], slots[1], [self, slots, cost](bool success, SharedList<BaseItemData> returns) {
            if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
            int gold = 0;
            Pieces made;
            int found = 0;
            // Takes up to two finds from the answer: pieces, and gold of at least 1. Other items
            // are passed over without being counted. A piece and 500 gold give one made piece and
            // gold = 500.
            for (const auto& item : returns) {
                if (found >= 2) break;
                if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(item)) {
                    made.push_back(piece);
                    ++found;
                } else if (const auto plain = std::dynamic_pointer_cast<ItemData>(item);
                           plain && plain->mItemType_ == ItemType::eGold && plain->mCount_ >= 1) {
                    gold = item->mCount_;
                    ++found;
                }
            }
            // An answer that holds no piece is treated as no evolution: no cost is recorded and
            // the page stays as it is.
            if (made.empty()) return;
            AnalyticsEvents& events = Manager<AnalyticsEvents>();
            events.GoodsChangeByTypeDoDot(ItemType::eEvolution, "equip_evolution", -cost, false, false);
            if (gold > 0) analytics::TrackOwnEvent("advancement_coins", "value," + std::to_string(gold));
            events.doEquipmentChangeDot(false, "evolution_forge_equip_remove", slots);
            // The returned items are handed over only now, after the loop above has read them. The
            // records before and after this line are made even when the window has gone.
            if (self) self->StartRoutine(self->ShowEvolutionResult(made, std::move(returns)), "ShowEvolutionResult");
            events.doEquipmentChangeDot(true, "evolution_forge_equip_add", made);
        });
}

Routine UI_Equip_Forge::ShowEvolutionResult(Pieces made, SharedList<BaseItemData> returns) {
    if (mSelectedDataList.size() != 1) co_return;
    const Handle<UI_Equip_Forge_Pop> pop = OpenResultPop();
    if (pop) {
        // The materials are read while they still lie in their slots; the pop-up then gets goal,
        // first material and second material, in that order.
        for (const Piece& piece : PiecesOf(mEvolutionSelectItemList)) mSelectedDataList.push_back(piece);
        pop->InitWithData(mSelectedDataList, static_cast<int>(OperationType::eEvolution), true);
        pop->SetResult(made);
        pop->mReturnItems = std::move(returns);
        if (mEvolutionIndex >= 0 && mEvolutionIndex < static_cast<int>(std::size(kEvolutionEvents)))
            analytics::TrackOwnEvent(kEvolutionEvents[mEvolutionIndex]);
        co_await UntilDestroyed(pop);
    }
    SetShown(Panel_Evolution_Part2, false);
    // CheckMark runs the evolution tags over the recipes first, and the list is filled after it,
    // so the cells are built from the state after the evolution.
    CheckMark();
    if (RecipeList) {
        RecipeList->SetData(
            std::make_shared<SharedList<EvolutionData>>(Running<EquipmentCatalogue>().GetEvolutionList()));
    }
    mEquipChangedTag = true;
}

// Rule panels, back and closing.

void UI_Equip_Forge::ToggleRule(OperationType tab) {
    // One rule panel moves at a time: RuleActType names its tab from here until PlayRule ends, and
    // taps in between are dropped.
    if (RuleActType != OperationType::eNone) return;
    RuleActType = tab;
    StartRoutine(PlayRule(tab), "PlayRule");
}

Routine UI_Equip_Forge::PlayRule(OperationType tab) {
    const View<Button>& panel = tab == OperationType::eForge    ? Panel_Fuse_Rule
                                : tab == OperationType::eRecast ? Panel_Recast_Rule
                                                                : Panel_Evolution_Rule;
    const View<Button>& close = tab == OperationType::eForge    ? Btn_Close_FuseRule
                                : tab == OperationType::eRecast ? Btn_Close_RacastRule
                                                                : Btn_Close_EvolutionRule;
    const View<Node>& inner = tab == OperationType::eForge    ? PopupFuseRule
                              : tab == OperationType::eRecast ? PopupRacastRule
                                                              : PopupEvolutionRule;
    // The mark must be cleared on this early way out too; otherwise no rule panel would answer
    // again and the back key would stay blocked.
    if (!panel) {
        RuleActType = OperationType::eNone;
        co_return;
    }
    co_await ToggleRulePanel(*this, panel, close, inner);
    RuleActType = OperationType::eNone;
}

void UI_Equip_Forge::OnBack() {
    // Back first leaves the page of a single recipe for the recipe list, and closes the window
    // only from there.
    if (Panel_Evolution_Part2 && Panel_Evolution_Part2->IsActiveSelf()) {
        Panel_Evolution_Part2->SetActive(false);
        return;
    }
    CloseWindow();
}

// The key does nothing while a rule panel moves, closes an open one next, and otherwise acts like
// the back button. Without the first test it could close the window in the middle of the
// animation.
void UI_Equip_Forge::OnBackKey() {
    if (RuleActType != OperationType::eNone) return;
    if (Panel_Fuse_Rule && Panel_Fuse_Rule->GetNode().IsActiveSelf()) return ToggleRule(OperationType::eForge);
    if (Panel_Recast_Rule && Panel_Recast_Rule->GetNode().IsActiveSelf()) return ToggleRule(OperationType::eRecast);
    if (Panel_Evolution_Rule && Panel_Evolution_Rule->GetNode().IsActiveSelf())
        return ToggleRule(OperationType::eEvolution);
    OnBack();
}

void UI_Equip_Forge::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    // The slots hang under this window's nodes, so they go back to the pool before the window is
    // removed. The lists are cleared as well, so that nothing here still reaches an item that the
    // pool may hand out again.
    for (auto* slots : {&mSelectItemList, &mRecastSelectItemList, &mEvolutionSelectItemList}) {
        for (const auto& slot : *slots)
            if (slot) slot->PoolStore();
        slots->clear();
    }
    if (mEvolutionGoalItem) mEvolutionGoalItem->PoolStore();
    mEvolutionGoalItem = {};
    // The equipment page is told once, on closing, and only if a fuse, a recast or an evolution
    // has changed the pieces.
    if (mEquipChangedTag) UI_Manager::Refresh("UpdateEquipUI");
    UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&GetNode()), true);
}

void UI_Equip_Forge::ShowEvolution() {
    StartRoutine(LandOnEvolution(), "LandOnEvolution");
}

Routine UI_Equip_Forge::LandOnEvolution() {
    co_await NextFrame();
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Equipment_Display", true);
    // Turning the toggle on runs OnEvolutionTab through the handler from WireEvolution, so Init
    // must have run by now. The lock's text is written once more a frame later.
    if (Btn_Evolution) Btn_Evolution->SetOn(true);
    co_await NextFrame();
    WriteEvolutionLock();
}

void UI_Equip_Forge::OnDisposed() {
    // At shutdown the managers may already be gone, so the shared flags and the pieces' states are
    // reset only while they exist. While the game runs, this keeps marks set here from showing on
    // other pages.
    if (HasManager()) {
        Manager<TutorialFlags>().TeachNeedIndex = 0;
        ResetStates();
    }
    // Takes back the registration made in Init, whose callback captures this window and must not
    // outlive it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RemoveAllAssignTransform();
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Equip_Forge, UI_WindowBase);
