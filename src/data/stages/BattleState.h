#pragma once

#include "data/loading/IconRecord.h"

/// The rows of the table BattleState.
enum class BattleStateType {
    eNone = -1,
    eAtkUpAfterRecover,
    eAtkUpAfterDodge,
    eCritUpAfterDodge,
    ePilotSkill2,
    ePilotSkill3,
    ePilotSkill4,
    ePilotSkill6,
    ePilotSkill5,
    eAtkUpAfterKillEnemy,
    eCritUpAfterKillEnemy,
    eFixedBall,
    ePlanePowerUp,
    eInvincible,
    eDropSpeedUp,
};

/// How the battle tells the HUD to show a timed state: one number, sent as text on a refresh event.
struct BattleStateCode {
    static constexpr std::string_view kEvent = "InGame_AddBattleState";
    static constexpr std::string_view kBallEvent = "InGame_AddBattleStateInBall";

    static BattleStateCode Decode(int code);
    /// The time is rounded up to hundredths, and must stay below 1000 seconds.
    std::string ToString() const;

    BattleStateType kind;
    float seconds;
};

/// The icon and description of a timed state in the battle's HUD.
class BattleState : public IconRecord {
public:
    void Init(int index);
    std::string mDescription_() const;

    int mIndex_ = 0;
    std::string mDescriptionKey_;
};
