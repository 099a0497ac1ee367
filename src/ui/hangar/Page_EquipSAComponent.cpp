/*
 * Runs the hangar's equipment page: the worn slots, the bag list, the plane and pilot panels, the
 * locks, the hint marks and the flights of pieces into their slots. OnStart reads the labels'
 * formats, subscribes to the refresh groups, wires the buttons and fills the page once; from then
 * on the groups call the same refresh methods. RefreshEquipedInfo also renews the stats, the plane
 * and the pilot, and the plane's refresh restarts the model routine. Equipping changes the worn
 * state first, then FlyIntoSlot plays the flight with input shut and refreshes slots and bag on
 * landing. OnDestroy lifts shields still up and returns pooled cells.
 */
#include "ui/hangar/Page_EquipSAComponent.h"

#include "ui/hangar/fleet/UI_Plane_Upgrade.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/EquipmentRecipes.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/math/ColorExtension.h"
#include "framework/pools/PoolManager.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/GameQueries.h"
#include "game/session/HangarRequests.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/stats/PlayerStats.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "services/sdk/KeloSdk.h"
#include "tables/EquipmentUpgrade.h"
#include "tables/PilotUpgrade.h"
#include "tables/PlaneUpgrade.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

using Slot = EquipGoodPos;

// The tip whose text takes the stage at which a locked entry opens.
constexpr int kLockedTip = 66;
constexpr int kLegendaryStage = 2;
// The crystal core's entry is visible from this stage on; whether it can be tapped is decided
// separately in CheckCrystal.
constexpr int kCrystalEntryStage = 14;
constexpr int kMergeTutorStage = 3;
constexpr int kEvolutionHintStage = 15;
// Serves both counts in CheckForgeTips, equal pieces to fuse and pieces of one quality to recast.
constexpr int kCopiesToFuse = 3;
constexpr int kNotchBlanks = 5;
constexpr float kFlySeconds = 0.5f;
constexpr float kRiseSeconds = 1.3f;
constexpr float kFadeSeconds = 0.3f;
// The fade out begins at 1.0 and lasts 0.3 seconds, so it ends together with the rise at 1.3.
constexpr float kFadeOutAt = 1.0f;
constexpr float kChangeX = -160.f;
constexpr std::string_view kTutorialPointer = "Item_Tutorial";

int Stage() {
    return Running<PlayerProgress>().mAchieveStage_;
}

bool IsPilotOpenByBilling() {
    const Purchases& purchases = Running<Purchases>();
    using Billing = Purchases::RemoteIosShowBillingType;
    // eShow opens the pilot outright and eNone leaves it to the purchase type; any other value
    // keeps it to the stage alone.
    return purchases.mShowBtnAllBillingType == Billing::eShow ||
           (purchases.mShowBtnAllBillingType == Billing::eNone &&
            purchases.mPurchaseType_ == Purchases::PurchaseType::eIOS_Examine);
}

void OpenWindow(std::string_view name) {
    UI_Manager::GetInstance()->CreateAndAddWindowByName(name);
}

void Toast(const std::string& text) {
    Running<Tips>().ShowTips(text, true);
}

/// The two slots of a kind that has two; the skill slots for any other.
std::pair<Slot, Slot> PairOf(GoodType kind) {
    // The order matters: the first slot belongs to SelectArrow1 and the second to SelectArrow2.
    if (kind == GoodType::eMicrochip) return {Slot::eLeftMicrochip, Slot::eRightMicrochip};
    if (kind == GoodType::eWingman) return {Slot::eLeftWingman, Slot::eRightWingman};
    return {Slot::eLeftSkill, Slot::eRightSkill};
}

/// A pooled cell in the middle of its new parent.
void PlaceIn(const Handle<ItemEquip>& cell, const Handle<Node>& parent) {
    if (!cell || !parent) return;
    Node& node = cell->GetNode();
    node.SetParent(parent, Keep::eLocal);
    node.SetLocalScale(Vec3(1.f));
    if (const auto rect = node.GetComponent<UiRect>()) {
        // The size is read before the anchors move to the centre and written back after, so the
        // cell keeps its size whatever its anchors were.
        const Vec2 size = rect->Size();
        rect->SetAnchors(Anchors::At({0.5f, 0.5f}));
        rect->SetSize(size);
        rect->SetAnchoredPosition({0.f, 0.f});
    } else {
        node.SetLocalPosition({});
    }
}

int Held(ItemType type) {
    // No stack counts as none held, so callers can compare the result with a cost directly.
    const auto stack = Running<Storage>().GetStorageItemByType(type);
    return stack ? stack->mCount_ : 0;
}

}  // namespace

Handle<ItemEquip> Page_EquipSAComponent::SlotCell(EquipGoodPos slot) const {
    const int index = static_cast<int>(slot);
    // Gives null for a position outside the page's slots, which callers test before they use the
    // cell.
    return index >= 0 && index < kSlots ? mEquipedItemList[index] : nullptr;
}

