#pragma once

/// The most that a test waits, in seconds of the wall clock, for what another thread or process does: the chat's
/// broker, a server's reply, another player's step. It only ends a run that would hang otherwise, so it lies far past
/// the slowest machine under the heaviest load, and a wait that reaches it is a fault. The wait itself is on the thing
/// that it waits for (the connection, the subscription, the reply), never on a time.
inline constexpr double kThreadPatience = 180;
