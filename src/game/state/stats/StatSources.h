#pragma once

#include "game/state/Roster.h"
#include "game/state/Talents.h"
#include "game/state/stats/EquipmentBonuses.h"

/// The terms of the formulas for the plane's and the wingmen's numbers. Those are in single precision, and the order of
/// their steps decides how they round.
namespace stats {

/// What the worn equipment, the planes, the pilots or a talent add, by the type of the argument.
inline int Bonus(ExtraSkillType type) {
    return Running<EquipmentBonuses>().GetExtraAdditionChangeVal(type);
}
inline int Bonus(PlaneExtraABType type) {
    return Running<Roster>().GetPlaneAttributeVal(type);
}
inline int Bonus(PilotExtraABType type) {
    return Running<Roster>().GetPilotAttributeVal(type);
}
inline int Bonus(TalentType type) {
    return Running<Talents>().GetTalentChangeVal(type);
}

constexpr float Percent(int value) {
    return value * 0.01f;
}
/// Crystals count in tenths of a percent.
constexpr float PerMille(int value) {
    return value * 0.001f;
}

}  // namespace stats
