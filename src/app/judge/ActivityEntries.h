#pragma once

#include <cstdint>
#include <functional>

#include "ops/modes/ActivityOps.h"
#include "protocol/judge/Judge.pb.h"

/// The activities' battles as the judge enters them: the gold raid, the supply chase, the survey flights, the boss
/// rush, the forbidden zone's levels and the world boss, each through the one entry request that the activity's own
/// window sends, and started as that window starts it once the server has let it begin.
namespace activity_entries {

/// What the judge does with the entry's reply: keeps its drops and, when it let the battle begin, calls the start.
using Entered = std::function<void(bool success, ActivityOps::DropList drops, ActivityOps::DropList firstDrops)>;
using Then = std::function<Entered(std::function<void()> start)>;

/// Sends the case's entry when it is an activity's. False for an entry of another kind, or one that does not read.
bool Enter(const Judge::WireMessage& entry, const Then& then);

/// What the battle just flown scores on its board where its report carries no score: a level of the forbidden zone,
/// as its settlement counts it. 0 for any other battle.
int64_t BoardScore();

}  // namespace activity_entries
