#pragma once

#include <unordered_set>

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "battle/player/PlayerFacet.h"

/// An aura or a counter-strike that equipment gives the plane.
struct EquipExtraBuf {
    void Init(int type, int dataIndex, int firstValue, int secondValue);

    /// Its ExtraSkillType, and its row of the table Effect.
    int mType_ = 0;
    int mLinkIndex_ = 0;
    int mValue1_ = 0;
    int mValue2_ = 0;
    float mRangeRadius_ = 0.f;
    float mTriggerTime_ = 0.f;
    float mTriggerTimer_ = 0.f;
    BufCreator mBuf_;
    bool IsCheckTriggerTimer = false;
};

/// A facet of Player: the auras of equipment, the bonuses that last for a while, and the elements that the plane
/// suffers.
class PlayerBuffs : public PlayerFacet<PlayerBuffs> {
public:
    using EquipExtraBuf = ::EquipExtraBuf;

    void DoEquipBufLogic();
    void OnAttackableDeadReleaseIceArea(Handle<Node> target);

    /// Seconds, and a percentage.
    void SetLimitTimeAtkUpAfterDodge(std::pair<int, int> bonus);
    void SetLimitTimeCritAfterDodge(float seconds);
    void DoLimitTimeLogic(float dt);

    /// Widens the elements' full-screen effects on a screen that is wider than 9:16.
    void CalculateScreenFit();

    /// By ExtraSkillType.
    OrderedMap<int, EquipExtraBuf> mEquipBufDict_;

    // The ice aura: who is in it, and who was a frame ago.
    OrderedMap<Handle<AttackerAndAttackable>, float> mIceAreaTargetDict, mPreIceAreaTargetDict;
    std::unordered_set<Handle<AttackerAndAttackable>> mIceAreaTargetTempSet;
    std::vector<Handle<AttackerAndAttackable>> mIceAreaTempList, mIceAreaTempList2;
    /// Seconds in the aura after which an enemy freezes.
    float mFreezeEffectTime = 1.f;

    // The seconds that are left of each timed bonus, and its strength as a fraction.
    float LTAtkUpAfterDropHpTime = 0.f, LTAtkUpAfterDropHpRatio = 0.f;
    float LTAtkUpAfterDodgeTime = 0.f, LTAtkUpAfterDodgeRatio = 0.f;
    float LTCritAfterDodgeTime = 0.f;
    float LTAtkUpAfterKillEnemyTime = 0.f, LTAtkUpAfterKillEnemyRatio = 0.f;
    float LTCritUpKillEnemyTime = 0.f, LTCritUpKillEnemyRatio = 0.f;

    /// The plane's resistance to elements, from 0 to 1.
    float mBufTimeRatio = 0.f;
    bool mIsFreezeEmitAction_ = false;
    bool isCalculateScreenFit = false;
    float bufEffectScale = 0.3f;
    bool isEffectFireOutAct = false;
    Handle<Node> mBufEffectFire, mBufEffectIce, mBufEffectElectric, mBufEffectPoison;
    std::string mBufPathFire, mBufPathIce, mBufPathElectric, mBufPathPoison;
};
