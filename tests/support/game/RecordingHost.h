#pragma once

#include "game/session/GameNetHost.h"
#include "support/net/RecordingHostOf.h"

/// A game around the network layer that a test can set up, and that notes what it is asked to show.
using RecordingHost = RecordingHostOf<GameNetHost>;
