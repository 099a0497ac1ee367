#pragma once

#include <memory>
#include <string>
#include <vector>

/// What a homeland's booster does to a raider's plane.
class PlatformSkill {
public:
    enum class SkillType {
        ePlatformSkillNone,
        eAddTemplateObject,
        ePlayerViewSizeChange,
        ePlayerControlChange,
        ePlayerMoveSpeedChangeByPercent,
    };

    /// Those of the table's rows that are in use.
    static std::vector<std::shared_ptr<PlatformSkill>> LoadAll();

    void Init(int index);
    /// It is in battle/skills/.
    void Execute() const;

    int mIndex_ = 0;
    /// A text key.
    std::string mName_;
    /// The booster's ItemType.
    int mDataIndex_ = 0;
    SkillType mType_{};
    float mFloatVal_ = 0;
    std::string mStringVal_;
};
