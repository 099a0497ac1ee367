#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include "framework/json/Json.h"
#include "game/session/DelayedActions.h"
#include "save/files/ArchiveData.h"
#include "save/sections/progress/DotSections.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"
#include "ui/modes/ModeEntry.h"

TEST_CASE("the day's stamina budget is the one the archive keeps: it is counted down there and read back at a start") {
    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    ArchiveData archive{"P"};
    const auto budget = [&archive] {
        DotSections::saveDotData(&archive, false);
        return Json::parse(archive._mDotData_).at("EveryDayUseStamina").get<int>();
    };
    const auto reports = [&host] { return std::ranges::count(host.tracked, std::string("use_20energy")); };

    // As a save written before holds it: 10 left of the day's 20.
    archive._mDotData_ = R"({"EveryDayUseStamina":10})";
    DotSections::LoadDotData(&archive);
    ModeEntry::CountStaminaSpent(5);
    CHECK(budget() == 5);
    CHECK(reports() == 0);
    ModeEntry::CountStaminaSpent(5);
    CHECK(budget() == 0);
    CHECK(reports() == 1);

    // The next start of the same day reads the budget spent, and reports nothing again.
    DotSections::LoadDotData(&archive);
    ModeEntry::CountStaminaSpent(5);
    CHECK(budget() == 0);
    CHECK(reports() == 1);

    Manager<DelayedActions>().OnNewDay();
    CHECK(budget() == 20);
}
