// How the timed events' own windows open, for the gallery.

#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Forging.pb.h"
#include "support/player/Journey.h"
#include "ui/activities/dice/UI_FlyingCheckers.h"
#include "ui/activities/forging/UI_Forging_Activities.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

// The forging as the hub's timed page opens it: the event runs and has come with the timed refresh, and the player
// has still to choose a drawing.
const AddToGallery kForging{"UI_Forging_Activities", {.open = [](Journey& game) {
                                RunEventNow(game, "Forging",
                                            [] { return Running<TimedOffers>().mForgingTwoConfigData != nullptr; });
                                return OpenByName(UI_Forging_Activities::NAME);
                            }}};

// The dice board as the hub's timed page opens it, the board of the player's own week, whose times the hub's list
// gives too.
const AddToGallery kDiceBoard{"UI_FlyingCheckers",
                              {.open = [](Journey&) { return OpenByName(UI_FlyingCheckers::NAME); }}};

}  // namespace
