// How the battle modes' menu windows open, for the gallery.

#include <tuple>

#include "data/items/ItemType.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/EndlessRecord.h"
#include "game/offers/FreeChests.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/DailyAllowances.h"
#include "support/player/Journey.h"
#include "tables/Item.h"
#include "ui/modes/endless/UI_Endless_Main.h"
#include "ui/modes/endless/UI_Endless_OpenChest.h"
#include "whole/ui/modes/ServerRecord.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

bool Shown(const Handle<Node>& window, std::string_view name) {
    const Handle<Node> node = window ? window->FindDescendant(name) : Handle<Node>();
    return node && node->IsActive();
}

}  // namespace

// The endless window of a player with a best run and a chest of each kind, once the server has given the chests'
// times and the entries show. A chest's clock starts when the battle wins it: the bronze one was won an hour ago, the
// gold one ten minutes ago.
const AddToGallery kEndlessMain{
    "UI_Endless_Main",
    {.before =
         [] {
             Manager<EndlessRecord>().EndlessHightestScore(EndlessRecord::ConvertEndlessScore(23, 754));
             Manager<TutorialFlags>().mEndlessTutorValue_ = 1;
             Running<Storage>().AddItemToStorage(ItemType::eBronzeChest, 1, true);
             Running<Storage>().AddItemToStorage(ItemType::eGoldChest, 2, true);
             Manager<FreeChests>().CheckChestData();
             const int64_t now = Calendar::GetTimeStamp(false);
             // The server holds the chests and their clocks too, which the window's entry request hands back.
             backend::Database db(ServerStore());
             backend::Ledger ledger(db, PlayerOnServer(db), Engine::Current().Options().clock->UtcMillis());
             for (const auto& [row, count, startedAgo] : {std::tuple{21, 1, 3'600}, std::tuple{22, 2, 600}}) {
                 ledger.Grant(backend::Holding::eGoods, int64_t{tables::Item::kTable.number} * 10'000 + row, count);
                 ledger.SetCounter("endless.chest." + std::to_string(row - 21) + ".at", now - startedAgo);
             }
             ledger.SetCounter("ever.endless.chest.firstBronze", 1);
             Manager<DailyAllowances>().mBronzeChestTimeStamp = now - 3'600;
             Manager<DailyAllowances>().mGoldChestTimeStamp = now - 600;
         },
     .finish =
         [](Journey& game, const Handle<Node>& window) {
             static_cast<void>(game.RunUntil(
                 [&] { return Shown(window, "Btn_StartGame") || Shown(window, "Btn_Activity_Buy_Gem"); }, 10));
             game.RunSeconds(1);
         }}};

// A gold chest counting down, as a player opens it from its cell: the price in gems, and a video to hurry it.
const AddToGallery kEndlessOpenChest{
    "UI_Endless_OpenChest",
    {.before =
         [] {
             Manager<TutorialFlags>().mEndlessTutorValue_ = 1;
             Running<Storage>().AddItemToStorage(ItemType::eGoldChest, 1, true);
             Manager<FreeChests>().CheckChestData();
             Manager<DailyAllowances>().mGoldChestTimeStamp = Calendar::GetTimeStamp(false) - 600;
         },
     .open =
         [](Journey&) {
             const auto chest =
                 UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Endless_OpenChest>(UI_Endless_OpenChest::kName);
             if (chest) chest->InitWith(1);
             return chest ? Handle<Node>(&chest->GetNode()) : Handle<Node>();
         }}};
