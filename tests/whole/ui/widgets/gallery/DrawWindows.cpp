// How the lucky draws open, for the gallery.

#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Draws.pb.h"
#include "support/player/Journey.h"
#include "ui/draws/UI_GemWheel.h"
#include "ui/draws/UI_LuckyChest_New.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

// The lucky chest as the event's go-to link opens it: the event runs on the server and has come with the timed
// refresh, and the player has still to choose a prize.
const AddToGallery kLuckyChest{"UI_LuckyChest_New", {.open = [](Journey& game) {
                                   RunEventNow(game, "LuckyChest",
                                               [] { return Running<TimedOffers>().mLuckChestConfig_ != nullptr; });
                                   return OpenByName(UI_LuckyChest_New::kName);
                               }}};

// The gem wheel as the hub's go-to link opens it: the event runs, and the price of the first spin came first.
Handle<Node> OpenGemWheel(Journey& game) {
    RunEventNow(game, "GemWheel", [] { return Running<TimedOffers>().mGemWheel_ != nullptr; });
    GoTo_EventSAComponent::GoTo(TLActivityType::eGemWheel,
                                static_cast<int64_t>(Running<TimedOffers>().mGemWheel_->endtime()));
    CHECK(game.RunUntil([] { return UI_Manager::Find<UI_GemWheel>() != nullptr; }, 10));
    const auto wheel = UI_Manager::Find<UI_GemWheel>();
    return wheel ? Handle<Node>(&wheel->GetNode()) : Handle<Node>();
}

const AddToGallery kGemWheel{"UI_GemWheel", {.open = &OpenGemWheel}};

// Its rules, over the wheel, which goes with them.
const AddToGallery kGemWheelRule{"UI_GemWheel_Rule",
                                 {.open =
                                      [](Journey& game) {
                                          OpenGemWheel(game);
                                          game.RunSeconds(1);
                                          return OpenByName(UI_GemWheel_Rule::NAME);
                                      },
                                  .close =
                                      [](Journey& game, const Handle<Node>& rules) {
                                          UI_Manager& windows = *UI_Manager::GetInstance();
                                          if (rules) windows.RemoveWindowByObj(rules, true);
                                          windows.RemoveWindowByName(UI_GemWheel::NAME);
                                          game.RunSeconds(0.5);
                                      }}};

}  // namespace

namespace {

// The epic treasure as the play page's button opens it: the event runs on the server and has come with the timed
// refresh.
const AddToGallery kLootEpic{"UI_OfferGift_LootEpic", {.open = [](Journey& game) {
                                 RunEventNow(game, "EpicLotto",
                                             [] { return Running<TimedOffers>().mEpicLotto != nullptr; });
                                 return OpenByName("UI_OfferGift_LootEpic");
                             }}};

}  // namespace
