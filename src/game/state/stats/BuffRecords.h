#pragma once

#include "battle/bullets/hits/Buffs.h"

class StageSkill;

/// A facet of GameRunningData: makes buffs that take their timing from a row of the table Effect.
class BuffRecords {
public:
    /// From the effect that the skill links to.
    static BufCreator CreateBufCreatorFrom(int bufType, const StageSkill& skill);
    /// From a link into that table: its row, and its values, of which only the first, per mille, counts here.
    static BufCreator CreateBufCreatorFrom(int bufType, int index, int value1, int value2);
    static BufEffector CreateBufEffectorFrom(int bufType, int index, int value1, int value2);
    /// From no row: at full strength, and two ticks long.
    static BufCreator CreateBufCreatorFrom(int bufType);
};
