/*
 * Shows one guardian and lets the player raise its level, equip it or take it off. The caller
 * hands over the record through InitWith; Init then fills the window from the record and its
 * catalogue entry, and RefreshUI redraws whatever depends on the level. The level steps themselves
 * belong to the base class, which gathers them as pending cost and levels. That pending sum goes
 * to the server from OnDisposed, while equipping is sent at the tap and closes the window once it
 * succeeds.
 */
#include "ui/homeland/UI_HomeBossUp.h"

#include <algorithm>
#include <limits>

#include "data/Tables.h"
#include "data/homeland/HomelandBossData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/payments/ChargeType.h"
#include "game/session/SessionFlags.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "tables/GuardianUpgrade.h"
#include "ui/homeland/UI_RescueHomeMaterial.h"
#include "ui/widgets/homeland/Bg_Boss_StatusSAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

void SetVisible(Handle<Button> button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

}  // namespace

// The two formats are read from labels that RefreshUI later has drawn over, so they have to be
// taken before the first refresh.
void UI_HomeBossUp::OnCreate() {
    mLvStr_ = ItemLook::FormatOf(Text_TMP_EquipLv);
    mUpgradeUseStr_ = ItemLook::FormatOf(Text_TMP_MaterialName);
}

// Has to come before Init, which shows nothing without a record. A null boss leaves both pointers
// null and the trial level at 1; otherwise the trial level starts at the record's own.
void UI_HomeBossUp::InitWith(std::shared_ptr<HL_BossData> boss) {
    mData_ = std::move(boss);
    mHomelandBossData_ = mData_ ? Running<HomelandCatalogue>().GetHomelandBossData(mData_->mDataIndex_) : nullptr;
    mTempLv_ = mData_ ? mData_->mLv_ : 1;
}

void UI_HomeBossUp::Init() {
    // Both ways of closing are wired ahead of the data check, so a window that got no record can
    // still be dismissed.
    if (Btn_Equip_Close) Btn_Equip_Close->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    if (Bg_Boss_Status) Bg_Boss_Status->GetNode().SetActive(false);
    // InitUI and RefreshUI dereference both pointers unchecked. The refresh listener is added only
    // past this point, so it can't reach RefreshUI without data either.
    if (!mData_ || !mHomelandBossData_) return;
    // InitUI makes the bonus rows that RefreshUI then redraws, so it runs first.
    InitUI();
    RefreshUI();
    WireUpgradeButton(Btn_Equip_Upgrade, Btn_Equip_Upgrade_Press);
    if (Btn_Equip) Btn_Equip->OnClick.Add(this, [this] { SetBoss(false); });
    if (Btn_Unequip) Btn_Unequip->OnClick.Add(this, [this] { SetBoss(true); });
    Listen("RefreshHomeCannonUI", [this] { RefreshUI(); });
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        RefreshOnPayment(payId,
                         {static_cast<int>(ChargeType::eRescueMtBoss1), static_cast<int>(ChargeType::eRescueMtBoss2),
                          static_cast<int>(ChargeType::eRescueMtBoss3)});
    });
}

// The pointer is borrowed from mHomelandBossData_ and is null when no catalogue entry was found.
const HomelandUnit* UI_HomeBossUp::Unit() const {
    return mHomelandBossData_.get();
}

// Levels count from one and table rows from zero: at level 1 the cost is read from row 0, at level
// 5 from row 4.
HomeUpgradeWindow::Cost UI_HomeBossUp::CostAt(int level) const {
    return {Cell(tables::GuardianUpgrade::Gold, level - 1), Cell(tables::GuardianUpgrade::Material, level - 1)};
}

