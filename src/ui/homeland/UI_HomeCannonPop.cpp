/*
 * Shows one cannon with its quality, stats and upgrade cost, and offers to equip, unequip or
 * dismantle it. A placement arrives through InitWith, or a bare cannon through InitWithPop for a
 * display without actions; Init then draws the fixed parts once and leaves the level-dependent
 * parts to RefreshUI. Equipping and unequipping are only announced as UI events for others to
 * carry out. Level steps gather in the base class and are sent to the server when the window is
 * disposed.
 */
#include "ui/homeland/UI_HomeCannonPop.h"

#include "battle/field/homeland/HL_PlatformItem.h"
#include "data/Tables.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/math/ColorExtension.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/payments/ChargeType.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/SpriteAtlases.h"
#include "game/state/Storage.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "tables/CannonUpgrade.h"
#include "ui/homeland/UI_HomeDismantle.h"
#include "ui/homeland/UI_RescueHomeMaterial.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

void SetVisible(Handle<Button> button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

}  // namespace

void UI_HomeCannonPop::OnCreate() {
    // A battery slot of the base opens this window by name and then hands it the slot's cannon through its hook, which
    // is set here since a slot knows no window; the window exists by then.
    HL_PlatformItem::sInitCannonPop = [](const Handle<UI_WindowBase>& window,
                                         const std::shared_ptr<HL_CannonConfigData>& entry, bool isEquip) {
        // A window of another type fails the cast, and the entry is then ignored.
        if (const auto popup = window.As<UI_HomeCannonPop>()) popup->InitWith(entry, isEquip);
    };
    // These formats come from labels that RefreshUI later writes or hands on to be drawn, so they
    // are read before the first refresh.
    mLvStr_ = ItemLook::FormatOf(Text_TMP_EquipLv);
    mUpgradeUseStr_ = ItemLook::FormatOf(Text_TMP_MaterialName);
    mEnergyStr_ = ItemLook::FormatOf(Text_TMP_StatsDesc_Home_Energy);
}

// Has to come before Init, which hides the button and material groups and stops if there is no
// cannon. The equip flag is true for a cannon not yet in a slot; it picks the buttons in InitUI
// and the platform sent in UpgradeCannon. A null placement leaves the data null and the trial
// level at 1.
void UI_HomeCannonPop::InitWith(std::shared_ptr<HL_CannonConfigData> placement, bool equip) {
    mHLCannonConfigData_ = std::move(placement);
    mData_ = mHLCannonConfigData_ ? mHLCannonConfigData_->mHLCannonData_ : nullptr;
    mHomelandCannonData_ = mData_ ? Running<HomelandCatalogue>().GetHomelandCannonData(mData_->mDataIndex_) : nullptr;
    mEquip_ = equip;
    mTempLv_ = mData_ ? mData_->mLv_ : 1;
}

void UI_HomeCannonPop::InitWithPop(std::shared_ptr<HL_CannonData> cannon) {
    auto placement = std::make_shared<HL_CannonConfigData>();
    // The rest of the window works from a placement, so the bare cannon is wrapped in a new one.
    placement->Init(std::move(cannon), 0);
    InitWith(std::move(placement), true);
    // Must follow InitWith, which sets the trial level to the cannon's own; a cannon at level 7
    // would otherwise start from 7 here instead of 1.
    mTempLv_ = 1;
    BtnGroup.SetActive(false);
    MaterialGroup.SetActive(false);
    StatsGroup.SetActive(false);
    SetVisible(Btn_Dismantle, false);
    // InitUI sets the dismantle button's visibility again, and with the equip flag true it could
    // bring the button back. This flag keeps it hidden.
    isShowPop = true;
}

