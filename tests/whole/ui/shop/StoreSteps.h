#pragma once

#include <doctest/doctest.h>

#include <memory>
#include <string_view>

#include "framework/windows/UI_Manager.h"
#include "support/player/Journey.h"
#include "ui/menu/home/HomePops.h"

/// Taps the button that opens the pretend store, and confirms the sale there.
inline void BuyThroughStore(Journey& game, std::string_view button) {
    game.Tap(button);
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.Tap("UI_PretendStore/Btn_Confirm");
}

/// Waits for the got-items pop-up and taps it through to its end.
inline void CloseGotItems(Journey& game) {
    game.WaitFor("UI_GotItem");
    for (int tap = 0; tap < 10 && game.IsOpen("UI_GotItem"); ++tap) {
        game.RunSeconds(1);
        game.TapAt({360.f, 640.f});
    }
    game.WaitUntilGone("UI_GotItem");
}

/// Holds the play page's pop-up queue with a pop-up that came first, so that an offer's pop-up queued after it waits
/// while the player buys that offer by its own button. The pop-up is hidden, so that the menu under it takes the
/// player's taps. What it holds is set once the queue has opened it.
inline std::shared_ptr<Handle<UI_WindowBase>> HoldPopUpQueue() {
    auto first = std::make_shared<Handle<UI_WindowBase>>();
    HomePops::Queue(HomePops::kPriority + 1, [first] {
        *first = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_WindowBase>("UI_Setting");
        (*first)->GetNode().SetActive(false);
        return *first;
    });
    return first;
}

/// Queues a pop-up (by `queue`) behind one that came first and holds the queue, and lets the first one open. What the
/// first one holds is given back: the queued pop-up waits until it closes.
template <class Game, class Queue>
std::shared_ptr<Handle<UI_WindowBase>> QueueBehindHeldPopUp(Game& game, Queue queue, double seconds = 2) {
    auto held = HoldPopUpQueue();
    queue();
    game.RunSeconds(seconds);
    REQUIRE(*held);
    return held;
}
