#pragma once

#include <string>

#include "engine/core/scene/Node.h"

namespace engine {

/// Copies made ahead of the frame that needs them. A copy instantiated under a holder among the templates has its
/// nodes and fields, but runs none of its hooks; Adopt brings it into the scene in the frame that needs it, where its
/// hooks run as Instantiate's would have.

/// An empty node among the templates, to hold such copies. Destroying it destroys those not adopted.
Handle<Node> CreateIdleHolder(std::string name);
/// Moves a copy from its holder to the end of the parent's children, or to the top of the scene, and runs its creation
/// hooks, parents first, and then its enable hooks, before this returns.
Handle<Node> Adopt(Node& idle, Handle<Node> parent = {});

}  // namespace engine
