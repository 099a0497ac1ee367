#pragma once

#include <string>

#include "engine/core/runtime/Routine.h"
#include "framework/Prelude.h"

/// Puts a copy of a homeland platform's display model under `display` at its centre: from the open bundle, or else
/// from the built-in assets. Nothing for an empty path or a model that neither has.
Routine ShowHomeModel(Handle<Node> display, std::string path);
