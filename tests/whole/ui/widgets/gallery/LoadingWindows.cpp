// How the curtain between scenes opens, for the gallery.

#include "framework/windows/UI_Manager.h"
#include "game/sync/Tips.h"
#include "support/player/Journey.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "whole/ui/widgets/gallery/Gallery.h"

// The curtain of a new scene, closed while the scene gets ready, with the tip that the old scene's curtain drew.
const AddToGallery kSceneCurtain{"UI_LoadingSpine",
                                 {.before = [] { Running<Tips>().RandGameTips(); },
                                  .open =
                                      [](Journey&) {
                                          const Handle<Node> window = OpenByName("UI_LoadingSpine");
                                          WindowPart<UI_LoadingSpine>(window).ShowOpen();
                                          return window;
                                      },
                                  .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(0.5); }}};
