#pragma once

#include "data/equipment/EquipmentTypes.h"
#include "game/Facets.h"

/// A facet of GameRunningData: the fighting numbers of the two wingmen.
class WingmanStats {
public:
    /// All 0 for an empty slot.
    struct Numbers {
        int attack = 0;
        /// Percentages, unlike the plane's.
        float critRate = 0.f;
        float critDamage = 0.f;
        /// Fractions: of the plane's attack that it inherits, and of its cumulative damage bonus.
        float inheritRate = 0.f;
        float cumulative = 0.f;
    };

    static Numbers WingmanNumbers(EquipGoodPos slot);

    int GetPlayerLeftWingmanAttackValue() const { return LeftNumbers().attack; }
    float GetPlayerLeftWingmanCriValue() const { return LeftNumbers().critRate; }
    float GetPlayerLeftWingmanCriDmgValue() const { return LeftNumbers().critDamage; }
    float GetPlayerLeftWingmanAtkInheritRate() const { return LeftNumbers().inheritRate; }
    float GetPlayerLeftWingmanCumulativeValue() const { return LeftNumbers().cumulative; }

    int GetPlayerRightWingmanAttackValue() const { return RightNumbers().attack; }
    float GetPlayerRightWingmanCriValue() const { return RightNumbers().critRate; }
    float GetPlayerRightWingmanCriDmgValue() const { return RightNumbers().critDamage; }
    float GetPlayerRightWingmanAtkInheritRate() const { return RightNumbers().inheritRate; }
    float GetPlayerRightWingmanCumulativeValue() const { return RightNumbers().cumulative; }

private:
    static Numbers LeftNumbers() { return WingmanNumbers(EquipGoodPos::eLeftWingman); }
    static Numbers RightNumbers() { return WingmanNumbers(EquipGoodPos::eRightWingman); }
};
