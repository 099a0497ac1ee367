#pragma once

#include "data/loading/IconRecord.h"

/// A trick that one duellist plays on the other.
class InteractionSkill : public IconRecord {
public:
    enum class IS_Type {
        eRiseEnemyHpByPercent,
        eRiseEnemyInvincibleTime,
        eRiseEnemyAtkByPercent,
        eChangeLevelID,
        ePlayerViewSizeChange,
        ePlayerControlChange,
        ePlayerMoveSpeedChangeByPercent,
        eAddTemplateObject,
        eChangeBossLevelID,
    };

    explicit InteractionSkill(int index);

    /// Plays it on this player. It is in battle/skills/.
    void Execute() const;
    /// Tells the HUD that it was received, or sent.
    void Announce(bool received) const;

    int mIndex_;
    /// Text keys.
    std::string mName_, mDescription_;
    IS_Type mType_;
    float mFloatVal_;
    std::string mStringVal_;
    /// It strikes at once, rather than with the next wave.
    bool mImmediately_;
};
