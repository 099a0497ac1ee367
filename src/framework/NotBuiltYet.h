#pragma once

#include <string_view>

#include "framework/Prelude.h"

/// Whether the player asked for the feature, and so must be told, or the game reached for it by itself.
enum class AskedBy { eGame, ePlayer };

/// Stands where the game would call a feature that does not exist yet. It logs the name once a run.
void NotBuiltYet(std::string_view feature, AskedBy askedBy = AskedBy::eGame);

/// Fires with the feature's name when the player asked for it, so that a toast can say so.
Event<std::string_view>& OnPlayerAskedForUnbuilt();
