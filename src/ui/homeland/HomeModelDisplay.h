#pragma once

#include <string>

#include "engine/core/runtime/Routine.h"
#include "framework/Prelude.h"

/// Puts a copy of a homeland platform's display model, from the open bundle, under `display` at its centre. Nothing
/// for an empty path, without a bundle, or when the bundle lacks it.
Routine ShowHomeModel(Handle<Node> display, std::string path);
