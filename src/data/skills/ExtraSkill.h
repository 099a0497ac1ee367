#pragma once

#include <string>
#include <vector>

#include "data/skills/ExtraSkillType.h"
#include "data/table/Column.h"

/// A bonus that equipment, a suit or a crystal carries.
class ExtraSkill {
public:
    /// From a link into the table ExtraSkill; throws std::out_of_range when it has fewer than four values.
    static ExtraSkill FromLink(const DataLinkList& link);
    /// Those of all such links of a row.
    static std::vector<ExtraSkill> LinkedFrom(TableId table, int row);

    void Init(int index, int lIndex, int bVal, int bVal2);
    /// The localized description with the values filled in.
    std::string GetFormatDes() const;

    ExtraSkillType mABTtype_{};
    std::string mDescriptionKey_;
    int mBaseVal_ = 0;
    int mBaseVal2_ = 0;
    int mValType_ = 0;
    /// The row of its only link; -1 unless it has exactly one.
    int mLinkIndex_ = 0;
    /// What unlocks it: a better tier of the piece, a number of suit pieces, or a total of crystal levels.
    int mLockIndex_ = 0;
    int mPowerVal_ = 0;
    /// The only plane that it works for, or -1.
    int mPlaneIndex_ = -1;
};
