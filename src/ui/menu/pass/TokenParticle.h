#pragma once

#include "engine/core/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "framework/Prelude.h"

/// The glitter over a pass row's paid reward: a pooled copy of the "TokenParticle" prototype, laid over the cell.
namespace token_particle {

/// Takes a copy from the pool and lays it over `cell`; none when the prototype is not registered.
Handle<Node> Attach(Button& cell);
/// Gives the copy back to the pool.
void Release(Handle<Node>& particle);

}  // namespace token_particle
