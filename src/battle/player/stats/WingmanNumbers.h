#pragma once

#include "battle/player/stats/FireNumbers.h"
#include "framework/Prelude.h"

class BulletEmitterGroup;
class Player;
class WingmanBase;

/// What the wingmen of one side fight with at one moment.
class WingmanNumbers {
public:
    /// Hands every wingman of the plane the numbers of its side.
    static void PushAll(Player& plane, float oneKillChance,
                        const std::optional<FireNumbers::SharedFactors>& shared = {});

private:
    WingmanNumbers(const Player& plane, bool left, float oneKillChance,
                   const std::optional<FireNumbers::SharedFactors>& shared);

    void GiveTo(Handle<BulletEmitterGroup> weapon) const;
    void GiveTo(Handle<WingmanBase> wingman) const;
    template <class Fighter>
    void GiveBasics(Fighter& fighter) const;

    int mExtraVolleys_;
    /// A factor on the time between waves.
    float mInterval_;
    float mAttack_;
    float mCritChance_;
    float mCritDamage_;
    float mCumulative_;
    float mOneKillChance_;
};
