#pragma once

#include <string>

#include "protocol/tcp/homeland/Raids.pb.h"

namespace backend {

struct Call;

/// Another player's base as the game is shown it before a raid: its decks, its ladder score and its boosters. Empty
/// for the computer's opponents, whose bases the client builds.
PlaneTcp::RespHomelandQueryPlayer BaseAsShown(Call& call, const std::string& target);

}  // namespace backend
