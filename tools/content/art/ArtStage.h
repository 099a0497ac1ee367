#pragma once

#include "content/build/ContentBuild.h"

namespace content {

/// Each folder below art/ becomes an atlas, "<folder>.png", and its list of sprites, "<folder>.sheet". A drawing marked
/// as stand-alone becomes such a pair by itself. docs/art.md describes the sources.
void PlanArt(ContentBuild& build);

}  // namespace content
