#pragma once

#include <optional>
#include <span>

#include "data/items/BaseItemData.h"
#include "data/skills/StageSkillType.h"
#include "framework/singletons/NamedAnswers.h"

/// The stronger version of a stage skill, which later stages offer in its place.
struct StageSkillImprovedInfo {
    /// Text keys.
    std::string mImprovedVersionName;
    std::string mImprovedDesc;
    int mImprovedBaseVal = 0;
    int mImprovedUnlockStage = 0;
};

/// An upgrade card that lasts for one battle. What the cards do is in battle/skills/.
class StageSkill : public BaseItemData {
public:
    /// A record of the row's class, on which Init is still to be called; null when that class is no T.
    template <class T = StageSkill>
    static std::shared_ptr<T> CreateStageSkill(int dataIndex) {
        return std::dynamic_pointer_cast<T>(Construct(static_cast<StageSkillType>(dataIndex)));
    }
    /// A new card at level 1.
    static std::shared_ptr<StageSkill> Create(StageSkillType type);

    void Init(int typeIndex, int dataIndex) override;
    /// Cards that swap the weapon or the wingman for that of a row of its table.
    void InitWeaponSkill(int typeIndex, int dataIndex);
    void InitWingmanSkill(int typeIndex, int dataIndex);
    void UpdateNameAndDescribe(int typeIndex, int dataIndex);
    void LoadIconAsync();
    void LoadWeaponIconAsync();
    void LoadWingmanIconAsync();

    /// A new record of the same row, level and value.
    std::shared_ptr<StageSkill> Clone();
    /// A new record of the same row, as it is read from the tables, on which Clone(this) makes it the same as Clone();
    /// null when this is of no skill table.
    std::shared_ptr<StageSkill> NewOfSameRow() const;
    /// Takes over the origin's level and value.
    virtual void Clone(StageSkill* originSkill);
    /// The values on a plane's link to the skill.
    virtual void SetLinkValues(std::span<const int> v) {}
    virtual void LevelUp();
    /// Applies the card to the running battle. There is no undo.
    virtual void Execute();

    /// The same table, row and level.
    bool Equals(const StageSkill* other) const;
    bool operator==(const StageSkill& other) const { return Equals(&other); }

    std::string mName_() const override;
    std::string mDescription_() const override;
    /// The strength at this level. Asking raises a level of 0 to 1.
    int mValue_();
    /// The strength of one level.
    int GetBaseVal() const { return mImprovedInfo && IsImprovedValid() ? mImprovedInfo->mImprovedBaseVal : mBaseVal_; }
    int GetImprovedValue() const { return IsImprovedValid() ? 1 : 0; }
    /// The plane's own skills are not announced.
    bool IsShowGetEffectInfoWhenInGame() const;

    // Which version applies. Unless it is forced, that depends on the stage and the player's progress.

    bool IsHasImproveInfo() const { return mImprovedInfo.has_value(); }
    void SetIsImproved(bool isImproved);
    /// The card is shown as the improved one.
    bool IsImproved() const;
    /// It would be so in the furthest stage that the player has reached.
    bool IsImprovedForMaxNormalStage() const;
    bool IsUnlockNormal() const;
    bool IsUnlockImproved() const;
    bool IsUnlock() const { return IsUnlockNormal() || IsUnlockImproved(); }
    /// Unlocked, and the current stage is late enough for it.
    bool IsNormalValid() const;
    /// The card has the improved one's strength.
    bool IsImprovedValid() const;

    // Whether it may be offered.

    /// By what the player holds and wears, and the kind of stage.
    static bool IsLvUpVaildStatic(StageSkillType type);
    /// The same without the check of the held level, which skill boxes make in their own way.
    static bool FitsBattle(StageSkillType type);
    bool IsLvUpVaild() const { return IsUnlock() && IsLvUpVaildStatic(mSkillType_); }
    /// Also by the current stage's difficulty.
    bool IsLvUpCurrentStageValid() const;

    /// Counts only once mIsSet.
    bool mIsImproved = false;
    bool mIsSet = false;
    StageSkillType mSkillType_{};
    int mLv_ = 0;
    /// Below 1 for no limit.
    int mMaxLv_ = 0;
    int mBaseVal_ = 0;
    int mUnlockStage_ = 0;
    /// Its row of the table Effect, and what that row and the link to it hold. Times are hundredths of a second.
    int mLinkedEffectDataIndex_ = 0;
    int mLinkedEffectRadius_ = 0;
    int mLinkedValue1_ = 0;
    int mLinkedValue2_ = 0;
    int mLinkedDuration_ = 0;
    int mLinkedIntervalTime_ = 0;
    /// Cards that share it are not offered together.
    int mSpecialId_ = 0;
    std::string mSkillSoundPath_;
    int mRecommendWeight_ = 0;
    /// Its place in an honour-road or endless offer.
    int mTag_ = 0;
    std::optional<StageSkillImprovedInfo> mImprovedInfo;
    /// The row of a weapon card or a wingman card.
    int mWeaponIndex_ = -1;
    int mWingmanIndex_ = -1;

private:
    /// A record of the class that the battle gives the type (`StageSkillBattle`).
    static std::shared_ptr<StageSkill> Construct(StageSkillType type);

    void ReadEffect();
    void LoadIcon(std::string_view loader, int column);
};

/// What a card is in a battle, which the battle answers once, beside the cards' classes (battle/skills/): the class
/// of each type, and what the base card does when it is granted.
class StageSkillBattle : public NamedAnswers<StageSkillBattle> {
public:
    virtual std::shared_ptr<StageSkill> Construct(StageSkillType type) = 0;
    /// The base card's effect on the running battle; a card's class may add to it.
    virtual void Execute(StageSkill& skill) = 0;

protected:
    ~StageSkillBattle() = default;
};
