// How the home base's hub and its defence open, for the gallery.

#include "framework/windows/UI_Manager.h"
#include "support/client/HomeBaseState.h"
#include "support/player/Journey.h"
#include "ui/widgets/gallery/Gallery.h"

// The hub of a player who has laid out two decks, on the first of them, once its base has come in.
const AddToGallery kHomeHub{"UI_Home_Initial",
                            {.before = [] { home_base_state::LaidOut(); },
                             .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.5); }}};

// The defence of that player's own base, reached from the hub's deck through the curtain, its platform and cannons
// on the stage.
const AddToGallery kHomeDefence{"UI_HomeDefense",
                                {.before = [] { home_base_state::LaidOut(); },
                                 .open =
                                     [](Journey& game) {
                                         OpenByName("UI_Home_Initial");
                                         game.RunSeconds(1);
                                         game.Tap("UI_Home_Initial/Platform_View");
                                         game.WaitFor("UI_HomeDefense");
                                         return UI_Manager::GetInstance()->GetWindow("UI_HomeDefense");
                                     },
                                 .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.5); }}};