void UI_HomeBossUp::InitUI() {
    const HomelandBossData& kind = *mHomelandBossData_;
    if (Icon_Boss) ShowIcon(*Icon_Boss, Manager<HomelandAssets>().mBossIconSA_, kind.mIconPath_);
    if (Text_TMP_BossName) Text_TMP_BossName->SetText(Localizer::Get(kind.mName_));
    if (Text_TMP_Desc_Boss) Text_TMP_Desc_Boss->SetText(kind.mDescribe_());
    WireMaterial(Material_Item, Icon_Item);
    // Position 0 is a real place, so only a negative position means the guardian is off the deck.
    // Exactly one of the two buttons is shown.
    const bool placed = mData_->mEquipPosition_ >= 0;
    SetVisible(Btn_Equip, !placed);
    SetVisible(Btn_Unequip, placed);
    Icon_Using.SetActive(placed);
    if (!Bg_Boss_Status) return;
    const Handle<Node> parent = Bg_Boss_Status->GetNode().Parent();
    for (size_t i = 0; i < kind.mLinkDataList_.size(); ++i) {
        const Handle<Node> row = Instantiate(Bg_Boss_Status->GetNode(), parent);
        row->SetName(Format("Bg_Boss_Status_{0}", i));
        row->SetActive(true);
        // The row is stored even if the component is absent, so that row i keeps matching link
        // entry i in DrawBonuses.
        mBgBossStausItemList_.push_back(row->GetComponent<Bg_Boss_StatusSAComponent>());
    }
    // The texts must be in the rows before their sizes are compared a frame later.
    DrawBonuses(mTempLv_);
    StartRoutine(MatchBonusSizes());
}

// The first pass finds the smallest laid-out font size and the second gives it to the whole list:
// sizes 30, 26 and 28 all become 26. With no usable label the starting maximum is never applied,
// since both passes skip the same rows.
Routine UI_HomeBossUp::MatchBonusSizes() {
    co_await NextFrame();
    float size = std::numeric_limits<float>::max();
    for (const auto& row : mBgBossStausItemList_)
        if (row && row->Text_status) size = std::min(size, row->Text_status->Layout().fontSize);
    for (const auto& row : mBgBossStausItemList_)
        if (row && row->Text_status) row->Text_status->SetFontSize(size);
}

// Rows and link entries are paired by index, and the shorter list ends the loop. Without the
// template there are no rows, and this does nothing.
void UI_HomeBossUp::DrawBonuses(int level) {
    const HomelandBossData& kind = *mHomelandBossData_;
    for (size_t i = 0; i < mBgBossStausItemList_.size() && i < kind.mLinkDataList_.size(); ++i)
        if (mBgBossStausItemList_[i]) mBgBossStausItemList_[i]->RefreshUI(kind.mLinkDataList_[i], level);
}

// Works from the level in the record, not the trial level. With a maximum of 10, level 9 still
// shows the upgrade button and its material, while level 10 swaps them for the maximum label.
void UI_HomeBossUp::RefreshUI() {
    const bool below = mData_->mLv_ < mHomelandBossData_->mMaxLevel_;
    SetVisible(Btn_Equip_Upgrade, below);
    UpgradeMaterial.SetActive(below);
    Text_TMP_LevelMax.SetActive(!below);
    DrawLevel();
    DrawStat(Text_TMP_StatsDesc_Home_Atk, Stat::eAttack, true);
    DrawStat(Text_TMP_StatsDesc_Home_Hp, Stat::eHp, true);
    RefreshCosts(Text_TMP_CoinNum, Text_TMP_MaterialName, Mark_Hint_Upgrade, Btn_Equip_Upgrade);
    DrawBonuses(mData_->mLv_);
}

void UI_HomeBossUp::DrawLevel() {
    DrawLevelLine(Text_TMP_EquipLv);
}

void UI_HomeBossUp::OnMaterialShort() {
    if (const auto rescue =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_RescueHomeMaterial>(UI_RescueHomeMaterial::kName))
        rescue->mRSType = RescueType::eMaterialBoss;
}

Handle<Node> UI_HomeBossUp::LevelLabel() const {
    return Text_TMP_EquipLv ? Handle(&Text_TMP_EquipLv->GetNode()) : nullptr;
}

std::vector<Handle<Button>> UI_HomeBossUp::LockedByTap() const {
    return {Btn_Equip_Close, Btn_Equip, Btn_Unequip, Btn_Equip_Upgrade};
}

