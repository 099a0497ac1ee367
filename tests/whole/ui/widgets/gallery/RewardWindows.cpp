// How the gifts and the box slots' windows open, for the gallery.

#include <doctest/doctest.h>

#include "data/rewards/TimeLimitBox.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/TutorialFlags.h"
#include "game/state/rewards/TimedChests.h"
#include "support/player/Journey.h"
#include "ui/activities/boxes/UI_OpenTimeLimitBox.h"
#include "ui/rewards/UI_ComeBack_ChestKey.h"
#include "ui/rewards/UI_UnlockChest.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

// A supply box that a battle put in the first free slot, tapped: nothing unlocks, the player has no pass.
const AddToGallery kUnlockChest{"UI_UnlockChest", {.open = [](Journey&) {
                                    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = true;
                                    TimedChests& chests = Running<TimedChests>();
                                    chests.AddTimeLimitBoxToStorage(0);
                                    int slot = 0;
                                    while (chests.mTimeLimitBoxDic_.at(slot)->mState_ != TimeLimitBoxState::eLocked)
                                        ++slot;
                                    const auto window = UI_UnlockChest::Open(chests.mTimeLimitBoxDic_.at(slot), slot);
                                    return Handle<Node>(&window->GetNode());
                                }}};

// A supply box whose wait is over, opened from its slot: its piece has flown out, and the window asks for the tap
// that brings the rest.
const AddToGallery kOpenBox{
    "UI_OpenTimeLimitBox",
    {.open =
         [](Journey&) {
             Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = true;
             TimedChests& chests = Running<TimedChests>();
             chests.AddTimeLimitBoxToStorage(0);
             int slot = 0;
             while (chests.mTimeLimitBoxDic_.at(slot)->mState_ != TimeLimitBoxState::eLocked) ++slot;
             const Handle<Node> window = OpenByName(UI_OpenTimeLimitBox::NAME);
             WindowPart<UI_OpenTimeLimitBox>(window).InitWithData(chests.mTimeLimitBoxDic_.at(slot));
             return window;
         },
     .finish =
         [](Journey& game, const Handle<Node>& window) {
             REQUIRE(game.RunUntil([&] { return window->FindDescendant("Text_TMP_ClickTips")->IsActiveSelf(); }, 10));
             game.RunSeconds(0.5);
         }}};

// Before a battle, with every slot holding a box.
const AddToGallery kSlotsFilled{"UI_Tips_ChestSlotFilled", {.open = [](Journey&) {
                                    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = true;
                                    TimedChests& chests = Running<TimedChests>();
                                    while (!chests.AllSlotsFilled()) chests.AddTimeLimitBoxToStorage(0);
                                    REQUIRE(UI_Tips_ChestSlotFilled::ShowIfDue());
                                    return Handle<Node>(&UI_Manager::Find<UI_Tips_ChestSlotFilled>()->GetNode());
                                }}};

// The larger welcome-back gift, as the play page opens it for a player who was away for long.
const AddToGallery kComeBackKeys{"UI_ComeBack_ChestKey", {.open = [](Journey&) {
                                     const Handle<Node> window = OpenByName(UI_ComeBack_ChestKey::NAME);
                                     WindowPart<UI_ComeBack_ChestKey>(window).SetComeBackType(1);
                                     return window;
                                 }}};

}  // namespace