void UI_HomeCannonPop::Init() {
    // Closing by button or back key is wired before the data check, so even an empty window can be
    // dismissed.
    if (Btn_Equip_Close) Btn_Equip_Close->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    if (!mData_ || !mHomelandCannonData_) {
        // Opened by name alone there is nothing to show.
        BtnGroup.SetActive(false);
        MaterialGroup.SetActive(false);
        return;
    }
    // Past the check both pointers are set, which InitUI and RefreshUI rely on without testing.
    // The listeners come last and are not added to an empty window.
    InitUI();
    RefreshUI();
    InitButtonEvent();
    Listen("RefreshHomeCannonUI", [this] { RefreshUI(); });
    Listen("PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
}

// Borrowed from mHomelandCannonData_, and null when the catalogue has no entry for the cannon.
const HomelandUnit* UI_HomeCannonPop::Unit() const {
    return mHomelandCannonData_.get();
}

// Table rows count from zero and levels from one, so the cost at level 3 is read from row 2.
HomeUpgradeWindow::Cost UI_HomeCannonPop::CostAt(int level) const {
    return {Cell(tables::CannonUpgrade::Gold, level - 1), Cell(tables::CannonUpgrade::Material, level - 1)};
}

// Draws what does not change with the level, and is called once from Init. Later refreshes leave
// these parts alone, including the choice of buttons made here.
void UI_HomeCannonPop::InitUI() {
    const HomelandCannonData& kind = *mHomelandCannonData_;
    const EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    if (Bg_Cannon) {
        ItemLook::ShowQualityFrame(*Bg_Cannon, kind.mQualityType_);
        catalogue.GetBackIconByType(kind.mQualityType_, ItemLook::Into(Bg_Cannon));
    }
    if (Icon_Cannon) ShowIcon(*Icon_Cannon, Manager<SpriteAtlases>().mBatteryIconSA_, kind.mIconPath_);
    if (Battery_Atk_Show) ShowIcon(*Battery_Atk_Show, Manager<HomelandAssets>().mCannonThumbSA_, kind.mThumbnail_);
    const Color colour = ColorExtension::GetNewColorWithIntValue(catalogue.GetQualityColorByType(kind.mQualityType_));
    if (Text_TMP_CannonName) {
        Text_TMP_CannonName->SetText(kind.mName_());
        Text_TMP_CannonName->SetColor(colour);
    }
    if (Text_TMP_Quality) {
        Text_TMP_Quality->SetText(catalogue.GetQualityNameByType(kind.mQualityType_, kind.mNameKey_));
        Text_TMP_Quality->SetColor(colour);
    }
    if (Text_TMP_Desc_Cannon) Text_TMP_Desc_Cannon->SetText(kind.mDescription_());
    WireMaterial(Material_Item, Icon_Item);
    SetVisible(Btn_Equip, mEquip_);
    SetVisible(Btn_Unequip, !mEquip_);
    // Dismantling needs a cannon that is out of its slot, of a quality below orange, and not
    // opened as a mere display. An orange cannon fails the second test, a placed one of any
    // quality the first.
    SetVisible(Btn_Dismantle, mEquip_ && kind.mQualityType_ < QualityType::eOrange && !isShowPop);
    if (Text_EnergyNum) Text_EnergyNum->SetText(Counts::CountText(kind.mEnergyLimit_));
}

void UI_HomeCannonPop::InitButtonEvent() {
    WireUpgradeButton(Btn_Equip_Upgrade, Btn_Equip_Upgrade_Press);
    if (Btn_Equip) {
        Btn_Equip->OnClick.Add(this, [this] {
            // No request is sent here. The cannon is stored as the current selection before the
            // event goes out, so that listeners find it already set.
            Manager<HomelandLayouts>().mCurSelectCannonData_ = mData_;
            UI_Manager::Refresh("SetAllCanEquipBatteryOutline");
            CloseWindow();
        });
    }
    if (Btn_Unequip) {
        Btn_Unequip->OnClick.Add(this, [this] {
            // Set before closing, because UpgradeCannon copies this flag during disposal and
            // passes it to RefreshAfter.
            mIsNeedRefresh_ = true;
            UI_Manager::Refresh("UnEquipCannon");
            CloseWindow();
        });
    }
    if (Btn_Dismantle) {
        Btn_Dismantle->OnClick.Add(this, [this] {
            // The dismantle window gets the whole placement and the equip flag, and opens while
            // this window stays open.
            if (const auto dismantle =
                    UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeDismantle>(UI_HomeDismantle::kName))
                dismantle->InitWithData(mHLCannonConfigData_, mEquip_);
        });
    }
}

// Uses the level in the record, not the trial level. Below the kind's maximum the upgrade button
// and material are shown; at the maximum only the label saying so. Energy comes from the kind and
// is the same at any level.
void UI_HomeCannonPop::RefreshUI() {
    const int level = mData_->mLv_;
    const HomelandCannonData& kind = *mHomelandCannonData_;
    const bool below = level < kind.mMaxLevel_;
    SetVisible(Btn_Equip_Upgrade, below);
    UpgradeMaterial.SetActive(below);
    Text_TMP_LevelMax.SetActive(!below);
    DrawLevel();
    if (Text_TMP_StatsDesc_Home_Energy)
        Text_TMP_StatsDesc_Home_Energy->SetText(Format(mEnergyStr_, kind.mEnergyLimit_));
    DrawStat(Text_TMP_StatsDesc_Home_Atk, Stat::eAttack, true);
    DrawStat(Text_TMP_StatsDesc_Home_Hp, Stat::eHp, true);
    RefreshCosts(Text_TMP_CoinNum, Text_TMP_MaterialName, Mark_Hint_Upgrade, Btn_Equip_Upgrade);
}

void UI_HomeCannonPop::DrawLevel() {
    DrawLevelLine(Text_TMP_EquipLv);
}

// The first attempt at a step withdraws the equip, unequip and dismantle buttons before the base
// class handles it. RefreshUI does not show them again, so they stay hidden for as long as the
// window is open.
void UI_HomeCannonPop::OnStepTried() {
    HideDemountBtn();
    HomeUpgradeWindow::OnStepTried();
}

void UI_HomeCannonPop::HideDemountBtn() {
    SetVisible(Btn_Equip, false);
    SetVisible(Btn_Unequip, false);
    SetVisible(Btn_Dismantle, false);
}

void UI_HomeCannonPop::OnMaterialShort() {
    // The type is set only after the rescue window has been created, and skipped if none was; it
    // marks the shortage as one of cannon material.
    if (const auto rescue =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_RescueHomeMaterial>(UI_RescueHomeMaterial::kName))
        rescue->mRSType = RescueType::eMaterialCannon;
}

Handle<Node> UI_HomeCannonPop::LevelLabel() const {
    return Text_TMP_EquipLv ? Handle(&Text_TMP_EquipLv->GetNode()) : nullptr;
}

std::vector<Handle<Button>> UI_HomeCannonPop::LockedByTap() const {
    return {Btn_Equip_Close, Btn_Equip, Btn_Unequip, Btn_Dismantle, Btn_Equip_Upgrade};
}

// Gives a stat label's node together with the call that redraws that stat. The node is empty if
// the label is missing, and the callbacks hold this window, so they must not outlive it.
std::vector<std::pair<Handle<Node>, std::function<void()>>> UI_HomeCannonPop::StatLines() {
    const auto node = [](const View<Text>& label) { return label ? Handle(&label->GetNode()) : Handle<Node>(); };
    return {{node(Text_TMP_StatsDesc_Home_Atk), [this] { DrawStat(Text_TMP_StatsDesc_Home_Atk, Stat::eAttack, true); }},
            {node(Text_TMP_StatsDesc_Home_Hp), [this] { DrawStat(Text_TMP_StatsDesc_Home_Hp, Stat::eHp, true); }}};
}

Handle<Node> UI_HomeCannonPop::ParticleAnchor() const {
    return Bg_Cannon ? Handle(&Bg_Cannon->GetNode()) : nullptr;
}

void UI_HomeCannonPop::OnPaymentResult(const std::string& payId) {
    // Passes on the three cannon rescue purchases as the payments that concern this window.
    RefreshOnPayment(payId,
                     {static_cast<int>(ChargeType::eRescueMtCannon1), static_cast<int>(ChargeType::eRescueMtCannon2),
                      static_cast<int>(ChargeType::eRescueMtCannon3)});
}

// Called during disposal, so the callback takes copies of the pending steps and the flag and never
// touches the window. With nothing due, or TCP off, it skips the request and goes directly to the
// refresh.
void UI_HomeCannonPop::UpgradeCannon() {
    const Pending pending = TakePending();
    const bool needRefresh = mIsNeedRefresh_;
    if (!pending.IsDue() || !*SessionFlags::IsUseTcp) return RefreshAfter(needRefresh, "RefreshCannonShow");
    // A cannon outside a slot is sent with platform -1; a placed one goes with the platform now
    // selected. With the equip flag false and platform 2 selected, 2 is sent.
    const int platformId = mEquip_ ? -1 : Manager<HomelandLayouts>().mCurSelectPlatformId_;
    // The placement can be read unchecked: OnDisposed tests mData_, which InitWith takes from that
    // placement.
    const int equipIndex = mHLCannonConfigData_->mEquipBatteryIndex_;
    PlaneTcpOp::HomelandUpgradeCannon(
        HomelandConverters::ConvertTo(*mData_), pending.levels, platformId, equipIndex,
        [pending, needRefresh](bool success, const PlaneTcp::HomelandLayoutOps::Set& increase) {
            if (success && increase) {
                // Stock, gold and goods are brought up to date before RefreshAfter, so that the
                // refreshed views show the new values. The gold spent is reported as a negative
                // amount.
                Manager<HomelandStock>().RefreshHLCannonData(increase->cannonarray(), true);
                Running<RewardGrants>().CheckGold(increase->gold());
                Running<RewardGrants>().CheckGoods(increase->goods());
                Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eGold, "up_battery_coins", -pending.gold,
                                                                  false, false);
            } else if (!success) {
                // A refused request undoes the pending steps; a success without change data
                // neither undoes nor updates anything.
                pending.Undo();
            }
            RefreshAfter(needRefresh, "RefreshCannonShow");
        });
}

void UI_HomeCannonPop::OnDisposed() {
    // Sends the gathered steps while the cannon's data is still held, ahead of the base class's
    // teardown. A window that never got a cannon has nothing to send.
    if (HasManager() && mData_) UpgradeCannon();
    // Pairs with the registration in Init, which is made even for an empty window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_HomeCannonPop, HomeUpgradeWindow);
