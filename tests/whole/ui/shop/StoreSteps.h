#pragma once

#include <string_view>

#include "support/player/Journey.h"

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
