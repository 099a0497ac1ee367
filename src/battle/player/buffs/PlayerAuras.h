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
    /// Per mille of the plane's attack: the buff's strength, and the damage of a laser or a counter-strike.
    int mValue1_ = 0;
    int mValue2_ = 0;
    float mRangeRadius_ = 0.f;
    float mTriggerTime_ = 0.f;
    float mTriggerTimer_ = 0.f;
    BufCreator mBuf_;
    /// Off, it acts in every frame.
    bool IsCheckTriggerTimer = true;
};

/// A facet of Player: the auras that burn, poison, freeze and strike the enemies round the plane.
class PlayerAuras : public PlayerFacet<PlayerAuras> {
public:
    using EquipExtraBuf = ::EquipExtraBuf;

    void DoEquipBufLogic();
    void OnAttackableDeadReleaseIceArea(Handle<Node> target);

    /// By ExtraSkillType.
    OrderedMap<int, EquipExtraBuf> mEquipBufDict_;

    /// The game time from which each enemy's stay in the ice aura counts; and the same for those who have left it.
    OrderedMap<Handle<AttackerAndAttackable>, float> mIceAreaTargetDict, mPreIceAreaTargetDict;
    /// Seconds in the aura after which an enemy freezes.
    float mFreezeEffectTime = 1.f;

private:
    void Spatter(const EquipExtraBuf& aura);
    void Chill(const EquipExtraBuf& aura, const BufEffector& frost);
    void EnterIceArea(Handle<AttackerAndAttackable> enemy, float now);

    /// Kept for their room: who is in the ice aura, and who has just left it.
    std::vector<Handle<AttackerAndAttackable>> mIceAreaTargetTempSet, mIceAreaTempList;
};
