#pragma once

#include "data/loading/RecordAssets.h"

/// The rows of the table PilotSkill.
enum class PilotSkillType {
    eNone = -1,
    ePilotSkill0,
    ePilotSkill1,
    ePilotSkill2,
    ePilotSkill3,
    ePilotSkill4,
    ePilotSkill5,
    ePilotSkill6
};

/// The active skill of a pilot.
class PilotSkill : public RecordAssets {
public:
    void Init(int index, int efTime);

    // These four are in battle/skills/. The amounts include the pilots' bonuses.
    void Execute() const;
    /// Seconds.
    float Duration() const;
    int BlastDamage(float planeAttack) const;
    int RecoveredHp(int baseMaxHp) const;

    std::string mName_() const;
    std::string mDescription_() const;
    void GetIcon(SpriteCallback callback) const { LoadSprite(mIconPath_, std::move(callback)); }
    void GetBtnIcon(SpriteCallback callback) const { LoadSprite(mBtnIconPath_, std::move(callback)); }

    int mIndex_ = 0;
    PilotSkillType mType_{};
    int mBaseVal_ = 0;
    int mCostEnergy_ = 0;
    /// Seconds.
    int mEffectTime = 0;
    std::string mEffectPath1_, mEffectPath2_, mEffectPath3_;
    std::string mNameKey_, mDescriptionKey_;
    std::string mIconPath_, mBtnIconPath_;
};
