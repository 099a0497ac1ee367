#pragma once

#include "backend/judge/JudgedBattles.h"

namespace backend {

struct Call;

/// The player as a login would give it now, without the login's own changes (no day counted, no ticket issued): the
/// replies of the login's steps, each by its handler number, in order. A battle's judge builds the player from them.
std::vector<judged::OtherPart> LoginAsItStands(Call& call);

}  // namespace backend