void Page_EquipSAComponent::OnStart() {
    mPlaneObj_Equip = Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_equip");
    DontMovePageArea->OnDragging.Add(this, [this](const PointerEvent& event) { OnModelDrag(event); });
    mDiceObj_Show = Manager<SceneRegistry>().GetRegisterGameObject("DiceObj_show");
    // The dice board throws its die on that stage: while the board is open the stage is the board's, and a die
    // hidden in mid-throw would never come to rest.
    if (mDiceObj_Show && !UI_Manager::GetInstance()->IsWindowExist("UI_FlyingCheckers"))
        mDiceObj_Show->SetActive(false);
    Bg_Locked_Mask.SetActive(false);
    // The formats must be read here, before the loop below empties these labels; AnimateChange
    // fills them in later.
    if (Text_TMP_AtkChange) mAtkChangeStr = ItemLook::FormatOf(*Text_TMP_AtkChange);
    if (Text_TMP_HpChange) mHpChangeStr = ItemLook::FormatOf(*Text_TMP_HpChange);
    if (Text_TMP_PowerChange) mPowerChangeStr = ItemLook::FormatOf(*Text_TMP_PowerChange);
    for (const Handle<Text> label :
         {Handle<Text>(Text_TMP_AtkChange), Handle<Text>(Text_TMP_HpChange), Handle<Text>(Text_TMP_PowerChange)}) {
        if (!label) continue;
        // Each shows only while a change rises through it.
        label->SetText({});
        if (const auto group = label->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
    }
    if (Text_TMP_PlaneLevel) PlaneLvStr = ItemLook::FormatOf(*Text_TMP_PlaneLevel);
    if (Text_Pilot_Locked) pilotLockedStr = ItemLook::FormatOf(*Text_Pilot_Locked);
    // Tag 1 means the mark is still due; ShowSelectPlane moves it to 2 when the player goes to
    // look.
    Mark_Hint_PlaneReplace.SetActive(Manager<MenuMarks>().mSignedPlaneTipsTag_ == 1);
    RegisterEvents();
    WireButtons();
    if (ExcahngePanel) ExcahngePanel->GetNode().SetActive(false);
    CheckEquipOpen();
    CheckSkillEquipOpen();
    CheckCrystal();
    MyEquip_Pilot.SetActive(Stage() >= UnlockStages::UL_PlaneUpgrade);
    MyEquip_Core.SetActive(Stage() > kCrystalEntryStage - 1);
    Legendary_Equipment_Disable.SetActive(Stage() < kLegendaryStage);
    Btn_allSuit.SetActive(false);
    // This first pass only records the stats, so no change rises when the page opens.
    RefreshEquipedInfo();
    RefreshEquipList();
    CheckForgeTips();
    // Comes after the refreshes, which have drawn the upgrade button with CanUpgrade as it was;
    // this decides the flag and draws the button again.
    AheadUnlockPlaneUpgrade();
}

void Page_EquipSAComponent::OnDestroy() {
    // A flight cut off by the page's end never reaches its own Shield(false), so the loop after
    // this lifts what is still counted and input does not stay shut.
    StopModelDisplay();
    while (mShields_ > 0) Shield(false);
    // The pool itself may already be gone, in which case there is nowhere to return the cells.
    if (const auto pool = PoolManager::GetInstance()) {
        for (const auto& cell : mEquipedItemList)
            if (cell) cell->PoolStore();
        for (const auto& cell : mExchangeItemList)
            if (cell) cell->PoolStore();
        if (mExchangeActItem) mExchangeActItem->PoolStore();
        if (mEquipTutorClickTip) pool->StoreObject(mEquipTutorClickTip);
    }
}

void Page_EquipSAComponent::Shield(bool close) {
    // Counts the shields this page has up. Each call with true needs one with false, and OnDestroy
    // relies on the count to make up for those left over.
    mShields_ += close ? 1 : -1;
    UI_Manager::Refresh("ShieldAllInput", close ? "Close" : "Open");
}

void Page_EquipSAComponent::RegisterEvents() {
    const auto listen = [this](std::string_view group, std::function<void()> action) {
        UI_Manager::Listen(this, group, [action = std::move(action)] { action(); });
    };
    UI_Manager::Listen(this, RefreshEventBus::kDefaultGroup, [this] {
        // The default group fires for many reasons; only gold that differs from the amount last
        // used to judge upgrades calls for a new look at the slots.
        if (Running<Wallet>().GoldCount() != mGoldNum) RefreshEquipedInfo();
    });
    listen("UpdateEquipUI", [this] {
        RefreshEquipedInfo();
        RefreshEquipList();
        CheckForgeTips();
    });
    listen("UpdateEquipUI_RefreshEquipedInfo", [this] { RefreshEquipedInfo(); });
    listen("RefreshEquipTips", [this] { CheckForgeTips(); });
    listen("UpdateEquipUI_RefreshPlane", [this] {
        CheckAtkAndHp();
        // A plane just chosen is shown from the front position again, not as the last drag left
        // the holder.
        ResetHolderRotation();
        RefreshPlaneInfo();
    });
    listen("UpdateEquipUI_RefreshPilot", [this] {
        CheckAtkAndHp();
        RefreshPilotInfo();
        RefreshEquipList();
    });
    listen("UpdateEquipUI_RefreshAtkAndHp", [this] { CheckAtkAndHp(); });
    // The worn state has changed by the time this arrives: the flight reads the slot and the piece
    // from it.
    listen("UpdateEquipUI_LoadEquip", [this] { ShowLoadEquipmentAct(); });
    // Sent when a piece waits for the player to pick which of two slots it replaces.
    listen("UpdateEquipUI_ExchangeEquip", [this] { ExchangeEquipment(); });
    listen("PlaneUpgrade", [this] {
        RefreshEquipedInfo();
        RefreshEquipList();
        const auto plane = Running<Roster>().GetPlayerPlaneData();
        if (Text_TMP_PlaneLevel && plane)
            Text_TMP_PlaneLevel->SetText(Format(PlaneLvStr, plane->mLv_, Running<PlayerProgress>().mRankLevel_ + 1));
        ShowUpgradeLook();
    });
    listen("CheckDailySignedNewPlaneTips",
           [this] { Mark_Hint_PlaneReplace.SetActive(Manager<MenuMarks>().mSignedPlaneTipsTag_ == 1); });
    listen("CheckOpen", [this] { CheckSkillEquipOpen(); });
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
    listen("Page_Play_CheckCrystal", [this] { CheckCrystal(); });
    listen("Page_Equip_EquipTutor", [this] { DoEquipTutorStep2(); });
    listen("EquipTutor_RemoveTutorTips", [this] {
        // The handle is emptied after the pointer goes to the pool, or a later clean-up would
        // store it a second time.
        if (mEquipTutorClickTip) PoolManager::GetInstance()->StoreObject(mEquipTutorClickTip);
        mEquipTutorClickTip = {};
    });
}

void Page_EquipSAComponent::WireButtons() {
    if (Btn_AllStats) Btn_AllStats->OnClick.Add(this, [] { OpenWindow("UI_AllStats"); });
    if (Btn_Replace) Btn_Replace->OnClick.Add(this, [this] { ShowSelectPlane(); });
    if (Btn_Merge) Btn_Merge->OnClick.Add(this, [] { OpenWindow("UI_Equip_Forge"); });
    if (Btn_Upgrade) {
        Btn_Upgrade->OnClick.Add(this, [this] {
            // The button stays tappable while locked, so that a tap can tell the stage at which it
            // opens.
            if (!CanUpgrade)
                return Toast(
                    Format(Tips::GetShowText(kLockedTip), UnlockStages::ShownStage(UnlockStages::UL_PlaneUpgrade)));
            UI_Plane_Upgrade::OpenFor(Running<Roster>().GetPlayerPlaneData());
        });
    }
    if (MyEquip_Pilot) {
        MyEquip_Pilot->OnClick.Add(this, [this] {
            // Billing may open the pilot before the stage does, the same rule by which
            // RefreshPilotInfo lifts the mask.
            if (!IsPilotOpenByBilling() && Stage() < UnlockStages::UL_PilotUpgrade)
                return Toast(Format(pilotLockedStr, UnlockStages::ShownStage(UnlockStages::UL_PilotUpgrade)));
            OpenWindow("UI_SelectPilot");
        });
    }
    if (MyEquip_Core) MyEquip_Core->OnClick.Add(this, [] { OpenWindow("UI_CrystalCore"); });
    if (Btn_Legendary_Equipment) {
        Btn_Legendary_Equipment->OnClick.Add(this, [] {
            if (Stage() >= kLegendaryStage) return OpenWindow("UI_Equipment_Display");
            Toast(Format(Tips::GetShowText(kLockedTip), UnlockStages::ShownStage(kLegendaryStage)));
        });
    }
    for (int i = 0; i < kTabs; ++i) {
        // The index is captured by value, since the loop's variable is gone by the time a tab is
        // tapped.
        if (mShowTypeToggleList[i])
            mShowTypeToggleList[i]->OnValueChanged.Add(this, [this, i](bool on) { OnTabChanged(i, on); });
    }
    if (ExcahngePanel) {
        // The 0 and 1 passed on pick the first or second slot of PairOf, so each arrow must match
        // the slot ExchangeEquipment puts it on.
        if (ExcahngePanel->SelectArrow1)
            ExcahngePanel->SelectArrow1->OnClick.Add(this, [this] { ChooseExchangeSlot(0); });
        if (ExcahngePanel->SelectArrow2)
            ExcahngePanel->SelectArrow2->OnClick.Add(this, [this] { ChooseExchangeSlot(1); });
        if (ExcahngePanel->Btn_Dismiss) ExcahngePanel->Btn_Dismiss->OnClick.Add(this, [this] { HideExchangePanel(); });
    }
}

// Locks and entries.

bool Page_EquipSAComponent::IsLocked() const {
    // The page opens once the menu tag is set; with the purchase type eIOS_Examine it is open
    // regardless. CheckForgeTips asks this too before it starts its lesson.
    return !Manager<TutorialFlags>().mEquipMenuOpenTag_ &&
           Running<Purchases>().mPurchaseType_ != Purchases::PurchaseType::eIOS_Examine;
}

void Page_EquipSAComponent::CheckEquipOpen() {
    const bool locked = IsLocked();
    Bg_Locked_Mask.SetActive(locked);
    if (Text_Locked_Tips) Text_Locked_Tips->Format(UnlockStages::ShownStage(kLegendaryStage));
}

void Page_EquipSAComponent::CheckSkillEquipOpen() {
    const int stage = Stage();
    // The two skill slots open at separate stages, and in each the lock and the icon are never
    // shown together.
    const bool left = stage >= UnlockStages::UL_EquipSkill1;
    const bool right = stage >= UnlockStages::UL_EquipSkill2;
    LeftSkillEquip_Locked.SetActive(!left);
    LeftSkillEquip_Icon.SetActive(left);
    RightSkillEquip_Locked.SetActive(!right);
    RightSkillEquip_Icon.SetActive(right);
    if (!left && Text_LeftSkill_Locked)
        Text_LeftSkill_Locked->Format(UnlockStages::ShownStage(UnlockStages::UL_EquipSkill1), 20);
    if (!right && Text_RightSkill_Locked)
        Text_RightSkill_Locked->Format(UnlockStages::ShownStage(UnlockStages::UL_EquipSkill2), 10);
}

void Page_EquipSAComponent::CheckCrystal() {
    // Kept only once: the label is overwritten below with the stage filled in, and a second
    // reading would take that text for the format.
    if (mCoreLockStr.empty() && Text_Core_Locked) mCoreLockStr = ItemLook::FormatOf(*Text_Core_Locked);
    const bool open = Stage() >= UnlockStages::UL_Homeland;
    if (MyEquip_Core) MyEquip_Core->SetInteractable(open);
    Core_Locked.SetActive(!open);
    if (!open) {
        // A mark left on would point at an entry that cannot be tapped.
        Mark_Hint_CoretUpgrade.SetActive(false);
        if (Text_Core_Locked)
            Text_Core_Locked->SetText(Format(mCoreLockStr, UnlockStages::ShownStage(UnlockStages::UL_Homeland)));
        return;
    }
    // Either the catalogue's inlay bit or a stack that can be forged raises the hint.
    bool hint = Running<EquipmentCatalogue>().GetCrystalInlaidTipsBit() >= 1;
    if (!hint) {
        for (const auto& [row, crystal] : Running<Storage>().mAllCrystalDic_) {
            // It takes at least three of a crystal: a stack of 2 gives no hint, a stack of 3 does.
            // A negative forge index rules the crystal out.
            if (crystal && crystal->mForgeIndex_ >= 0 && crystal->mCount_ > 2) hint = true;
        }
    }
    Mark_Hint_CoretUpgrade.SetActive(hint);
}

// The slots.

void Page_EquipSAComponent::RefreshEquipedInfo() {
    WornEquipment& worn = Running<WornEquipment>();
    // The number serves as EquipGoodPos and as index into the cells and their places, so the
    // enum's order and both lists must stay in step.
    for (int p = 0; p < kSlots; ++p) {
        const auto piece = worn.GetEquipmentByPos(static_cast<Slot>(p));
        Handle<ItemEquip>& cell = mEquipedItemList[p];
        if (!piece) {
            // The cell of an emptied slot is hidden, not pooled, and is filled again when a piece
            // returns.
            if (cell) cell->GetNode().SetActive(false);
            continue;
        }
        if (!cell) {
            cell = ItemEquip::CreateItemEquipFromPool(piece);
            if (!cell) continue;
            PlaceIn(cell, mEquipedTransList[p]);
            // The lesson points at the cell of slot 0, so its target is registered when that cell
            // is made, and only until the history tag is set.
            if (p == 0 && !Manager<PlayerHistory>().mUpgradeEquipmentTag_)
                UI_TutorManager::GetInstance()->AddAssignTransform("SelectEquip", Handle(&cell->GetNode()));
        } else {
            cell->InitWithData(piece);
        }
        cell->GetNode().SetActive(true);
        cell->mEquipedPos = static_cast<Slot>(p);
        // Set back first, because a cell used again may still show the upgrade state that the
        // check below gives only when it is affordable.
        cell->SetEquipState(ItemEquip::EquipState::eNormal);
        cell->ShowCrystalCore();
        // The tables hold the cost of leaving level n in row n - 1: level 1 reads row 0. At the
        // maximum level there is no next step, so nothing is read.
        if (piece->mLv_ < piece->mLvUpMaxLvVal_) {
            const int gold = Cell(tables::EquipmentUpgrade::Gold, piece->mLv_ - 1);
            const int material = Cell(tables::EquipmentUpgrade::Material, piece->mLv_ - 1);
            const ItemType materialType = Workshop::UpgradeMaterialOf(piece->mGoodType_);
            // Also the amount that the default group compares with later.
            mGoldNum = Running<Wallet>().GoldCount();
            // A kind without an upgrade material of its own is paid for with the skill
            // equipment's.
            if (Held(materialType == ItemType::eNone ? ItemType::eMaterialSkillEq : materialType) >= material &&
                mGoldNum >= gold)
                cell->SetEquipState(ItemEquip::EquipState::eUpgrade);
        }
    }
    // Stats, plane and pilot depend on what is worn, so each refresh of the slots ends by renewing
    // them.
    CheckAtkAndHp();
    RefreshPlaneInfo();
    RefreshPilotInfo();
}

void Page_EquipSAComponent::CheckAtkAndHp() {
    const PlayerStats& stats = Running<PlayerStats>();
    const int attack = stats.GetPlayerBaseAttackValue();
    const int hp = stats.GetPlayerBaseMaxHp();
    const int power = Manager<GameQueries>().Power();
    if (Text_TMP_AtkNum) Text_TMP_AtkNum->SetText(Counts::CountText(attack));
    if (Text_TMP_HpNum) Text_TMP_HpNum->SetText(Counts::CountText(hp));
    if (Text_TMP_PowerNum) Text_TMP_PowerNum->SetText(Counts::CountText(power));
    // The difference is taken before the stored values are replaced: attack going from 120 to 150
    // shows +30, and the next call starts from 150.
    const int attackChange = attack - mLastAtk;
    const int hpChange = hp - mLastHp;
    const int powerChange = power - mLastPower;
    mLastAtk = attack;
    mLastHp = hp;
    mLastPower = power;
    // The stored values mean nothing before the first call. It records them and leaves, or the
    // whole attack would rise as if just gained.
    if (isInit) {
        isInit = false;
        return;
    }
    // Each label travels 200 units, and their starts lie 30 apart, so changes shown together keep
    // that distance.
    if (attackChange != 0) AnimateChange(Text_TMP_AtkChange, mAtkTween_, mAtkChangeStr, attackChange, -60.f, 140.f);
    if (hpChange != 0) AnimateChange(Text_TMP_HpChange, mHpTween_, mHpChangeStr, hpChange, -30.f, 170.f);
    if (powerChange != 0) AnimateChange(Text_TMP_PowerChange, mPowerTween_, mPowerChangeStr, powerChange, 0.f, 200.f);
}

void Page_EquipSAComponent::AnimateChange(const Handle<Text>& label, Tween& running, const std::string& format,
                                          int change, float y0, float y1) {
    if (!label) return;
    // A change that comes while another still rises replaces it; two tweens would pull the same
    // label to different heights.
    running.Kill();
    // Only a rise gets a sign added here, as a negative number is expected to bring its own minus.
    label->SetText(Format(format, (change >= 0 ? "+" : "") + Counts::CountText(change)));
    label->SetColor(ColorExtension::GetNewColorWithIntValue(change >= 0 ? 0x6FFF28 : 0xFF1600));
    const Handle<Node> node(&label->GetNode());
    node->SetLocalPosition({kChangeX, y0, 0.f});
    const Handle<CanvasGroup> group = label->GetComponent<CanvasGroup>();
    // The rise takes 1.3 seconds, the fade in fills the first 0.3 and the fade out the last 0.3.
    // Without a CanvasGroup the fades are empty tweens and the label only moves.
    running = Tween(this)
                  .Append(Tween(this).MoveLocal(node, Axis::eY, y1, kRiseSeconds).SetEase(Ease::eOutSine))
                  .Insert(0.f, group ? Tween(this).Fade(group, 1.f, kFadeSeconds) : Tween())
                  .Insert(kFadeOutAt, group ? Tween(this).Fade(group, 0.f, kFadeSeconds) : Tween());
}

void Page_EquipSAComponent::RefreshPlaneInfo() {
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    if (!plane) return;
    const PlayerProgress& progress = Running<PlayerProgress>();
    // An early unlock counts like the stage, as in AheadUnlockPlaneUpgrade.
    const bool locked = Stage() < UnlockStages::UL_PlaneUpgrade && !Manager<UnlockStages>().UnlockPlaneUpgradeAhead();
    bool hint = false;
    // A plane may rise while the rank level is at least its own: at rank level 4 a plane of level
    // 4 may reach 5, and one of level 5 may not. The level is held between 1 and the row count
    // because row level - 1 is read inside.
    if (!locked && progress.mRankLevel_ >= plane->mLv_ && plane->mLv_ >= 1 &&
        plane->mLv_ <= RowCount(tables::PlaneUpgrade::kTable)) {
        hint = Held(ItemType::eMaterialPlane) >= Cell(tables::PlaneUpgrade::Material, plane->mLv_ - 1) &&
               Running<Wallet>().GoldCount() >= Cell(tables::PlaneUpgrade::Gold, plane->mLv_ - 1);
    }
    Mark_Hint_PlaneUpgrade.SetActive(hint);
    ShowUpgradeLook();
    if (Text_TMP_PlaneName) Text_TMP_PlaneName->SetText(plane->mName_());
    // The second number is the highest level the rank allows, hence one above mRankLevel_.
    if (Text_TMP_PlaneLevel) Text_TMP_PlaneLevel->SetText(Format(PlaneLvStr, plane->mLv_, progress.mRankLevel_ + 1));
    // The plane's picture stands in for its model until the model has come.
    if (PlaneImage) {
        ItemLook::ShowGlyph(*PlaneImage, "Icons/Glyphs[Plane]");
        plane->GetUnLockedIcon(ItemLook::Into(PlaneImage));
    }
    // Called on each refresh, even when only gold changed; the routine itself finds out which
    // models need loading.
    RestartModelDisplay();
}

void Page_EquipSAComponent::RefreshPilotInfo() {
    const auto pilot = Running<Roster>().GetCurPilotData();
    if (!pilot) return;
    // Billing can open the panel below the stage, but the hint inside still asks for the stage
    // itself.
    const bool open = IsPilotOpenByBilling() || Stage() >= UnlockStages::UL_PilotUpgrade;
    if (open) {
        Pilot_Mask.SetActive(false);
        bool hint = false;
        const PlayerProgress& progress = Running<PlayerProgress>();
        // Unlike the plane, the pilot is also held below mPilotMaxLevel_. The bounds of 1 and the
        // row count keep the cost rows, read at level - 1, within the table.
        if (Stage() >= UnlockStages::UL_PilotUpgrade && progress.mRankLevel_ >= pilot->mLv_ &&
            pilot->mLv_ < Running<Roster>().mPilotMaxLevel_ && pilot->mLv_ >= 1 &&
            pilot->mLv_ <= RowCount(tables::PilotUpgrade::kTable)) {
            hint = Held(pilot->mMaterialType_) >= Cell(tables::PilotUpgrade::Material, pilot->mLv_ - 1) &&
                   Running<Wallet>().GoldCount() >= Cell(tables::PilotUpgrade::Gold, pilot->mLv_ - 1);
        }
        Mark_Hint_PilotUpgrade.SetActive(hint);
    } else {
        Pilot_Mask.SetActive(true);
        Mark_Hint_PilotUpgrade.SetActive(false);
        if (Text_Pilot_Locked)
            Text_Pilot_Locked->SetText(Format(pilotLockedStr, UnlockStages::ShownStage(UnlockStages::UL_PilotUpgrade)));
    }
    const int type = static_cast<int>(pilot->mType_);
    // The portrait is fetched only when the pilot's type changes. The type is recorded only if
    // there is an image to fill, so a missing image does not count as done.
    if (type != mLastPilotType && Pilot) {
        mLastPilotType = type;
        if (Manager<SessionFlags>().mStyleTag_) {
            pilot->GetPilotIconEN(ItemLook::Into(Pilot));
        } else {
            pilot->GetPilotIcon(ItemLook::Into(Pilot));
        }
    }
}

// The bag.

void Page_EquipSAComponent::RefreshEquipList() {
    // The lesson's target is withdrawn before the list changes beneath it.
    UI_TutorManager::GetInstance()->RemoveAssignTransform("First");
    *mBagList_ = Running<EquipmentBag>().GetAllEquipAndMaterial(mShowTag);
    // Judged before the blanks are added, since these would make an empty bag look filled.
    Text_Warehouse_empty.SetActive(mBagList_->empty());
    if (KeloSdk::Instance().HasNotch()) {
        // On a screen with a notch, five items of count 0 lengthen the list; their table index
        // marks them as fillers instead of gold.
        for (int blank = 0; blank < kNotchBlanks; ++blank) {
            auto filler = ItemData::Create(ItemType::eGold, 0);
            filler->mDataTypeIndex_ = RowCell::kFillerTable;
            mBagList_->push_back(filler);
        }
    }
    if (mBag) mBag->SetData(mBagList_);
}

void Page_EquipSAComponent::OnTabChanged(int index, bool on) {
    // Changing tabs reports the old one going off as well as the new one going on; only the latter
    // does the work, so the list is built once.
    if (!on) return;
    // The tab's index is also the filter handed to the bag, and matches the GoodType values
    // compared below.
    mShowTag = index;
    HangarRequests& requests = Manager<HangarRequests>();
    // Opening the tab that the pointer shows is what the lesson waits for: the pointer goes back
    // to the pool and the lesson moves to step 3.
    if (index == requests.mStageFailedEquipTutorGoodType_ && mEquipTutorClickTip) {
        PoolManager::GetInstance()->StoreObject(mEquipTutorClickTip);
        mEquipTutorClickTip = {};
        requests.mNormalStageFailedEquipTutorStep_ = 3;
    }
    const auto& tutor = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
    if (index == static_cast<int>(GoodType::eWingman) && tutor && tutor->Name == "Equip") {
        if (Stage() == 2) analytics::TrackOwnEvent("Funnel_click_wingmanall_1");
        if (Stage() == 1) analytics::TrackOwnEvent("Funnel_click_wingmanall_2");
    }
    RefreshEquipList();
    for (int i = 0; i < kTabs; ++i) mShowTypeOnImgList[i].SetActive(i == index);
}

void Page_EquipSAComponent::ResetToggle() {
    // On the first tab already there is nothing to undo, and the bag is not rebuilt.
    if (mShowTag == 0) return;
    mShowTag = 0;
    HangarRequests& requests = Manager<HangarRequests>();
    // The same end of the lesson as in OnTabChanged, for a pointer on tab 0.
    if (requests.mStageFailedEquipTutorGoodType_ == 0 && mEquipTutorClickTip) {
        PoolManager::GetInstance()->StoreObject(mEquipTutorClickTip);
        mEquipTutorClickTip = {};
        requests.mNormalStageFailedEquipTutorStep_ = 3;
    }
    for (int i = 0; i < kTabs; ++i) {
        mShowTypeOnImgList[i].SetActive(i == 0);
        // Set silently so that OnTabChanged does not run; its work on the images and the list is
        // done here, once.
        if (mShowTypeToggleList[i]) mShowTypeToggleList[i]->SetOnSilently(i == 0);
    }
    RefreshEquipList();
}

void Page_EquipSAComponent::CheckForgeTips() {
    // Three things raise the mark: three equal pieces to fuse, three unworn pieces of one quality
    // to recast, or both materials of an evolution. The search ends at the first one found.
    bool flag = false;
    OrderedMap<int, int> fuse;
    OrderedMap<int, int> recast;
    const EquipmentList& pieces = Running<EquipmentBag>().mAllEquipmentsList_;
    const bool recastOpen = Stage() >= UnlockStages::UL_EquipRecast && Manager<SessionFlags>().IsShowRecastMark;
    for (const auto& piece : pieces) {
        // A negative forge index keeps a piece out of both counts, fusing and recasting.
        if (!piece || piece->mForgeIndex_ < 0) continue;
        // Kind and row in one number: kind 2 with row 15 gives 2015. Keys stay distinct as long as
        // rows stay below 1000.
        const int key = static_cast<int>(piece->mGoodType_) * 1000 + piece->mDataIndex_;
        // Worn pieces count here, while the recast below takes only those lying in the bag.
        if (++fuse[key] >= kCopiesToFuse) {
            flag = true;
            TutorialFlags& tutorial = Manager<TutorialFlags>();
            // The lesson points at the forge's button, which a pop-up such as a piece's own would cover, with nothing
            // else to tap; it waits for the pop-up to close. The lock mask of a page not yet open covers the button
            // too, and the lesson waits for the page to open.
            if (Stage() >= kMergeTutorStage && !tutorial.mEquipComposeTeachTag_ && tutorial.mOpenTreasureBoxTag_ &&
                !tutorial.mNotCallForceTudor_ && !UI_TutorManager::GetInstance()->IsTutoring() &&
                UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0 && !IsLocked())
                UI_TutorManager::GetInstance()->RunTutorWithName("Tap_Merge");
            break;
        }
        if (recastOpen && !piece->mEquiped_) {
            const int quality = static_cast<int>(piece->mQualityType_);
            // Skill equipment is counted apart from the rest: at quality 3 it goes under 103 and
            // other pieces go under 3, so the two never add up to a set.
            const int qualityKey = piece->mGoodType_ == GoodType::eSkillEq ? quality + 100 : quality;
            if (++recast[qualityKey] >= kCopiesToFuse) {
                flag = true;
                break;
            }
        }
    }
    // The recipes are compared with the whole bag, so this longer search runs only if nothing was
    // found before and the stage allows it.
    if (!flag && Stage() >= kEvolutionHintStage) {
        for (const auto& recipe : Running<EquipmentCatalogue>().GetEvolutionList()) {
            if (!recipe || !recipe->mMtEquip1 || !recipe->mMtEquip2) continue;
            const int k1 = static_cast<int>(recipe->mMtEquip1->mGoodType_) * 1000 + recipe->mMtEquip1->mDataIndex_;
            const int k2 = static_cast<int>(recipe->mMtEquip2->mGoodType_) * 1000 + recipe->mMtEquip2->mDataIndex_;
            bool found1 = false;
            bool found2 = false;
            for (const auto& piece : pieces) {
                const int key = static_cast<int>(piece->mGoodType_) * 1000 + piece->mDataIndex_;
                if (key == k1) {
                    found1 = true;
                } else if (key == k2) {
                    found2 = true;
                }
                if (found1 && found2) break;
            }
            if (found1 && found2) {
                flag = true;
                break;
            }
        }
    }
    Mark_Hint.SetActive(flag);
    Hint.SetActive(flag);
}

// Flights and the exchange.

Routine Page_EquipSAComponent::FlyIntoSlot(Handle<Node> cell, EquipGoodPos slot, bool exchange) {
    const int index = static_cast<int>(slot);
    // Input is shut for the whole flight, so nothing can be tapped while the slots still show the
    // old state. The matching call stands at the very end; OnDestroy covers a flight that is cut
    // short.
    Shield(true);
    // Without a cell or a place to fly to, only the movement is left out; the refresh and the
    // release of input still follow.
    if (cell && index >= 0 && index < kSlots && mEquipedTransList[index]) {
        co_await Tween(this).Move(cell, mEquipedTransList[index]->Position(), kFlySeconds).SetEase(Ease::eInOutSine);
    }
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_Equip_String);
    // The handle is tested again, as the cell may have gone during the flight.
    if (cell) {
        if (const auto view = cell->GetComponent<ItemEquip>()) view->PoolStore();
    }
    if (exchange) {
        // The cell is back in the pool; a handle kept here would store it again at the next
        // exchange or in OnDestroy.
        mExchangeActItem = {};
        Scroll_View.SetActive(true);
    }
    // Only now does the slot show the new piece, just as the flying cell vanishes over it.
    RefreshEquipedInfo();
    RefreshEquipList();
    Shield(false);
}

