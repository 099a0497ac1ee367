// How the battle modes' menu windows open, for the gallery.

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
#include "ui/modes/endless/UI_Endless_Main.h"
#include "ui/modes/endless/UI_Endless_OpenChest.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

bool Shown(const Handle<Node>& window, std::string_view name) {
    const Handle<Node> node = window ? window->FindDescendant(name) : Handle<Node>();
    return node && node->IsActive();
}

}  // namespace

// The endless window of a player with a best run and a chest of each kind, once the server has given the chests'
// times and the entries show.
const AddToGallery kEndlessMain{
    "UI_Endless_Main",
    {.before =
         [] {
             Manager<EndlessRecord>().EndlessHightestScore(EndlessRecord::ConvertEndlessScore(23, 754));
             Manager<TutorialFlags>().mEndlessTutorValue_ = 1;
             Running<Storage>().AddItemToStorage(ItemType::eBronzeChest, 1, true);
             Running<Storage>().AddItemToStorage(ItemType::eGoldChest, 2, true);
             Manager<FreeChests>().CheckChestData();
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