// Pairs a label's node with the call that redraws it; a missing label gives an empty handle. The
// callbacks capture this window, so they must not be kept beyond its life.
std::vector<std::pair<Handle<Node>, std::function<void()>>> UI_HomeBossUp::StatLines() {
    const auto node = [](const View<Text>& label) { return label ? Handle(&label->GetNode()) : Handle<Node>(); };
    return {{node(Text_TMP_StatsDesc_Home_Atk), [this] { DrawStat(Text_TMP_StatsDesc_Home_Atk, Stat::eAttack, true); }},
            {node(Text_TMP_StatsDesc_Home_Hp), [this] { DrawStat(Text_TMP_StatsDesc_Home_Hp, Stat::eHp, true); }}};
}

Handle<Node> UI_HomeBossUp::ParticleAnchor() const {
    return Bg_Boss ? Handle(&Bg_Boss->GetNode()) : nullptr;
}

void UI_HomeBossUp::SetBoss(bool isRemove) {
    // The answer may come after the window has gone, so the callback holds a handle and tests it
    // before touching the window.
    const Handle<UI_HomeBossUp> self(this);
    // Until the answer comes, a second tap would ask again for what is already asked.
    EnableBtns(false);
    PlaneTcpOp::HomelandSetBoss(HomelandConverters::ConvertTo(*mData_),
                                Manager<HomelandLayouts>().mCurSelectPlatformId_, isRemove,
                                [self, isRemove](bool success, const PlaneTcp::HomelandLayoutOps::Layout& layout,
                                                 const PlaneTcp::HomelandLayoutOps::Set& change) {
                                    // On failure nothing is refreshed and the window stays open
                                    // with its buttons enabled again, so the player can retry.
                                    if (!success) {
                                        if (self) self->EnableBtns(true);
                                        return;
                                    }
                                    // Layout and stock are updated before the refresh events
                                    // below, so that listeners read the new state. Either part may
                                    // be missing from the answer, and neither depends on this
                                    // window still being there.
                                    if (layout) Manager<HomelandLayouts>().RefreshHLPlatformConfigData(*layout);
                                    if (change)
                                        Manager<HomelandStock>().RefreshHLBossData(change->bossplanearray(), true);
                                    RefreshWhenGone(self, "RefreshBossShow");
                                    UI_Manager::Refresh(isRemove ? "UnEquipBoss" : "EquipBoss");
                                    if (self) self->CloseWindow();
                                });
}

// Runs during disposal, so the callback copies the pending sum and the refresh flag and captures
// nothing of the window. Whatever the outcome, RefreshAfter is reached: at once when nothing is
// due or TCP is off, otherwise after the answer.
void UI_HomeBossUp::UpgradeBoss() {
    const Pending pending = TakePending();
    const bool needRefresh = mIsNeedRefresh_;
    if (!pending.IsDue() || !*SessionFlags::IsUseTcp) return RefreshAfter(needRefresh, "RefreshBossShow");
    PlaneTcpOp::HomelandUpgradeBoss(
        HomelandConverters::ConvertTo(*mData_),
        [pending, needRefresh](bool success, const PlaneTcp::HomelandLayoutOps::Set& reduce) {
            if (success && reduce) {
                Manager<HomelandStock>().RefreshHLBossData(reduce->bossplanearray(), true);
                Running<RewardGrants>().CheckGold(reduce->gold());
                Running<RewardGrants>().CheckGoods(reduce->goods());
                // Spending is reported as a negative change: 500 gold spent is passed as -500.
                Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eGold, "up_boss_coins", -pending.gold,
                                                                  false, false);
            } else if (!success) {
                // Only a failed request takes the pending steps back. A success that carries no
                // change data goes straight on to the refresh.
                pending.Undo();
            }
            RefreshAfter(needRefresh, "RefreshBossShow");
        });
}

void UI_HomeBossUp::OnDisposed() {
    // The pending upgrade is sent first, while the record is still held and before the base class
    // tears the window down.
    if (HasManager() && mData_) UpgradeBoss();
    // Undoes the registration made in Init; the key control itself may already be gone by now.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_HomeBossUp, HomeUpgradeWindow);
