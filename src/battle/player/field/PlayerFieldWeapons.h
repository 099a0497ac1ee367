#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "battle/player/PlayerFacet.h"

struct FieldLaserShot;
class StageSkill;
enum class StageSkillType;

/// An orb that shoots lasers of one element.
struct FieldLaserData {
    /// Without the skill or the element's prototype it stays harmless.
    void Init(int type, Node& root, StageSkillType skillType, int playeratk);
    void Init(int type, Node& root, const StageSkill& skill, int playeratk);
    void UpdateRate(float rate) { mRate_ = rate; }

    Handle<Node> mCurTrans_;
    float mRadius_ = 0.f;
    BufCreator mAdditiveBufCreator_;
    /// The share of the plane's attack in one hit.
    float mAtkRate_ = 0.f;
    /// A factor on the three times below.
    float mRate_ = 1.f;
    /// When in a volley it shoots, how far the volley is, and the time since its shot.
    float mDelayTime_ = 0.f;
    float mDelayTimer_ = 0.f;
    float mTimer_ = 0.f;
    bool mHadTarget_ = false;
};

/// One of the balls that circle the plane.
struct RotateAttackData {
    void Init(int type, Node& root, StageSkill& skill);

    Handle<AttackerAndAttackable> mRotateAttacker_;
    Handle<Node> mCurTrans_;
    BufCreator mAdditiveBufCreator_;
};

/// A facet of Player: the laser orbs and the circling balls, each by the BufType of its element.
class PlayerFieldWeapons : public PlayerFacet<PlayerFieldWeapons> {
public:
    void AddFieldLaserCreator(int bufType, const StageSkill& ss);
    /// Each call builds on the last.
    void ChangeExistFieldLaserHoldTime();
    void DoFieldLogic(float dt);
    /// Adds the plane's coin chances to the shot. False when it finds no target.
    bool AddFieldLaser(FieldLaserShot shot);
    /// The factor by which events and the plane itself strengthen the damage of a buff.
    float ElementDamageFactor() const;

    /// The balls wait at the centre until they are refreshed.
    void AddRotateAttacker(int bt, StageSkill& st);
    void DoRotateAttackerLogic(float dt);
    /// Gives the balls the plane's attack, and spreads their pairs evenly over the circle.
    void RefreshRotateAttacker();

    Handle<Node> mFieldLaserRootTransform_;
    OrderedMap<int, FieldLaserData> mFieldLaserDatasSaver_;
    float mMainFieldReloadTimer_ = 0.f;
    float mMainFieldReloadTime_ = 0.5f;

    Handle<Node> mRotateAttackerRootTransform_;
    OrderedMap<int, std::pair<RotateAttackData, RotateAttackData>> mRotateAttackerSaver_;
    float mRotateAttackerRotateSpeed_ = 1.f;
    float mRotateAttackerZoneRadius_ = 0.f;

private:
    Handle<Node> CreateRoot(std::string name);
    void CreateFieldRoot();
    void LayOutOrbs();
    /// True once the orb has done its part of the volley.
    bool AdvanceOrb(int bufType, FieldLaserData& orb, float dt);
    bool ShootFrom(int bufType, const FieldLaserData& orb);
    void EndVolley();
    void PlaceBall(const RotateAttackData& ball, const BufCreator& buff, float degrees);
};
