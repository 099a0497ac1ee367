#include <doctest/doctest.h>

#include "engine/assets/Assets.h"
#include "game/flow/modes/EndlessBattle.h"
#include "support/client/ModeChoices.h"
#include "support/journey/PerfectPlay.h"

namespace {

bool IsOver() {
    return !Battle().IsLevelDefeat || Battle().GetGameState() == GameState::eEndPlay;
}

/// What a fight would otherwise read in one of its frames, some milliseconds each: its waves, their ships, the
/// base's platforms, cannons and guardians, and the music of the battle and its bosses.
bool IsReadAhead(std::string_view name) {
    for (const std::string_view folder : {"Waves/", "Enemies/", "Homeland/", "bgm/"}) {
        if (name.starts_with(folder)) return true;
    }
    return false;
}

struct Fight {
    const char* name;
    std::function<void()> choose;
    std::function<bool()> isFarEnough;
};

}  // namespace

TEST_CASE("a fight reads its waves, ships, bases and music before its first wave, and none in its frames") {
    const Fight fights[] = {
        {"campaign", [] { Battle().SetCurrentStageIndex(0); }, IsOver},
        // Its first boss, and the battle's tune again after it.
        {"endless", [] { Manager<EndlessBattle>().SetCurrentStageEndless(); },
         [] { return Battle().GetCurrentWaveIndex() >= 6 || IsOver(); }},
        // The rival's tricks send waves of their own, bosses among them.
        {"duel", ChooseRobotDuel, IsOver},
        {"raid", ChooseRaidOnFullDecks, IsOver},
    };
    for (const Fight& fight : fights) {
        const std::string name = fight.name;
        CAPTURE(name);
        Journey game = Journey::InBattle(fight.choose);
        game.WaitForWave(0);
        std::string read;
        Assets::HearReads([&](std::string_view file) {
            if (IsReadAhead(file)) read += fmt::format("{} ", file);
        });
        CHECK(PlayUntil(game, fight.isFarEnough, 240));
        Assets::HearReads({});
        CHECK(read == "");
    }
}
