/*
 * Fills one cell of the idle reward window when it starts, from the type and unlock flag that
 * InitData has left in it. Locked and unlocked art are switched first. An unlocked cell then takes
 * one of two paths: the main stage path writes progress and gold, the proving ground path writes
 * its level count and builds five bonus icons. The figures are read once, so later progress does
 * not change a cell that has started.
 */
#include "ui/menu/play/Plane_TimeBonus_Item_StageSAComponent.h"

#include "data/items/BaseItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/HonorRoad.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/IdleGold.h"
#include "tables/Item.h"
#include "ui/menu/play/PlayPageWindows.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The locked text names the stage that opens the bonus.
constexpr int kLockedStage = 3;
/// Every stage cleared shows its last wave.
constexpr int kClearedWave = 10;
// A round must equal one step for each bonus (10 * 5 = 50), or BonusPercent would take off the
// wrong number of steps.
constexpr int kLevelsPerStep = 10;
constexpr int kLevelsPerRound = 50;
constexpr int kBonuses = 5;

}  // namespace

// Whole rounds raise all five bonuses, and the steps left over, 0 to 4, raise the first ones once
// more. With 73 levels there is 1 round and 7 - 5 = 2 steps, so bonuses 1 and 2 give 200 while 3
// to 5 give 100.
int Plane_TimeBonus_Item_StageSAComponent::BonusPercent(int levels, int bonus) {
    const int rounds = levels / kLevelsPerRound;
    const int steps = levels / kLevelsPerStep - kBonuses * rounds;
    return ((steps >= bonus ? 1 : 0) + rounds) * 100;
}

void Plane_TimeBonus_Item_StageSAComponent::OnStart() {
    const bool proving = mType_ == kProvingGround;
    MainStage.SetActive(!proving);
    PGStage.SetActive(proving);
    Bg_Unlocked.SetActive(mUnlock_);
    Icon_Stage_TimeBonus.SetActive(mUnlock_);
    Bg_Locked.SetActive(!mUnlock_);
    Icon_Lock.SetActive(!mUnlock_);
    Text_Locked_Stage.SetActive(!mUnlock_);
    Text_PG_Level.SetActive(proving && mUnlock_);
    if (Text_Locked_Stage) Text_Locked_Stage->SetText(Format(ItemLook::FormatOf(*Text_Locked_Stage), kLockedStage));
    if (!mUnlock_) {
        Btn_GoTo.SetActive(false);
    } else if (proving) {
        ShowProvingGround();
    } else {
        ShowMainStage();
    }
    if (Btn_GoTo) {
        Btn_GoTo->OnClick.Add(this, [this] {
            UI_Manager::GetInstance()->RemoveWindowByName("UI_TimeReward", true, 0.f);
            if (mType_ == kProvingGround) OpenPopUp("UI_ProvingGround_Main");
        });
    }
}

void Plane_TimeBonus_Item_StageSAComponent::ShowMainStage() {
    const PlayerProgress& progress = Running<PlayerProgress>();
    // Progress counts stages from zero and the text from one. With 20 stages and mAchieveStage_ at
    // 20 this gives 21, past the end, so the cell shows stage 20 with wave 10 and loses its
    // button.
    int stage = progress.mAchieveStage_ + 1;
    int wave = progress.mAchieveWave_;
    const int stages = Running<StageCatalogue>().GetAllStagesCount();
    if (stage > stages) {
        stage = stages;
        wave = kClearedWave;
        Btn_GoTo.SetActive(false);
    }
    // A stage not yet begun is named alone: "wave 0" reads as a fault.
    if (Text_Stage_Level) {
        Text_Stage_Level->SetText(wave > 0 ? Format(ItemLook::FormatOf(*Text_Stage_Level), stage, wave)
                                           : Format(Localizer::Get("TimeBonus_StageStart"), stage));
    }
    if (Icon_Stage_TimeBonus && Icon_Stage_TimeBonus->Text_Stage_TimeBonus) {
        const float gold = Running<IdleGold>().GetTimeCollecGoldVal(false);
        Icon_Stage_TimeBonus->Text_Stage_TimeBonus->SetText(Calendar::FigureText(gold));
    }
}

void Plane_TimeBonus_Item_StageSAComponent::ShowProvingGround() {
    const int levels = Manager<HonorRoad>().GetHonorRoadCompleteLevelNum();
    ItemLook::ShowCount(Text_PG_Level, levels);
    if (levels > HonorRoad::mHonorRoadAllLevelCount_) Btn_GoTo.SetActive(false);
    if (!Icon_Stage_TimeBonus || !Bg_Stage_Bonus) return;
    Node& icon = Icon_Stage_TimeBonus->GetNode();
    // In this mode the icon is only the template for the five copies. It is hidden before it is
    // copied, so each copy is switched on by hand.
    icon.SetActive(false);
    for (int bonus = 1; bonus <= kBonuses; ++bonus) {
        const Handle<Node> copy = Instantiate(icon, *Bg_Stage_Bonus);
        copy->SetActive(true);
        const auto cell = copy->GetComponent<Icon_Stage_TimeBonusSAComponent>();
        const auto item = BaseItemData::CreateBaseItem(tables::Item::kNumber, kBonusRows[bonus - 1]);
        if (item && cell->SrcType) item->GetIcon(ItemLook::Into(*cell->SrcType));
        if (cell->Text_Stage_TimeBonus)
            cell->Text_Stage_TimeBonus->SetText(Localizer::GetPercent(BonusPercent(levels, bonus)));
    }
}

REGISTER_CLASS(Icon_Stage_TimeBonusSAComponent, Component);
REGISTER_CLASS(Plane_TimeBonus_Item_StageSAComponent, Component);
REGISTER_CLASS(Plane_TimeBonus_Item_PlaneSAComponent, Component);
REGISTER_CLASS(HalfSkillItemSAComponent, Component);
