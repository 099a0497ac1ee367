/*
 * Shows one platform record beside its table data, sends the request that places it on a deck, and
 * sends its pending upgrade when the window goes. InitWith supplies the record and Init wires and
 * draws only if both record and table data are there, so InitWith has to come first, and OnCreate
 * before any drawing that uses the formats. The base class drives the upgrade button through the
 * overrides here, such as CostAt, LockedByTap and StatLines. Server answers may arrive after the
 * window has gone, so they update the shared stock first and touch the window only through a
 * checked handle, or not at all.
 */
#include "ui/homeland/UI_HomePlatformUp.h"

#include "data/Tables.h"
#include "data/homeland/HomelandPlatformData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/SessionFlags.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "tables/PlatformUpgrade.h"
#include "ui/homeland/HomeModelDisplay.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {}  // namespace

// The labels' own texts serve as format strings, so they are read here before drawing replaces
// them with finished text.
void UI_HomePlatformUp::OnCreate() {
    mLvStr_ = ItemLook::FormatOf(Text_Level);
    mUpgradeUseStr_ = ItemLook::FormatOf(Text_TMP_MaterialName);
    mEnergyStr_ = ItemLook::FormatOf(Text_TMP_StatsDesc_Home_Energy);
}

void UI_HomePlatformUp::InitWith(std::shared_ptr<HL_PlatformData> platform) {
    mData_ = std::move(platform);
    // A null record gives null table data, and Init then stops before anything reads either of
    // them.
    mPData_ = mData_ ? Running<HomelandCatalogue>().GetHomelandPlatformData(mData_->mDataIndex_) : nullptr;
    mTempLv_ = mData_ ? mData_->mLv_ : 1;
}

void UI_HomePlatformUp::Init() {
    // Closing is wired before the data check, so a window opened without a record can still be
    // left by button or back key.
    if (Btn_Equip_Close) Btn_Equip_Close->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    if (!mData_ || !mPData_) return;
    InitUI();
    RefreshUI();
    WireUpgradeButton(Btn_Equip_Upgrade, Btn_Equip_Upgrade_Press);
    if (Btn_Equip) Btn_Equip->OnClick.Add(this, [this] { EquipPlatform(); });
}

const HomelandUnit* UI_HomePlatformUp::Unit() const {
    return mPData_.get();
}

HomeUpgradeWindow::Cost UI_HomePlatformUp::CostAt(int level) const {
    // Levels count from 1 and table rows from 0: level 1 reads row 0, level 5 reads row 4.
    return {Cell(tables::PlatformUpgrade::Gold, level - 1), Cell(tables::PlatformUpgrade::Material, level - 1)};
}

void UI_HomePlatformUp::InitUI() {
    const auto quality = static_cast<int>(mPData_->mQualityType_);
    // Quality 4 has no frame.
    const std::pair<const View<Node>*, int> frames[] = {{&Bg_Platform_FrameC, 0},
                                                        {&Bg_Platform_FrameB, 1},
                                                        {&Bg_Platform_FrameA, 2},
                                                        {&Bg_Platform_FrameS, 3},
                                                        {&Bg_Platform_FrameSS, 5}};
    for (const auto& [frame, grade] : frames) frame->SetActive(quality == grade);
    DrawLevel();
    // A negative position means the platform is on no deck; position 0 already counts as placed.
    // Btn_Equip and Btn_Unequip are therefore never shown together.
    const bool placed = mData_->mEquipPosition_ >= 0;
    Icon_Using.SetActive(placed);
    WireMaterial(Material_Item, Icon_Item);
    if (Btn_Equip) Btn_Equip->GetNode().SetActive(!placed);
    Btn_Unequip.SetActive(placed);
    StartRoutine(ShowHomeModel(Display, mPData_->mIconPath_), "ShowHomeModel");
    if (Text_EnergyNum) Text_EnergyNum->SetText(ToText(mPData_->mEnergyLimit_));
}

void UI_HomePlatformUp::RefreshUI() {
    // At the maximum level the cost block gives way to the max label: with a maximum of 10, level
    // 9 still shows costs and level 10 does not.
    const bool below = mData_->mLv_ < mPData_->mMaxLevel_;
    UpgradeMaterial.SetActive(below);
    Text_TMP_LevelMax.SetActive(!below);
    DrawLevel();
    if (Text_TMP_StatsDesc_Home_Energy)
        Text_TMP_StatsDesc_Home_Energy->SetText(Format(mEnergyStr_, mPData_->mEnergyLimit_));
    DrawStat(Text_TMP_StatsDesc_Home_Atk, Stat::eAttack, false);
    DrawStat(Text_TMP_StatsDesc_Home_Hp, Stat::eHp, false);
    RefreshCosts(Text_TMP_CoinNum, Text_TMP_MaterialName, Mark_Hint_Upgrade, Btn_Equip_Upgrade);
}

