#pragma once

#include "support/TestEngine.h"

/// Adds the scene "Showcase": every widget and script over a small fight, under the battle's tilted camera.
void AddShowcase(TestEngine& game);

/// What the showcase's animation, particles and triggers have reported in this run, each with its frame.
const std::vector<std::string>& ShowcaseEvents();