void Page_EquipSAComponent::ShowLoadEquipmentAct() {
    // The piece is already worn: the slot filled last says where the flight must end.
    const Slot slot = Running<WornEquipment>().GetLastEquipPos();
    const auto piece = Running<WornEquipment>().GetEquipmentByPos(slot);
    if (!piece) {
        Log::Error("ShowLoadEquipmentAct-Err!");
        return;
    }
    // A cell made only for the flight. The slot keeps its own, and FlyIntoSlot returns this one to
    // the pool.
    const Handle<ItemEquip> cell = ItemEquip::CreateItemEquipFromPool(piece);
    if (!cell) return;
    PlaceIn(cell, ShowActObj);
    const auto opened = Running<EquipmentBag>().GetLastOpenedEquipCell();
    // The flight starts at the bag cell opened last, or at the world's origin if there is none.
    cell->GetNode().SetPosition(opened ? opened->GetNode().Position() : Vec3(0.f));
    StartRoutine(FlyIntoSlot(Handle(&cell->GetNode()), slot, false));
}

void Page_EquipSAComponent::ExchangeEquipment() {
    const auto waiting = Running<EquipmentBag>().mExchangeEquipData_;
    if (!waiting || !ExcahngePanel) {
        Log::Error("ExchangeEquipment-Err!");
        return;
    }
    Scroll_View.SetActive(false);
    // The waiting piece's kind decides which two slots the arrows offer.
    const auto [first, second] = PairOf(waiting->mGoodType_);
    WornEquipment& worn = Running<WornEquipment>();
    const std::array<Slot, 2> slots{first, second};
    for (int i = 0; i < 2; ++i) {
        const auto piece = worn.GetEquipmentByPos(slots[i]);
        if (!piece) continue;
        Handle<ItemEquip>& cell = mExchangeItemList[i];
        // The two cells are kept from one exchange to the next and only filled with the pieces now
        // worn.
        if (!cell) {
            cell = ItemEquip::CreateItemEquipFromPool(piece);
            PlaceIn(cell, ExcahngePanel->ExchangeItems);
        } else {
            cell->InitWithData(piece);
        }
        const auto slotCell = SlotCell(slots[i]);
        // Laid exactly over the slot's own cell, so the panel shows the worn pieces where the
        // player knows them.
        if (cell && slotCell) cell->GetNode().SetPosition(slotCell->GetNode().Position());
    }
    ExcahngePanel->GetNode().SetActive(true);
    const auto arrowAt = [this](const Handle<Button>& arrow, Slot slot) {
        const auto slotCell = SlotCell(slot);
        if (arrow && slotCell) arrow->GetNode().SetPosition(slotCell->GetNode().Position());
    };
    arrowAt(ExcahngePanel->SelectArrow1, first);
    arrowAt(ExcahngePanel->SelectArrow2, second);
    // A dismissed panel leaves its waiting cell behind, so that one is returned before the handle
    // is overwritten.
    if (mExchangeActItem) mExchangeActItem->PoolStore();
    mExchangeActItem = ItemEquip::CreateItemEquipFromPool(waiting);
    PlaceIn(mExchangeActItem, ExcahngePanel->TempEquipPos);
    // In the panel the piece is only on show; the choice is made with the arrows.
    if (mExchangeActItem) mExchangeActItem->SetClickEnable(false);
}

