/*
 * Plays through the window that asks a player which save to keep, the one on the device or the one
 * on the server. A gallery entry fills the server's card with fixed figures for its picture. The
 * tests share a fixture that opens the window over a battle and collects each answer as a bool, so
 * a test taps its way through the cards and confirmations and then compares the list of answers
 * with the panels on show.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Format.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "net/NetHost.h"
#include "support/player/Journey.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/session/UI_SaveGame.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

// The choice of saves as its opener shows it: the server's save, further on than this device's and played a day ago.
const AddToGallery kSaveChoice{"UI_SaveGame", {.open = [](Journey&) {
                                   const Handle<Node> window = OpenByName("UI_SaveGame");
                                   constexpr int64_t kDay = 24 * 60 * 60;
                                   // The last argument lies 24 + 3 = 27 hours back, 97,200 seconds
                                   // before now, counted in the same seconds as kDay.
                                   WindowPart<UI_SaveGame>(window).Panel_SaveWarning->Cloud_Data->ShowSave(
                                       9, 7, 1, 48200, 1350, 4, Calendar::GetTimeStamp(false) - kDay - 3 * 60 * 60);
                                   return window;
                               }}};

struct SaveChoice {
    SaveChoice() : game(Journey::InBattle(Journey::Stage{1})) {
        window = UI_Manager::Open<UI_SaveGame>();
        REQUIRE(window);
        // The lambda holds the fixture's address, so the callback is good only while the fixture
        // lives.
        window->mSaveGameCallback_ = [this](bool cloud) { choices.push_back(cloud); };
        game.RunSeconds(0.5);
    }
    // False for a closed window, a node that isn't found and an inactive node alike. Only the
    // node's own flag is read, so an inactive parent goes unnoticed.
    bool Shown(std::string_view node) const {
        const Handle<Node> found = window ? window->GetNode().FindDescendant(node) : nullptr;
        return found && found->IsActiveSelf();
    }

    // Declared before the window's handle, so the game is built first and outlives it.
    Journey game;
    Handle<UI_SaveGame> window;
    std::vector<bool> choices;
};

}  // namespace

TEST_CASE_FIXTURE(SaveChoice, "keeping the device's save says false, the server's true, and the window then closes") {
    CHECK(*UI_SaveGame::IsExist);
    CHECK(NetHost::Current().IsChoosingSave());
    game.Tap("UI_SaveGame/Device_Data/Btn_Selected");
    CHECK(Shown("Panel_SaveWarning_Device"));
    game.Tap("Panel_SaveWarning_Device/Btn_Confirm");
    CHECK(choices == std::vector<bool>{false});
    CHECK_FALSE(Shown("Panel_SaveWarning_Device"));
    CHECK(Shown("Panel_SaveWarning_Success"));

    // A second choice would be the server's.
    UI_Manager::Refresh("SaveCallback", "cloud");
    // The whole list is compared, which also shows that the tap on the device's card answered
    // exactly once.
    CHECK(choices == std::vector<bool>{false, true});

    game.Tap("Panel_SaveWarning_Success/Btn_Confirm");
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::Find<UI_SaveGame>());
    CHECK_FALSE(*UI_SaveGame::IsExist);
    CHECK_FALSE(NetHost::Current().IsChoosingSave());
}

TEST_CASE_FIXTURE(SaveChoice, "cancelling a confirmation goes back to the cards, and the back key does nothing") {
    game.Tap("UI_SaveGame/Cloud_Data/Btn_Selected");
    CHECK(Shown("Panel_SaveWarning_Cloud"));
    game.Tap("Panel_SaveWarning_Cloud/Btn_Cancel");
    CHECK_FALSE(Shown("Panel_SaveWarning_Cloud"));
    CHECK_FALSE(Shown("Panel_SaveWarning_Device"));
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.RunSeconds(0.5);
    CHECK(UI_Manager::Find<UI_SaveGame>());
    // Neither the cancel nor the back key may count as an answer.
    CHECK(choices.empty());

    // Without a callback the choice still ends in the success panel.
    window->mSaveGameCallback_ = nullptr;
    game.Tap("UI_SaveGame/Cloud_Data/Btn_Selected");
    game.Tap("Panel_SaveWarning_Cloud/Btn_Confirm");
    CHECK(Shown("Panel_SaveWarning_Success"));
}

TEST_CASE_FIXTURE(SaveChoice, "every row of both cards says what it counts") {
    for (const char* card : {"Cloud_Data", "Device_Data"}) {
        CAPTURE(card);
        for (const char* row : {"Level", "Stage", "Coins", "Gems", "Planes"}) {
            CAPTURE(row);
            CHECK_FALSE(game.Read(Format("UI_SaveGame/{0}/{1}/Label", card, row)).empty());
        }
    }
}
