#pragma once

#include "framework/Prelude.h"

/// A pooled copy of the prefab at the top of the scene, as effects are shown. Empty without a prefab.
Handle<Node> PlaceFromPool(Handle<Node> prefab, Vec3 position);
