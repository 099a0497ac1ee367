#pragma once

#include <optional>
#include <vector>

#include "data/rules/TalentType.h"
#include "engine/core/base/RandomSource.h"

/// Chooses the talent that the next step of the ladder raises. It keeps the talents close together in level, and hands
/// out the special ones as soon as they are due. It knows only what it is given, so a server can use it too.
struct TalentDraw {
    struct Entry {
        TalentType type{};
        int level = 0;
        int maxLevel = 0;

        bool CanRise() const { return level < maxLevel; }
    };

    /// Nothing when the ladder is finished or no talent can rise.
    std::optional<TalentType> Draw(engine::RandomSource& random) const;
    /// A draw for show, in which the special talents have fixed steps.
    std::optional<TalentType> Preview(engine::RandomSource& random) const;
    /// What Draw chooses from.
    std::vector<TalentType> Candidates() const;

    /// In the order of their types.
    std::vector<Entry> talents;
    /// The row that the ladder moves to; below 1 when it is finished.
    int nextStep = 0;
    /// The player has reached the stage that opens eTimeCollect.
    bool isTimeCollectOpen = false;
};
