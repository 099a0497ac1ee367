/*
 * Keeps a snapshot of the player's build partway through the chapters, so that a later battle can
 * start from it. The snapshot is taken from the running battle or made up by chance for the
 * current stage, and then goes to the archive through one section layout that serves both reading
 * and writing. A start stage below 1 means that there is no snapshot, and the other values count
 * only when it is higher.
 */
#include "game/flow/modes/HalfProgress.h"

#include "data/hangar/PlayerPlaneData.h"
#include "data/rules/Draws.h"
#include "data/skills/ExtraSkillType.h"
#include "data/skills/StageSkillType.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/PlaneSelection.h"
#include "game/state/Roster.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "save/PlayerArchive.h"
#include "save/files/SectionLayout.h"

namespace {

/// The planes that can start with a stronger weapon, and the bonus that makes them.
constexpr std::pair<PlaneType, ExtraSkillType> kPowerUps[] = {
    {PlaneType::PlaneLightWing, ExtraSkillType::eExtraLightWingPowerUp},
    {PlaneType::PlaneMagicMirror, ExtraSkillType::eExtraMirrorPowerUp},
    {PlaneType::PlaneSage, ExtraSkillType::eExtraSagePowerUp},
    {PlaneType::PlaneDarkblade, ExtraSkillType::eExtraDarkPowerUp},
    {PlaneType::PlaneGrey, ExtraSkillType::eExtraGreyPowerUp},
};

/// Rows of the stage skills for a build that is made up. One that stands twice can be drawn twice.
constexpr int kSkillPool[] = {0, 0, 6, 6, 7, 7, 9, 10, 10, 12, 13, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};

struct Build {
    int level, exp, skills;
    bool hasMasterOption = true;
};

// The first two stages have builds of their own; later ones go by the stage's mode. A stage that
// isn't found is treated as normal mode and gets level 7 with 9 skills.
Build BuildFor(int stageIndex) {
    if (stageIndex == 0) return {.level = 3, .exp = 0, .skills = 4};
    if (stageIndex == 1) return {.level = 5, .exp = 1, .skills = 6};
    const std::shared_ptr<StageData> stage = Running<StageCatalogue>().GetStageData(stageIndex);
    switch (stage ? stage->mGameModeType_ : GameModeType::eNormalMode) {
        case GameModeType::eBossMode:
            // The false flag makes RandHalfProgress store 0 for the master option instead of
            // drawing a value.
            return {.level = 5, .exp = 2, .skills = 6, .hasMasterOption = false};
        case GameModeType::eDefendMode:
            return {.level = 8, .exp = 0, .skills = 12};
        default:
            return {.level = 7, .exp = 1, .skills = 9};
    }
}

bool Owns(ExtraSkillType bonus) {
    return Running<EquipmentBonuses>().GetExtraAdditionInfo(bonus).has_value();
}

// Both halves must match: the selected plane has to be in the list, and its own bonus has to be
// owned. Another plane's bonus doesn't count.
bool StartsWithStrongerWeapon() {
    const auto selected = static_cast<PlaneType>(Manager<PlaneSelection>().mCurSelectedPlaneIndex_);
    return std::ranges::any_of(kPowerUps,
                               [&](const auto& pair) { return pair.first == selected && Owns(pair.second); });
}

/// Without what the plane and its equipment will bring by themselves at the next start.
std::vector<int> EarnedSkills() {
    const std::vector<int>& planesOwn = Running<Roster>().GetPlayerPlaneData()->mSkillList_;
    bool skipWeapon = StartsWithStrongerWeapon();
    bool skipWingman = Owns(ExtraSkillType::eExtraWingmanRiseSkill);
    std::vector<int> rows;
    for (const StageSkillType type : Running<HeldSkills>().mAllGettedStageSkillTypeList_) {
        // The exchange drops only the first upgrade of this kind. With the bonus owned and three
        // weapon upgrades held, two are kept, as the next start brings the third by itself.
        if (type == StageSkillType::ePlayerWeaponUpgrand && std::exchange(skipWeapon, false)) continue;
        if (type == StageSkillType::eWingmanUpgrand && std::exchange(skipWingman, false)) continue;
        // Unlike the two upgrades above, a skill that the plane has of its own is left out however
        // often it is held.
        if (const int row = static_cast<int>(type); std::ranges::count(planesOwn, row) == 0) rows.push_back(row);
    }
    return rows;
}

void SectionKeys(Section& keys) {
    HalfProgress& half = Manager<HalfProgress>();
    keys.Key("HalfStartStage", half.mHalfStartStage);
    // When reading, a start stage below 1 ends the section here and leaves the other fields as
    // they were in memory. When writing, every key is written.
    if (keys.IsReading() && half.mHalfStartStage < 1) return;
    keys.Key("ChapterHalfPlayerLevel", half.mChapterHalfPlayerLevel);
    keys.Key("ChapterHalfPlayerExp", half.mChapterHalfPlayerExp);
    keys.Key("ChapterHalfMasterOption", half.mChapterHalfMasterOption);
    const auto skillKeys = [](Section& skill, int& row) { skill.Key("SkillIndex", row); };
    keys.Objects("StageSkills", half.mCahpterHalfGettedStageSkillIndexList_, skillKeys, Section::Stray::eSkipped);
}

constexpr SectionLayout kSection{&ArchiveData::_mHalfProgressData_, "LoadHalfProgressData Error", SectionKeys};

}  // namespace

