// How the home base's hub and its defence open, for the gallery.

#include "support/client/HomeBaseState.h"
#include "support/player/Journey.h"
#include "ui/widgets/gallery/Gallery.h"

// The hub of a player who has laid out two decks, on the first of them, once its base has come in.
const AddToGallery kHomeHub{"UI_Home_Initial",
                            {.before = [] { home_base_state::LaidOut(); },
                             .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.5); }}};