void Page_EquipSAComponent::ChooseExchangeSlot(int which) {
    const auto waiting = Running<EquipmentBag>().mExchangeEquipData_;
    if (!waiting) return;
    const GoodType kind = waiting->mGoodType_;
    // PairOf answers any other kind with the skill slots, so without this test such a piece would
    // be put into one of them.
    if (kind != GoodType::eMicrochip && kind != GoodType::eWingman && kind != GoodType::eSkillEq) return;
    const auto [first, second] = PairOf(kind);
    // Must come before ShowExchangeAct, which takes the flight's goal from the slot filled last.
    Running<WornEquipment>().SetEquipmentToPos(which == 0 ? first : second, waiting, true);
    ShowExchangeAct();
}

void Page_EquipSAComponent::ShowExchangeAct() {
    if (!mExchangeActItem) return;
    // Moved out before the panel is hidden, and with its world position kept, so the flight starts
    // where the player saw the piece.
    if (ShowActObj) mExchangeActItem->GetNode().SetParent(ShowActObj, Keep::eWorld);
    if (ExcahngePanel) ExcahngePanel->GetNode().SetActive(false);
    StartRoutine(FlyIntoSlot(Handle(&mExchangeActItem->GetNode()), Running<WornEquipment>().GetLastEquipPos(), true));
}

