// How the home base's item windows, its forge and its material shortage open, for the gallery.

#include <doctest/doctest.h>

#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "protocol/common/Items.pb.h"
#include "support/player/Journey.h"
#include "tables/Cannon.h"
#include "tables/Guardian.h"
#include "tables/Platform.h"
#include "ui/homeland/UI_HomeBossUp.h"
#include "ui/homeland/UI_HomeCannonPop.h"
#include "ui/homeland/UI_HomeDismantle.h"
#include "ui/homeland/UI_HomePlatformUp.h"
#include "ui/homeland/UI_Home_BuyPlatform.h"
#include "ui/homeland/UI_Home_GetBoss.h"
#include "ui/homeland/UI_RescueHomeMaterial.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// Cannons in store, as a player who has played the home base a while has them.
void GiveCannons() {
    Repeated<HLCannonItem> cannons;
    const auto add = [&cannons](int row, int level, int count) {
        HLCannonItem& cannon = *cannons.Add();
        cannon.set_itemid(HL_DataBase::ItemId(tables::Cannon::kNumber, row, level));
        cannon.set_count(count);
    };
    add(0, 1, 4);
    add(0, 5, 2);
    add(1, 3, 1);
    add(5, 2, 3);
    add(10, 1, 2);
    Manager<HomelandStock>().RefreshHLCannonData(cannons, true);
}

std::shared_ptr<HL_CannonData> Cannon(int row, int level) {
    auto cannon = std::make_shared<HL_CannonData>();
    cannon->InitData(tables::Cannon::kNumber, row, level, 1);
    return cannon;
}

/// The guardians' icons come with the home base's sheets, which entering it loads.
void EnterHomeBase() {
    Manager<HomelandAssets>().SetHomelandBundleContainer();
}

template <class Record>
std::shared_ptr<Record> Deck(int table, int row, int level, int count) {
    auto record = std::make_shared<Record>();
    record->InitData(table, row, level, -1, count);
    return record;
}

// The defence window's cannon list, on a cannon in store.
const AddToGallery kCannon{"UI_HomeCannonPop", {.open = [](Journey&) {
                               const Handle<Node> window = OpenByName(UI_HomeCannonPop::kName);
                               auto placement = std::make_shared<HL_CannonConfigData>();
                               placement->Init(Cannon(5, 4), -1);
                               WindowPart<UI_HomeCannonPop>(window).InitWith(placement, true);
                               return window;
                           }}};
// The cannon window's dismantle button, on a cannon of level 3.
const AddToGallery kDismantle{"UI_HomeDismantle", {.open = [](Journey&) {
                                  const Handle<Node> window = OpenByName(UI_HomeDismantle::kName);
                                  auto placement = std::make_shared<HL_CannonConfigData>();
                                  placement->Init(Cannon(0, 3), -1);
                                  WindowPart<UI_HomeDismantle>(window).InitWithData(placement, true);
                                  return window;
                              }}};
// The platform list, on an owned platform that stands on no deck.
const AddToGallery kPlatform{
    "UI_HomePlatformUp", {.open = [](Journey&) {
        const Handle<Node> window = OpenByName(UI_HomePlatformUp::kName);
        WindowPart<UI_HomePlatformUp>(window).InitWith(Deck<HL_PlatformData>(tables::Platform::kNumber, 1, 5, 1));
        return window;
    }}};
// The platform list, on a platform sold for gems.
const AddToGallery kBuyPlatform{
    "UI_Home_BuyPlatform", {.open = [](Journey&) {
        const Handle<Node> window = OpenByName(UI_Home_BuyPlatform::kName);
        WindowPart<UI_Home_BuyPlatform>(window).InitWith(Deck<HL_PlatformData>(tables::Platform::kNumber, 3, 1, 0));
        return window;
    }}};
// The guardian list, on an owned guardian.
const AddToGallery kBoss{"UI_HomeBossUp", {.before = EnterHomeBase, .open = [](Journey&) {
                                               const Handle<Node> window = OpenByName(UI_HomeBossUp::kName);
                                               WindowPart<UI_HomeBossUp>(window).InitWith(
                                                   Deck<HL_BossData>(tables::Guardian::kNumber, 0, 24, 1));
                                               return window;
                                           }}};
// The guardian list, on a guardian the player has yet to win: the first is owned from the start.
const AddToGallery kGetBoss{"UI_Home_GetBoss", {.before = EnterHomeBase, .open = [](Journey&) {
                                                    const Handle<Node> window = OpenByName(UI_Home_GetBoss::kName);
                                                    WindowPart<UI_Home_GetBoss>(window).InitWith(
                                                        Deck<HL_BossData>(tables::Guardian::kNumber, 1, 1, 0));
                                                    return window;
                                                }}};
// The cannon window short of its material.
const AddToGallery kRescue{"UI_RescueHomeMaterial", {.open = [](Journey&) {
                               const Handle<Node> window = OpenByName(UI_RescueHomeMaterial::kName);
                               WindowPart<UI_RescueHomeMaterial>(window).mRSType = RescueType::eMaterialCannon;
                               return window;
                           }}};
const AddToGallery kForge{"UI_Home_Forge", {.before = &GiveCannons}};
const AddToGallery kForgeAll{"UI_Home_ForgeAll", {.before = &GiveCannons}};

}  // namespace
