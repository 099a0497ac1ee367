/*
 * Turns experience gained in a battle into levels. The table is first read as a chain of rows into
 * two collections: the experience each level needs and the skills it offers.
 * AddPlayerExpInBattleScene measures gains against the first and, outside endless mode, queues the
 * level being left until its skill is chosen. The queue is read and emptied from the front.
 */
#include "game/state/battle/BattleLevel.h"

#include "data/Tables.h"
#include "data/skills/StageSkillType.h"
#include "game/flow/CurrentBattle.h"
#include "tables/BattleLevel.h"
#include "tables/StageSkill.h"

void BattleLevel::InitBattleScenePlayerLevelUpNeedExpAndSkillInfoes(const DataSets& data) {
    namespace level = tables::BattleLevel;
    // No chain is longer than its table, unless it runs in a circle.
    int rowsLeft = data.RowCount(level::kTable);
    // Starts at row 0 and follows the links until one is negative.
    for (int row = 0; row >= 0 && rowsLeft-- > 0; row = data.Read(level::Next, row).row) {
        mPlayerLevelUpNeedExpListInBattleScene_.push_back(data.Read(level::Exp, row));
        // The size after the push is the level, so row 0 becomes level 1. A level without skills
        // still gets an entry, and its lookup gives an empty list, not null.
        auto& skills = mPlayerLevelUpCanGetSkillsDic_[std::ssize(mPlayerLevelUpNeedExpListInBattleScene_)];
        for (const DataLinkList& link : data.Links(level::kTable, row)) {
            if (link.table == tables::StageSkill::kNumber) skills.push_back(static_cast<StageSkillType>(link.row));
        }
    }
}

bool BattleLevel::AddPlayerExpInBattleScene(int exp) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    mPlayerExpInBattleScene_ += exp;

    if (battle.IsMode(GameModeType::eFirstPlayMode)) {
        // In this mode any call gains a level, whatever the amount, and no surplus is kept.
        mPlayerExpInBattleScene_ = 0;
    } else if (!mIsPlayerLvMax_ && mPlayerExpInBattleScene_ >= ExpToLeaveLevel()) {
        // Must run before the level goes up, as the need is that of the present level. With 25
        // held and 10 needed, 15 remain.
        mPlayerExpInBattleScene_ -= ExpToLeaveLevel();
    } else {
        return false;
    }
    if (!battle.IsMode(GameModeType::eEndlessMode)) mSavedLevelUpInfoList_.push_back(mPlayerLevelInBattleScene_);
    ++mPlayerLevelInBattleScene_;
    return true;
}

int BattleLevel::ExpToLeaveLevel() const {
    const std::vector<int>& needs = mPlayerLevelUpNeedExpListInBattleScene_;
    // Level 1 reads element 0; with 5 entries, level 8 reads element 4. The list must not be
    // empty, or at() throws.
    return needs.at(Clamp<int>(mPlayerLevelInBattleScene_ - 1, 0, std::ssize(needs) - 1));
}

int BattleLevel::GetFirstSavedLevelInBattleScene() const {
    return mSavedLevelUpInfoList_.empty() ? -1 : mSavedLevelUpInfoList_.front();
}

void BattleLevel::PopUpLevelUpInfoInBattleScene() {
    if (!mSavedLevelUpInfoList_.empty()) mSavedLevelUpInfoList_.erase(mSavedLevelUpInfoList_.begin());
}

const std::vector<StageSkillType>* BattleLevel::GetLevelUpCanSelectStageSkillList(int level) const {
    const auto found = mPlayerLevelUpCanGetSkillsDic_.find(level);
    return found == mPlayerLevelUpCanGetSkillsDic_.end() ? nullptr : &found->second;
}
