#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/collections/Lookup.h"
#include "game/Facets.h"

class StageSkill;
enum class StageSkillType;

/// A facet of GameRunningData: the stage skills that the player has taken in this battle.
class HeldSkills {
public:
    /// Holds a copy of the skill, or raises the level of the one that is held, and applies it.
    void AddStageSkillToPlayer(std::shared_ptr<StageSkill> ss, bool resumeBattle, bool isFormEquiment);
    void AddStageSkillToPlayerWithExpedition(StageSkillType type) {
        mAllGettedStageSkillTypeListWithExpedition_.push_back(type);
    }
    // Neither undoes what the skill did.
    void RemoveGettedStageSkillByType(StageSkillType type) { mAllGettedStageSkillDic_.erase(type); }
    void RemoveAllGettedStageSkillTypeListByType(StageSkillType type) {
        std::erase(mAllGettedStageSkillTypeList_, type);
    }

    /// Null when it is not held.
    std::shared_ptr<StageSkill> GetGettedStageSkillByType(StageSkillType type) const {
        return FindOrEmpty(mAllGettedStageSkillDic_, type);
    }
    bool IsStageSkillLearned(StageSkillType type) const { return mAllGettedStageSkillDic_.contains(type); }
    /// 0 when it is not held.
    int HeldLevel(StageSkillType type) const;
    /// It is among the grants.
    bool IsGetStageSkill(StageSkillType type) const;
    /// A worn skill module carries it.
    bool IsEquipmentSkill(StageSkillType type) const;

    auto& GetAllGettedStageSkillMap() { return mAllGettedStageSkillDic_; }
    auto& GetAllGettedStageSkillTypeList() { return mAllGettedStageSkillTypeList_; }
    auto& GetAllGettedStageSkillTypeListWithExpedition() { return mAllGettedStageSkillTypeListWithExpedition_; }

    /// What the battle screen's panel of the skill gained says when the skill is granted not from equipment; none
    /// where it says nothing.
    static std::optional<std::string> BattleScreenCaption(const StageSkill& skill);

    /// Makes ahead, for a skill on its way to the plane, the copy that holding it takes, so that its grant reads no
    /// table. One at a time: a later one, or the copy made for another grant, drops it.
    void ReadyCopyOf(const std::shared_ptr<StageSkill>& skill);

    /// Excludes the skills that make no sense with the worn weapon.
    void InitExcludeStageSkillSet();
    const std::set<StageSkillType>& GetExcludeStageSkillTypeSet() const { return mExcludeStageSkillSet_; }

    /// Each is a copy with its own level.
    OrderedMap<StageSkillType, std::shared_ptr<StageSkill>> mAllGettedStageSkillDic_;
    /// Every grant, oldest first.
    std::vector<StageSkillType> mAllGettedStageSkillTypeList_;
    /// The grants that were chosen, which an expedition carries from battle to battle.
    std::vector<StageSkillType> mAllGettedStageSkillTypeListWithExpedition_;
    /// Never offered in this battle.
    std::set<StageSkillType> mExcludeStageSkillSet_;

private:
    struct ReadyCopy {
        std::weak_ptr<StageSkill> origin;
        std::shared_ptr<StageSkill> copy;
    };

    void RecordGrant(StageSkillType type, bool resumeBattle, bool isFromEquipment);
    void Hold(StageSkill& granted);
    /// The one readied for it, or a new one.
    std::shared_ptr<StageSkill> CopyOf(StageSkill& granted);

    ReadyCopy mReadyCopy_;
};
