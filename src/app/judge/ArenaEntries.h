#pragma once

#include <functional>

#include "protocol/judge/Judge.pb.h"

namespace case_flight {

/// Whether the server let the battle in; the battle is started, as its page starts it, right after a yes.
using Admitted = std::function<void(bool success)>;

/// Sends an entry of the proving ground, the ball game or an expedition's fight as the game sends it, and starts the
/// battle when its reply comes, as the page that entered it does. False for an entry of another kind.
bool EnterArena(const Judge::WireMessage& entry, const Admitted& admitted);

}  // namespace case_flight
