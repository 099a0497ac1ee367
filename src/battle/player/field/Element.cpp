/*
 * Keeps one row for each of four elemental buffs, with its colour, names and skills, and finds a
 * row by its buff or by its shock-wave skill. The results point into a constant static table, so
 * callers must not delete them, and need to check for null, which means that no row matches.
 */
#include "battle/player/field/Element.h"

#include "battle/bullets/hits/Buffs.h"

namespace {

using enum StageSkillType;

const Element kElements[] = {
    {BufType::eFire,
     {1.f, 0.f, 0.f, 1.f},
     "FieldLaser_Fire",
     "RotateAttacker_Fire",
     "FieldLaserLock_Fire",
     "Fx_ShockWave_Fire",
     eShockWaveFire,
     {eAddEmitterGroupMissileFire, eAddRotateAttackerFire, eRocketFire, eFireChain}},
    {BufType::eIce,
     {0.f, 1.f, 1.f, 1.f},
     "FieldLaser_Ice",
     "RotateAttacker_Ice",
     "FieldLaserLock_Ice",
     "Fx_ShockWave_Ice",
     eShockWaveIce,
     {eAddEmitterGroupMissileIce, eAddRotateAttackerIce, eRocketIce, eIceChain}},
    {BufType::eElectric,
     {1.f, 0.92156863f, 0.015686275f, 1.f},
     "FieldLaser_Electric",
     "RotateAttacker_Electric",
     "FieldLaserLock_Ele",
     "Fx_ShockWave_Ele",
     eShockWaveEletric,
     {eAddEmitterGroupMissileElectric, eAddRotateAttackerElectric, eRocketEle, eEleChain}},
    {BufType::ePoison,
     {0.f, 1.f, 0.f, 1.f},
     "FieldLaser_Poison",
     "RotateAttacker_Poison",
     "FieldLaserLock_Ven",
     "Fx_ShockWave_Ven",
     eShockWavePoison,
     {eAddEmitterGroupMissilePoison, eAddRotateAttackerPoison, eRocketVen, eVanChain}},
};

// Both arguments must yield the same Key, so a key has to have exactly the type of its member.
template <class Key>
const Element* FindBy(Key Element::* member, Key key) {
    // Compares only the chosen member of each row. The first match wins, so that member must be
    // unique in the table.
    const Element* found = std::ranges::find(kElements, key, member);
    return found != std::end(kElements) ? found : nullptr;
}

}  // namespace

const Element* Element::Of(int bufType) {
    return FindBy(&Element::buff, bufType);
}

const Element* Element::OfShockWave(StageSkillType type) {
    return FindBy(&Element::shockWaveSkill, type);
}
