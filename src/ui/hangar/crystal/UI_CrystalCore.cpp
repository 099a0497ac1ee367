/*
 * Runs the window in which crystals are set into the sockets of an equipment position and fused in
 * a forge. Init binds the views by name, reads the label patterns and draws position 0. From then
 * on RefreshCrystalInlaidInfo sets the current position and its record, which the socket and bonus
 * code reads. Taps and messages send requests through PlaneTcpOp, and a successful socket reply
 * changes the record first and then redraws the window if it is still there. The forge keeps its
 * own list of single units, and the small panels share one flag that blocks them while one moves.
 */
#include "ui/hangar/crystal/UI_CrystalCore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/show/GameSounds.h"
#include "game/session/Counts.h"
#include "game/session/DelayedActions.h"
#include "game/session/GameQueries.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/Tips.h"
#include "net/convert/ItemNumber.h"
#include "ops/PlaneTcpOp.h"
#include "ui/hangar/crystal/CrystalCorePartAttributesStatsSAComponent.h"
#include "ui/hangar/crystal/UI_CrystalCore_Popup.h"
#include "ui/widgets/cells/CrystalCell.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

using Units = std::vector<std::shared_ptr<CrystalData>>;

// A kind with at least this many held counts as ready to fuse: its units lead the forge grid and
// the forge tab gets its mark.
constexpr int kCrystalsPerFusion = 3;
constexpr int kSortingOffset = 4;
constexpr int kLayoutDelayFrames = 2;
constexpr float kOpenFadeSeconds = 0.2f;
constexpr float kCloseFadeSeconds = 0.3f;
constexpr float kPopSeconds = 0.25f;
constexpr std::string_view kUnlockSound = "Sounds/jinghejiesuo";
constexpr std::string_view kInlaySound = "Sounds/jinghexiangqian";
constexpr std::string_view kUnlockAnalytics = "unlock_core_gems";
constexpr std::string_view kLock = "UI/Kit[Lock]";
constexpr std::string_view kFreeLock = "UI/Kit[LockOpen]";
constexpr Color kPricedTag = Color::FromBytes(0xFF, 0xC5, 0x3D);
constexpr Color kFreeTag = Color::FromBytes(0x4A, 0xDE, 0x80);
/// The room that a socket's price leaves on its tag for the gem beside it.
constexpr float kGemRoom = 40.f;

