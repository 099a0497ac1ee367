/*
 * Names the kinds of equipment, the slots and the crystal kinds, and maps each slot to the kind it
 * takes.
 */
#pragma once

enum class GoodType { eNone, eWeapon, eAmor, eMicrochip, eWingman, eSkillEq };

/// The slots in which equipment is worn.
enum class EquipGoodPos {
    eNone = -1,
    eWeapon,
    eArmor,
    eLeftMicrochip,
    eRightMicrochip,
    eLeftWingman,
    eRightWingman,
    eLeftSkill,
    eRightSkill
};

// The numbers differ from GoodType's, in order too, so never cast between them. CrystalData casts
// a table column to this type, which ties the values to the data.
enum class CrystalType { eNone = -1, eWeapon, eAmor, eWingman, eMicrochip };

/// The kind of equipment that a slot takes.
constexpr GoodType GoodTypeFor(EquipGoodPos slot) {
    switch (slot) {
        using enum EquipGoodPos;
        case eWeapon:
            return GoodType::eWeapon;
        case eArmor:
            return GoodType::eAmor;
        case eLeftMicrochip:
        case eRightMicrochip:
            return GoodType::eMicrochip;
        case eLeftWingman:
        case eRightWingman:
            return GoodType::eWingman;
        case eLeftSkill:
        case eRightSkill:
            return GoodType::eSkillEq;
        default:
            // Takes in eNone.
            return GoodType::eNone;
    }
}