void Page_EquipSAComponent::HideExchangePanel() {
    // Leaves the worn pieces as they are and keeps the waiting cell for the next ExchangeEquipment
    // to return.
    if (ExcahngePanel) ExcahngePanel->GetNode().SetActive(false);
    Scroll_View.SetActive(true);
}

// The plane, the purchases and the lessons.

void Page_EquipSAComponent::ShowSelectPlane() {
    MenuMarks& marks = Manager<MenuMarks>();
    // The first visit uses the mark up; the refresh group then lets other listeners drop theirs.
    if (marks.mSignedPlaneTipsTag_ == 1) {
        marks.mSignedPlaneTipsTag_ = 2;
        Mark_Hint_PlaneReplace.SetActive(false);
        UI_Manager::Refresh(kEquipmentChangedGroup);
    }
    // The plane and its picture are hidden only if the window really opened. The model routine
    // shows the holder again when it next runs with the window closed.
    if (UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_SelectPlane")) {
        PlaneImage.SetActive(false);
        if (mPlaneObj_Equip) mPlaneObj_Equip->SetActive(false);
    }
}

void Page_EquipSAComponent::AheadUnlockPlaneUpgrade() {
    // CanUpgrade is only ever raised here, never taken back, so the call can be repeated after
    // each payment.
    if (Stage() >= UnlockStages::UL_PlaneUpgrade || Manager<UnlockStages>().UnlockPlaneUpgradeAhead())
        CanUpgrade = true;
    ShowUpgradeLook();
}

