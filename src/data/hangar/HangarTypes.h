/*
 * Numbers planes, pilots and their bonuses so that code can name a table row. An enumerator's
 * position is its value: PilotData::Init casts its row straight to PilotType, so inserting or
 * reordering entries shifts which row a name means.
 */
#pragma once

/// The rows of the table Plane.
enum class PlaneType {
    PlaneThunder,
    PlaneComet,
    PlaneEmperor,
    PlaneGold,
    PlaneMystic,
    PlaneLightning,
    PlaneGrey,
    PlaneRoaring,
    PlaneDarkblade,
    PlaneStarlight,
    PlaneSacredBell,
    PlaneLightWing,
    PlaneDragonKing,
    PlaneSage,
    PlaneMagicMirror
};

enum class PlaneExtraABType {
    pabNone = -1,
    pabAttack,
    pabHP,
    pabCritRate,
    pabCritAtk,
    pabDodge,
    pabElement,
    pabMissile,
    pabRecover,
    pabCoin,
    pabSpeed,
    pabAttackPer,
    pabHPPer
};

/// The rows of the table Pilot.
enum class PilotType {
    eNone = -1,
    PilotIndex0,
    PilotIndex1,
    PilotIndex2,
    PilotIndex3,
    PilotIndex4,
    PilotIndex5,
    PilotIndex6,
    // Stands after the last index, so it equals the number of pilots, 7, and is itself no pilot's
    // row.
    PilotCount
};

/// The rows of the table PilotBonus.
enum class PilotExtraABType {
    eNone = -1,
    eHp,
    eAtk,
    eDodge,
    eSpeed,
    eCritRate,
    eCritAtk,
    eCoin,
    eSkillEnergy,
    eSkillDmg,
    eSkillDefense,
    eSkillRecover,
    eSkillDuration,
    eSkillCoin
};
