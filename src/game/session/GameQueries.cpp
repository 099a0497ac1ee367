/*
 * Computes the player's combat power, routes the windows' jumps to menu pages or daily activities,
 * and lists the skills tied to a stage. Most answers are read afresh from the running state and
 * the data tables. Two things are kept between calls: the last power figure, which decides whether
 * the effect plays, and the network node. The remaining methods save the archive or repair its
 * loaded progress in place.
 */
#include "game/session/GameQueries.h"

#include "game/session/TimedLogin.h"

#include <cmath>

#include "data/Tables.h"
#include "data/skills/ExtraSkill.h"
#include "data/skills/StageSkill.h"
#include "data/skills/TalentSkill.h"
#include "data/stages/StageAward.h"
#include "data/stages/StageData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/PlayerHistory.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Talents.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/rewards/StageAwards.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "game/state/stats/PlayerStats.h"
#include "game/state/stats/WingmanStats.h"
#include "game/sync/Tips.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/TaskSection.h"
#include "tables/Activity.h"
#include "tables/StageSkill.h"

namespace {

constexpr int kWrongStage = 11;
constexpr int kActivityLockedTip = 66;

int AchievedStage() {
    return Running<PlayerProgress>().mAchieveStage_;
}

/// The stage that opens the daily activities.
}  // namespace

int GameQueries::Power() {
    // Attack 100, hp 200 and wingmen 50 give 180 + 230 + 40 = 450. Skills worth 500 raise that by
    // half to 675, and a talent of level 3 and value 10 adds 30, for 705. Talents are added after
    // the rounding up, so skills do not scale them.
    const PlayerStats& stats = Running<PlayerStats>();
    const float attack = static_cast<float>(stats.GetPlayerBaseAttackValue());
    const float hp = static_cast<float>(stats.GetPlayerBaseMaxHp());
    const float wingmen = static_cast<float>(WingmanStats::WingmanNumbers(EquipGoodPos::eLeftWingman).attack +
                                             WingmanStats::WingmanNumbers(EquipGoodPos::eRightWingman).attack);
    float skills = 0.f;
    for (const ExtraSkill& skill : EquipmentBonuses::GetExtraAdditionStatisticsForCalculatePower())
        skills += static_cast<float>(skill.mPowerVal_);
    int talents = 0;
    for (const auto& [type, talent] : Running<Talents>().GetAllTalentData())
        if (talent) talents += talent->mLv_ * talent->mPowerValue_;
    const int power =
        static_cast<int>(std::ceil((attack * 1.8f + hp * 1.15f + wingmen * 0.8f) * (skills / 1000.f + 1.f))) + talents;
    // The first call finds 0 and stays quiet. Any other difference plays the effect, a fall in
    // power too.
    if (mTempPower_ > 0 && power != mTempPower_ && !Manager<BattleResult>().IsUnluckStage) {
        if (const Handle<Node> effect = Manager<SceneRegistry>().GetRegisterGameObject("PowerUp")) {
            // Switched off first, so that switching on is a real change even if the effect is
            // still active from the last time.
            effect->SetActive(false);
            effect->SetActive(true);
        }
    }
    // Stored even when the effect was held back, so that change is not played by a later call.
    mTempPower_ = power;
    return power;
}

void GameQueries::GoToTarget(int target) {
    switch (target) {
        case 0:
        case 1:
        case 2:
        case 3:
            UI_Manager::Refresh("Topbar_SkipToPage", std::to_string(target));
            return;
        case 6:
        case 7:
            // Targets 6 and 7 both land on page 1, while 0 to 3 are their own page numbers.
            UI_Manager::Refresh("Topbar_SkipToPage", "1");
            return;
        case 4:
        case 5:
        case 8:
            break;
        default:
            return;
    }
    const int unlock = TimedLogin::UL_ActivityLevel();
    // The tutorial flag opens the activities at any stage. Without it the achieved stage must
    // reach the limit: with a limit of 5, stage 4 is refused and stage 5 gets in.
    if (!Manager<TutorialFlags>().mActivityMenuOpenTag_ && AchievedStage() < unlock) {
        // Target 5 is turned away silently; 4 and 8 get a tip naming the stage needed.
        if (target != 5)
            Running<Tips>().ShowTips(Format(Tips::GetShowText(kActivityLockedTip), UnlockStages::ShownStage(unlock)),
                                     true);
        return;
    }
    UI_Manager::GetInstance()->ResetWindowsSortingOder(0);
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Daily_Activities", UILayer::kPopUp);
}

bool GameQueries::IsShowNewMark(const StageSkill& skill) const {
    const auto stage = Running<StageCatalogue>().GetCurrentStageData();
    // Only a known stage with index 0 suppresses the mark; with no stage data the history alone
    // decides.
    if (stage && stage->mIndex_ == 0) return false;
    return !Manager<PlayerHistory>().mNewMarkedSkillIndexSet.contains(skill.mDataIndex_);
}

bool GameQueries::IsShowNewMark(const SharedList<StageSkill>& skills) const {
    // Empty entries are skipped, and an empty list gives false.
    for (const auto& skill : skills)
        if (skill && IsShowNewMark(*skill)) return true;
    return false;
}

SharedList<StageSkill> GameQueries::getUnluckStageSkills(int stage) {
    SharedList<StageSkill> skills;
    for (int row = 0; row < RowCount(tables::StageSkill::kTable); ++row) {
        const bool unlocks = Cell(tables::StageSkill::UnlockStage, row) == stage;
        const int improves = Cell(tables::StageSkill::ImprovedStage, row);
        // 0 in ImprovedStage means no improvement, so asking for stage 0 does not match each such
        // row. For stage 5, a row unlocked at 2 and improved at 5 is taken as improved; one with 5
        // in both columns counts as unlocked only.
        if (!unlocks && (improves == 0 || improves != stage)) continue;
        auto skill = StageSkill::CreateStageSkill(row);
        if (!skill) continue;
        skill->Init(tables::StageSkill::kNumber, row);
        if (!unlocks) skill->SetIsImproved(true);
        skills.push_back(std::move(skill));
    }
    return skills;
}

Handle<Node> GameQueries::NetNode() {
    if (!mNetNode_) {
        // Made once and hung under the current manager's node; later calls return the same handle.
        mNetNode_ = Node::Create("NetNode");
        mNetNode_->SetParent(facets::CurrentManager().GetNode());
    }
    return mNetNode_;
}

void GameQueries::SetMainMenuActive(bool active) {
    if (const Handle<Node> menu = Manager<SceneRegistry>().GetRegisterGameObject("UI_MainMenuObj"))
        menu->SetActive(active);
}

void GameQueries::Save() {
    Manager<PlayerArchive>().SaveArchiveData();
}

void GameQueries::CheckWrongStage() {
    PlayerProgress& progress = Running<PlayerProgress>();
    // Tests only the stage, not the archive's version, so the caller must run it just for archives
    // that need it: a player who truly reached 11 would be sent back too.
    if (progress.mAchieveStage_ != kWrongStage) return;
    progress.mAchieveStage_ = kWrongStage - 1;
    // The wave belonged to the stage just taken away, so stage 10 starts from wave 0.
    progress.mAchieveWave_ = 0;
}

void GameQueries::ClearStageAwardsGotTag() {
    for (const auto& award : Running<StageAwards>().GetStageAwardList())
        if (award) award->mGotTag_ = false;
    // Saved after the loop, so that the tags are already cleared; it runs even when the list is
    // empty.
    TaskSection::SaveTaskData(CurrentArchive(), true);
}
