#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/scene/Node.h"

namespace engine {

// What the asset cache lets go of when asked, though something may still hold it; see Assets::ReleaseUnused for what
// nothing holds. Main thread only.

/// Forgets a prefab's template and destroys it, so that the next release lets go of what only it held, such as its
/// pictures; a later load builds it again. Copies of it stay, and handles to it come back empty.
void ReleasePrefab(Handle<Node> prefab);
/// Forgets a cached asset, so that a later load reads it again. Whoever holds it keeps it.
void ForgetAsset(const Asset& asset);

}  // namespace engine
