#pragma once

#include <optional>
#include <vector>

#include "data/skills/ExtraSkill.h"
#include "game/Facets.h"

enum class StageSkillType;

/// A facet of GameRunningData: the extra skills of the worn pieces, their suits and their crystals, added up so that a
/// hit can afford to ask for them.
class EquipmentBonuses {
public:
    struct Bonus {
        int first = 0;
        int second = 0;
        /// The row that the first skill of this type links to, or -1.
        int linkRow = -1;
    };

    // In the trial field equipment gives no bonus.
    int GetExtraAdditionChangeVal(ExtraSkillType type);
    std::optional<std::pair<int, int>> GetExtraAdditionChangeValTuple(ExtraSkillType type);
    bool IsExtraAdditionExist(ExtraSkillType type);
    /// This one answers in the trial field too.
    std::optional<Bonus> GetExtraAdditionInfo(ExtraSkillType type);
    void UpdateExtraAdditionValue();

    /// For the statistics window: one merged skill of each type.
    static std::vector<ExtraSkill> GetExtraAdditionStatisticsExceptWingman(bool isAddWingmanExtralSkill);
    /// For the power figure: every skill by itself, with those that strengthen a stage skill.
    static std::vector<ExtraSkill> GetExtraAdditionStatisticsForCalculatePower();

    /// Gathers how the two skill modules strengthen the stage skills that they carry. For the start of a battle.
    void RefreshSkillAddtion();
    int GetSkillAdditionVal(StageSkillType sType, ExtraSkillType eType) const;

private:
    std::optional<Bonus> BonusInForce(ExtraSkillType type);

    OrderedMap<ExtraSkillType, Bonus> mEquipExtraAdditionAttribute_;
    OrderedMap<StageSkillType, std::vector<ExtraSkill>> mSkillAdditionDic_;
};
