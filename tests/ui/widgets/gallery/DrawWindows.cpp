// How the lucky draws open, for the gallery.

#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "support/player/Journey.h"
#include "ui/draws/UI_LuckyChest_New.h"
#include "ui/widgets/gallery/Gallery.h"

namespace {

// The lucky chest as the event's go-to link opens it: the event runs on the server and has come with the timed
// refresh, and the player has still to choose a prize.
const AddToGallery kLuckyChest{
    "UI_LuckyChest_New", {.open = [](Journey& game) {
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("LuckyChest");
        TimedRefreshInfoManager::GetInstance()->Execute();
        CHECK(game.RunUntil([] { return Running<TimedOffers>().mLuckChestConfig_ != nullptr; }, 10));
        return OpenByName(UI_LuckyChest_New::kName);
    }}};

}  // namespace

namespace {

// The epic treasure as the play page's button opens it: the event runs on the server and has come with the timed
// refresh.
const AddToGallery kLootEpic{
    "UI_OfferGift_LootEpic", {.open = [](Journey& game) {
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("EpicLotto");
        TimedRefreshInfoManager::GetInstance()->Execute();
        CHECK(game.RunUntil([] { return Running<TimedOffers>().mEpicLotto != nullptr; }, 10));
        return OpenByName("UI_OfferGift_LootEpic");
    }}};

}  // namespace
