#pragma once

/// The rows of the table of talents.
enum class TalentType {
    eRiseLife,
    eRiseAttack,
    eRisePropRecovery,
    eReduceHurt,
    eRiseSpeed,
    eRiseLevelupRecovery,
    eRiseEquipment,
    eTimeCollect,
    eSelectSkill,
    eCount
};