void HalfProgress::SetHalfProgress() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // A battle that itself began from a snapshot doesn't replace it, and neither does one outside
    // normal mode.
    if (battle.mStageHalfStartTag || !battle.IsNormalModeType()) return;
    mHalfStartStage = battle.mCurrentStageIndex_;
    mChapterHalfPlayerLevel = Running<BattleLevel>().mPlayerLevelInBattleScene_;
    mChapterHalfPlayerExp = Running<BattleLevel>().mPlayerExpInBattleScene_;
    mChapterHalfMasterOption = Running<BattleTally>().mMasterOption_;
    mCahpterHalfGettedStageSkillIndexList_ = EarnedSkills();
    // Skills listed as still flying are not among the held ones yet, so they are added here or the
    // snapshot would lose them.
    std::ranges::copy(mFlyingStageSkillIndexList_, std::back_inserter(mCahpterHalfGettedStageSkillIndexList_));
    SaveHalfProgressData(CurrentArchive(), true);
}

void HalfProgress::RandHalfProgress() {
    mHalfStartStage = Manager<CurrentBattle>().mCurrentStageIndex_;
    const Build build = BuildFor(mHalfStartStage);
    mChapterHalfPlayerLevel = build.level;
    mChapterHalfPlayerExp = build.exp;
    mChapterHalfMasterOption = build.hasMasterOption ? Random::Range(0, BattleTally::kMasterHp + 1) : 0;
    // The pool has 24 entries and the largest build draws 12, so a draw never runs out. Each entry
    // is used at most once, so row 6, which stands twice, can come up twice but not three times.
    mCahpterHalfGettedStageSkillIndexList_ =
        DrawWithoutReplacement({std::begin(kSkillPool), std::end(kSkillPool)}, build.skills, Random::Source());
    SaveHalfProgressData(CurrentArchive(), true);
}

void HalfProgress::ClearHalfProgress() {
    // Zero alone marks the snapshot as gone, so the level, experience and master option may keep
    // their old values.
    mHalfStartStage = 0;
    mCahpterHalfGettedStageSkillIndexList_.clear();
    SaveHalfProgressData(CurrentArchive(), true);
}

void HalfProgress::SaveHalfProgressData(ArchiveData* data, bool isDirectSave) const {
    // In other modes nothing is written, so a change made by the callers then stays in memory
    // only.
    if (Manager<CurrentBattle>().IsNormalModeType()) kSection.Save(data, isDirectSave);
}

void HalfProgress::LoadHalfProgressData(const ArchiveData* data) {
    // Loading has no check of the mode, unlike saving.
    kSection.Load(data);
}
