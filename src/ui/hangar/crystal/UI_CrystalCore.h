/*
 * Declares the crystal window, which works on one equipment position at a time and shares its
 * screen between a socket page and a fusing page. The current position and its record are kept
 * side by side, and the list of held crystals and the list of those laid in the forge are separate
 * vectors behind shared pointers. Outside code reads this state through the const accessors and
 * changes the forge through the public add, remove and reset calls. The fixed arrays are indexed
 * by socket, position or forge place, so an index means the same thing across arrays of one size.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

// Declarations are enough here because the members below hold these types only through View,
// Handle or shared_ptr. A source file that reaches into one of them has to include its full
// header.
class CrystalData;
class CrystalInlaidData;
class CrystalForgeItem;
class CrystalCorePartAttributesStatsSAComponent;
class EnhancedScrollController_Crystal;
class EnhancedScrollController_CrystalForge;

/// One of the window's animated sub-panels: a backdrop that fades and a pop-up that scales.
class CrystalCoreSubPanel final : public Component {
public:
    View<CanvasGroup> mGroup{this, "."};
    View<Button> Backdrop{this, "Backdrop"};
    View<Node> Pop{this, "Pop"};
};

/// The crystal sockets of the six equipment positions: crystals are set in, taken out and swapped, sockets are
/// bought for gems, and three like crystals fuse into the next kind. Every change is the server's; the window changes
/// a position's record only once the server has agreed.
class UI_CrystalCore final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_CrystalCore";
    // Sizes the socket arrays below, so a socket index runs from 0 to 3. The slot parts, socket
    // buttons and exchange arrows all take their length from it.
    static constexpr int kSlotCount = 4;
    static constexpr int kPositionCount = 6;
    static constexpr int kForgeSlotCount = 3;
    static constexpr int kNotEnoughGemsTip = 7;
    /// The fuse states of a grid unit.
    enum ForgeState { eFree = 0, eInForge = 1, eLocked = 2 };

    /// The crystal type number that fits an equipment position, or -1.
    static int CrystalTypeOfPosition(int position);
    /// Breaks the names of each left and right position alike under `positions`, the row of their tabs: where one of
    /// a pair takes two lines and the other one, that one breaks at its first space too.
    static void BreakSidesAlike(Node& positions);

    void Init() override;
    void RefreshCrystalInlaidInfo(int position, bool resetAbContent, bool refreshList);
    void RefreshCurCrystalInlaid(bool refreshList);
    void AddItemToForge(const std::shared_ptr<CrystalData>& unit, Vec3 from);
    void RemoveItemFromForge(const std::shared_ptr<CrystalData>& unit);
    void ResetForgeDataAndUI();

    // Hands out a reference to the member itself, which is null until a record has been set and
    // follows the window when another one is taken. Copy the shared_ptr to hold on to one record.
    const std::shared_ptr<CrystalInlaidData>& CurInlaidData() const { return mCurInlaidData_; }
    int CurPosition() const { return mCurPosition_; }
    // Dereferences the pointer without a check, as CrystalList does. Both vectors are created with
    // the window, so empty them by clearing or by putting in a new vector, not by resetting the
    // pointer to null.
    const std::vector<std::shared_ptr<CrystalData>>& CurForgeList() const { return *CurForgeList_; }
    const std::vector<std::shared_ptr<CrystalData>>& CrystalList() const { return *mCrystalList_; }

private:
    void OnDisposed() override;
    void BindViews();
    void ReadFormats();
    void RefreshSlot(int slot);
    // Declared ahead of its definition so that the two static helpers below can take a socket's
    // parts by reference.
    struct Slot;
    static void ShowSlotPrice(const Slot& slot, int price, bool unlockable);
    static void ShowFreeSlot(const Slot& slot, bool free);
    void RefreshAbilities();
    void RefreshLevelBonuses();
    void RefreshCrystalList();
    void CheckInlaidMark();
    void CheckForgeMark();
    void OnSlotClick(int slot);
    void OnUnlockConfirm();
    // Takes its argument as text, like UnequipSlot, whereas SendEquip and ExchangeCrystal take the
    // item number as a uint32_t.
    void EquipCrystalById(const std::string& parameter);
    void SendEquip(int slot, uint32_t itemId);
    void UnequipSlot(const std::string& parameter);
    void ExchangeCrystal(uint32_t itemId);
    void OnExchangeArrow(int slot);
    void RefreshForgeItemState();
    void OnForge();
    void AfterInlayChange();
    void PlaySlotEffect(Handle<Node> effect, int slot, std::string_view sound);
    void TogglePanel(Handle<CrystalCoreSubPanel> panel);
    // This and the next two only choose the panel; opening and closing go through the one
    // TogglePanel, so a change there reaches all three.
    void OprateStrengtheningRuleDes() { TogglePanel(Panel_Strengthening_Rule); }
    void OprateInlaidRuleDes() { TogglePanel(Panel_InlaidRule); }
    void OprateUnlockSlotSureUI() { TogglePanel(Panel_UnlockSlot); }
    void OnBackKey();
    static bool IsOpen(const Handle<CrystalCoreSubPanel>& panel);

    std::shared_ptr<CrystalInlaidData> mCurInlaidData_;
    // Starts at -1 because 0 is a valid position; anything that indexes a position array with it
    // needs a value from 0 to 5.
    int mCurPosition_ = -1;
    std::shared_ptr<std::vector<std::shared_ptr<CrystalData>>> CurForgeList_ =
        std::make_shared<std::vector<std::shared_ptr<CrystalData>>>();
    std::shared_ptr<std::vector<std::shared_ptr<CrystalData>>> mCrystalList_ =
        std::make_shared<std::vector<std::shared_ptr<CrystalData>>>();
    uint32_t ExchangeItemId = 0;
    // Starts at -1 for no socket, since 0 is the first one.
    int mUnlockSlotIndex = -1;
    bool isActRule = false;
    std::string mTotalLevelFormat_;
    std::string mCrystalLevelFormat_;
    std::string mNoAbilityText_;

    /// The parts of one socket, by socket; its button and exchange arrow are in the two lists below.
    struct Slot {
        // Plain handles carry no path, unlike the View members further down, so they start empty
        // and have to be filled in code before use.
        Handle<Node> unlock, unlockActive, unlockInactive, locked, gem, empty, light, levelBg;
        Handle<Text> price, level;
        Handle<Image> crystal;
        Handle<Image> arrowIcon;
    };
    std::array<Slot, kSlotCount> mSlots_;
    std::array<Handle<Button>, kSlotCount> mSlotBtnList;
    std::array<Handle<Button>, kSlotCount> mExchangeArrowList;
    // The three position arrays run in parallel: entry i of the toggles, the selected marks and
    // the tip objects belongs to the same position.
    std::array<Handle<Toggle>, kPositionCount> mShowTypeToggleList;
    std::array<Handle<Node>, kPositionCount> mShowTypeSelectedList_;
    std::array<Handle<Node>, kPositionCount> mEquipTipsObjList;
    // These lists are vectors, not fixed arrays, so nothing here sets their length; check the size
    // before indexing them with a position or socket.
    std::vector<Handle<Node>> mCoreImageList_;
    std::vector<Handle<Node>> mCoreParticleList_;
    std::vector<Handle<Text>> mCrystalExtraAbList;
    std::vector<Handle<CrystalCorePartAttributesStatsSAComponent>> mLevellExtraAbList;
    std::array<Handle<CrystalForgeItem>, kForgeSlotCount> mForgeItemList;

    // Each View ties a member to a node by its path under this window, so renaming or moving a
    // node in the prefab means changing the string here too.
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Toggle> Tgl_Inlaid{this, "Tgl_Inlaid"};
    View<Toggle> Tgl_Strengthening{this, "Tgl_Strengthening"};
    View<Node> Mark_Hint_Inlaid{this, "Tgl_Inlaid/Mark_Hint_Inlaid"};
    View<Node> Mark_Hint_Strengthening{this, "Tgl_Strengthening/Mark_Hint_Strengthening"};
    View<Node> Panel_Inlaid{this, "Panel_Inlaid"};
    View<Node> Panel_Strengthening{this, "Panel_Strengthening"};
    View<Node> Positions{this, "Positions"};
    View<Node> Slots{this, "Slots"};
    View<Node> Cores{this, "Cores"};
    View<Text> Text_PosName{this, "Text_PosName"};
    View<Text> Text_TotalLevel{this, "Text_TotalLevel"};
    View<Node> AbContent{this, "AbContent"};
    View<Text> Text_Ab{this, "AbContent/Text_Ab"};
    View<CrystalCorePartAttributesStatsSAComponent> LevelAb{this, "AbContent/LevelAb"};
    View<EnhancedScrollController_Crystal> Bg_CrystalCore{this, "Bg_CrystalCore"};
    View<Node> Text_Crystal_empty{this, "Text_Crystal_empty"};
    View<EnhancedScrollController_CrystalForge> ForgeGrid{this, "ForgeGrid"};
    View<Node> Text_Strengthening_empty{this, "Text_Strengthening_empty"};
    View<Node> ForgeSlots{this, "ForgeSlots"};
    View<Button> Btn_Strengthening{this, "Btn_Strengthening"};
    View<Button> Btn_StrengtheningAll{this, "Btn_StrengtheningAll"};
    View<Button> Btn_InlaidRule{this, "Btn_InlaidRule"};
    View<Button> Btn_StrengtheningRule{this, "Btn_StrengtheningRule"};
    View<CrystalCoreSubPanel> Panel_Strengthening_Rule{this, "Panel_Strengthening_Rule"};
    // Goes through the Pop node that CrystalCoreSubPanel also looks up by name, as do the other
    // paths with Pop in them. Renaming that node means changing both places.
    View<Button> Btn_CloseStrengtheningRule{this, "Panel_Strengthening_Rule/Pop/Btn_Close"};
    View<CrystalCoreSubPanel> Panel_InlaidRule{this, "Panel_InlaidRule"};
    View<Button> Btn_CloseInlaidRule{this, "Panel_InlaidRule/Pop/Btn_Close"};
    View<CrystalCoreSubPanel> Panel_UnlockSlot{this, "Panel_UnlockSlot"};
    View<Text> Text_UnlockSlot{this, "Panel_UnlockSlot/Pop/Text_UnlockSlot"};
    View<Button> Btn_UnlockConfirm{this, "Panel_UnlockSlot/Pop/Btn_Confirm"};
    View<Button> Btn_UnlockCancel{this, "Panel_UnlockSlot/Pop/Btn_Cancel"};
    View<Node> Panel_Exchange{this, "Panel_Exchange"};
    View<Image> Icon_Ready{this, "Panel_Exchange/Icon_Ready"};
    View<Node> FX_Unlock{this, "FX_Unlock"};
    View<Node> FX_Inlay{this, "FX_Inlay"};
    View<Node> Guide{this, "Guide"};
    View<Node> Guide_Alt{this, "Guide_Alt"};
};