void Page_EquipSAComponent::ShowUpgradeLook() {
    if (!Btn_Upgrade) return;
    button_look::ShowLocked(Btn_Upgrade->GetNode(), Upgrade_Disable.Get(), !CanUpgrade);
    // At the level that the player's allows, the button looks unable; the upgrade window it opens says what is needed.
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    // The locked look has precedence: whether the level may rise is shown only once the upgrade is
    // open.
    if (CanUpgrade && plane)
        button_look::ShowCanAct(Btn_Upgrade->GetNode(), fleet_deals::PlaneLevelMayRise(plane->mLv_));
}

void Page_EquipSAComponent::OnPaymentResult(const std::string&) {
    // Which packs bring a plane early is the packs' own business: a plane owned since then unlocks the upgrade.
    AheadUnlockPlaneUpgrade();
}

void Page_EquipSAComponent::DoEquipTutorStep2() {
    const int kind = Manager<HangarRequests>().mStageFailedEquipTutorGoodType_;
    // The kind doubles as the tab's index, so it is held to the tabs that exist. If its tab is
    // already open, there is nothing to point at.
    if (kind == mShowTag || kind < 0 || kind >= kTabs || !mShowTypeToggleList[kind]) return;
    const Handle<Node> prototype = Manager<SceneRegistry>().GetProtoTypeObject(kTutorialPointer);
    if (!prototype) return;
    // A pointer still out from an earlier call is returned first, or it would stay on its old tab
    // with no handle to remove it.
    if (mEquipTutorClickTip) PoolManager::GetInstance()->StoreObject(mEquipTutorClickTip);
    mEquipTutorClickTip = PoolManager::GetInstance()->GetPoolObject(prototype);
    if (!mEquipTutorClickTip) return;
    mEquipTutorClickTip->SetParent(Handle(&mShowTypeToggleList[kind]->GetNode()), Keep::eLocal);
    // A pooled pointer brings along the place and scale of its last use, so both are set anew
    // under the tab.
    mEquipTutorClickTip->SetLocalPosition({});
    mEquipTutorClickTip->SetLocalScale(Vec3(1.f));
}

REGISTER_CLASS(ExcahngePanelSAComponent, Component);
REGISTER_CLASS(Page_EquipSAComponent, Component);