void UI_HomePlatformUp::DrawLevel() {
    DrawLevelLine(Text_Level);
}

Handle<Node> UI_HomePlatformUp::LevelLabel() const {
    return Text_Level ? Handle(&Text_Level->GetNode()) : nullptr;
}

std::vector<Handle<Button>> UI_HomePlatformUp::LockedByTap() const {
    // EnableBtns is also used while the equip request is under way, so these should cover whatever
    // must not be tapped in the meantime.
    return {Btn_Equip_Close, Btn_Equip, Btn_Equip_Upgrade};
}

std::vector<std::pair<Handle<Node>, std::function<void()>>> UI_HomePlatformUp::StatLines() {
    // A missing label yields an empty handle instead of being dereferenced. The redraw functions
    // paired with the nodes capture this, so they must not be kept beyond the window's life.
    const auto node = [](const View<Text>& label) { return label ? Handle(&label->GetNode()) : Handle<Node>(); };
    return {
        {node(Text_TMP_StatsDesc_Home_Atk), [this] { DrawStat(Text_TMP_StatsDesc_Home_Atk, Stat::eAttack, false); }},
        {node(Text_TMP_StatsDesc_Home_Hp), [this] { DrawStat(Text_TMP_StatsDesc_Home_Hp, Stat::eHp, false); }}};
}

void UI_HomePlatformUp::EquipPlatform() {
    // The answer may come after the window has closed, so the callback holds a handle it can test
    // rather than this.
    const Handle<UI_HomePlatformUp> self(this);
    // Until the answer comes, a second tap would ask again for what is already asked.
    EnableBtns(false);
    // The target is the platform slot currently selected in HomelandLayouts, not one stored in
    // this window. The record can be dereferenced because Init wires the button only after its
    // null check.
    PlaneTcpOp::HomelandSetPlatform(Manager<HomelandLayouts>().mCurSelectPlatformId_,
                                    HomelandConverters::ConvertTo(*mData_), false,
                                    [self](bool success, const PlaneTcp::HomelandLayoutOps::Layout& layout,
                                           const PlaneTcp::HomelandLayoutOps::Set& increase) {
                                        if (!success) {
                                            if (self) self->EnableBtns(true);
                                            return;
                                        }
                                        // Layout and stock are optional parts of the answer and
                                        // are taken separately. Both are applied even if the
                                        // window is gone, since they belong to shared managers.
                                        if (layout) Manager<HomelandLayouts>().RefreshHLPlatformConfigData(*layout);
                                        if (increase) {
                                            HomelandStock& stock = Manager<HomelandStock>();
                                            stock.RefreshHLPlatformData(increase->platformarray(), true);
                                            stock.RefreshHLCannonData(increase->cannonarray(), true);
                                            stock.RefreshHLBossData(increase->bossplanearray(), true);
                                        }
                                        RefreshWhenGone(self, "RefreshPlatformShow");
                                        UI_Manager::Refresh("EquipPlatform");
                                        // On success the buttons stay disabled, because the window
                                        // closes; only a failure enables them again.
                                        if (self) self->CloseWindow();
                                    });
}

void UI_HomePlatformUp::UpgradePlatform() {
    // The pending change and the refresh flag are copied out first. This runs during disposal, so
    // the callback captures these values and no pointer to the window.
    const Pending pending = TakePending();
    const bool needRefresh = mIsNeedRefresh_;
    // With nothing due, or with TCP off, no request is made and only the refresh follows.
    if (!pending.IsDue() || !*SessionFlags::IsUseTcp) return RefreshAfter(needRefresh, "RefreshPlatformShow");
    PlaneTcpOp::HomelandUpgradePlatform(
        HomelandConverters::ConvertTo(*mData_),
        [pending, needRefresh](bool success, auto, const PlaneTcp::HomelandLayoutOps::Set& reduce) {
            if (success && reduce) {
                Manager<HomelandStock>().RefreshHLPlatformData(reduce->platformarray(), true);
                Running<RewardGrants>().CheckGold(reduce->gold());
                Running<RewardGrants>().CheckGoods(reduce->goods());
            } else if (!success) {
                // A refused upgrade is rolled back through Undo before the refresh below, so the
                // screens redraw from the restored state. A success without a set changes nothing
                // here.
                pending.Undo();
            }
            RefreshAfter(needRefresh, "RefreshPlatformShow");
        });
}

void UI_HomePlatformUp::OnDisposed() {
    // Upgrades are sent here and not on each tap. This must precede the base disposal, as it still
    // reads the record and the window's pending state; without a manager or a record it is
    // skipped.
    if (HasManager() && mData_) UpgradePlatform();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_HomePlatformUp, HomeUpgradeWindow);
