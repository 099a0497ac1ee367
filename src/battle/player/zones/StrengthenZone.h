#pragma once

#include "data/skills/StageSkillType.h"
#include "engine/animation/Ease.h"
#include "framework/Prelude.h"

class Player;

/// A circle that opens where the plane is, stays for a while and closes, again and again. Inside it the plane is
/// stronger, tougher or quicker, or is repaired.
class StrengthenZone final : public Component {
public:
    /// Before its first frame.
    void SetZoneSkillType(StageSkillType type) { mZoneType = type; }
    /// The plane enters or leaves. While its weapons are paused, its bonus stays as it is.
    void TriggerEffect(bool tag);

    float mRadius_ = 0.7f;
    /// The circle, and its scale when open.
    Handle<Node> mZoneObj;
    float mScale_ = 0.4f;

    // Seconds.
    float mShowTime_ = 5.f;
    float mHideTime_ = 3.f;
    float mRecoverTime_ = 2.f;
    float mOpenActTime_ = 0.2f;
    float mCloseActTime_ = 0.2f;
    Ease mOpenEase_ = Ease::eOutSine;
    Ease mCloseEase_ = Ease::eInSine;

private:
    void OnStart() override;
    void Update() override;

    void Open();
    void Close();
    void WatchPlane();
    void Repair();

    Handle<Player> mCurPlayer;
    StageSkillType mZoneType = StageSkillType::eStrengthenZone_Atk;
    /// A percentage, or the hit points of one repair.
    int mEffectVal = 0;
    /// What shows on the plane while it is inside.
    Handle<Node> zoneEffect;

    bool isShow = false;
    bool inZone = false;
    /// Since it opened or closed. It starts high, so that a new zone opens at once.
    float tempTime = 100.f;
    float recoverTempTime = 0.f;
};