void ShowPart(const Handle<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// The whole text has to be a number: "12" gives 12, while "12a", " 12" and an empty text give
// nothing. Callers can then drop a bad message parameter instead of acting on a part of it.
std::optional<int64_t> ParseInteger(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// A unit of a grid: a kind held once is its own record, one held more often gives a fresh record for each.
void AddUnits(Units& units, const std::shared_ptr<CrystalData>& kind, int sameCount, bool alwaysFresh) {
    const int count = kind->mCount_;
    if (count <= 0) return;
    // The record pushed here is the storage's own, so nothing of the grid's state may be written
    // to it. The forge asks for fresh records even for a count of 1, because it marks units one by
    // one and tells them apart by pointer.
    if (count == 1 && !alwaysFresh) {
        units.push_back(kind);
        return;
    }
    // A count of 3 becomes three records with a count of 1 each, all carrying the same sameCount.
    // A record that can't be created is skipped, so the grid may hold fewer units than the count.
    for (int i = 0; i < count; ++i) {
        auto unit = BaseItemData::CreateBaseItem<CrystalData>(kind->mDataTypeIndex_, kind->mDataIndex_);
        if (!unit) continue;
        unit->mCount_ = 1;
        unit->mForgeSameCount_ = sameCount;
        unit->mForgeState_ = UI_CrystalCore::eFree;
        units.push_back(std::move(unit));
    }
}

uint32_t ItemIdOf(const CrystalData& crystal) {
    return ItemNumber::Of(crystal).AsGoods();
}

// The way back from ItemIdOf: the id holds the table and the row, which is enough to make a new
// record of the same kind. It is not the instance that the storage holds.
std::shared_ptr<CrystalData> CrystalOfItemId(uint32_t itemId) {
    const ItemNumber number = ItemNumber::FromGoods(itemId);
    return BaseItemData::CreateBaseItem<CrystalData>(number.table, number.row);
}

}  // namespace

// Gives the crystal type that fits a position, or -1 for a position outside the table.
int UI_CrystalCore::CrystalTypeOfPosition(int position) {
    const auto& types = EquipmentCatalogue::kGroupCrystalTypes;
    if (position < 0 || position >= static_cast<int>(types.size())) return -1;
    return static_cast<int>(types[position]);
}

// Collects the views by numbered names, the number being the index in the arrays: "Slot0" fills
// mSlots_[0] and mSlotBtnList[0]. A node that isn't found leaves its handle null, which is why the
// code below checks handles before it uses them.
void UI_CrystalCore::BindViews() {
    for (int s = 0; s < kSlotCount; ++s) {
        const Handle<Node> node = Slots->Find(Format("Slot{0}", s));
        if (!node) continue;
        Slot& slot = mSlots_[s];
        mSlotBtnList[s] = node->GetComponent<Button>();
        slot.unlock = node->Find("Btn_Unlock");
        slot.unlockActive = node->Find("Btn_Unlock/Bg_Active");
        slot.unlockInactive = node->Find("Btn_Unlock/Bg_Inactive");
        if (const Handle<Node> price = node->Find("Btn_Unlock/Text_Price")) slot.price = price->GetComponent<Text>();
        slot.locked = node->Find("Locked");
        slot.gem = node->Find("Btn_Unlock/Gem");
        slot.empty = node->Find("Empty");
        slot.light = node->Find("Light");
        if (const Handle<Node> crystal = node->Find("Img_Crystal")) slot.crystal = crystal->GetComponent<Image>();
        slot.levelBg = node->Find("Bg_Level");
        if (const Handle<Node> level = node->Find("Bg_Level/Text_Level")) slot.level = level->GetComponent<Text>();
        if (const Handle<Node> arrow = Panel_Exchange->Find(Format("Arrow{0}", s))) {
            mExchangeArrowList[s] = arrow->GetComponent<Button>();
            if (const Handle<Node> icon = arrow->Find("Icon")) slot.arrowIcon = icon->GetComponent<Image>();
        }
    }
    for (int p = 0; p < kPositionCount; ++p) {
        const Handle<Node> node = Positions->Find(Format("Tgl_Pos{0}", p));
        if (!node) continue;
        mShowTypeToggleList[p] = node->GetComponent<Toggle>();
        mShowTypeSelectedList_[p] = node->Find("Selected");
        mEquipTipsObjList[p] = node->Find("Mark");
    }
    // The number of cores is taken from the layout: with Core0 to Core3 present the loop ends at
    // 4, so a gap in the numbers would cut off the cores after it. The particle handle is pushed
    // even when null, to keep both lists on the same index.
    for (int tier = 0;; ++tier) {
        const Handle<Node> core = Cores->Find(Format("Core{0}", tier));
        if (!core) break;
        mCoreImageList_.push_back(core);
        mCoreParticleList_.push_back(Cores->Find(Format("Core_Particle{0}", tier)));
    }
    // The laid-out text and row become entry 0 of their lists. The refreshes use them as the first
    // line and also as the template that further lines are copied from.
    mCrystalExtraAbList.push_back(Text_Ab);
    mLevellExtraAbList.push_back(LevelAb);
    for (int f = 0; f < kForgeSlotCount; ++f) {
        if (const Handle<Node> node = ForgeSlots->Find(Format("ForgeSlot{0}", f)))
            mForgeItemList[f] = node->GetComponent<CrystalForgeItem>();
    }
}

void UI_CrystalCore::ReadFormats() {
    mTotalLevelFormat_ = ItemLook::FormatOf(Text_TotalLevel);
    // The label of socket 0 gives the pattern for all sockets; without that label the bare number
    // is shown.
    mCrystalLevelFormat_ = mSlots_[0].level ? ItemLook::FormatOf(mSlots_[0].level) : "{0}";

    mNoAbilityText_ = ItemLook::FormatOf(Text_Ab);
}

// Evens out the two labels of a left and right pair when one wraps and the other does not. If
// "Right Chip" takes two lines and "Left Chip" one, the latter becomes "Left" and "Chip" on two
// lines.
void UI_CrystalCore::BreakSidesAlike(Node& positions) {
    // The chips' tabs, then the wingmen's: left first.
    for (const int left : {2, 4}) {
        std::array<Handle<Text>, 2> pair;
        for (int side = 0; side < 2; ++side) {
            const Handle<Node> label = positions.Find(Format("Tgl_Pos{0}/Label", left + side));
            if (label) pair[side] = label->GetComponent<Text>();
        }
        if (!pair[0] || !pair[1]) continue;
        const size_t first = pair[0]->Layout().lines.size();
        const size_t second = pair[1]->Layout().lines.size();
        if (first == second) continue;
        Text& single = first < second ? *pair[0] : *pair[1];
        std::string text = single.GetText();
        // The first space alone is turned into a break, and a label without a space stays as it
        // is.
        if (const size_t space = text.find(' '); space != std::string::npos) {
            text[space] = '\n';
            single.SetText(text);
        }
    }
}

// The order matters here: views are bound before listeners are added to them, the small panels are
// put into their closed state before anything can open them, and the patterns are read before the
// first refresh writes to the labels.
void UI_CrystalCore::Init() {
    BindViews();
    if (Positions) BreakSidesAlike(*Positions);
    Btn_Back->OnClick.Add(this, [this] { Close(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { OnBackKey(); });
    // The event for turning off is ignored, as the other tab's turning on switches both panels.
    // The crystal list is filled again because a fusion may have changed what is held.
    Tgl_Inlaid->OnValueChanged.Add(this, [this](bool on) {
        if (!on) return;
        Panel_Inlaid.SetActive(true);
        Panel_Strengthening.SetActive(false);
        if (mCurInlaidData_) RefreshCrystalInlaidInfo(mCurPosition_, false, true);
    });
    Tgl_Strengthening->OnValueChanged.Add(this, [this](bool on) {
        if (!on) return;
        Panel_Strengthening.SetActive(true);
        Panel_Inlaid.SetActive(false);
        ResetForgeDataAndUI();
    });
    for (int p = 0; p < kPositionCount; ++p) {
        if (!mShowTypeToggleList[p]) continue;
        // The tab's number is captured by value, so each listener keeps its own position. A new
        // position starts with its ability list at the top and a list of the crystals that fit it.
        mShowTypeToggleList[p]->OnValueChanged.Add(this, [this, p](bool on) {
            if (!on) return;
            for (int i = 0; i < kPositionCount; ++i)
                if (mShowTypeSelectedList_[i]) mShowTypeSelectedList_[i]->SetActive(i == p);
            RefreshCrystalInlaidInfo(p, true, true);
        });
    }
    for (int s = 0; s < kSlotCount; ++s) {
        if (mSlotBtnList[s]) mSlotBtnList[s]->OnClick.Add(this, [this, s] { OnSlotClick(s); });
        if (mExchangeArrowList[s]) mExchangeArrowList[s]->OnClick.Add(this, [this, s] { OnExchangeArrow(s); });
    }
    // Parameters arrive as text: an item id for equipping, a socket index for taking out. The
    // handlers parse them and ignore what is not a number.
    Listen("UI_CrystalCore_Equip", [this](const std::string& id) { EquipCrystalById(id); });
    Listen("UI_CrystalCore_Unequip", [this](const std::string& slot) { UnequipSlot(slot); });
    Listen("UI_CrystalCore_ShowForge", [this] { Tgl_Strengthening->SetOn(true); });
    Listen("UI_CrystalCore_ResetForgeDataAndUI", [this] { ResetForgeDataAndUI(); });
    // The server's record has set the crystals and sockets: what the window shows is drawn again.
    Listen(PersonMerge::kHoldingsTaken, [this] {
        // Just the panel in view is drawn again; the other one catches up when its tab is turned
        // on.
        if (Panel_Strengthening->IsActiveSelf()) return ResetForgeDataAndUI();
        RefreshCurCrystalInlaid(true);
    });
    Btn_Strengthening->OnClick.Add(this, [this] { OnForge(); });
    Btn_StrengtheningAll->OnClick.Add(this, [] {
        UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_CrystalCoreAll_Popup::kName, UILayer::kPopUp);
    });
    Btn_InlaidRule->OnClick.Add(this, [this] { OprateInlaidRuleDes(); });
    Btn_CloseInlaidRule->OnClick.Add(this, [this] { OprateInlaidRuleDes(); });
    Panel_InlaidRule->Backdrop->OnClick.Add(this, [this] { OprateInlaidRuleDes(); });
    Btn_StrengtheningRule->OnClick.Add(this, [this] { OprateStrengtheningRuleDes(); });
    Btn_CloseStrengtheningRule->OnClick.Add(this, [this] { OprateStrengtheningRuleDes(); });
    Panel_Strengthening_Rule->Backdrop->OnClick.Add(this, [this] { OprateStrengtheningRuleDes(); });
    Btn_UnlockConfirm->OnClick.Add(this, [this] { OnUnlockConfirm(); });
    Btn_UnlockCancel->OnClick.Add(this, [this] { OprateUnlockSlotSureUI(); });
    Panel_UnlockSlot->Backdrop->OnClick.Add(this, [this] { OprateUnlockSlotSureUI(); });
    for (const Handle<CrystalCoreSubPanel> panel :
         {Handle<CrystalCoreSubPanel>(Panel_Strengthening_Rule), Handle<CrystalCoreSubPanel>(Panel_InlaidRule),
          Handle<CrystalCoreSubPanel>(Panel_UnlockSlot)}) {
        // This is the closed state that TogglePanel expects: inactive, alpha 0 and scale 0, from
        // which its opening tweens run up to 1.
        panel->GetNode().SetActive(false);
        panel->mGroup->SetAlpha(0.f);
        panel->Pop->SetLocalScale(Vec3(0.f));
    }
    Panel_Exchange.SetActive(false);
    for (int f = 0; f < kForgeSlotCount; ++f)
        if (mForgeItemList[f]) mForgeItemList[f]->Hide();
    Btn_Strengthening->GetNode().SetActive(false);

    // Pop-ups opened from here lie above the window.
    if (const auto canvas = GetComponent<Canvas>())
        UI_Manager::GetInstance()->ResetWindowsSortingOder(canvas->SortingOrder() + kSortingOffset);
    // The labels still hold their patterns at this point; the refresh below replaces them with
    // numbers, so the two must not change places.
    ReadFormats();
    Panel_Inlaid.SetActive(true);
    Panel_Strengthening.SetActive(false);
    RefreshCrystalInlaidInfo(0, true, true);
    const bool alternative = Manager<SessionFlags>().mStyleTag_;
    Guide.SetActive(!alternative);
    Guide_Alt.SetActive(alternative);
}

// Makes a position current and redraws what depends on it. resetAbContent is for a change of
// position, refreshList for when the crystals held or the list's type may have changed. If the
// position has no record, the former contents stay and the position marks alone are updated.
void UI_CrystalCore::RefreshCrystalInlaidInfo(int position, bool resetAbContent, bool refreshList) {
    mCurPosition_ = position;
    mCurInlaidData_ = Running<EquipmentCatalogue>().GetCrystalInlaidDataByIndex(position);
    if (mCurInlaidData_) {
        Text_PosName->SetText(mCurInlaidData_->mName_());
        Text_TotalLevel->SetText(Format(mTotalLevelFormat_, mCurInlaidData_->mTotalLevel_));
        for (int s = 0; s < kSlotCount; ++s) RefreshSlot(s);
        RefreshAbilities();
        RefreshLevelBonuses();
        const Handle<Node> content = AbContent;
        // The texts were just changed, and the layout is rebuilt two frames later. The handle is
        // captured instead of the window and tested then, since the window may have closed in
        // between.
        Manager<DelayedActions>().PushActionDelayFrame(
            [content] {
                if (content) Layouts::RebuildNow(*content);
            },
            kLayoutDelayFrames);
        // Setting y to 0 brings the ability list back to its start; a refresh of the same position
        // skips this and leaves the player's scrolling alone.
        if (resetAbContent) {
            Vec3 place = AbContent->LocalPosition();
            place.y = 0.f;
            AbContent->SetLocalPosition(place);
        }
        if (refreshList) {
            RefreshCrystalList();
            CheckForgeMark();
        }
    }
    CheckInlaidMark();
}

void UI_CrystalCore::RefreshCurCrystalInlaid(bool refreshList) {
    RefreshCrystalInlaidInfo(mCurPosition_, false, refreshList);
}

// Draws one socket in one of three states: filled, open but empty, or still to be unlocked. The
// same nodes serve all positions, so every branch sets both what it shows and what it hides.
// mCurInlaidData_ must not be null here.
void UI_CrystalCore::RefreshSlot(int s) {
    Slot& slot = mSlots_[s];
    const CrystalInlaidData& data = *mCurInlaidData_;
    const bool unlocked = data.IsSlotUnlocked(s);
    const std::shared_ptr<CrystalData> crystal = unlocked ? data.GetCrystalData(s) : nullptr;
    const auto enable = [this, s](bool enabled) {
        if (mSlotBtnList[s]) mSlotBtnList[s]->SetInteractable(enabled);
    };
    if (unlocked && crystal) {
        enable(true);
        ShowPart(slot.unlock, false);
        ShowPart(slot.locked, false);
        ShowPart(slot.empty, false);
        ShowPart(slot.light, true);
        if (slot.crystal) {
            slot.crystal->GetNode().SetActive(true);
            ItemLook::ShowGlyph(*slot.crystal, ItemLook::GlyphOf(*crystal));
            crystal->GetIcon(ItemLook::Into(slot.crystal, true));
        }
        ShowPart(slot.levelBg, true);
        if (slot.level) slot.level->SetText(Format(mCrystalLevelFormat_, crystal->mLevel_));
    } else if (unlocked) {
        // An empty socket takes no taps: EquipCrystalById finds it by itself when a crystal is
        // chosen.
        enable(false);
        ShowPart(slot.unlock, false);
        ShowPart(slot.locked, false);
        ShowPart(slot.empty, true);
        ShowPart(slot.light, false);
        if (slot.crystal) slot.crystal->GetNode().SetActive(false);
        ShowPart(slot.levelBg, false);
    } else {
        // Sockets open in order: 0 may be bought at once, 2 not before 1 is unlocked.
        const bool unlockable = s == 0 || data.IsSlotUnlocked(s - 1);
        enable(unlockable);
        ShowPart(slot.unlock, true);
        // A socket beyond the end of the price list counts as costing 0, the same rule as in
        // OnSlotClick and OnUnlockConfirm.
        const int price = s < static_cast<int>(data.mGemCostList.size()) ? data.mGemCostList[s] : 0;
        ShowSlotPrice(slot, price, unlockable);
        // Free is shown just on the socket that can be opened now; a later one with a price of 0
        // keeps the normal lock and gem until its turn comes.
        ShowFreeSlot(slot, unlockable && price == 0);
        ShowPart(slot.unlockActive, unlockable);
        ShowPart(slot.unlockInactive, !unlockable);
        ShowPart(slot.locked, true);
        ShowPart(slot.empty, false);
        ShowPart(slot.light, false);
        if (slot.crystal) slot.crystal->GetNode().SetActive(false);
        ShowPart(slot.levelBg, false);
    }
}

void UI_CrystalCore::ShowSlotPrice(const Slot& slot, int price, bool unlockable) {
    if (!slot.price || !slot.unlock) return;
    slot.price->SetText(Counts::CountText(price));
    // The next socket to buy is red and greyed while its gems are not held; its tap leads to the gems. The sockets
    // after it stand on their own inactive face, their prices red as well while they are more than the gems held.
    const int held = Running<Wallet>().DiamondCount();
    if (unlockable) return button_look::ShowPaying(*slot.unlock, *slot.price, price, held);
    button_look::ShowPrice(*slot.price, price, held >= price);
    // These nodes may still be greyed from another position, where the same socket was the next to
    // buy, so the normal look has to be set again.
    button_look::ShowCanAct(*slot.unlock, true);
}

void UI_CrystalCore::ShowFreeSlot(const Slot& slot, bool free) {
    // A socket that opens for nothing is no purchase: its lock is drawn sprung and its tag in the colour of confirming,
    // with no gem beside the price.
    if (slot.locked) {
        if (const auto lock = slot.locked->GetComponent<Image>())
            lock->SetSprite(Assets::Load<Sprite>(free ? kFreeLock : kLock));
    }
    if (slot.unlockActive) {
        if (const auto tag = slot.unlockActive->GetComponent<Image>()) tag->SetColor(free ? kFreeTag : kPricedTag);
    }
    ShowPart(slot.gem, !free);
    // The price keeps the gem's room on the tag only while the gem shows; a free price stands at the tag's middle.
    if (slot.price) {
        UiRect& rect = UiRect::Of(slot.price->GetNode());
        // With a right offset of -8, a free price gets a left offset of 8 and so equal margins,
        // while a paid one gets kGemRoom. Both cases write the offset, because the same tag shows
        // either kind as positions change.
        rect.SetOffsets({free ? -rect.OffsetMax().x : kGemRoom, rect.OffsetMin().y}, rect.OffsetMax());
    }
}

void UI_CrystalCore::RefreshAbilities() {
    const auto& abilities = mCurInlaidData_->mCrystalExtraSkillDic_;
    const auto textAt = [this](int i) {
        // Adds copies until index i exists. Lines are kept for reuse when a position has fewer
        // abilities, and the loop at the end hides the surplus.
        while (static_cast<int>(mCrystalExtraAbList.size()) <= i) {
            const Handle<Node> copy = Instantiate(Text_Ab->GetNode(), Text_Ab->GetNode().Parent());
            mCrystalExtraAbList.push_back(copy->GetComponent<Text>());
        }
        return mCrystalExtraAbList[i];
    };
    int shown = 0;
    if (abilities.empty()) {
        textAt(0)->GetNode().SetActive(true);
        // With no ability the first line shows the text that the label was laid out with, which
        // ReadFormats kept before it was overwritten.
        textAt(0)->SetText(mNoAbilityText_);
        shown = 1;
    } else {
        for (const auto& [type, skill] : abilities) {
            const Handle<Text> text = textAt(shown++);
            text->GetNode().SetActive(true);
            text->SetText(skill.GetFormatDes());
        }
    }
    for (int i = shown; i < static_cast<int>(mCrystalExtraAbList.size()); ++i)
        mCrystalExtraAbList[i]->GetNode().SetActive(false);
}

// Fills a row for each level bonus and lights the core that belongs to the last one reached. Rows
// are pooled in the same way as the ability lines.
void UI_CrystalCore::RefreshLevelBonuses() {
    const auto& bonuses = mCurInlaidData_->mLevelExtraSkillDic_;
    const int total = mCurInlaidData_->mTotalLevel_;
    const auto rowAt = [this](int i) {
        while (static_cast<int>(mLevellExtraAbList.size()) <= i) {
            const Handle<Node> copy = Instantiate(LevelAb->GetNode(), LevelAb->GetNode().Parent());
            mLevellExtraAbList.push_back(copy->GetComponent<CrystalCorePartAttributesStatsSAComponent>());
        }
        return mLevellExtraAbList[i];
    };
    int shown = 0;
    if (bonuses.empty()) {
        rowAt(0)->GetNode().SetActive(true);
        // Passing true selects the normal style, so the dash shows without a required level beside
        // it.
        rowAt(0)->InitWithData("--", true, 0);
        shown = 1;
    } else {
        int reached = -1;
        for (const auto& [level, skill] : bonuses) {
            const auto row = rowAt(shown);
            row->GetNode().SetActive(true);
            row->InitWithData(skill.GetFormatDes(), total >= level, level);
            // Keeps the row of the last bonus reached. For bonuses at 5, 10 and 20 and a total of
            // 12, rows 0 and 1 are reached, so reached ends at 1 and Core1 is lit. A total of 4
            // leaves -1, which matches no core and hides them all.
            if (level <= total) reached = shown;
            ++shown;
        }
        for (int j = 0; j < static_cast<int>(mCoreImageList_.size()); ++j) {
            if (mCoreImageList_[j]) mCoreImageList_[j]->SetActive(j == reached);
            if (mCoreParticleList_[j]) mCoreParticleList_[j]->SetActive(j == reached);
        }
    }
    for (int i = shown; i < static_cast<int>(mLevellExtraAbList.size()); ++i)
        mLevellExtraAbList[i]->GetNode().SetActive(false);
}

void UI_CrystalCore::RefreshCrystalList() {
    if (!mCurInlaidData_) return;
    const int type = CrystalTypeOfPosition(mCurPosition_);
    Units units;
    // Just the crystals that fit the current position are listed. A kind held once comes in as the
    // storage's own record, so code that uses this list must not alter its units.
    for (const auto& [row, kind] : Running<Storage>().mAllCrystalDic_) {
        if (kind && static_cast<int>(kind->mCrystalType) == type) AddUnits(units, kind, kind->mCount_, false);
    }
    // Highest level first; the stable sort leaves crystals of one level in the storage's order, so
    // the list doesn't reshuffle between refreshes.
    std::ranges::stable_sort(units, [](const auto& a, const auto& b) { return a->mLevel_ > b->mLevel_; });
    *mCrystalList_ = std::move(units);
    Bg_CrystalCore->SetData(mCrystalList_);
    Text_Crystal_empty.SetActive(mCrystalList_->empty());
}

// Bit i of the mask stands for position i: a mask of 5 marks positions 0 and 2, and any positive
// mask also marks the inlay tab.
void UI_CrystalCore::CheckInlaidMark() {
    const int mask = Running<EquipmentCatalogue>().GetCrystalInlaidTipsBit();
    Mark_Hint_Inlaid.SetActive(mask > 0);
    for (int i = 0; i < kPositionCount; ++i)
        if (mEquipTipsObjList[i]) mEquipTipsObjList[i]->SetActive((mask & (1 << i)) != 0);
}

// Uses the same test that puts kinds into the fusable group in ResetForgeDataAndUI, so the mark
// and the grid agree. Keep the two in step. A negative mForgeIndex_ keeps a kind out of both.
void UI_CrystalCore::CheckForgeMark() {
    const auto& crystals = Running<Storage>().mAllCrystalDic_;
    Mark_Hint_Strengthening.SetActive(std::ranges::any_of(crystals, [](const auto& entry) {
        return entry.second && entry.second->mForgeIndex_ >= 0 && entry.second->mCount_ >= kCrystalsPerFusion;
    }));
}

// A tap on a locked socket leads to the purchase question, or to a tip when the gems fall short; a
// tap on a filled one opens the details of its crystal. No request is sent from here.
void UI_CrystalCore::OnSlotClick(int s) {
    if (!mCurInlaidData_) return;
    if (mSlotBtnList[s] && !mSlotBtnList[s]->IsInteractable()) return;
    if (!mCurInlaidData_->IsSlotUnlocked(s)) {
        const int price =
            s < static_cast<int>(mCurInlaidData_->mGemCostList.size()) ? mCurInlaidData_->mGemCostList[s] : 0;
        if (Running<Wallet>().DiamondCount() < price) {
            Running<Tips>().ShowTips(kNotEnoughGemsTip, true, "", false, -1);
            return;
        }
        // The socket is remembered for OnUnlockConfirm, which gets no argument from the button.
        mUnlockSlotIndex = s;
        Text_UnlockSlot->SetText(Format(ItemLook::CountedFormatOf(Text_UnlockSlot, price), price));
        // The call works as a switch, so without the check a second tap would close the question
        // again.
        if (!IsOpen(Panel_UnlockSlot)) OprateUnlockSlotSureUI();
        return;
    }
    const std::shared_ptr<CrystalData> crystal = mCurInlaidData_->GetCrystalData(s);
    if (!crystal) return;
    if (const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_CrystalCore_Popup>(
            UI_CrystalCore_Popup::kName, UILayer::kPopUp))
        popup->InitWithData(crystal, false, s);
}

void UI_CrystalCore::OnUnlockConfirm() {
    if (IsOpen(Panel_UnlockSlot)) OprateUnlockSlotSureUI();
    if (!mCurInlaidData_ || mUnlockSlotIndex < 0) return;
    const int position = mCurPosition_;
    // One confirm buys the socket: another tap while the panel closes asks for nothing more.
    const int slot = std::exchange(mUnlockSlotIndex, -1);
    // The record is held by the reply, as the player may move to another position before it comes;
    // mCurInlaidData_ would then point to a different one.
    const std::shared_ptr<CrystalInlaidData> record = mCurInlaidData_;
    const int price = slot < static_cast<int>(record->mGemCostList.size()) ? record->mGemCostList[slot] : 0;
    const Handle<UI_CrystalCore> self(this);
    PlaneTcpOp::UnlockCrystalSlot(position, slot, [self, record, slot, price](bool success) {
        if (!success) return;
        // The reply has taken the gems; the socket is the record's, whether or not the window is still open.
        record->UnlockSlot(slot);
        // Spending is reported as a negative change: a price of 50 goes out as -50.
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, kUnlockAnalytics, -price, false, false);
        if (!self) return;
        // Opening a socket uses no crystal, so the crystal list needs no refill.
        self->RefreshCurCrystalInlaid(false);
        self->PlaySlotEffect(self->FX_Unlock, slot, kUnlockSound);
    });
}

// Puts the crystal into the first socket that is unlocked and empty: with 0 filled, 1 empty and 2
// locked it goes to 1. If there is none, the player is asked which socket to exchange.
void UI_CrystalCore::EquipCrystalById(const std::string& parameter) {
    const auto id = ParseInteger(parameter);
    if (!id || !mCurInlaidData_) return;
    const auto itemId = static_cast<uint32_t>(*id);
    for (int s = 0; s < kSlotCount; ++s) {
        if (mCurInlaidData_->IsSlotUnlocked(s) && !mCurInlaidData_->GetCrystalData(s)) return SendEquip(s, itemId);
    }
    ExchangeCrystal(itemId);
}

// Sends the request and touches nothing until it succeeds. The record and the id are captured, so
// the crystal lands in the right position even if another one is shown or the window has closed by
// then.
void UI_CrystalCore::SendEquip(int slot, uint32_t itemId) {
    const std::shared_ptr<CrystalInlaidData> record = mCurInlaidData_;
    const Handle<UI_CrystalCore> self(this);
    PlaneTcpOp::EquipCrystal(mCurPosition_, slot, itemId, [self, record, slot, itemId](bool success) {
        if (!success) return;
        record->EquipCrystal(slot, CrystalOfItemId(itemId));
        // The worn equipment is marked dirty after the record has changed and before Power is
        // called. Keep this order, or the call could work with figures from before the new
        // crystal.
        Running<WornEquipment>().mEquipedEquipmentDirty_ = true;
        Manager<GameQueries>().Power();
        if (!self) return;
        // Unlike after an unlock, the crystal list is refilled too, as the set of crystals held
        // apart from the sockets may have changed.
        self->RefreshCurCrystalInlaid(true);
        self->PlaySlotEffect(self->FX_Inlay, slot, kInlaySound);
    });
}

void UI_CrystalCore::UnequipSlot(const std::string& parameter) {
    const auto slot = ParseInteger(parameter);
    // The range is tested on the 64-bit value, before the cast below could cut a large number down
    // to a valid index.
    if (!slot || !mCurInlaidData_ || *slot < 0 || *slot >= kSlotCount) return;
    const std::shared_ptr<CrystalInlaidData> record = mCurInlaidData_;
    const int s = static_cast<int>(*slot);
    const Handle<UI_CrystalCore> self(this);
    PlaneTcpOp::UnEquipCrystal(mCurPosition_, s, [self, record, s](bool success) {
        if (!success) return;
        record->UnloadCrystal(s);
        Running<WornEquipment>().mEquipedEquipmentDirty_ = true;
        Manager<GameQueries>().Power();
        if (self) self->RefreshCurCrystalInlaid(true);
    });
}

// Opens the choice of a socket for a crystal that found no empty one. The id waits in
// ExchangeItemId until an arrow is tapped. EquipCrystalById has already checked mCurInlaidData_,
// which the loop here relies on.
void UI_CrystalCore::ExchangeCrystal(uint32_t itemId) {
    ExchangeItemId = itemId;
    if (const auto waiting = CrystalOfItemId(itemId)) {
        ItemLook::ShowGlyph(*Icon_Ready, ItemLook::GlyphOf(*waiting));
        waiting->GetIcon(ItemLook::Into(Icon_Ready, true));
    }
    Panel_Exchange.SetActive(true);
    for (int s = 0; s < kSlotCount; ++s) {
        Slot& slot = mSlots_[s];
        const Handle<Button>& arrow = mExchangeArrowList[s];
        if (!arrow) continue;
        const bool unlocked = mCurInlaidData_->IsSlotUnlocked(s);
        // Locked sockets get no arrow, so the exchange can't aim at one. The arrows that show are
        // moved onto their sockets and carry the icon of the crystal that would be replaced.
        arrow->GetNode().SetActive(unlocked);
        if (!unlocked) continue;
        if (mSlotBtnList[s]) arrow->GetNode().SetPosition(mSlotBtnList[s]->GetNode().Position());
        const std::shared_ptr<CrystalData> inlaid = mCurInlaidData_->GetCrystalData(s);
        if (slot.arrowIcon) {
            slot.arrowIcon->GetNode().SetActive(static_cast<bool>(inlaid));
            if (inlaid) {
                ItemLook::ShowGlyph(*slot.arrowIcon, ItemLook::GlyphOf(*inlaid));
                inlaid->GetIcon(ItemLook::Into(slot.arrowIcon, true));
            }
        }
    }
}

// An exchange is the same request as an equip, sent for a socket that is already filled; the
// crystal isn't taken out first.
void UI_CrystalCore::OnExchangeArrow(int slot) {
    Panel_Exchange.SetActive(false);
    if (!mCurInlaidData_) return;
    SendEquip(slot, ExchangeItemId);
}

// Empties the forge slots and builds the grid anew from the storage. Both have to happen together:
// the new list holds fresh records, so a unit left in a slot would match none of them by pointer.
void UI_CrystalCore::ResetForgeDataAndUI() {
    for (const auto& slot : mForgeItemList)
        if (slot) slot->Hide();
    Btn_Strengthening->GetNode().SetActive(false);
    Units fusable;
    Units rest;
    for (const auto& [row, kind] : Running<Storage>().mAllCrystalDic_) {
        if (!kind || kind->mForgeIndex_ < 0) continue;
        // Five of a kind give five units in the first group, two give two in the second. Both
        // kinds stay visible, but those that can't be fused come last.
        AddUnits(kind->mCount_ >= kCrystalsPerFusion ? fusable : rest, kind, kind->mCount_, true);
    }
    const auto order = [](const auto& a, const auto& b) {
        // Higher levels come first, and within a level the higher type value, which keeps units of
        // one type and level side by side.
        if (a->mLevel_ != b->mLevel_) return a->mLevel_ > b->mLevel_;
        return static_cast<int>(a->mCrystalType) > static_cast<int>(b->mCrystalType);
    };
    std::ranges::stable_sort(fusable, order);
    std::ranges::stable_sort(rest, order);
    // Fusing everything is offered only if at least one kind has enough units.
    Btn_StrengtheningAll->GetNode().SetActive(!fusable.empty());
    CurForgeList_->clear();
    CurForgeList_->insert(CurForgeList_->end(), fusable.begin(), fusable.end());
    CurForgeList_->insert(CurForgeList_->end(), rest.begin(), rest.end());
    ForgeGrid->SetData(CurForgeList_);
    Text_Strengthening_empty.SetActive(CurForgeList_->empty());
    CheckForgeMark();
}

// Places the unit in the first free slot and lets it fly there from the given point. With all
// slots taken the unit goes nowhere, and just the states are worked out again.
void UI_CrystalCore::AddItemToForge(const std::shared_ptr<CrystalData>& unit, Vec3 from) {
    for (const auto& slot : mForgeItemList) {
        if (!slot || slot->IsUsed()) continue;
        slot->SetData(unit);
        slot->DoFlyAction(from);
        break;
    }
    RefreshForgeItemState();
}

void UI_CrystalCore::RemoveItemFromForge(const std::shared_ptr<CrystalData>& unit) {
    for (const auto& slot : mForgeItemList) {
        // Compared by pointer, since units of one kind are separate records with equal data;
        // comparing the data could empty the wrong slot.
        if (slot && slot->IsUsed() && slot->GetData() == unit) {
            slot->Hide();
            RefreshForgeItemState();
            return;
        }
    }
}

// Works out the state of every unit in the grid from the slots. The first used slot sets the kind:
// units of another kind are locked, those in a slot are marked as such, and the rest of the same
// kind stay free until the forge is full, then lock too. With no slot used, all are free.
void UI_CrystalCore::RefreshForgeItemState() {
    bool full = true;
    std::shared_ptr<CrystalData> reference;
    for (const auto& slot : mForgeItemList) {
        const bool used = slot && slot->IsUsed();
        // A slot that wasn't bound counts as unused, so the fuse button then stays hidden.
        full = full && used;
        if (used && !reference) reference = slot->GetData();
    }
    Btn_Strengthening->GetNode().SetActive(full);
    for (const auto& unit : *CurForgeList_) {
        if (!reference) {
            unit->mForgeState_ = eFree;
        } else if (unit->mDataIndex_ != reference->mDataIndex_) {
            unit->mForgeState_ = eLocked;
        } else if (std::ranges::any_of(mForgeItemList, [&](const auto& slot) {
                       return slot && slot->IsUsed() && slot->GetData() == unit;
                   })) {
            unit->mForgeState_ = eInForge;
        } else {
            unit->mForgeState_ = full ? eLocked : eFree;
        }
    }
    // Sent after the loop, so that whoever listens reads the new states.
    UI_Manager::Refresh("UpdateCrystalForgeItemsUIState");
}

// Asks for one fusion of the kind in the first slot. That slot can speak for the others, because
// units of a different kind are locked as soon as one is placed.
void UI_CrystalCore::OnForge() {
    const auto& first = mForgeItemList[0];
    if (!first || !first->IsUsed() || !first->GetData()) return;
    engine::OrderedMap<uint32_t, int> fusions;
    fusions[ItemIdOf(*first->GetData())] = 1;
    const Handle<UI_CrystalCore> self(this);
    PlaneTcpOp::CompositeCrystals(&fusions, [self](bool success) {
        // Success clears the slots and reads the storage again; after a failure the units stay
        // where they are and the player can try once more.
        if (success && self) self->ResetForgeDataAndUI();
    });
}

void UI_CrystalCore::PlaySlotEffect(Handle<Node> effect, int slot, std::string_view sound) {
    if (slot < 0 || slot >= kSlotCount || !effect || !mSlotBtnList[slot]) return;
    effect->SetPosition(mSlotBtnList[slot]->GetNode().Position());
    // Switching the node off and on starts the effect from the beginning, even if it is still
    // active from the last time.
    effect->SetActive(false);
    effect->SetActive(true);
    Manager<GameSounds>().PlaySoundsFramePath(sound);
}

// A panel counts as open until its closing tween has ended, as it is deactivated only then; a null
// panel counts as closed.
bool UI_CrystalCore::IsOpen(const Handle<CrystalCoreSubPanel>& panel) {
    return panel && panel->GetNode().IsActiveSelf();
}

void UI_CrystalCore::TogglePanel(Handle<CrystalCoreSubPanel> panel) {
    // One flag serves all the small panels, so while one is moving a call for any of them is
    // dropped. Both tweens have to clear it at their end, or no panel could be opened or closed
    // again.
    if (isActRule || !panel) return;
    isActRule = true;
    const Handle<Node> pop = panel->Pop;
    if (!IsOpen(panel)) {
        panel->GetNode().SetActive(true);
        // Fade and scale run side by side: opening ends after 0.25 seconds, the longer of 0.2 and
        // 0.25, and closing after 0.3.
        Tween(this)
            .Append(Tween(this).Fade(panel->mGroup, 1.f, kOpenFadeSeconds))
            .Join(Tween(this).Scale(pop, 1.f, kPopSeconds).SetEase(Ease::eOutBack))
            .OnComplete([this] { isActRule = false; });
    } else {
        Tween(this)
            .Append(Tween(this).Fade(panel->mGroup, 0.f, kCloseFadeSeconds))
            .Join(Tween(this).Scale(pop, 0.f, kPopSeconds).SetEase(Ease::eInBack))
            .OnComplete([this, panel] {
                // Deactivated at the end and not at the start, as the panel would otherwise vanish
                // before its fade could be seen.
                if (panel) panel->GetNode().SetActive(false);
                isActRule = false;
            });
    }
}

// One press closes one thing: a small panel if one is open, then the exchange choice, and the
// window itself last. While a panel is moving the press is swallowed, so that it can't close the
// window behind it.
void UI_CrystalCore::OnBackKey() {
    if (isActRule) return;
    if (IsOpen(Panel_Strengthening_Rule)) return OprateStrengtheningRuleDes();
    if (IsOpen(Panel_InlaidRule)) return OprateInlaidRuleDes();
    if (IsOpen(Panel_UnlockSlot)) return OprateUnlockSlotSureUI();
    if (Panel_Exchange->IsActiveSelf()) return Panel_Exchange.SetActive(false);
    Close();
}

void UI_CrystalCore::OnDisposed() {
    // The key control may already be gone at this point, hence the test. Taking the window out
    // keeps the control from calling back into a disposed one.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    // These messages let the pages outside redraw what the crystals may have changed; they go out
    // before the base class disposes of the window.
    UI_Manager::Refresh("UpdateEquipUI_RefreshAtkAndHp");
    UI_Manager::Refresh("Page_Play_CheckCrystal");
    UI_Manager::Refresh("UpdateEquipUI_RefreshEquipedInfo");
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(CrystalCoreSubPanel, Component);
REGISTER_CLASS(UI_CrystalCore, UI_WindowBase);
